// The demo words open a sheet as a student opens it, from the control the student uses, so that
// closing it gives the keyboard back to that control, as it does after the student's own path.

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QTest>

#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace demo_openers_test {

class DemoOpeners : public testing::DemoWindow {};

TEST_F(DemoOpeners, ClosingTheSheetGivesTheKeyboardBackToTheControlItOpensFrom) {
  struct Case {
    testing::DemoVars vars;
    const char* control;
  };
  // A page's own button where it has one, else the side bar's New (through its menu); the
  // recent reminders from Today's header; a handout or a timetable from the Notes page's or the
  // import section's buttons.
  const Case cases[] = {
      {{{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "capture"}}, "newButton"},
      {{{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "task"}}, "addTaskButton"},
      {{{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_SHEET", "task"}}, "newButton"},
      {{{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "class"}}, "addClassButton"},
      {{{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_SHEET", "grade"}}, "addGrade"},
      {{{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_SHEET", "grade"}}, "newButton"},
      {{{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "pings"}}, "pingsButton"},
      {{{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_SHEET", "handout-first"}}, "importHandout"},
      {{{"QUILLMARK_SCREEN", "settings"},
        {"QUILLMARK_SECTION", "import"},
        {"QUILLMARK_SHEET", "paste-first"}},
       "pasteTimetable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::demo_case_name(c.vars));
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    ASSERT_NE(cell->borrow()->sheet, SheetId::None);
    QQuickItem* control = find_first(c.control, true);
    ASSERT_NE(control, nullptr);
    ASSERT_NE(quick()->activeFocusItem(), nullptr);
    EXPECT_NE(quick()->activeFocusItem(), control) << "the open sheet holds the keyboard";
    QTest::keyClick(quick(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
    EXPECT_EQ(quick()->activeFocusItem(), control);
  }
}

}  // namespace demo_openers_test
}  // namespace quillmark::app
