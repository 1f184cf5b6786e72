// How the window's buttons, rings and chips are coloured and what quick add and the grade sheet
// draw as the student types, built in the real window offscreen: the primary buttons wear the
// accent gradient with a white label, rings and labels stand out from what they are drawn on in
// the four themes, quick add shows a pasted line break as a space, and the score ring follows
// the last value typed.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/classes/timetable_paste_actions.hpp"
#include "app/features/imports/imports_records.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "app/window/records/window_ids.hpp"
#include "ui/contrast.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace lines_and_colours_view_test {

using testing::contrast;
using testing::over;

struct Look {
  const char* name;
  bool dark;
  bool ocean;
};
const Look kLooks[] = {{"light", false, false},
                       {"ocean", false, true},
                       {"dark", true, false},
                       {"dark ocean", true, true}};

class LinesAndColours : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    theme()->set_reduce_motion(true);
  }
  void TearDown() override {
    if (window_) theme()->apply(false, false);
  }
  Theme* theme() const { return window_->theme_global(); }

  void set_record(const std::function<void(SignInState&)>& change) {
    SignInState s = window_->get_sign_in_state();
    change(s);
    window_->set_sign_in_state(s);
    settle();
  }
  static QQuickItem* child_named(QQuickItem* root, const char* name) {
    if (root->objectName() == QLatin1String(name)) return root;
    for (QQuickItem* child : root->childItems()) {
      if (QQuickItem* found = child_named(child, name)) return found;
    }
    return nullptr;
  }
  static QQuickItem* body_of(QQuickItem* control) { return child_named(control, "pressableBody"); }
  static QColor colour(const QQuickItem* item, const char* property = "color") {
    return item->property(property).value<QColor>();
  }
};

