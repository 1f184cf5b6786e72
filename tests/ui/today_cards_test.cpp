// The Today cards built in the window, offscreen: which row opens, what each card raises and
// when a card is absent.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <string>
#include <vector>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace today_cards_test {

// The key tells apart meetings that share a class_id, such as "bio" and "bio:1", so rows given to
// one list need distinct keys even where the class is the same.
ClassTodayEntry meeting(const char* key, const char* class_id, const char* name) {
  ClassTodayEntry e;
  e.key = QString::fromUtf8(key);
  e.class_id = QString::fromUtf8(class_id);
  e.name = QString::fromUtf8(name);
  e.initials = QStringLiteral("AB");
  e.colour = 42;  // outside the colour list, as a synced row may carry
  e.state_word = QStringLiteral("upcoming");
  e.start_short = QStringLiteral("9:00");
  e.start_time = QStringLiteral("9:00 AM");
  e.end_time = QStringLiteral("10:00 AM");
  e.time_range = QStringLiteral("9:00 \u2013 10:00 AM");
  e.days = QStringLiteral("Mon");
  return e;
}

// An empty task_id makes the kind of tile that has no task behind it. exam("ex1", ...) gives
// no_task false and progress -1, while exam("", ...) gives no_task true and progress 0.4, and only
// the second of these draws a termProgress.
ExamAheadEntry exam(const char* task_id, const char* title) {
  ExamAheadEntry e;
  e.countdown = QStringLiteral("3");
  e.unit = QStringLiteral("days");
  e.title = QString::fromUtf8(title);
  e.class_label = QStringLiteral("Inbox");
  e.task_id = QString::fromUtf8(task_id);
  e.no_task = e.task_id.isEmpty();
  e.colour = 1;
  e.progress = e.no_task ? 0.4f : -1.0f;
  return e;
}

// Each test gets a window of its own and hands it records directly, with callbacks that only note
// what was raised. A click therefore changes no data, and cards change only when the test sets new
// records or when the page keeps state itself, such as the open row.
class TodayCards : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::test_app();
    auto made = MainWindow::create();
    // A fatal failure here ends SetUp, and GoogleTest then skips the test body, so no test runs
    // with a null window_.
    ASSERT_TRUE(made.has_value()) << made.error().message().toStdString();
    window_ = std::move(*made);
    // Clicks go to scene coordinates, so an item must lie inside the window to receive one. The
    // height leaves room for cards placed far down; a card added below it would need a taller
    // window or scrolling.
    window_->quick_window()->resize(1000, 2400);
    window_->show();
    settle();
  }

  // Starts from the current view so that its other fields are kept, and refills the same row model
  // on later calls. The rows thus change as in a refresh, without the page being given another
  // model.
  void set_classes(const std::vector<ClassTodayEntry>& rows) {
    TodayView v = window_->get_today_view();
    if (v.day_classes == nullptr) v.day_classes = RowModel::create<ClassTodayEntry>(window_.get());
    v.day_classes->set_rows(rows);
    window_->set_today_view(v);
    settle();
  }

  // Every visible item of that object name, in tree order.
  std::vector<QQuickItem*> all(const char* name) const {
    std::vector<QQuickItem*> out;
    collect(window_->quick_window()->contentItem(), QString::fromLatin1(name), out);
    return out;
  }
  // Walks the visual tree, which holds the items that loaders and repeaters place. A Qt Quick item
  // is visible only if its ancestors are, so stopping at a hidden one loses no match. Visible here
  // does not mean on screen: an item outside the window or fully transparent is still collected.
  static void collect(QQuickItem* item, const QString& name, std::vector<QQuickItem*>& out) {
    if (!item->isVisible()) return;
    if (item->objectName() == name) out.push_back(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, out);
  }

  // The scene's coordinates are the window's own, so the mapped centre can be used for the mouse
  // event as it is. Settling afterwards lets the next lookup see what the click changed.
  void click(QQuickItem* item) {
    const QPointF centre(item->width() / 2, item->height() / 2);
    QTest::mouseClick(window_->quick_window(), Qt::LeftButton, {},
                      item->mapToScene(centre).toPoint());
    settle();
  }

  // Positioners place their items when the window polishes, which a grab does at once.
  void settle() {
    QCoreApplication::processEvents();
    // The picture itself is thrown away; the grab is wanted for the polish it forces. The events
    // handled before it bring pending changes in, and those handled after it are the ones the grab
    // gave rise to.
    if (window_ != nullptr) window_->quick_window()->grabWindow();
    QCoreApplication::processEvents();
  }

  // Outlives the test body, whose locals the callbacks capture by reference, so nothing may raise
  // those callbacks while the fixture is torn down.
  std::unique_ptr<MainWindow> window_;
};

