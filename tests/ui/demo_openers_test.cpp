// The demo words open a sheet as a student opens it, from the control the student uses, so that
// closing it gives the keyboard back to that control, as it does after the student's own path.

#include <gtest/gtest.h>

#include <QAccessible>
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
    // Of a row's controls, the one whose name begins so: the row of the word's task.
    const char* row = nullptr;
    // A sheet opened from another closes back to that one, onto its control made anew.
    SheetId back_to = SheetId::None;
  };
  // A page's own button where it has one, else the side bar's New (through its menu); the
  // recent reminders from Today's header; a handout or a timetable from the Notes page's or the
  // import section's buttons; the task sheet from its task's row, the task form and a study
  // session from the task sheet's Edit and Start studying; the class sheet from its Week block,
  // the class form from the class sheet's Edit class; the note tools from the note editor.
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
      {{{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "task-detail"}},
       "taskOpen",
       "Open Midterm: cell membranes,"},
      {{{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "edit-task"}},
       "taskEditButton",
       nullptr,
       SheetId::TaskDetailSheet},
      {{{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "study"}},
       "taskStudyButton",
       nullptr,
       SheetId::TaskDetailSheet},
      {{{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "task-detail"}},
       "examTile",
       "Midterm: cell membranes,"},
      {{{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "study"}},
       "taskStudyButton",
       nullptr,
       SheetId::TaskDetailSheet},
      {{{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_SHEET", "class-detail"}},
       "weekBlock",
       "Calculus II,"},
      {{{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_SHEET", "edit-class"}},
       "weekBlock",
       "Calculus II,"},
      {{{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample"}, {"QUILLMARK_SHEET", "tidy"}},
       "tidyNoteButton"},
      {{{"QUILLMARK_SCREEN", "notes"},
        {"QUILLMARK_NOTE", "sample"},
        {"QUILLMARK_SHEET", "study-note"}},
       "studyNoteButton"},
      {{{"QUILLMARK_SCREEN", "notes"},
        {"QUILLMARK_NOTE", "sample"},
        {"QUILLMARK_SHEET", "quick-reminder"}},
       "quickReminderButton"},
      {{{"QUILLMARK_SCREEN", "notes"},
        {"QUILLMARK_NOTE", "sample"},
        {"QUILLMARK_SHEET", "quick-assignment"}},
       "quickAssignmentButton"},
  };
  const auto named = [&](const char* name, const char* row) -> QQuickItem* {
    for (QQuickItem* item : find_all(name, true)) {
      QAccessibleInterface* control = QAccessible::queryAccessibleInterface(item);
      if (row == nullptr || (control != nullptr &&
                             control->text(QAccessible::Name).startsWith(QString::fromUtf8(row)))) {
        return item;
      }
    }
    return nullptr;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::demo_case_name(c.vars));
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    ASSERT_NE(cell->borrow()->sheet, SheetId::None);
    QQuickItem* control = named(c.control, c.row);
    ASSERT_NE(c.back_to == SheetId::None ? control : quick()->activeFocusItem(), nullptr);
    EXPECT_NE(quick()->activeFocusItem(), control) << "the open sheet holds the keyboard";
    QTest::keyClick(quick(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(cell->borrow()->sheet, c.back_to);
    if (c.back_to != SheetId::None) control = named(c.control, c.row);
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(quick()->activeFocusItem(), control);
  }
}

}  // namespace demo_openers_test
}  // namespace quillmark::app
