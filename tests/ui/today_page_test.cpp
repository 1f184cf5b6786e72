// The Today page built in the window, offscreen, from a board given by the test: the two
// arrangements by width, the UP FIRST card's actions, fade and focus across refreshes, the
// header and status card buttons, a long week's steady page length, and the open class meeting
// kept by the page through other days and rebuilds.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <QCoreApplication>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/composition/main_window.hpp"
#include "app/features/today/today_models.hpp"
#include "app/features/window_records.hpp"
#include "app/window/drawn/theme.hpp"
#include "domain/today/board.hpp"
#include "ui/shown_window.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace today_page_test {

domain::board::Board board_with_task() {
  domain::board::Board b;
  b.greeting = "Good evening, Sam";
  b.date_line = "Thursday, December 17";
  b.pings_title = "Recent pings";
  b.week_label = "DEC 14 – 20";
  b.week_chip = "This week";
  b.status_kicker = "FREE NOW";
  b.status_headline = "No more classes today";
  b.busy_state = "free";
  for (int i = 0; i < 7; ++i) {
    domain::board::WeekCell cell;
    cell.weekday = "Day";
    cell.day = 14 + i;
    cell.offset = i - 3;
    cell.selected = i == 3;
    cell.is_today = i == 3;
    b.week_days.push_back(cell);
  }
  b.has_up_first = true;
  b.up_first_id = "t1";
  b.up_first_title = "Essay draft";
  b.up_first_class = "History";
  b.up_first_due = "Due tomorrow";
  b.up_first_has_more = true;
  return b;
}

// One assignment of the work lists, due Friday.
domain::board::Work work(const char* id) {
  domain::board::Work w;
  w.task_id = id;
  w.title = std::string("Task ") + id;
  w.due_label = "Due Friday";
  w.meta = "Assignment";
  return w;
}

// A class meeting of the shown day, named by its key.
domain::board::DayClass meeting(const char* key) {
  domain::board::DayClass m;
  m.key = key;
  m.class_id = std::string("class-") + key;
  m.name = std::string("Class ") + key;
  m.initials = "CL";
  m.state_word = "upcoming";
  m.time_range = "9:00 – 10:15 AM";
  m.start_short = "9:00";
  m.start_time = "9:00 AM";
  m.end_time = "10:15 AM";
  m.room = "Room 1";
  return m;
}

class TodayPage : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window([this](MainWindow& w) {
      w.theme_global()->set_reduce_motion(true);
      apply_today_board(w, board_with_task(), u"S"_qs);
    });
    resize(1360);
  }

  void apply(const domain::board::Board& b) {
    apply_today_board(*window_, b, u"S"_qs);
    settle();
  }

  // The visible item of that name (Loader-made items included), or null.
  QQuickItem* find(const char* name) const { return find_first(name, true); }

  static bool inside(const QQuickItem* item, const char* ancestor) {
    for (const QQuickItem* p = item; p != nullptr; p = p->parentItem())
      if (p->objectName() == QLatin1String(ancestor)) return true;
    return false;
  }
};

// The recent pings' rows stand square inside their rounded card, each under the pointer in
// the raised glass; only the keyboard's ring is rounded.
TEST_F(TodayPage, PingRowsAreSquareInTheirCardWithARoundedRing) {
  RowModel* pings = RowModel::create<PingEntry>(window_.get());
  PingEntry first;
  first.title = u"Biology ended"_qs;
  first.body = u"anything assigned?"_qs;
  first.age = u"2h"_qs;
  first.tag = u"BIO"_qs;
  first.is_new = true;
  PingEntry second = first;
  second.title = u"Essay 2"_qs;
  second.body = u"is overdue"_qs;
  pings->set_rows(std::vector<PingEntry>{first, second});
  window_->set_recent_pings(pings);
  window_->set_sheet(static_cast<int>(SheetId::RecentPingsSheet));
  settle();
  const auto rows = find_all("pingRow");
  ASSERT_EQ(rows.size(), 2U);
  QQuickItem* row = rows.front();
  QQuickItem* body = shown_within(row, "pressableBody");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->property("radius").toDouble(), 0);
  // A ring shows where the keyboard moved the focus: the last press is a key's, whatever an
  // earlier test pressed.
  QTest::keyClick(quick(), Qt::Key_Shift);
  row->forceActiveFocus(Qt::TabFocusReason);
  settle();
  QQuickItem* ring = shown_within(row, "focusRing");
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->property("radius").toDouble(), 12);
}