// Every primary button named here is the shared one: the accent gradient and a white label in
// both appearances, no flat fill; a disabled one keeps its look at half strength.
TEST_F(LinesAndColours, PrimaryButtonsWearTheAccentGradient) {
  struct Case {
    const char* name;
    std::function<void(MainWindow&)> open;
    const char* button;
  };
  const auto section = [](const char* id) {
    return [id](MainWindow& window) {
      window.set_page(PageId::Settings);
      window.set_settings_section(QString::fromLatin1(id));
    };
  };
  const auto sign_in = [](MainWindow& window) {
    SignInState s = window.get_sign_in_state();
    s.signed_in = true;
    window.set_sign_in_state(s);
  };
  const auto quick_add = [](bool can_add) {
    return [can_add](MainWindow& window) {
      CapturePanel panel = window.global<CaptureActions>()->get_capture_panel();
      panel.can_add = can_add;
      panel.add_label = QStringLiteral("Add assignment");
      window.global<CaptureActions>()->set_capture_panel(panel);
      window.set_sheet(SheetId::QuickAddSheet);
    };
  };
  const Case cases[] = {
      {"term dates", section("semester"), "saveTermDates"},
      {"the new term, disabled without a name",
       [&](MainWindow& window) {
         section("semester")(window);
         SignInState s = window.get_sign_in_state();
         s.class_count = 2;
         window.set_sign_in_state(s);
         settle();
         QMetaObject::invokeMethod(find_first("startNewTerm", true), "activated");
       },
       "archiveTerm"},
      {"the calendar file", section("import"), "chooseIcs"},
      {"the feed, disabled without an address",
       [&](MainWindow& window) {
         sign_in(window);
         section("import")(window);
       },
       "previewFeed"},
      {"the import's review",
       [&](MainWindow& window) {
         ImportPreview preview = window.get_import_preview();
         preview.staged = true;
         window.set_import_preview(preview);
         section("import")(window);
       },
       "applyImport"},
      {"the review's Send",
       [&](MainWindow& window) {
         sign_in(window);
         section("account")(window);
       },
       "sendReview"},
      {"the restore dialog",
       [](MainWindow& window) { window.set_sheet(SheetId::RestoreBackupDialog); },
       "confirmRestore"},
      {"the term prompt",
       [](MainWindow& window) {
         TermPrompt prompt;
         prompt.title = QStringLiteral("When does your semester run?");
         window.term_dates_actions()->set_term_prompt(prompt);
         window.set_sheet(SheetId::TermDatesPrompt);
       },
       "saveTermPrompt"},
      {"quick add, disabled", quick_add(false), "quickAddPrimary"},
      {"quick add", quick_add(true), "quickAddPrimary"},
      {"the Tasks page's Add task",
       [](MainWindow& window) { window.set_page(PageId::Tasks); }, "addTaskButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->set_sheet(SheetId::None);
    window_->set_page(PageId::Today);
    settle();
    c.open(*window_);
    settle();
    for (const bool dark : {false, true}) {
      SCOPED_TRACE(dark ? "dark" : "light");
      theme()->apply(dark, false);
      settle();
      QQuickItem* button = find_first(c.button, true);
      ASSERT_NE(button, nullptr);
      QQuickItem* fill = child_named(button, "primaryFill");
      ASSERT_NE(fill, nullptr) << "no gradient under the label";
      EXPECT_TRUE(fill->isVisible());
      EXPECT_EQ(colour(fill, "startColor"), theme()->brand_strong());
      EXPECT_EQ(colour(fill, "endColor"), theme()->brand_darkest());
      EXPECT_EQ(fill->property("angle").toReal(), 135);
      EXPECT_EQ(colour(body_of(button)).alpha(), 0) << "a flat fill over the gradient";
      QQuickItem* label = child_named(button, "buttonLabel");
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(colour(label), QColor(Qt::white));
      EXPECT_EQ(button->opacity(), button->isEnabled() ? 1.0 : 0.5);
    }
    theme()->apply(false, false);
  }
}

// The first-run card's white "Import my schedule": its keyboard ring stands out 3:1 from the
// card's gradient around it, and one of its two strokes from the white button.
TEST_F(LinesAndColours, TheFirstRunImportButtonsRingStandsOutOnTheCard) {
  TodayView today = window_->get_today_view();
  today.no_classes = true;
  window_->set_today_view(today);
  window_->set_page(PageId::Today);
  settle();
  QQuickItem* button = find_first("importScheduleButton", true);
  ASSERT_NE(button, nullptr);
  // A ring shows where the keyboard moved the focus: the last press is a key's, whatever an
  // earlier test pressed.
  QTest::keyClick(window_->quick_window(), Qt::Key_Shift);
  button->forceActiveFocus(Qt::TabFocusReason);
  settle();
  QQuickItem* ring = child_named(button, "focusRing");
  ASSERT_NE(ring, nullptr);
  ASSERT_TRUE(ring->isVisible());
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    theme()->apply(look.dark, look.ocean);
    settle();
    const QColor outer = colour(ring);
    const QColor gap = colour(ring, "gapColor");
    for (const QColor& card : {theme()->brand_strong(), theme()->brand_darkest()}) {
      EXPECT_GE(contrast(outer, card), 3.0) << "against " << card.name().toStdString();
    }
    const QColor fill = colour(body_of(button));
    EXPECT_GE(std::max(contrast(outer, fill), contrast(gap, fill)), 3.0);
  }
}