TEST_F(TodayCards, ClassRowsOpenOneAtATimeAndStayOpenThroughARefresh) {
  std::vector<QString> notebooks;
  window_->today_extras_actions()->on_open_class_notebook(
      window_.get(), [&](const QString& id) { notebooks.push_back(id); });
  // Two meetings share the class "bio", so if rows opened by class instead of by key, one click
  // would show two notes buttons.
  set_classes({meeting("bio", "bio", "Biology"), meeting("bio:1", "bio", "Biology lab"),
               meeting("chem", "chem", "Chemistry")});
  auto headers = all("classRowHeader");
  ASSERT_EQ(headers.size(), 3U);
  EXPECT_TRUE(all("openNotesButton").empty());

  struct Step {
    int header;
    std::size_t open;
  };
  // Opening one row closes the other; opening the open row closes it.
  for (const Step s : {Step{1, 1}, Step{2, 1}, Step{2, 0}, Step{0, 1}}) {
    // Row 1 opens, row 2 opens and closes row 1, row 2 closes, then row 0 opens: 1, 1, 0 and 1
    // buttons. The last step leaves the first Biology meeting open for the notebook click below.
    click(all("classRowHeader").at(static_cast<std::size_t>(s.header)));
    EXPECT_EQ(all("openNotesButton").size(), s.open) << s.header;
  }
  click(all("openNotesButton").at(0));
  EXPECT_EQ(notebooks, (std::vector<QString>{u"bio"_qs}));

  // A rebuild that moves the open meeting keeps it open; once it leaves the list none is open.
  set_classes({meeting("chem", "chem", "Chemistry"), meeting("bio", "bio", "Biology")});
  ASSERT_EQ(all("openNotesButton").size(), 1U);
  // "bio" went from the first place to the second. Had the open state stayed with the place, this
  // button would be Chemistry's and would report "chem".
  click(all("openNotesButton").at(0));
  EXPECT_EQ(notebooks.back(), u"bio"_qs);
  set_classes({meeting("chem", "chem", "Chemistry")});
  EXPECT_TRUE(all("openNotesButton").empty());
  set_classes({});
  EXPECT_TRUE(all("classRowHeader").empty());
}

TEST_F(TodayCards, TheGradePromptShowsOnlyForAFollowUpAndRaisesItsCallbacks) {
  int entered = 0;
  int skipped = 0;
  TodayExtrasActions& actions = *window_->today_extras_actions();
  actions.on_log_follow_up_grade(window_.get(), [&] { ++entered; });
  actions.on_skip_follow_up(window_.get(), [&] { ++skipped; });
  TodayExtrasPanel panel;
  panel.follow_up_title = QStringLiteral("Essay");
  actions.set_today_extras_panel(panel);
  settle();
  EXPECT_TRUE(all("enterGradeButton").empty());

  // The title alone showed no prompt; it is the task id that brings it up.
  panel.follow_up_task_id = QStringLiteral("t1");
  actions.set_today_extras_panel(panel);
  settle();
  ASSERT_EQ(all("enterGradeButton").size(), 1U);
  EXPECT_EQ(all("enterGradeButton")[0]->property("description").toString(),
            u"Enter the grade for Essay"_qs);
  click(all("enterGradeButton")[0]);
  // The handlers only count, so the panel still names its follow-up after the first click and the
  // prompt is there for the second.
  click(all("noGradeButton")[0]);
  EXPECT_EQ(entered, 1);
  EXPECT_EQ(skipped, 1);
}

