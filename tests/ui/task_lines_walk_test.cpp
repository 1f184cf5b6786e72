// The long lists of the window's demo states, walked by Tab past their end and back up by
// Shift+Tab past their start: the Tasks lines in each grouping, whose groups' headings hold no
// Tab stop, and the Notes page's list of notes.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

#include "ui/demo_walk.hpp"
#include "ui/list_walk.hpp"

namespace quillmark::app {
namespace task_lines_walk_test {

class ListWalks : public testing::DemoWindow {};

TEST_F(ListWalks, ShiftTabWalksBackUpEveryDemoListAsTabWalkedDown) {
  struct Case {
    const char* what;
    testing::DemoVars vars;
    const char* row;
    const char* scroller;
  };
  const Case cases[] = {
      {"the Tasks lines by date", {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks"}},
       "taskRow", "taskLines"},
      {"the Tasks lines by class",
       {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks,by-class"}}, "taskRow",
       "taskLines"},
      {"the Tasks cards",
       {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks,widgets"}}, "taskRow",
       "taskLines"},
      {"the notes list", {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-many"}},
       "sidebarNoteRow", "notesSidebarList"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start_demo_window(c.vars);
    QQuickItem* scroller = find_first(c.scroller, true);
    ASSERT_NE(scroller, nullptr);
    const testing::ListWalk walk{quick(), QString::fromLatin1(c.row), [this] { settle(); },
                                 [scroller](bool end) { testing::scroll_to_edge(scroller, end); }};
    walk.check();
  }
}

// The Tasks lines of a window built before the planner's rows came (as the program starts): the
// list view then makes its first line current and keeps its unseen highlight, an empty item at
// the list's top, among the lines. Shift+Tab from a line placed after it took it for a heading
// to pass and made every line between the list's top and the keyboard's at once (a hundred
// lines told added to a screen reader, the window stalled for seconds). Each key makes only the
// rows it moves past: the lines' children change a few times per key at most.
TEST_F(ListWalks, ShiftTabUpTheTasksLinesMakesOnlyTheRowsItMovesPast) {
  show_demo_window();
  with_sample();
  apply({{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks"}});
  settle();
  QQuickItem* lines = find_first("taskLines", true);
  ASSERT_NE(lines, nullptr);
  auto* rows = lines->property("contentItem").value<QQuickItem*>();
  ASSERT_NE(rows, nullptr);
  const auto last_tick = [this] { return testing::stop_heard(quick()).starts_with("Mark done: Reading 40 "); };
  for (int presses = 0; presses < 200 && !last_tick(); ++presses) {
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
  }
  ASSERT_TRUE(last_tick()) << "Tab never reached the last line";
  for (int presses = 0; presses < 200 && testing::in_row(quick(), QStringLiteral("taskRow")); ++presses) {
    const std::string from = testing::stop_heard(quick());
    const QSignalSpy changed(rows, &QQuickItem::childrenChanged);
    QTest::keyClick(quick(), Qt::Key_Backtab);
    settle();
    EXPECT_LE(changed.size(), 8) << "Shift+Tab from " << from;
  }
  EXPECT_FALSE(testing::in_row(quick(), QStringLiteral("taskRow"))) << "Shift+Tab never left the lines";
}

}  // namespace task_lines_walk_test
}  // namespace quillmark::app