// Tiles, chips and fills tinted with the accent wear it at the strength their screen gives, in
// the four themes: the soft accent (16 % light, 22 % dark) on the settings cards' title tiles,
// the rows' tiles and the pills, and a lighter one where a screen asks for it (the Grades & GPA
// tile, the Week page's notes, quick add's typed line). The accent at 15 % / 20 % is left to
// the text fields under the pointer.
TEST_F(LinesAndColours, AccentTintsHaveTheirScreensStrength) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<std::vector<QQuickItem*>()> find;
    const char* property;
    int light;  // the accent's opacity in percent, light and dark
    int dark;
  };
  const auto section = [&](const char* id) {
    return [this, id] {
      window_->set_page(PageId::Settings);
      window_->set_settings_section(QString::fromLatin1(id));
    };
  };
  const auto signed_in_section = [&](const char* id) {
    return [this, section, id] {
      set_record([](SignInState& s) {
        s.signed_in = true;
        s.planner_choice_pending = false;
      });
      section(id)();
    };
  };
  // The icon tile beside a settings card's title.
  const auto card_tile = [&](const char* title) {
    return [this, title]() -> std::vector<QQuickItem*> {
      for (QQuickItem* heading : find_all("cardTitle", true)) {
        if (heading->property("text").toString() != QString::fromUtf8(title)) continue;
        if (QQuickItem* tile = child_named(heading->parentItem(), "cardTile")) return {tile};
      }
      return {};
    };
  };
  const auto shown = [&](const char* name) {
    return [this, name] { return find_all(name, true); };
  };
  const auto bodies = [&](const char* name) {
    return [this, name] {
      std::vector<QQuickItem*> found;
      for (QQuickItem* control : find_all(name, true)) found.push_back(body_of(control));
      return found;
    };
  };
  const auto tidy = [&](bool changed) {
    return [this, changed] {
      NoteTools tools = window_->note_tools_actions()->get_note_tools();
      tools.tidy_changed = changed;
      window_->note_tools_actions()->set_note_tools(tools);
      window_->set_sheet(SheetId::TidyNoteSheet);
    };
  };
  const auto week = [&] {
    WeekView view = window_->get_week();
    view.term_note = u"This week is outside your semester, nothing is timetabled."_qs;
    view.unscheduled = RowModel::create<UnscheduledRow>(window_.get());
    view.unscheduled->set_rows(std::vector<UnscheduledRow>{{u"c1"_qs, u"Biology"_qs}});
    window_->set_week(view);
    window_->set_page(PageId::Week);
  };
  const Case cases[] = {
      {"the Backup & restore title tile", section("data"), card_tile("Backup & restore"), "color",
       16, 22},
      {"the Email title tile", signed_in_section("account"), card_tile("Email"), "color", 16, 22},
      {"the review's title tile", signed_in_section("account"), card_tile("Rate QuillMark"),
       "color", 16, 22},
      {"the handout import's title tile", section("import"), card_tile("Import a handout"), "color",
       16, 22},
      {"the calendar export's title tile", section("reminders"), card_tile("Add to calendar"),
       "color", 16, 22},
      {"the reminder options' tiles", section("reminders"), shown("optionTile"), "color", 16, 22},
      {"the backup rows' tiles", section("data"), shown("rowTile"), "color", 16, 22},
      {"the DATA & MORE rows' tiles", section(""), shown("rowTile"), "color", 16, 22},
      {"the Grades & GPA tile", section(""), bodies("sectionTile_grades"), "color", 13, 22},
      {"the tidy sheet's Discard", tidy(true), bodies("dismissButton"), "color", 16, 22},
      {"the tidy sheet's Close", tidy(false), bodies("dismissButton"), "color", 16, 22},
      {"the tidy sheet's change list toggle", tidy(true), bodies("changesToggle"), "color", 16, 22},
      {"the Week page's term note", week, shown("weekTermNote"), "color", 10, 14},
      {"the term note's edge", week, shown("weekTermNote"), "border.color", 16, 22},
      {"the not-yet-scheduled box", week, shown("unscheduledBox"), "color", 10, 14},
      {"the not-yet-scheduled box's edge", week, shown("unscheduledBox"), "border.color", 16, 22},
      {"quick add's typed line", [this] { window_->set_sheet(SheetId::QuickAddSheet); },
       shown("typedLineBox"), "color", 10, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    window_->set_sheet(SheetId::None);
    window_->set_page(PageId::Today);
    settle();
    c.open();
    settle();
    for (const Look& look : kLooks) {
      SCOPED_TRACE(look.name);
      theme()->apply(look.dark, look.ocean);
      settle();
      const std::vector<QQuickItem*> items = c.find();
      ASSERT_FALSE(items.empty());
      QColor expected = theme()->brand();
      expected.setAlpha(qRound((look.dark ? c.dark : c.light) * 255 / 100.0));
      for (QQuickItem* item : items) {
        ASSERT_NE(item, nullptr);
        const QColor drawn =
            QQmlProperty::read(item, QString::fromLatin1(c.property)).value<QColor>();
        EXPECT_EQ(drawn.name(QColor::HexArgb).toStdString(),
                  expected.name(QColor::HexArgb).toStdString());
      }
    }
    theme()->apply(false, false);
  }
  window_->set_sheet(SheetId::None);
}

