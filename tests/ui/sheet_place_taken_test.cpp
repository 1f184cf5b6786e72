// A sheet's control that goes when it is pressed, another made in its place (the snooze chips and
// "Wake it"): the keyboard goes to what took its place, by a key or a click, never on to the
// next card's field, where the next key would type or store what the student never chose.

#include <gtest/gtest.h>

#include <string>

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include "app/window/accessibility/announced_item.hpp"
#include "ui/planner_window.hpp"

namespace quillmark::app {
namespace sheet_place_taken_test {

class SheetPlaceTaken : public testing::PlannerWindow {
 protected:
  void SetUp() override {
    domain::TaskItem t = testing::task("t1", "Problem set 7");
    t.due = domain::add_days(testing::start_day(), 2);
    t.extra = domain::Json{{"reminder", true}};
    ASSERT_NO_FATAL_FAILURE(show_planner({}, {t}));
    window_->task_detail_actions()->invoke_open_task(u"t1"_qs);
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet));
  }

  static QString name_of(QQuickItem* item) {
    QAccessibleInterface* read = item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return read != nullptr ? read->text(QAccessible::Name) : QString();
  }
  std::string where() const {
    QQuickItem* now = quick()->activeFocusItem();
    return now == nullptr ? "nothing" : now->objectName().toStdString() + " \"" +
                                            name_of(now).toStdString() + "\"";
  }
  // The shown Tab stop a screen reader names `name`.
  QQuickItem* stop_named(const QString& name) const {
    QQuickItem* first = quick()->contentItem()->nextItemInFocusChain(true);
    QQuickItem* stop = first;
    for (int n = 0; stop != nullptr && n < 400; ++n) {
      if (stop->isVisible() && name_of(stop) == name) return stop;
      stop = stop->nextItemInFocusChain(true);
      if (stop == first) break;
    }
    return nullptr;
  }
  // Presses the control holding the keyboard as the student does: a key, or a click on it.
  void press(const char* how) {
    QQuickItem* now = quick()->activeFocusItem();
    const std::string way = how;
    if (way == "return") {
      QTest::keyClick(quick(), Qt::Key_Return);
    } else if (way == "space") {
      QTest::keyClick(quick(), Qt::Key_Space);
    } else {
      QTest::mouseClick(quick(), Qt::LeftButton, {},
                        now->mapToScene(QPointF(now->width() / 2, now->height() / 2)).toPoint());
    }
    settle();
    settle();
  }
  // What the reminders card told last.
  QString told() const {
    QQuickItem* card = nullptr;
    for (QQuickItem* item = stop_named(u"Daily nudge"_qs); item != nullptr; item = item->parentItem()) {
      if (QString::fromLatin1(item->metaObject()->className()).startsWith(u"TaskRemindersSection"_qs))
        card = item;
    }
    if (card == nullptr) return u"(no card)"_qs;
    QString last;
    for (const AnnouncedItem* spoken : card->findChildren<AnnouncedItem*>()) {
      if (!spoken->heard().isEmpty()) last = spoken->heard();
    }
    return last;
  }
};

// Each control pressed in turn, and the control that took its place; every way of pressing it.
TEST_F(SheetPlaceTaken, TheKeyboardGoesToWhatTookThePressedControlsPlace) {
  const struct {
    const char* pressed;
    const char* in_place;
  } steps[] = {
      // The chips go with the snooze, and come back with the wake.
      {"Snooze: 1 hour", "Wake it"},
      {"Wake it", "Snooze: 1 hour"},
      // The estimate's pills give way to its editor, and it to them.
      {"Adjust", "Planning minutes, 10 to 480"},
      {"Cancel", "Adjust"},
  };
  for (const char* how : {"return", "space", "click"}) {
    SCOPED_TRACE(how);
    for (const auto& step : steps) {
      SCOPED_TRACE(step.pressed);
      QQuickItem* pressed = stop_named(QString::fromUtf8(step.pressed));
      ASSERT_NE(pressed, nullptr);
      pressed->forceActiveFocus(Qt::TabFocusReason);
      settle();
      press(how);
      QQuickItem* placed = stop_named(QString::fromUtf8(step.in_place));
      ASSERT_NE(placed, nullptr) << "nothing took its place";
      EXPECT_EQ(quick()->activeFocusItem(), placed) << "the keyboard is on " << where();
      if (std::string(step.pressed).starts_with("Snooze")) {
        // Told once, as "Wake it" does not say it.
        EXPECT_TRUE(told().startsWith(u"Snoozed until "_qs)) << told().toStdString();
      }
    }
  }
}

}  // namespace sheet_place_taken_test
}  // namespace quillmark::app
