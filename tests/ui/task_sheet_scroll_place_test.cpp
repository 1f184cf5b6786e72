// The task sheet's body keeps its scroll place through an edit made in it: scrolled to its end,
// an early-warning chip half under the body's top edge pressed by the pointer (then again, then
// by Space) changes the task's leads and the cards built from them, and every card stays where
// it stood, the chip under the pointer too.

#include <gtest/gtest.h>

#include <functional>

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include "app/features/task_detail/task_detail_actions.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace task_sheet_scroll_place_test {

class TaskSheetScrollPlace : public testing::DemoWindow {
 protected:
  // The shown control named `name`, or null.
  QQuickItem* control(const QString& name) const {
    std::function<QQuickItem*(QQuickItem*)> visit = [&](QQuickItem* item) -> QQuickItem* {
      if (!item->isVisible()) return nullptr;
      if (item->activeFocusOnTab()) {
        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
        if (face != nullptr && face->text(QAccessible::Name) == name) return item;
      }
      for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = visit(child)) return found;
      }
      return nullptr;
    };
    return visit(quick()->contentItem());
  }
  qreal shown_at(const QString& name) const {
    const QQuickItem* item = control(name);
    return item != nullptr ? item->mapToScene(QPointF(0, 0)).y() : -1;
  }
};

TEST_F(TaskSheetScrollPlace, AnEditKeepsTheBodyWhereItWasScrolled) {
  start_demo_window({{"QUILLMARK_SHEET", "task-planning"}});
  resize(1280, 800);
  TaskDetailActions* actions = window_->task_detail_actions();
  ASSERT_EQ(actions->get_task_detail().title.toStdString(), "Problem set 7");
  if (!actions->get_task_detail().nudge_on) actions->invoke_set_task_reminder();
  settle();
  QQuickItem* body = find_first("sheetBody", true);
  ASSERT_NE(body, nullptr);
  body->setProperty("contentY", body->property("contentHeight").toReal() - body->height());
  ASSERT_TRUE(testing::still(*quick()));
  const QString chip = u"2 days"_qs;
  const QString last = u"Plan study blocks"_qs;
  ASSERT_NE(control(chip), nullptr);
  ASSERT_LT(control(chip)->mapToItem(body, QPointF(0, 0)).y(), 0)
      << "the chip stands half under the body's top edge";
  for (const bool by_keyboard : {false, false, true}) {
    SCOPED_TRACE(by_keyboard ? "Space" : "the pointer");
    if (by_keyboard) {
      // Tab shows it whole, as it shows any control it reaches.
      pointer_away();
      control(chip)->forceActiveFocus(Qt::TabFocusReason);
      ASSERT_TRUE(testing::still(*quick()));
    }
    const qreal scrolled = body->property("contentY").toReal();
    const qreal chip_at = shown_at(chip);
    const qreal last_at = shown_at(last);
    const bool was_on = control(chip)->property("selected").toBool();
    if (by_keyboard) {
      QTest::keyClick(quick(), Qt::Key_Space);
    } else {
      click(control(chip));
    }
    ASSERT_TRUE(testing::still(*quick()));
    ASSERT_NE(control(chip), nullptr);
    EXPECT_NE(control(chip)->property("selected").toBool(), was_on) << "the press changed the lead";
    EXPECT_EQ(body->property("contentY").toReal(), scrolled);
    EXPECT_EQ(shown_at(chip), chip_at);
    EXPECT_EQ(shown_at(last), last_at);
  }
}

}  // namespace task_sheet_scroll_place_test
}  // namespace quillmark::app
