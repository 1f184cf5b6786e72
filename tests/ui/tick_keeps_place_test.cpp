// A long list whose ticked (or restored) row leaves it, in the real window on a planner of many
// tasks: the page keeps its place, so everything above the row stays where it was drawn and only
// the rows below move up, by the pointer and by Space, at the page's top and scrolled into the
// list; the keyboard lands on the next row, in view.

#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <vector>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/features/shell/sample_planner.hpp"
#include "ui/case_names.hpp"
#include "ui/planner_window.hpp"

namespace quillmark::app {
namespace tick_keeps_place_test {

struct Tick {
  const char* name;
  PageId page;
  const char* scroller;
  // The control that takes a row away, and what a screen reader reads of it for the row of a
  // number ("%1": "001").
  const char* control;
  const char* reads;
  bool by_space;
  // The first row ticked; a later one is first scrolled to the middle of the page.
  int first = 1;
  // An item drawn above the list, which must not move; with none, the row before the first
  // ticked.
  const char* above = nullptr;
  // The Tasks page's cards in place of its lines.
  bool cards = false;
};

void PrintTo(const Tick& tick, std::ostream* out) { *out << tick.name; }

QString numbered(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

class TickKeepsPlace : public testing::PlannerWindow, public ::testing::WithParamInterface<Tick> {
 protected:
  void SetUp() override {
    std::vector<domain::TaskItem> tasks = sample_tasks(testing::start_day(), "tick");
    // Due tomorrow, before the rest of the week: the first rows of every list of open work.
    // Deleted, newest first: Recently Deleted's rows.
    for (int n = 1; n <= 120; ++n) {
      domain::TaskItem open = testing::task("", "");
      open.id = "reading-" + std::to_string(n);
      open.title = "Reading " + numbered(n).toStdString();
      open.due = domain::add_days(testing::start_day(), 1);
      tasks.push_back(open);
      domain::TaskItem gone = open;
      gone.id = "handout-" + std::to_string(n);
      gone.title = "Handout " + numbered(n).toStdString();
      gone.deleted_at = testing::start_of_test() - n * 1000;
      tasks.push_back(gone);
    }
    ASSERT_NO_FATAL_FAILURE(show_planner(sample_classes("tick"), tasks));
  }

  static QString read(QQuickItem* item, QAccessible::Text what) {
    QAccessibleInterface* presented =
        item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return presented != nullptr ? presented->text(what) : QString();
  }
  // The shown control of the case's kind for row `n`, by its name or its description.
  QQuickItem* control_of(const Tick& c, int n) const {
    const QString wanted = QString::fromLatin1(c.reads).arg(numbered(n));
    for (QQuickItem* item : find_all(c.control, true)) {
      if (read(item, QAccessible::Name) == wanted || read(item, QAccessible::Description) == wanted)
        return item;
    }
    return nullptr;
  }
  static qreal scene_y(QQuickItem* item) { return item->mapToScene(QPointF(0, 0)).y(); }

  // Presses `control` as the case says, then lets a completion's moment pass and the row leave.
  void take_away(QQuickItem* control, bool by_space) {
    if (by_space) {
      control->forceActiveFocus(Qt::TabFocusReason);
      settle();
      QTest::keyClick(quick(), Qt::Key_Space);
    } else {
      click(control);
    }
    settle();
    timers.advance(std::chrono::milliseconds{700});
    settle();
  }
};

TEST_P(TickKeepsPlace, EverythingAboveTheRowStaysWhereItWas) {
  const Tick& c = GetParam();
  if (c.cards) {
    window_->invoke_task_list_choice(u"layout"_qs, u"widgets"_qs);
  }
  window_->invoke_go_to_page(c.page);
  settle();
  if (c.cards) {
    ASSERT_NE(find_first("taskCardTitle", true), nullptr) << "no cards shown";
  }
  QQuickItem* scroller = find_first(c.scroller, true);
  ASSERT_NE(scroller, nullptr);
  if (c.first > 1) {
    QQuickItem* row = control_of(c, 1);
    QQuickItem* second = control_of(c, 2);
    ASSERT_TRUE(row != nullptr && second != nullptr);
    const qreal gap = scene_y(second) - scene_y(row);
    ASSERT_GT(gap, 0) << "rows one above the other";
    scroller->setProperty("contentY", scroller->property("contentY").toReal() + scene_y(row) -
                                          scene_y(scroller) + (c.first - 1) * gap -
                                          scroller->height() / 2);
    settle();
  }
  QQuickItem* above = c.above != nullptr ? find_first(c.above, true) : control_of(c, c.first - 1);
  ASSERT_NE(above, nullptr);
  const qreal above_y = scene_y(above);

  for (int n = c.first; n < c.first + 3; ++n) {
    SCOPED_TRACE(numbered(n).toStdString());
    QQuickItem* control = control_of(c, n);
    ASSERT_NE(control, nullptr) << "row not shown";
    const qreal control_y = scene_y(control);
    take_away(control, c.by_space);
    ASSERT_EQ(control_of(c, n), nullptr) << "the row stayed";
    EXPECT_EQ(scene_y(above), above_y) << "what lies above the row moved";
    // The next row took the row's place, under the pointer still.
    QQuickItem* next = control_of(c, n + 1);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(scene_y(next), control_y);
    // The keyboard is on the next row, in view.
    QQuickItem* focused = quick()->activeFocusItem();
    ASSERT_NE(focused, nullptr);
    EXPECT_TRUE(read(focused, QAccessible::Name).contains(numbered(n + 1)))
        << read(focused, QAccessible::Name).toStdString();
    const QRectF box =
        focused->mapRectToItem(scroller, QRectF(0, 0, focused->width(), focused->height()));
    EXPECT_GE(box.top(), 0);
    EXPECT_LE(box.bottom(), scroller->height());
  }
}

// clang-format off
const Tick kTicks[] = {
    {"Today by the pointer", PageId::Today, "todayScroller", "checkButton", "Mark Reading %1 done", false, 1, "greeting"},
    {"Today by Space", PageId::Today, "todayScroller", "checkButton", "Mark Reading %1 done", true, 1, "greeting"},
    {"Today scrolled, by the pointer", PageId::Today, "todayScroller", "checkButton", "Mark Reading %1 done", false, 60},
    {"Today scrolled, by Space", PageId::Today, "todayScroller", "checkButton", "Mark Reading %1 done", true, 60},
    {"Tasks by the pointer", PageId::Tasks, "taskLines", "taskTick", "Mark done: Reading %1", false, 1, "addTaskButton"},
    {"Tasks by Space", PageId::Tasks, "taskLines", "taskTick", "Mark done: Reading %1", true, 1, "addTaskButton"},
    // The line kept from the tick before, which held the keyboard, is shown again for the line
    // coming into view below as the next one leaves, while the keyboard rests on the list.
    {"Tasks scrolled, by Space", PageId::Tasks, "taskLines", "taskTick", "Mark done: Reading %1", true, 60},
    {"Tasks' cards by the pointer", PageId::Tasks, "taskLines", "taskTick", "Mark done: Reading %1", false, 1, "addTaskButton", true},
    {"Tasks' cards by Space", PageId::Tasks, "taskLines", "taskTick", "Mark done: Reading %1", true, 1, "addTaskButton", true},
    {"Recently Deleted by the pointer", PageId::RecentlyDeleted, "recentlyDeletedScroller", "restoreButton", "Restore Handout %1", false, 1, "recentlyDeletedIntro"},
    {"Recently Deleted by Space", PageId::RecentlyDeleted, "recentlyDeletedScroller", "restoreButton", "Restore Handout %1", true, 1, "recentlyDeletedIntro"},
    {"Recently Deleted scrolled, by Space", PageId::RecentlyDeleted, "recentlyDeletedScroller", "restoreButton", "Restore Handout %1", true, 60},
};
// clang-format on

std::string tick_name(const ::testing::TestParamInfo<Tick>& tick) {
  return testing::case_name(tick.param.name);
}

INSTANTIATE_TEST_SUITE_P(EveryList, TickKeepsPlace, ::testing::ValuesIn(kTicks), tick_name);

}  // namespace tick_keeps_place_test
}  // namespace quillmark::app
