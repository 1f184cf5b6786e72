// The Tasks page's view options on the sample planner, by keyboard: a choice that changes the
// list keeps the keyboard on the choice, also once the list has rested.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <functional>
#include <vector>

#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace task_filters_keyboard_test {

class TaskFiltersKeyboard : public testing::DemoWindow {
 protected:
  static QString name_of(QQuickItem* item) {
    QAccessibleInterface* face =
        item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return face != nullptr ? face->text(QAccessible::Name) : QString();
  }
  // The shown item a screen reader hears by that name, the first in tree order.
  QQuickItem* named(const QString& name) const {
    QQuickItem* found = nullptr;
    const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
      if (found != nullptr || !item->isVisible()) return;
      if (name_of(item) == name) {
        found = item;
        return;
      }
      for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(quick()->contentItem());
    return found;
  }
  void press(const char* name) {
    QQuickItem* item = named(QString::fromUtf8(name));
    ASSERT_NE(item, nullptr) << name;
    item->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(quick(), Qt::Key_Space);
    settle();
  }
};

// Each press rebuilds the list under the options (fewer lines, other lines, none): the list view
// would hand its first line the keyboard, which a screen reader does not hear and where the next
// Tab or Space is not meant.
TEST_F(TaskFiltersKeyboard, AChoiceThatChangesTheListKeepsTheKeyboard) {
  const struct {
    const char* what;
    std::vector<const char*> before;
    const char* pressed;
  } cases[] = {
      {"a class", {}, "Calculus II"},
      {"a type after a class", {"Calculus II"}, "Quizzes"},
      {"a type that leaves nothing", {"History of Modern Art"}, "Exams"},
      {"all types again", {"Quizzes"}, "All types"},
      {"the completed tasks", {}, "Show: Completed"},
      {"the grouping", {}, "Group by: Class"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "tasks"}}));
    ASSERT_NO_FATAL_FAILURE(press("View options"));
    for (const char* first : c.before) ASSERT_NO_FATAL_FAILURE(press(first));
    ASSERT_NO_FATAL_FAILURE(press(c.pressed));
    ASSERT_TRUE(testing::still(*quick()));
    QQuickItem* focused = quick()->activeFocusItem();
    EXPECT_EQ(name_of(focused).toStdString(), c.pressed)
        << "the keyboard went to a " << (focused ? focused->metaObject()->className() : "nothing");
  }
}

}  // namespace task_filters_keyboard_test
}  // namespace quillmark::app