TEST_F(TodayPage, TheArrangementFollowsTheWindowWidth) {
  const struct {
    int width;
    bool side_column;
    qreal inset;
  } cases[] = {{1179, false, 32}, {1180, true, 48}, {1360, true, 48}, {960, false, 32}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    resize(c.width);
    QQuickItem* card = find("upFirstCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(inside(card, "widgetsColumn"), c.side_column);
    EXPECT_EQ(inside(card, "mainSections"), !c.side_column);
    QQuickItem* header = find("todayHeader");
    QQuickItem* scroller = find("todayScroller");
    ASSERT_NE(header, nullptr);
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(header->mapToItem(scroller, QPointF()).x(), c.inset);
    QQuickItem* side = find("widgetsColumn");
    if (c.side_column) {
      ASSERT_NE(side, nullptr);
      EXPECT_GE(side->width(), 340);
      QQuickItem* sections = find("mainSections");
      ASSERT_NE(sections, nullptr);
      // The two columns fill the content width with 24 px between them.
      EXPECT_NEAR(sections->width() + 24 + side->width(), header->width(), 0.5);
    }
  }
}

// A week strip caption is cut only when it and the work-due mark beside it (4 px gap, 5 px dot)
// are wider than the cell, at every window width; the mark stays whole to its right.
TEST_F(TodayPage, WeekCaptionsAreWholeWhereTheyFitBesideTheMark) {
  const struct {
    const char* caption;
    bool work;
  } days[] = {{"2 classes", true},  {"2 classes", false}, {"1 class", true},
              {"\u2013", true},     {"2 classes", true},  {"3 classes, 2 exams", true},
              {"3 classes, 2 exams", false}};
  auto b = board_with_task();
  for (std::size_t i = 0; i < std::size(days); ++i) {
    b.week_days[i].caption = days[i].caption;
    b.week_days[i].has_work = days[i].work;
  }
  apply(b);
  std::vector<int> widths{1280};
  for (int w = 960; w <= 1920; w += 40) widths.push_back(w);
  int whole_with_mark = 0;
  int cut = 0;
  for (const int width : widths) {
    resize(width, 800);
    for (std::size_t i = 0; i < std::size(days); ++i) {
      SCOPED_TRACE(std::to_string(width) + " wide, day " + std::to_string(i));
      const std::string name = "weekDay" + std::to_string(i);
      QQuickItem* cell = find(name.c_str());
      ASSERT_NE(cell, nullptr);
      QQuickItem* caption = shown_within(cell, "weekCaption");
      ASSERT_NE(caption, nullptr);
      const double wanted = caption->implicitWidth() + (days[i].work ? 9 : 0);
      const bool fits = wanted <= cell->width();
      EXPECT_EQ(caption->property("truncated").toBool(), !fits)
          << caption->implicitWidth() << " in " << cell->width();
      if (fits && days[i].work) ++whole_with_mark;
      if (!fits) ++cut;
      const QRectF text = caption->mapRectToItem(cell, QRectF(0, 0, caption->width(), 1));
      EXPECT_GE(text.left(), -0.5);
      QQuickItem* mark = shown_within(cell, "workDot");
      ASSERT_EQ(mark != nullptr, days[i].work);
      if (mark == nullptr) {
        EXPECT_LE(text.right(), cell->width() + 0.5);
        continue;
      }
      const QRectF dot = mark->mapRectToItem(cell, QRectF(0, 0, mark->width(), mark->height()));
      EXPECT_NEAR(dot.left() - text.right(), 4, 0.5);
      EXPECT_LE(dot.right(), cell->width() + 0.5);
    }
  }
  // Both sides of the rule were met: whole captions beside a mark, and cut ones.
  EXPECT_GT(whole_with_mark, 0);
  EXPECT_GT(cut, 0);
}

TEST_F(TodayPage, UpFirstButtonsReachTheWindowWithTheTaskShown) {
  QStringList completed, deferred;
  window_->on_complete_task_soon(window_.get(), [&](const QString& id) { completed << id; });
  window_->on_defer_item(window_.get(), [&](const QString& id) { deferred << id; });
  for (int width : {1179, 1180}) {
    SCOPED_TRACE(width);
    resize(width);
    completed.clear();
    deferred.clear();
    QQuickItem* done = find("doneAction");
    QQuickItem* later = find("laterAction");
    ASSERT_NE(done, nullptr);
    ASSERT_NE(later, nullptr);
    QTest::mouseClick(quick(), Qt::LeftButton, {},
                      done->mapToScene(QPointF(done->width() / 2, 25)).toPoint());
    QTest::mouseClick(quick(), Qt::LeftButton, {},
                      later->mapToScene(QPointF(later->width() / 2, 25)).toPoint());
    EXPECT_EQ(completed, QStringList{u"t1"_qs});
    EXPECT_EQ(deferred, QStringList{u"t1"_qs});
  }
}

TEST_F(TodayPage, TheCardFadesOnlyForItsOwnTask) {
  const struct {
    const char* completing;
    const char* up_first;
    bool leaving;
  } cases[] = {{"t1", "t1", true}, {"t2", "t1", false}, {"", "t1", false}, {"", "", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.completing) + "/" + c.up_first);
    auto b = board_with_task();
    b.up_first_id = c.up_first;
    apply(b);
    window_->set_completing_task_id(QString::fromLatin1(c.completing));
    settle();
    QQuickItem* card = find("upFirstCard");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->property("leaving").toBool(), c.leaving);
    QQuickItem* done = find("doneAction");
    ASSERT_NE(done, nullptr);
    EXPECT_EQ(QQmlProperty::read(done, "text").toString(), c.leaving ? u"Done!"_qs : u"Done"_qs);
    // Reduced motion: the fade starts at once and lasts 120 ms.
    QTRY_COMPARE_WITH_TIMEOUT(card->opacity(), c.leaving ? 0.0 : 1.0, 20000);
  }
}