// "Log it" is the gradient pill with a white label; the cross hides the prompt.
TEST_F(TodayCards, TheAfterClassPromptLogsOnTheGradientPillAndDismisses) {
  int logged = 0;
  int dismissed = 0;
  TodayExtrasActions& actions = *window_->today_extras_actions();
  actions.on_open_after_class(window_.get(), [&] { ++logged; });
  actions.on_dismiss_after_class(window_.get(), [&] { ++dismissed; });
  TodayExtrasPanel panel;
  panel.just_ended_class = QStringLiteral("Cell Biology");
  actions.set_today_extras_panel(panel);
  settle();
  ASSERT_EQ(all("logItButton").size(), 1U);
  QQuickItem* log_it = all("logItButton")[0];
  EXPECT_TRUE(log_it->property("primary").toBool());
  // findChild looks through QObject children whether or not they are visible, unlike all(), so
  // this proves that the fill exists and not that it is shown.
  EXPECT_NE(log_it->findChild<QQuickItem*>(u"primaryFill"_qs), nullptr);
  EXPECT_EQ(log_it->property("description").toString(), u"Log an assignment for Cell Biology"_qs);
  click(log_it);
  click(all("dismissAfterClassButton")[0]);
  EXPECT_EQ(logged, 1);
  EXPECT_EQ(dismissed, 1);
}

TEST_F(TodayCards, ExamTilesOpenTheirTaskAndTheFinalsTileOpensTheTerm) {
  std::vector<QString> opened;
  std::vector<int> pages;
  window_->task_detail_actions()->on_open_task(window_.get(),
                                               [&](const QString& id) { opened.push_back(id); });
  window_->on_go_to_page(window_.get(), [&](int page) { pages.push_back(page); });
  TodayView v = window_->get_today_view();
  v.exams_ahead = RowModel::create<ExamAheadEntry>(window_.get());
  v.exams_ahead->set_rows(std::vector<ExamAheadEntry>{exam("ex1", "Midterm"), exam("", "Finals")});
  window_->set_today_view(v);
  settle();
  const auto tiles = all("examTile");
  ASSERT_EQ(tiles.size(), 2U);
  click(tiles[0]);
  click(tiles[1]);
  // Whole lists are compared, so this also shows that the finals tile opened no task, and the next
  // line that the midterm tile changed no page.
  EXPECT_EQ(opened, (std::vector<QString>{u"ex1"_qs}));
  EXPECT_EQ(pages, (std::vector<int>{4}));
  EXPECT_EQ(window_->get_settings_section(), u"semester"_qs);
  EXPECT_EQ(all("termProgress").size(), 1U);
}

