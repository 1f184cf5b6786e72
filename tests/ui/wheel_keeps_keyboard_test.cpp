// The wheel over a long list whose lines are reused (the Tasks lines, the notes side list, a
// notebook's notes, Today's This week): the line holding the keyboard leaves the view and is
// shown again with another record, and the keyboard must not go with it. The next key acts on
// the control the student chose, wherever the list was scrolled.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "app/features/task_detail/task_detail_actions.hpp"
#include "ui/demo_walk.hpp"
#include "ui/list_walk.hpp"

namespace quillmark::app {
namespace wheel_keeps_keyboard_test {

class WheelKeepsKeyboard : public testing::DemoWindow {
 public:
  // What the key after the wheel opened.
  std::string open_note_title() { return window_->get_open_note().title.toStdString(); }
  std::string open_task_title() {
    return window_->task_detail_actions()->get_task_detail().title.toStdString();
  }

 protected:
  // One notch of a mouse's wheel with the pointer at `at`; `down` scrolls the list down.
  void wheel(QPointF at, bool down, const char* view = "taskLines") {
    const int turn = down ? -120 : 120;
    QWheelEvent event(at, quick()->mapToGlobal(at), QPoint(), QPoint(0, turn), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    event.setTimestamp(wheel_time_ += 200);
    QGuiApplication::sendEvent(quick(), &event);
    // Each notch's glide to its end, as a student turns the wheel a notch at a time.
    glide_out(find_first(view, true));
  }

  // Waits for the list's glide to end, its steps hurried: where it comes to rest counts, not its
  // real time. Every step restarts the Timer that lets the set-aside lines go; the hurry ends
  // with the glide, so from its last step that Timer keeps its real time, as it would.
  void glide_out(QQuickItem* lines) {
    {
      QSignalSpy moved(lines, SIGNAL(movingChanged()));
      const testing::Hurried hurried(testing::animation_watch(), *quick(), true);
      for (int change = 0; change < 10 && lines->property("moving").toBool(); ++change) {
        ASSERT_TRUE(moved.wait(10000)) << "the glide did not end";
      }
      ASSERT_FALSE(lines->property("moving").toBool());
    }
    settle();
  }
  // `notches` of the wheel over the middle of the view of that object name; how far it scrolled.
  qreal turn_over(const char* view, int notches, bool down) {
    QQuickItem* scrolled = find_first(view, true);
    if (scrolled == nullptr) {
      ADD_FAILURE() << "no " << view;
      return 0;
    }
    const QPointF over =
        scrolled->mapToScene(QPointF(scrolled->width() / 2, scrolled->height() / 2));
    const qreal was = scrolled->property("contentY").toReal();
    for (int notch = 0; notch < notches; ++notch) wheel(over, down, view);
    return std::abs(scrolled->property("contentY").toReal() - was);
  }

  ulong wheel_time_ = 1000;

  // Whether `item` is whole inside the view of that object name.
  bool shown_in(const char* view, const QQuickItem* item) const {
    const QQuickItem* scrolled = find_first(view, true);
    if (scrolled == nullptr || item == nullptr) return false;
    const QRectF at = item->mapRectToItem(scrolled, QRectF(0, 0, item->width(), item->height()));
    return at.top() >= 0 && at.bottom() <= scrolled->height();
  }

  void tab_to(const std::string& heard_start) {
    for (int presses = 0; presses < 120; ++presses) {
      if (testing::stop_heard(quick()).starts_with(heard_start)) return;
      QTest::keyClick(quick(), Qt::Key_Tab);
      settle();
    }
    FAIL() << "Tab never reached " << heard_start;
  }

  std::string completing_title() {
    const std::string id = window_->get_completing_task_id().toStdString();
    const auto* task = cell->borrow_mut()->planner.find_task(id);
    return task != nullptr ? task->title : "(none)";
  }
};

TEST_F(WheelKeepsKeyboard, TheKeyAfterTheWheelActsOnTheChosenTask) {
  const struct {
    // How the control is heard: its name and what follows it.
    const char* control;
    const char* task;
    bool down;
    // The key's outcome: the task completed, or the task whose sheet opened.
    bool completes;
    // Where the keyboard goes once a completed task has left.
    const char* then;
  } cases[] = {
      {"Mark done: Reading 5 /", "Reading 5", true, true, "Open Lab 4: loops,"},
      {"Open Reading 5,", "Reading 5", true, false, ""},
      {"Mark done: Reading 30 /", "Reading 30", false, true, "Open Reading 31,"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.control);
    start_demo_window({{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks"}});
    quick()->resize(1280, 800);
    settle();
    QQuickItem* lines = find_first("taskLines", true);
    ASSERT_NE(lines, nullptr);
    ASSERT_NO_FATAL_FAILURE(tab_to(c.control));
    const QPointF over = lines->mapToScene(QPointF(lines->width() / 2, lines->height() / 2));
    const qreal was = lines->property("contentY").toReal();
    // Far enough that the chosen line leaves the view and is reused for another task.
    for (int notch = 0; notch < 16; ++notch) ASSERT_NO_FATAL_FAILURE(wheel(over, c.down));
    // The wheel's turn glides to its end.
    ASSERT_NO_FATAL_FAILURE(glide_out(lines));
    EXPECT_GT(std::abs(lines->property("contentY").toReal() - was), 1000);
    // No other task's control holds the keyboard, nor is heard as holding it.
    const std::string heard = testing::stop_heard(quick());
    EXPECT_FALSE((heard.starts_with("Open ") || heard.starts_with("Mark done: ")) &&
                 !heard.starts_with(c.control))
        << "after the wheel: " << heard;
    QTest::keyClick(quick(), Qt::Key_Space);
    settle();
    if (c.completes) {
      EXPECT_EQ(completing_title(), c.task);
    } else {
      EXPECT_EQ(window_->task_detail_actions()->get_task_detail().title.toStdString(),
                c.task);
    }
    // The keyboard is back on the chosen control, and Tab goes on from there.
    EXPECT_TRUE(testing::stop_heard(quick()).starts_with(c.control) ||
                !c.completes)
        << testing::stop_heard(quick());
    // Once the completed task has left, the keyboard is on the task in its place.
    if (c.completes) {
      QTRY_VERIFY_WITH_TIMEOUT(testing::stop_heard(quick()).starts_with("Open "), 5000);
      EXPECT_TRUE(testing::stop_heard(quick()).starts_with(c.then)) << testing::stop_heard(quick());
    }
  }
}

// Every list whose lines are reused, one shape: the keyboard on a row, the wheel turned until
// that row's line is reused for another, then Tab goes on from the row chosen, and after more of
// the wheel the key acts on the row Tab reached.
TEST_F(WheelKeepsKeyboard, EveryListOfReusedLinesKeepsTheRowChosen) {
  using Acted = std::string (WheelKeepsKeyboard::*)();
  const Acted note_opened = &WheelKeepsKeyboard::open_note_title;
  const Acted task_opened = &WheelKeepsKeyboard::open_task_title;
  const struct {
    const char* list;
    testing::DemoVars vars;
    // The scrolling view the wheel turns.
    const char* view;
    // How the chosen control and the one after it are heard: their names' starts.
    const char* control;
    const char* after;
    int notches;
    Qt::Key key;
    Acted acted;
    // What the key acts on: the record of the control Tab reached.
    const char* record;
  } cases[] = {
      {"the notes side list", {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-many"}},
       "notesSidebarList", "Open P2 /", "Open P3 /", 15, Qt::Key_Return, note_opened, "P3"},
      {"a notebook's notes",
       {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-many,inbox"}},
       "notebookNotes", "Open P2,", "Open P3,", 15, Qt::Key_Space, note_opened, "P3"},
      {"Today's This week", {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_STATE", "many-tasks"}},
       "todayScroller", "Mark Reading 2 done", "Open Reading 2,", 15, Qt::Key_Return, task_opened,
       "Reading 2"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.list);
    start_demo_window(c.vars);
    quick()->resize(1280, 800);
    settle();
    ASSERT_NO_FATAL_FAILURE(tab_to(c.control));
    EXPECT_GT(turn_over(c.view, c.notches, true), 600);
    // No other row's control holds the keyboard, nor is heard as holding it.
    const std::string heard = testing::stop_heard(quick());
    EXPECT_TRUE(heard.starts_with(c.control) ||
                !(heard.starts_with("Open ") || heard.starts_with("Mark ")))
        << "after the wheel: " << heard;
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(testing::stop_heard(quick()).starts_with(c.after))
        << "Tab after the wheel: " << testing::stop_heard(quick());
    EXPECT_TRUE(shown_in(c.view, quick()->activeFocusItem())) << testing::stop_heard(quick());
    turn_over(c.view, c.notches, true);
    QTest::keyClick(quick(), c.key);
    settle();
    EXPECT_EQ((this->*c.acted)(), c.record);
  }
}

// Recently Deleted, its rows the Tab stops that act on nothing: with a term's worth of deletions
// the wheel reuses the chosen row's line for another, and Tab goes on from the row chosen, to its
// own "Restore", never to a later row's.
TEST_F(WheelKeepsKeyboard, RecentlyDeletedKeepsTheRowChosen) {
  start_demo_window({{"QUILLMARK_SCREEN", "trash"}, {"QUILLMARK_STATE", "deleted"}});
  {
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                         std::chrono::system_clock::now().time_since_epoch())
                         .count();
    std::vector<domain::TaskItem> deleted;
    for (int n = 1; n <= 30; ++n) {
      domain::TaskItem t = testing::task("", "Old task");
      t.id = "old-" + std::to_string(n);
      t.title += " " + std::to_string(n);
      // The first deleted last, so the list shows it first.
      t.deleted_at = now - n * 60'000;
      deleted.push_back(std::move(t));
    }
    ASSERT_TRUE(cell->borrow_mut()->store.import({}, deleted, 1).has_value());
  }
  refresh_everything();
  quick()->resize(1280, 800);
  settle();
  ASSERT_NO_FATAL_FAILURE(tab_to("Old task 2 /"));
  EXPECT_GT(turn_over("recentlyDeletedScroller", 15, true), 600);
  const std::string heard = testing::stop_heard(quick());
  EXPECT_TRUE(heard.starts_with("Old task 2 /") || !heard.starts_with("Old task "))
      << "after the wheel: " << heard;
  QTest::keyClick(quick(), Qt::Key_Tab);
  settle();
  EXPECT_TRUE(testing::stop_heard(quick()).starts_with("Restore Old task 2 /"))
      << "Tab after the wheel: " << testing::stop_heard(quick());
}

}  // namespace wheel_keeps_keyboard_test
}  // namespace quillmark::app