TEST_F(TodayPage, ARefreshKeepsFocusAndTheSameItems) {
  for (const char* name : {"laterAction", "weekDay2"}) {
    SCOPED_TRACE(name);
    QQuickItem* before = find(name);
    ASSERT_NE(before, nullptr);
    before->forceActiveFocus(Qt::TabFocusReason);
    auto b = board_with_task();
    b.up_first_title = "Essay final draft";
    b.up_first_due = "Due today";
    b.week_days[2].has_work = true;
    b.week_days[5].caption = "2 classes";
    apply(b);
    EXPECT_EQ(find(name), before);
    EXPECT_TRUE(before->hasActiveFocus());
    apply(board_with_task());
    EXPECT_EQ(find(name), before);
  }
}

TEST_F(TodayPage, StatusCardJoinsOnlyWithALink) {
  QStringList opened;
  window_->on_open_meeting_link(window_.get(), [&](const QString& url) { opened << url; });
  const struct {
    const char* url;
    const char* label;
    bool button;
  } cases[] = {{"", "Join on Zoom", false},
               {"https://zoom.us/j/1", "Join on Zoom", true},
               {"https://example.edu/room", "", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    auto b = board_with_task();
    b.meeting_url = c.url;
    b.join_label = c.label;
    apply(b);
    QQuickItem* join = find("joinButton");
    EXPECT_EQ(join != nullptr, c.button);
    if (join == nullptr) continue;
    EXPECT_EQ(QQmlProperty(join, u"Accessible.name"_qs, qmlContext(join)).read().toString(),
              QString::fromUtf8(c.label) + u" (opens in your browser)"_qs);
    opened.clear();
    join->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Return);
    EXPECT_EQ(opened, QStringList{QString::fromUtf8(c.url)});
  }
}

