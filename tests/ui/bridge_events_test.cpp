// Which of Qt's events reach its AT-SPI bridge: an item shown in a window is told showing, one
// out of every window (torn down, or taken out) is not, whatever Qt's own visibility says; a caret
// moving is told of the input holding the keyboard alone.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QQuickItem>

#include "app/window/accessibility/bridge_events.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {
namespace bridge_events_test {

class BridgeEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.open();
    root_ = host_.build(
        "Item {\n width: 400; height: 200\n"
        " Item { objectName: \"note\"; Accessible.role: Accessible.Notification;"
        " Accessible.name: \"Saved\" }\n"
        " TextField { objectName: \"first\"; y: 40; width: 200; height: 40; label: \"Title\" }\n"
        " TextField { objectName: \"second\"; y: 100; width: 200; height: 40; label: \"Room\" }\n"
        "}\n",
        "bridge_events_test.qml");
  }
  void TearDown() override { host_.close(); }

  QQuickItem* named(const char* name) const {
    return root_ == nullptr ? nullptr : root_->findChild<QQuickItem*>(QString::fromLatin1(name));
  }
  QQuickItem* input_of(const char* field) const {
    QQuickItem* control = named(field);
    return control == nullptr ? nullptr : control->findChild<QQuickItem*>(QStringLiteral("textInput"));
  }

  testing::ControlWindow host_;
  QQuickItem* root_ = nullptr;
};

TEST_F(BridgeEvents, AnItemIsToldShowingOnlyInAWindow) {
  QQuickItem* note = named("note");
  ASSERT_NE(note, nullptr);
  QAccessibleEvent shown(note, QAccessible::ObjectShow);
  EXPECT_TRUE(tells_what_is_so(&shown));
  // Out of its window, as an item torn down is before it goes: Qt counts an item without a
  // parent visible, and would announce it.
  note->setParentItem(nullptr);
  ASSERT_TRUE(note->isVisible());
  EXPECT_FALSE(tells_what_is_so(&shown));
  // Its going is still told.
  QAccessibleEvent hidden(note, QAccessible::ObjectHide);
  EXPECT_TRUE(tells_what_is_so(&hidden));
  note->setParentItem(root_);
}

TEST_F(BridgeEvents, ACaretIsToldOfTheInputHoldingTheKeyboardAlone) {
  QQuickItem* first = input_of("first");
  QQuickItem* second = input_of("second");
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  first->forceActiveFocus();
  ASSERT_TRUE(first->hasActiveFocus());
  const struct {
    QQuickItem* input;
    bool told;
  } cases[] = {{first, true}, {second, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input == first ? "the focused input" : "another input");
    QAccessibleTextCursorEvent moved(c.input, 0);
    EXPECT_EQ(tells_what_is_so(&moved), c.told);
    // Events of other kinds go on whoever holds the keyboard.
    QAccessibleEvent named_event(c.input, QAccessible::NameChanged);
    EXPECT_TRUE(tells_what_is_so(&named_event));
  }
}

}  // namespace bridge_events_test
}  // namespace quillmark::app