// The Week page's "NOT YET SCHEDULED" chips: their names stand out 4.5:1 from the chip as it
// shows over its box and the window, resting and under the pointer; the heading, the week's
// range over the page's title, the hours and the weekdays but today's in the faint ink of
// captions, 4.5:1 from what they stand on.
TEST_F(LinesAndColours, NotYetScheduledChipsReadAtFourAndAHalfToOne) {
  WeekView week = window_->get_week();
  week.unscheduled = RowModel::create<UnscheduledRow>(window_.get());
  week.unscheduled->set_rows(
      std::vector<UnscheduledRow>{{u"c1"_qs, u"Biology"_qs}, {u"c2"_qs, u"Chemistry"_qs}});
  week.days = RowModel::create<WeekDayRow>(window_.get());
  week.days->set_rows(std::vector<WeekDayRow>{{u"MON"_qs, u"28"_qs, false}, {u"TUE"_qs, u"29"_qs, true}});
  week.hours = RowModel::create<HourRow>(window_.get());
  week.hours->set_rows(std::vector<HourRow>{{u"8"_qs, 0.0f}, {u"9"_qs, 62.0f}});
  week.grid_height = 62;
  window_->set_week(week);
  window_->set_page(PageId::Week);
  settle();
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    theme()->apply(look.dark, look.ocean);
    settle();
    std::vector<QQuickItem*> labels;
    std::vector<QQuickItem*> headings;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->inherits("QQuickText") && item->property("text").toString() == u"Biology"_qs)
        labels.push_back(item);
      if (item->inherits("QQuickText") &&
          item->property("text").toString() == u"NOT YET SCHEDULED"_qs)
        headings.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    ASSERT_EQ(labels.size(), 1U);
    ASSERT_EQ(headings.size(), 1U);
    QQuickItem* body = labels.front()->parentItem();
    ASSERT_EQ(body->objectName(), u"pressableBody"_qs);
    QQuickItem* box = find_first("unscheduledBox", true);
    ASSERT_NE(box, nullptr);
    const QColor ground = over(colour(box), theme()->canvas());
    const QColor chip = over(colour(body), ground);
    const QColor ink = colour(labels.front());
    EXPECT_EQ(colour(headings.front()), theme()->faint());
    EXPECT_GE(contrast(colour(headings.front()), ground), 4.5);
    QQuickItem* range = find_first("weekRange", true);
    ASSERT_NE(range, nullptr);
    EXPECT_EQ(colour(range), theme()->faint());
    EXPECT_GE(contrast(colour(range), theme()->canvas()), 4.5);
    const auto hour_labels = find_all("weekHourLabel", true);
    ASSERT_EQ(hour_labels.size(), 2U);
    for (QQuickItem* hour : hour_labels) EXPECT_EQ(colour(hour), theme()->faint());
    std::vector<QColor> weekdays;
    std::function<void(QQuickItem*)> find_days = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      const QString text = item->property("text").toString();
      if (item->inherits("QQuickText") && (text == u"MON"_qs || text == u"TUE"_qs))
        weekdays.push_back(colour(item));
      for (QQuickItem* child : item->childItems()) find_days(child);
    };
    find_days(quick()->contentItem());
    EXPECT_EQ(weekdays, (std::vector<QColor>{theme()->faint(), theme()->accent_ink()}));
    EXPECT_GE(contrast(ink, chip), 4.5);
    EXPECT_GE(
        contrast(ink, over(QColor::fromRgbF(ink.redF(), ink.greenF(), ink.blueF(), 0.07f), chip)),
        4.5)
        << "under the pointer";
  }
}