TEST_F(TodayPage, TheStatusCardReadsEachLineAsASentence) {
  const struct {
    const char* kicker;
    const char* headline;
    const char* detail;
    const char* spoken;  // null: the card is not read at all
  } cases[] = {
      {"TODAY", "2 classes today", "Next: 11:00 AM", "TODAY. 2 classes today. Next: 11:00 AM"},
      {"FREE NOW", "No more classes today", "", "FREE NOW. No more classes today. "},
      {"", "", "", nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kicker);
    auto b = board_with_task();
    b.status_kicker = c.kicker;
    b.status_headline = c.headline;
    b.status_detail = c.detail;
    apply(b);
    QQuickItem* card = find("nextClassCard");
    ASSERT_NE(card, nullptr);
    QQmlContext* context = qmlContext(card);
    EXPECT_EQ(QQmlProperty(card, u"Accessible.ignored"_qs, context).read().toBool(),
              c.spoken == nullptr);
    if (c.spoken != nullptr) {
      EXPECT_EQ(QQmlProperty(card, u"Accessible.name"_qs, context).read().toString().toStdString(),
                c.spoken);
    }
  }
}

// This week, the day's classes, the exams ahead and My classes open with one heading, a touch
// target high with or without its button.
TEST_F(TodayPage, SectionHeadingsAreAtLeastATouchTargetHigh) {
  auto b = board_with_task();
  domain::board::DayClass meeting;
  meeting.key = meeting.class_id = "c1";
  meeting.name = "Calculus II";
  meeting.state_word = "upcoming";
  b.day_classes.push_back(meeting);
  b.classes_title = "Today\u2019s classes";
  b.classes_count = "1 class";
  b.time_of_day = "Today";
  b.this_week.push_back(work("w1"));
  domain::board::ExamAhead exam;
  exam.countdown = "3";
  exam.unit = "days";
  exam.title = "Midterm";
  exam.task_id = "e1";
  b.exams_ahead.push_back(exam);
  apply(b);
  resize(1000);
  const auto headers = find_all("sectionHeader", true);
  ASSERT_EQ(headers.size(), 4u);
  for (QQuickItem* header : headers) {
    SCOPED_TRACE(QQmlProperty::read(header, "title").toString().toStdString());
    EXPECT_EQ(header->height(), 44);
  }
}

TEST_F(TodayPage, HeaderButtonsRaiseTheirCallbacks) {
  int pages = -1, toggles = 0, pings = 0;
  window_->on_go_to_page(window_.get(), [&](int page) { pages = page; });
  window_->on_toggle_theme(window_.get(), [&] { ++toggles; });
  window_->on_open_pings(window_.get(), [&] { ++pings; });
  for (const char* name : {"todayProfileButton", "themeButton", "pingsButton"}) {
    QQuickItem* button = find(name);
    ASSERT_NE(button, nullptr) << name;
    button->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Space);
    QTest::keyClick(quick(), Qt::Key_A);  // other keys do nothing
  }
  EXPECT_EQ(pages, 4);
  EXPECT_EQ(toggles, 1);
  EXPECT_EQ(pings, 1);
}

// A long This week list makes only the rows near the view, so the page's length comes from the
// rows it has made: it must stay the same while the page scrolls through the list, since the
// list's place on the page follows from that length.
TEST_F(TodayPage, ALongWeekKeepsThePageLengthWhileScrolling) {
  auto b = board_with_task();
  for (int i = 0; i < 1000; ++i) {
    domain::board::Work w;
    w.task_id = "t" + std::to_string(i);
    w.title = "Task " + std::to_string(i);
    w.due_label = "Overdue";
    w.meta = "Assignment";
    b.this_week.push_back(w);
  }
  apply(b);
  QQuickItem* page = find("todayScroller");
  ASSERT_NE(page, nullptr);
  const qreal length = page->property("contentHeight").toReal();
  ASSERT_GT(length, 1000 * 60);
  for (qreal y = 0; y + page->height() < length; y += 700) {
    page->setProperty("contentY", y);
    settle();
    ASSERT_EQ(page->property("contentHeight").toReal(), length) << "at " << y;
  }
}

