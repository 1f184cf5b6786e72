// The task sheet opened from its row on the Tasks page and closed by Escape after every order of
// Complete, Mark as open and the undo toast's Undo and Dismiss (the toast drawn over the sheet,
// one Tab from it): the keyboard lands on the task's row, which a list may have made anew for
// a task completed and reopened, or on the next row's when the task has left the open list.

#include <gtest/gtest.h>

#include <chrono>
#include <sstream>
#include <string>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "ui/case_names.hpp"
#include "ui/planner_window.hpp"

namespace quillmark::app {
namespace task_sheet_return_test {

struct Order {
  const char* name;
  // What the student presses, from the sheet's "Complete": `return`, `tab`, `backtab`, `escape`.
  const char* keys;
  // The task whose row takes the keyboard: the one opened, or the next in the list.
  const char* lands_on;
};

void PrintTo(const Order& order, std::ostream* out) { *out << order.name; }

class TaskSheetReturn : public testing::PlannerWindow, public ::testing::WithParamInterface<Order> {
 protected:
  void SetUp() override {
    std::vector<domain::TaskItem> tasks;
    // Each alone in its group (tomorrow, this week, later): a task leaving the list takes its
    // heading with it, and coming back is shown by lines the list had kept for other rows.
    struct Seeded {
      const char* id;
      const char* title;
      int due_in_days;
    };
    for (const Seeded s : {Seeded{"t1", "Essay", 1}, Seeded{"t2", "Problem set 7", 3},
                           Seeded{"t3", "Lab report", 12}}) {
      domain::TaskItem t = testing::task(s.id, s.title);
      t.due = domain::add_days(testing::start_day(), s.due_in_days);
      tasks.push_back(std::move(t));
    }
    // More than the page shows: a line a row leaves is taken at once for one coming into view.
    for (int n = 0; n < 16; ++n) {
      domain::TaskItem t = testing::task("", "Reading");
      t.id = "r" + std::to_string(n);
      t.title += " " + std::to_string(n + 1);
      t.due = domain::add_days(testing::start_day(), 20 + n);
      tasks.push_back(std::move(t));
    }
    ASSERT_NO_FATAL_FAILURE(show_planner({}, tasks));
    window_->invoke_go_to_page(PageId::Tasks);
    settle();
  }

  QQuickItem* focused() const { return quick()->activeFocusItem(); }
  static QString name_of(QQuickItem* item) {
    QAccessibleInterface* presented =
        item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return presented != nullptr ? presented->text(QAccessible::Name) : QString();
  }
  std::string where() const {
    QQuickItem* now = focused();
    if (now == nullptr) return "nothing";
    return now->metaObject()->className() + (" " + now->objectName().toStdString()) + " \"" +
           name_of(now).toStdString() + "\"";
  }
  // The Tasks page's open button of the task titled `title`, as shown now (named for its task).
  QQuickItem* row_of(const char* title) const {
    const QString start = u"Open "_qs + QString::fromUtf8(title) + u","_qs;
    for (QQuickItem* open : find_all("taskOpen", true)) {
      if (name_of(open).startsWith(start)) return open;
    }
    return nullptr;
  }

  void press(Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, quick(), key, text, modifiers);
    settle();
  }
  void press(const std::string& word) {
    if (word == "return") {
      press(Qt::Key_Return, Qt::NoModifier, u"\r"_qs);
      // Past a completion's moment of "Done!", which then stores it and offers the undo.
      timers.advance(std::chrono::milliseconds{700});
      settle();
    } else if (word == "tab") {
      press(Qt::Key_Tab, Qt::NoModifier, u"\t"_qs);
    } else if (word == "backtab") {
      press(Qt::Key_Backtab, Qt::ShiftModifier, QString());
    } else if (word == "escape") {
      press(Qt::Key_Escape, Qt::NoModifier, u"\x1b"_qs);
    } else {
      FAIL() << "no such key: " << word;
    }
  }
};

TEST_P(TaskSheetReturn, ClosingLandsOnTheTasksRowOrItsNeighbour) {
  const Order& order = GetParam();
  QQuickItem* opener = row_of("Problem set 7");
  ASSERT_NE(opener, nullptr);
  opener->forceActiveFocus(Qt::TabFocusReason);
  press("return");
  ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet));
  for (int n = 0; n < 10 && name_of(focused()) != u"Complete"_qs; ++n) press("tab");
  ASSERT_EQ(name_of(focused()), u"Complete"_qs) << where();

  std::istringstream keys(order.keys);
  for (std::string word; keys >> word;) {
    press(word);
    if (word != "escape") {
      ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet)) << word;
    }
  }
  ASSERT_EQ(window_->get_sheet(), 0);
  QQuickItem* home = row_of(order.lands_on);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(focused(), home) << "the keyboard is on " << where();
}

const Order kOrders[] = {
    {"completed then closed", "return escape", "Lab report"},
    {"completed then closed from the toast", "return tab escape", "Lab report"},
    {"completed, round the toast, closed", "return tab backtab escape", "Lab report"},
    {"completed, dismissed", "return tab tab return escape", "Lab report"},
    {"completed, undone, completed again", "return tab return return escape", "Lab report"},
    {"completed, reopened, completed again", "return return return escape", "Lab report"},
    {"completed and reopened", "return return escape", "Problem set 7"},
    {"completed, round the toast, reopened", "return tab backtab return escape", "Problem set 7"},
    {"completed and undone", "return tab return escape", "Problem set 7"},
    {"completed, undone, completed, reopened", "return tab return return return escape", "Problem set 7"},
    {"completed, dismissed, reopened", "return tab tab return return escape", "Problem set 7"},
    {"completed, reopened, round the toast", "return return tab backtab escape", "Problem set 7"},
};

// A test name of the order's words.
std::string order_name(const ::testing::TestParamInfo<Order>& order) {
  return testing::case_name(order.param.name);
}

INSTANTIATE_TEST_SUITE_P(EveryOrder, TaskSheetReturn, ::testing::ValuesIn(kOrders), order_name);

}  // namespace task_sheet_return_test
}  // namespace quillmark::app