// The timetable review: a row's problem and the sheet's notice in the danger ink, 4.5:1 from
// their ground; the include check filled with the accent, or, left out, ringed in the neutral
// grey at 3:1 from the card; the grouping switch, off, in that grey at the switches' strength.
TEST_F(LinesAndColours, TimetableReviewRowsMarkProblemsAndChecksInTheirColours) {
  TimetablePasteActions* actions = window_->timetable_paste_actions();
  TimetablePasteState state = actions->get_state();
  if (state.rows == nullptr) state.rows = RowModel::create<TimetableRowEntry>(window_.get());
  TimetableRowEntry kept;
  kept.course = u"Biology"_qs;
  kept.days = u"Mon"_qs;
  kept.start = u"9:00 AM"_qs;
  kept.end = u"10:00 AM"_qs;
  kept.included = true;
  TimetableRowEntry left = kept;
  left.included = false;
  left.problem = u"Add a start time."_qs;
  state.rows->set_rows(std::vector<TimetableRowEntry>{kept, left});
  state.reviewing = true;
  state.message = u"A ticked row can't be read yet. Fix it, or untick it."_qs;
  actions->set_state(state);
  window_->set_sheet(SheetId::TimetableImportSheet);
  settle();
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    theme()->apply(look.dark, look.ocean);
    settle();
    const auto circles = find_all("includeCircle", true);
    ASSERT_EQ(circles.size(), 2U);
    EXPECT_EQ(colour(circles[0]), theme()->brand());
    const QColor ring = QQmlProperty::read(circles[1], "border.color").value<QColor>();
    EXPECT_EQ(ring, theme()->class_neutral());
    const QColor well = theme()->track();
    const QColor card = over(QColor::fromRgbF(well.redF(), well.greenF(), well.blueF(),
                                              static_cast<float>(theme()->opacity_well())),
                             theme()->card());
    EXPECT_GE(contrast(ring, card), 3.0);
    std::vector<QQuickItem*> problems;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->inherits("QQuickText") && item->property("text").toString() == left.problem)
        problems.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    ASSERT_EQ(problems.size(), 1U);
    EXPECT_EQ(colour(problems.front()), theme()->danger_ink());
    EXPECT_GE(contrast(colour(problems.front()), card), 4.5);
    QQuickItem* notice = find_first("sheetNotice", true);
    ASSERT_NE(notice, nullptr);
    const QColor danger = theme()->danger();
    const QColor wash = over(QColor::fromRgbF(danger.redF(), danger.greenF(), danger.blueF(),
                                              static_cast<float>(theme()->opacity_tone_wash())),
                             theme()->card());
    EXPECT_EQ(colour(notice).rgb(), danger.rgb());
    QQuickItem* grouping = find_first("groupingSwitch", true);
    ASSERT_NE(grouping, nullptr);
    EXPECT_EQ(colour(grouping).rgb(), theme()->class_neutral().rgb());
    EXPECT_NEAR(colour(grouping).alphaF(), theme()->opacity_switch_off(), 0.01);
    QQuickItem* words = notice->childItems().front();
    EXPECT_EQ(colour(words), theme()->danger_ink());
    EXPECT_GE(contrast(colour(words), wash), 4.5);
  }
}

// The handout review's found items: an exam's chip in the warning tone, a quiz's in the
// information tone, anything else neutral; the missing date's hint in the warning ink; the
// include check as the timetable's. Every text 4.5:1 from what it stands on.
TEST_F(LinesAndColours, HandoutItemsTakeTheirKindsTones) {
  HandoutReview review;
  review.reviewing = true;
  review.rows = RowModel::create<HandoutCandidateEntry>(window_.get());
  review.class_options = RowModel::create<HandoutClassOption>(window_.get());
  std::vector<HandoutCandidateEntry> items;
  for (const char* kind : {"Exam", "Quiz", "Assignment"}) {
    HandoutCandidateEntry item;
    item.title = QString::fromLatin1(kind) + u" 1"_qs;
    item.kind_label = QString::fromLatin1(kind);
    item.source_text = u"Week 3"_qs;
    item.include = items.empty();
    item.needs_date = items.empty();
    items.push_back(item);
  }
  review.rows->set_rows(items);
  window_->global<HandoutActions>()->set_handout_review(review);
  window_->set_sheet(SheetId::HandoutImportSheet);
  settle();
  struct Tone {
    const char* kind;
    QColor (Theme::*fill)() const;
    QColor (Theme::*ink)() const;
  };
  const Tone tones[] = {{"Exam", &Theme::warn_soft, &Theme::warn},
                        {"Quiz", &Theme::info_soft, &Theme::info},
                        {"Assignment", &Theme::track, &Theme::muted}};
  const auto text_item = [&](const QString& text) {
    std::vector<QQuickItem*> found;
    std::function<void(QQuickItem*)> visit = [&](QQuickItem* item) {
      if (!item->isVisible()) return;
      if (item->inherits("QQuickText") && item->property("text").toString() == text)
        found.push_back(item);
      for (QQuickItem* child : item->childItems()) visit(child);
    };
    visit(quick()->contentItem());
    return found.size() == 1 ? found.front() : nullptr;
  };
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    theme()->apply(look.dark, look.ocean);
    settle();
    const QColor well = theme()->track();
    const QColor card = over(QColor::fromRgbF(well.redF(), well.greenF(), well.blueF(),
                                              static_cast<float>(theme()->opacity_well())),
                             theme()->card());
    for (const Tone& tone : tones) {
      SCOPED_TRACE(tone.kind);
      QQuickItem* label = text_item(QString::fromLatin1(tone.kind));
      ASSERT_NE(label, nullptr);
      EXPECT_EQ(colour(label), (theme()->*tone.ink)());
      EXPECT_EQ(colour(label->parentItem()), (theme()->*tone.fill)());
    }
    QQuickItem* hint = text_item(u"No date was found. Add one, or it saves without a deadline."_qs);
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(colour(hint), theme()->warn());
    EXPECT_GE(contrast(colour(hint), card), 4.5);
    const auto toggles = find_all("includeToggle", true);
    ASSERT_EQ(toggles.size(), 3U);
    EXPECT_EQ(colour(shown_within(toggles[0], "includeCircle")), theme()->brand());
    EXPECT_EQ(QQmlProperty::read(shown_within(toggles[1], "includeCircle"), "border.color")
                  .value<QColor>(),
              theme()->class_neutral());
  }
}