TEST_F(TodayPage, OneSpaceAfterACompletionCompletesNothingElse) {
  QStringList completed;
  window_->on_complete_task_soon(window_.get(), [&](const QString& id) { completed << id; });
  // The UP FIRST card's Done, and the check of a This week row: when the completed task leaves,
  // the next one takes its place, and the keyboard must not stay on a completion control.
  // Where the keyboard goes then: the card's Open, or the Open of the row now in the completed
  // one's place, else of the row before it.
  const struct {
    const char* name;
    const char* control;
    const char* task;
    const char* lands_on;
    const char* lands_on_task;
  } cases[] = {{"up first", "doneAction", "t1", "upFirstItem", nullptr},
               {"this week", "checkButton", "t1", "openButton", "t2"},
               {"the last row of this week", "checkButton", "t3", "openButton", "t2"}};
  const auto task_of = [](QQuickItem* item) {
    return item == nullptr ? QString() : item->parentItem()->property("taskId").toString();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    completed.clear();
    auto b = board_with_task();
    b.up_first_id = "t1";
    b.this_week = {work("t1"), work("t2"), work("t3")};
    apply(b);
    QQuickItem* control = nullptr;
    for (QQuickItem* item : find_all(c.control, true)) {
      if (c.lands_on_task == nullptr || task_of(item) == QLatin1String(c.task)) control = item;
    }
    ASSERT_NE(control, nullptr);
    control->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Space);
    const QString task = QString::fromLatin1(c.task);
    EXPECT_EQ(completed, QStringList{task});
    // The completion lands: the task is gone, t2 comes first.
    b.up_first_id = "t2";
    b.up_first_title = "Task t2";
    b.this_week.clear();
    for (const char* id : {"t1", "t2", "t3"}) {
      if (QLatin1String(id) != task) b.this_week.push_back(work(id));
    }
    apply(b);
    QQuickItem* focused = quick()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName().toStdString(), c.lands_on);
    if (c.lands_on_task != nullptr) {
      EXPECT_EQ(task_of(focused).toStdString(), c.lands_on_task);
    }
    EXPECT_TRUE(focused->property("keyboardFocused").toBool()) << "its ring shows";
    QTest::keyClick(quick(), Qt::Key_Space);
    EXPECT_EQ(completed, QStringList{task});
  }
}

// Coming up's rows follow their task too: when the row the keyboard is on leaves, the keyboard
// goes on to the row taking its place, as it did when rows were matched by place.
TEST_F(TodayPage, TheKeyboardStaysInComingUpWhenItsRowLeaves) {
  auto b = board_with_task();
  b.coming_up = {work("t1"), work("t2"), work("t3")};
  apply(b);
  QQuickItem* first = find("comingUpRow");
  ASSERT_NE(first, nullptr);
  ASSERT_EQ(first->parentItem()->property("taskId").toString(), u"t1"_qs);
  first->forceActiveFocus(Qt::TabFocusReason);
  b.coming_up = {work("t2"), work("t3")};
  apply(b);
  QQuickItem* focused = quick()->activeFocusItem();
  ASSERT_NE(focused, nullptr);
  EXPECT_EQ(focused->objectName(), QLatin1String("comingUpRow"));
  EXPECT_EQ(focused->parentItem()->property("taskId").toString(), u"t2"_qs);
}