// The check-in's done step: a green check after "No, I'm good", in the green ink of a success
// in either appearance; the accent tile when no class just ended, like the question.
TEST_F(TodayCards, TheCheckInTileIsGreenOnlyOnceAnswered) {
  Theme* theme = window_->theme_global();
  struct Case {
    const char* mode;
    // Functions are kept instead of colours because what they return depends on the appearance, so
    // the expected value has to be read after each apply().
    QColor (Theme::*tint)() const;
    QColor (Theme::*ink)() const;
  };
  const Case cases[] = {
      {"off", &Theme::ok_soft, &Theme::success},
      {"none", &Theme::accent_soft, &Theme::accent_ink},
      {"ask", &Theme::accent_soft, &Theme::accent_ink},
  };
  // The sheet stays open through all six pairs of mode and appearance, so the tile has to follow
  // each change while it is shown.
  window_->set_sheet(static_cast<int>(SheetId::ClassCheckInSheet));
  for (const Case& c : cases) {
    TodayExtrasPanel panel;
    panel.check_in_mode = QString::fromLatin1(c.mode);
    panel.check_in_title = QStringLiteral("Nice, nothing to log");
    window_->today_extras_actions()->set_today_extras_panel(panel);
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(std::string(c.mode) + (dark ? " dark" : " light"));
      theme->apply(dark, false);
      settle();
      const auto tiles = all("checkInTile");
      ASSERT_EQ(tiles.size(), 1U);
      EXPECT_EQ(tiles[0]->property("tileColor").value<QColor>(), (theme->*c.tint)());
      EXPECT_EQ(tiles[0]->property("iconColor").value<QColor>(), (theme->*c.ink)());
    }
  }
  theme->apply(false, false);
}

// A week-strip day with work due shows its mark in the theme's info colour, white on the chosen
// day, in the four themes.
TEST_F(TodayCards, TheWorkDueMarkWearsTheInfoColour) {
  Theme* theme = window_->theme_global();
  struct Case {
    const char* day;
    bool selected;
    QColor (Theme::*colour)() const;
  };
  const Case cases[] = {{"another day", false, &Theme::info},
                        {"the chosen day", true, &Theme::white}};
  for (const Case& c : cases) {
    WeekDayEntry day;
    day.weekday = QStringLiteral("TUE");
    day.day = 29;
    day.caption = QStringLiteral("1 class");
    day.has_work = true;
    day.selected = c.selected;
    TodayView v = window_->get_today_view();
    if (v.week_days == nullptr) v.week_days = RowModel::create<WeekDayEntry>(window_.get());
    // A single day is given, so exactly one mark is expected in each theme.
    v.week_days->set_rows(std::vector<WeekDayEntry>{day});
    window_->set_today_view(v);
    for (const bool dark : {false, true}) {
      for (const bool ocean : {false, true}) {
        SCOPED_TRACE(std::string(c.day) + (dark ? " dark" : " light") + (ocean ? " ocean" : ""));
        theme->apply(dark, ocean);
        settle();
        const auto marks = all("workDot");
        ASSERT_EQ(marks.size(), 1U);
        // QColor::name() gives "#rrggbb" without alpha, so only the opaque part is compared, and a
        // failure prints readable text.
        EXPECT_EQ(marks[0]->property("color").value<QColor>().name().toStdString(),
                  (theme->*c.colour)().name().toStdString());
      }
    }
  }
  theme->apply(false, false);
}

TEST_F(TodayCards, AFailedQuotesSaveShowsItsErrorInTheOpenEditor) {
  TodayExtrasPanel panel;
  panel.editing_quotes = true;
  panel.quotes_draft = QStringLiteral("Keep going");
  panel.quotes_error = QStringLiteral("Could not save your quotes: disk says no");
  window_->today_extras_actions()->set_today_extras_panel(panel);
  settle();
  ASSERT_EQ(all("quotesError").size(), 1U);
  EXPECT_EQ(all("quotesError")[0]->property("text").toString(), panel.quotes_error);
  // The footnote says only what the built-in quotes do, nothing about limits.
  EXPECT_EQ(all("quotesFootnote")[0]->property("text").toString(),
            u"Leave it empty for the built-in ones. They change every two hours and follow you "
            u"to your other devices."_qs);
  EXPECT_TRUE(all("editQuotesButton").empty());

  // Editing stays on and only the error is emptied, so the message has to go by itself while the
  // editor remains open.
  panel.quotes_error.clear();
  window_->today_extras_actions()->set_today_extras_panel(panel);
  settle();
  EXPECT_TRUE(all("quotesError").empty());
}

}  // namespace today_cards_test
}  // namespace quillmark::app