// Quick add's typed line shows a pasted line break as a space and hands the engine the line as
// pasted; what the engine gives back with a break shows the same way.
TEST_F(LinesAndColours, QuickAddShowsALineBreakAsASpace) {
  std::vector<QString> edits;
  window_->global<CaptureActions>()->on_capture_text_edited(
      window_.get(), [&](const QString& text) { edits.push_back(text); });
  window_->set_sheet(SheetId::QuickAddSheet);
  settle();
  QQuickItem* field = find_first("quickAddInput", true);
  ASSERT_NE(field, nullptr);
  QQuickItem* input = child_named(field, "textInput");
  ASSERT_NE(input, nullptr);
  ASSERT_TRUE(input->hasActiveFocus());

  QGuiApplication::clipboard()->setText(QStringLiteral("Line one\nLine two"));
  QTest::keyClick(quick(), Qt::Key_V, Qt::ControlModifier);
  settle();
  EXPECT_EQ(input->property("text").toString(), u"Line one Line two"_qs);
  ASSERT_FALSE(edits.empty());
  EXPECT_EQ(edits.back(), u"Line one\nLine two"_qs);
  // Typing on keeps the break where it was.
  QTest::keyClick(quick(), Qt::Key_Exclam, Qt::ShiftModifier);
  settle();
  EXPECT_EQ(input->property("text").toString(), u"Line one Line two!"_qs);
  EXPECT_EQ(edits.back(), u"Line one\nLine two!"_qs);
  QTest::keyClick(quick(), Qt::Key_Home);
  QTest::keyClick(quick(), Qt::Key_Delete);
  settle();
  EXPECT_EQ(edits.back(), u"ine one\nLine two!"_qs);

  // A line from the engine: shown the same way, the caret where the student left it.
  window_->set_sheet(SheetId::None);
  settle();
  CapturePanel panel = window_->global<CaptureActions>()->get_capture_panel();
  panel.text = QStringLiteral("Read\nchapter 3");
  window_->global<CaptureActions>()->set_capture_panel(panel);
  window_->set_sheet(SheetId::QuickAddSheet);
  settle();
  input = child_named(find_first("quickAddInput", true), "textInput");
  ASSERT_NE(input, nullptr);
  EXPECT_EQ(input->property("text").toString(), u"Read chapter 3"_qs);
  window_->set_sheet(SheetId::None);
  settle();
}

