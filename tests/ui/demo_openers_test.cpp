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
    const char* screen;
    const char* sheet;
    const char* control;
  };
  // A page's own button where it has one, else the side bar's New (through its menu); the
  // recent reminders from Today's header.
  const Case cases[] = {
      {"today", "capture", "newButton"}, {"tasks", "task", "addTaskButton"},
      {"grades", "task", "newButton"},   {"today", "class", "addClassButton"},
      {"grades", "grade", "addGrade"},   {"notes", "grade", "newButton"},
      {"today", "pings", "pingsButton"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sheet);
    ASSERT_NO_FATAL_FAILURE(
        start_demo_window({{"QUILLMARK_SCREEN", c.screen}, {"QUILLMARK_SHEET", c.sheet}}));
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
