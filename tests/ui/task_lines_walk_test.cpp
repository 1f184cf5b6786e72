// The long lists of the window's demo states, walked by Tab past their end and back up by
// Shift+Tab past their start: the Tasks lines in each grouping, whose groups' headings hold no
// Tab stop, and the Notes page's list of notes.

#include <gtest/gtest.h>

#include <QQuickItem>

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

}  // namespace task_lines_walk_test
}  // namespace quillmark::app
