// Which of Qt's events reach its AT-SPI bridge: an item shown in a window is told showing, one
// out of every window (torn down, or taken out) is not, whatever Qt's own visibility says; a caret
// moving is told of the input holding the keyboard alone, and a bar's value of a bar holding it.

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
        " Item { objectName: \"bar\"; y: 150; width: 400; height: 50\n"
        "  property real value: 47; property real from: 0; property real to: 100\n"
        "  Accessible.role: Accessible.ProgressBar; Accessible.name: \"Term\"\n"
        "  TextField { objectName: \"inBar\"; width: 200; height: 40; label: \"Score\" }\n"
        " }\n"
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

// A bar's new value is spoken by Orca wherever the keyboard is: it is told only while the
// keyboard is on a control inside the bar, never as a bar away from it appears or fills.
TEST_F(BridgeEvents, ABarsValueIsToldOnlyWithTheKeyboardInIt) {
  QQuickItem* bar = named("bar");
  ASSERT_NE(bar, nullptr);
  const struct {
    const char* where;
    bool told;
  } cases[] = {{"first", false}, {"inBar", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.where);
    QQuickItem* input = input_of(c.where);
    ASSERT_NE(input, nullptr);
    input->forceActiveFocus();
    ASSERT_TRUE(input->hasActiveFocus());
    QAccessibleValueChangeEvent filled(bar, 47.0);
    EXPECT_EQ(tells_what_is_so(&filled), c.told);
    // A field's own changes go on wherever the keyboard is.
    QAccessibleValueChangeEvent other(input_of("second"), 3.0);
    EXPECT_TRUE(tells_what_is_so(&other));
  }
}

}  // namespace bridge_events_test
}  // namespace quillmark::app