// The open meeting is the page's: it stays open while the classes card is rebuilt, and comes back
// open when the meeting returns after a day without it, or without any meeting at all.
TEST_F(TodayPage, TheOpenMeetingIsOpenAgainWhenItReturns) {
  const auto headers = [this] {
    std::map<QString, QQuickItem*> by_key;
    for (QQuickItem* header : find_all("classRowHeader", true)) {
      for (QQuickItem* p = header; p != nullptr; p = p->parentItem()) {
        if (const QVariant key = p->property("key"); key.isValid()) {
          by_key[key.toString()] = header;
          break;
        }
      }
    }
    return by_key;
  };
  const auto open_keys = [&] {
    QStringList open;
    for (const auto& [key, header] : headers()) {
      if (header->property("expanded").toBool()) open << key;
    }
    return open;
  };
  const struct {
    const char* what;
    std::vector<const char*> between;  // the day shown before the first one again
    std::vector<const char*> back;
  } cases[] = {
      {"a free day between", {}, {"k1", "k2"}},
      {"another day's meetings between", {"k3"}, {"k1", "k2"}},
      {"rebuilt with a meeting before it", {"k1", "k2"}, {"k0", "k1", "k2"}},
      {"rebuilt with the meeting gone and back", {"k2"}, {"k2", "k1"}},
  };
  const auto day = [](const std::vector<const char*>& keys) {
    auto b = board_with_task();
    for (const char* key : keys) b.day_classes.push_back(meeting(key));
    b.classes_title = "Classes";
    b.classes_count = std::to_string(keys.size()) + " classes";
    return b;
  };
  // The page starts with every meeting closed.
  apply(day({"k1", "k2"}));
  EXPECT_EQ(open_keys(), QStringList{});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    apply(day({"k1", "k2"}));
    if (!open_keys().contains(u"k1"_qs)) {
      QQuickItem* header = headers()[u"k1"_qs];
      ASSERT_NE(header, nullptr);
      header->forceActiveFocus(Qt::TabFocusReason);
      QTest::keyClick(quick(), Qt::Key_Space);
      settle();
    }
    ASSERT_EQ(open_keys(), QStringList{u"k1"_qs});
    apply(day(c.between));
    // Shown between, it is open there too.
    const bool shown = std::count(c.between.begin(), c.between.end(), std::string_view("k1")) > 0;
    EXPECT_EQ(open_keys(), shown ? QStringList{u"k1"_qs} : QStringList{});
    apply(day(c.back));
    EXPECT_EQ(open_keys(), QStringList{u"k1"_qs});
  }
  // Its toggle closes it, and only then is no meeting open when it returns.
  QQuickItem* header = headers()[u"k1"_qs];
  ASSERT_NE(header, nullptr);
  header->forceActiveFocus(Qt::TabFocusReason);
  QTest::keyClick(quick(), Qt::Key_Space);
  settle();
  apply(day({}));
  apply(day({"k1", "k2"}));
  EXPECT_EQ(open_keys(), QStringList{});
}

// A record joining a list before the one the keyboard is on leaves the keyboard on that record's
// control, the same item: a ping arriving in the open recent pings, an exam ahead and a task of
// coming up added before it.
TEST_F(TodayPage, TheKeyboardStaysOnItsRecordWhenAnotherJoinsBefore) {
  using Ids = std::vector<const char*>;
  const auto title_of = [](QQuickItem* item) {
    for (QQuickItem* p = item; p != nullptr; p = p->parentItem()) {
      if (const QVariant title = p->property("title"); title.isValid()) return title.toString();
    }
    return QString();
  };
  const struct {
    const char* what;
    const char* control;
    bool in_sheet;
    std::function<void(domain::board::Board&, const Ids&)> fill;
  } cases[] = {
      {"a ping arriving", "pingRow", true,
       [](domain::board::Board& b, const Ids& ids) {
         for (const char* id : ids) {
           domain::board::Ping ping;
           ping.ping_id = id;
           ping.title = std::string("Task ") + id;
           ping.body = "is due soon";
           ping.age = "1h";
           ping.tag = "BIO";
           b.pings.push_back(ping);
         }
       }},
      {"an exam ahead added", "examTile", false,
       [](domain::board::Board& b, const Ids& ids) {
         for (const char* id : ids) {
           domain::board::ExamAhead exam;
           exam.task_id = id;
           exam.title = std::string("Task ") + id;
           exam.countdown = "3";
           exam.unit = "days";
           exam.class_label = "Biology";
           b.exams_ahead.push_back(exam);
         }
       }},
      {"a task coming up added", "comingUpRow", false,
       [](domain::board::Board& b, const Ids& ids) {
         for (const char* id : ids) b.coming_up.push_back(work(id));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto before = board_with_task();
    c.fill(before, {"t1", "t2"});
    apply(before);
    if (c.in_sheet) {
      window_->set_sheet(static_cast<int>(SheetId::RecentPingsSheet));
      settle();
    }
    QQuickItem* held = nullptr;
    for (QQuickItem* item : find_all(c.control, true)) {
      if (title_of(item) == u"Task t2"_qs) held = item;
    }
    ASSERT_NE(held, nullptr);
    held->forceActiveFocus(Qt::TabFocusReason);
    auto after = board_with_task();
    c.fill(after, {"t0", "t1", "t2"});
    apply(after);
    EXPECT_EQ(quick()->activeFocusItem(), held);
    EXPECT_EQ(title_of(quick()->activeFocusItem()).toStdString(), "Task t2");
    window_->set_sheet(0);
    settle();
  }
}

}  // namespace today_page_test
}  // namespace quillmark::app