// Quick add's typed line is drawn large and bold in the window's ink, not in the accent the other
// fields type in, and reads 4.5:1 on its box in the four themes; the hint is as large. Cancel and
// the add button stand together at the footer's right end, 8 px apart.
TEST_F(LinesAndColours, QuickAddTypesInInkAtSemiBold) {
  CapturePanel panel = window_->global<CaptureActions>()->get_capture_panel();
  panel.text = QStringLiteral("physics lab due Friday 5pm");
  window_->global<CaptureActions>()->set_capture_panel(panel);
  window_->set_sheet(SheetId::QuickAddSheet);
  settle();
  QQuickItem* field = find_first("quickAddInput", true);
  ASSERT_NE(field, nullptr);
  QQuickItem* input = child_named(field, "textInput");
  QQuickItem* hint = child_named(field, "placeholder");
  ASSERT_NE(input, nullptr);
  ASSERT_NE(hint, nullptr);
  const QFont font = input->property("font").value<QFont>();
  EXPECT_EQ(font.pixelSize(), 19);
  EXPECT_EQ(font.weight(), QFont::DemiBold);
  EXPECT_EQ(hint->property("font").value<QFont>().pixelSize(), 19);
  QQuickItem* cancel = find_first("quickAddCancel", true);
  QQuickItem* add = find_first("quickAddPrimary", true);
  ASSERT_NE(cancel, nullptr);
  ASSERT_NE(add, nullptr);
  // The row lays its cells out on whole pixels.
  EXPECT_NEAR(add->x() - (cancel->x() + cancel->width()), 8, 1);
  EXPECT_NEAR(add->x() + add->width(), add->parentItem()->width(), 1);
  for (const Look& look : kLooks) {
    SCOPED_TRACE(look.name);
    theme()->apply(look.dark, look.ocean);
    settle();
    EXPECT_EQ(colour(input), theme()->ink());
    QQuickItem* box = find_first("typedLineBox", true);
    ASSERT_NE(box, nullptr);
    EXPECT_GE(contrast(colour(input), over(colour(box), theme()->card())), 4.5);
  }
  window_->set_sheet(SheetId::None);
  settle();
}

// The score typed quickly, one digit after the other before a frame: the ring shows the last
// score, as the value read out does.
TEST_F(LinesAndColours, TheScoreRingFollowsTheLastValue) {
  GradeForm form = window_->get_grade_form();
  form.has_classes = true;
  form.heading = u"Add Grade"_qs;
  form.maximum = u"100"_qs;
  form.classes = RowModel::create<GradeClassRow>(window_.get());
  form.classes->set_rows(std::vector<GradeClassRow>{{u"c1"_qs, u"BIO 201"_qs, 3, true}});
  form.kinds = RowModel::create<GradeKindRow>(window_.get());
  window_->set_grade_form(form);
  window_->on_grade_field_edited(window_.get(), [&](const QString& key, const QString& value) {
    if (key != u"score"_qs) return;
    GradeForm now = window_->get_grade_form();
    now.score = value;
    now.score_fill = value.toDouble() / 100;
    window_->set_grade_form(now);
  });
  window_->set_sheet(SheetId::AddGradeSheet);
  settle();
  QQuickItem* score = find_first("scoreField", true);
  ASSERT_NE(score, nullptr);
  QQuickItem* ring = score->parentItem()->parentItem();
  ASSERT_EQ(ring->width(), 248);
  click(score);
  const auto near = [](const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
               std::abs(a.blue() - b.blue()) <
           40;
  };
  // Typed into the empty field, then cleared and typed again, 12 ms between the digits.
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    QTest::keyClick(quick(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(quick(), Qt::Key_Backspace);
    // The ring is read off the picture: the card risen and faded in (the first time) and the
    // field's own looks at rest.
    ASSERT_TRUE(testing::still(*quick()));
    QTest::keyClick(quick(), Qt::Key_8);
    QTest::qWait(12);
    QTest::keyClick(quick(), Qt::Key_5);
    settle();
    ASSERT_EQ(window_->get_grade_form().score, u"85"_qs);
    const QImage shot = quick()->grabWindow();
    const qreal ratio = shot.devicePixelRatio();
    const auto ring_pixel = [&](qreal x, qreal y) {
      const QPointF at = ring->mapToScene(QPointF(x, y)) * ratio;
      return shot.pixelColor(at.toPoint());
    };
    // Half way round (the bottom) and three quarters round (the left) lie on the arc of 85 %.
    for (const QPointF at : {QPointF(124, 124 + 110), QPointF(124 - 110, 124)}) {
      EXPECT_TRUE(near(ring_pixel(at.x(), at.y()), theme()->brand_strong()))
          << "at " << at.x() << "," << at.y() << ": "
          << ring_pixel(at.x(), at.y()).name().toStdString();
    }
    // At 95 % the track shows.
    EXPECT_FALSE(near(ring_pixel(90, 19.4), theme()->brand_strong()));
  }
  window_->set_sheet(SheetId::None);
  settle();
}

}  // namespace lines_and_colours_view_test
}  // namespace quillmark::app
