// What assistive technology reads of the shared pressable controls: a disabled one says it is
// neither enabled nor focusable (Qt 6.4's own interface of a Quick item says every item is
// enabled), and the rest of what it reads (role, name, the label
// inside, the way up to the window, the press action) is what Qt reports for any Quick item;
// and the window's list of children, kept between questions, as the tree stands.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <memory>
#include <vector>

#include "app/window/accessibility/atspi_roles.hpp"
#include "app/window/accessibility/atspi_states.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {
namespace pressable_accessibility_test {

struct ControlCase {
  const char* name;
  const char* qml;  // the control's type and properties
  QAccessible::Role role;
  const char* accessible_name;
};

// Every shared control built on Pressable that a screen shows disabled, and the pressable base.
const ControlCase kControls[] = {
    {"PushButton", "PushButton { text: \"Add\" }", QAccessible::Button, "Add"},
    {"PushButtonDescribed", "PushButton { text: \"Add\"; description: \"Add a reminder\" }",
     QAccessible::Button, "Add a reminder"},
    {"PillActionButton", "PillActionButton { text: \"Archive\" }", QAccessible::Button, "Archive"},
    {"IconButton", "IconButton { icon: IconKind.Close; tip: \"Close\" }", QAccessible::Button, "Close"},
    {"LinkButton", "LinkButton { text: \"See tasks\" }", QAccessible::Button, "See tasks"},
    {"ChoiceChip", "ChoiceChip { text: \"Quiz\" }", QAccessible::Button, "Quiz"},
    {"ToggleRow", "ToggleRow { text: \"Sound\" }", QAccessible::CheckBox, "Sound"},
    {"TimetableActionButton", "TimetableActionButton { label: \"Add selected meetings (0)\" }",
     QAccessible::Button, "Add selected meetings (0)"},
    {"GradesPill", "GradesPill { text: \"Add a grade\" }", QAccessible::Button, "Add a grade"},
    {"TaskFormAction", "TaskFormAction { label: \"Add\" }", QAccessible::Button, "Add"},
    {"Pressable", "Pressable { width: 40; height: 40; Accessible.name: \"Pick a rating\" }",
     QAccessible::Button, "Pick a rating"},
    {"UpdateButton", "UpdateButton { text: \"Check for updates\" }", QAccessible::Button,
     "Check for updates"},
};

class PressableAccessibility : public ::testing::TestWithParam<ControlCase> {
 protected:
  void SetUp() override { host_.open(); }

  // The control as `qml` describes it, in a row beside a plain item, inside the window.
  QQuickItem* make(const char* qml) {
    QQuickItem* root = host_.build("Item {\n width: 400; height: 200\n"
                                   " Item { objectName: \"row\"; x: 20; y: 20; width: 300; height: 60\n  " +
                                       QByteArray(qml) + " }\n}\n",
                                   "pressable_test.qml");
    if (root == nullptr) return nullptr;
    QQuickItem* row = root->findChild<QQuickItem*>(QStringLiteral("row"));
    return row == nullptr || row->childItems().isEmpty() ? nullptr : row->childItems().front();
  }

  void TearDown() override { host_.close(); }

  testing::ControlWindow host_;
};

TEST_P(PressableAccessibility, ReportsItsEnabledState) {
  QQuickItem* control = make(GetParam().qml);
  ASSERT_NE(control, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  ASSERT_NE(face, nullptr);
  EXPECT_FALSE(face->state().disabled);
  EXPECT_TRUE(face->state().focusable);

  control->setEnabled(false);

  EXPECT_TRUE(face->state().disabled);
  EXPECT_FALSE(face->state().focusable);

  // Disabled by a disabled parent, as a sheet's footer is.
  control->setEnabled(true);
  EXPECT_FALSE(face->state().disabled);
  control->parentItem()->setEnabled(false);
  EXPECT_TRUE(face->state().disabled);

  // Busy with what it set off: still under the pointer, but unavailable all the same.
  control->parentItem()->setEnabled(true);
  control->setProperty("busy", true);
  EXPECT_TRUE(face->state().disabled);
  EXPECT_TRUE(face->state().focusable) << "it keeps the keyboard it holds";
  control->setProperty("busy", false);
  EXPECT_FALSE(face->state().disabled);
}

TEST_P(PressableAccessibility, ReadsAsAQuickItemDoes) {
  const ControlCase& c = GetParam();
  QQuickItem* control = make(c.qml);
  ASSERT_NE(control, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  ASSERT_NE(face, nullptr);
  EXPECT_EQ(face->role(), c.role);
  EXPECT_EQ(face->text(QAccessible::Name), QString::fromUtf8(c.accessible_name));
  EXPECT_FALSE(face->state().invisible);
  EXPECT_FALSE(face->state().focused);
  const QRect shown = face->rect();
  EXPECT_EQ(shown.topLeft(), host_.window()->mapToGlobal(control->mapToScene(QPointF(0, 0)).toPoint()));
  EXPECT_EQ(shown.width(), static_cast<int>(control->width()));

  // The way up skips the items with no accessibility of their own and ends at the window.
  QAccessibleInterface* up = face->parent();
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->object(), host_.window());
  EXPECT_GE(up->indexOfChild(face), 0);

  // Each child points back at the control.
  for (int i = 0; i < face->childCount(); ++i) {
    QAccessibleInterface* child = face->child(i);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->parent(), face);
    EXPECT_EQ(face->indexOfChild(child), i);
  }

  control->forceActiveFocus();
  EXPECT_TRUE(face->state().focused);
  control->setVisible(false);
  EXPECT_TRUE(face->state().invisible);
}

// The press acts once the call that asked for it is answered: a press that opens a file dialog
// runs the dialog's own loop, and the call would wait for the dialog to close.
void press_and_answer(QAccessibleActionInterface* actions) {
  actions->doAction(QAccessibleActionInterface::pressAction());
  QCoreApplication::sendPostedEvents();
}

TEST_P(PressableAccessibility, PressActionActsOnlyWhileEnabled) {
  QQuickItem* control = make(GetParam().qml);
  ASSERT_NE(control, nullptr);
  QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
  ASSERT_NE(actions, nullptr);
  EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
  QSignalSpy activated(control, SIGNAL(activated()));
  press_and_answer(actions);
  EXPECT_EQ(activated.count(), 1);
  EXPECT_FALSE(control->hasActiveFocus()) << "the default action leaves the keyboard where it is";
  control->setEnabled(false);
  press_and_answer(actions);
  EXPECT_EQ(activated.count(), 1);
  control->setEnabled(true);
  control->setProperty("busy", true);
  press_and_answer(actions);
  EXPECT_EQ(activated.count(), 1) << "busy, it raises nothing";
}

// The call is answered before the press acts, and a window that a dialog of the program holds
// takes no press, as it takes no click: pressed again behind a file dialog, a button opened a
// second one.
TEST_P(PressableAccessibility, APressActsAfterItsCallAndNeverBehindADialog) {
  QQuickItem* control = make(GetParam().qml);
  ASSERT_NE(control, nullptr);
  QAccessibleActionInterface* actions = QAccessible::queryAccessibleInterface(control)->actionInterface();
  ASSERT_NE(actions, nullptr);
  QSignalSpy activated(control, SIGNAL(activated()));
  actions->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(activated.count(), 0) << "acted before the call was answered";
  QCoreApplication::sendPostedEvents();
  EXPECT_EQ(activated.count(), 1);

  QWindow dialog;
  dialog.setModality(Qt::ApplicationModal);
  dialog.resize(200, 100);
  dialog.show();
  ASSERT_EQ(QGuiApplication::modalWindow(), &dialog);
  press_and_answer(actions);
  EXPECT_EQ(activated.count(), 1) << "pressed behind the dialog";
  dialog.hide();
  press_and_answer(actions);
  EXPECT_EQ(activated.count(), 2) << "once the dialog closed";
}

INSTANTIATE_TEST_SUITE_P(SharedControls, PressableAccessibility, ::testing::ValuesIn(kControls),
                         [](const auto& each) { return std::string(each.param.name); });

// A control that shows and hides more says so, and says which it does now; a control that does
// not is neither. (Its changes are announced only where accessibility is on: the check of the
// running window listens for them.)
TEST_F(PressableAccessibility, AnExpandableControlReportsWhetherItIsExpanded) {
  QQuickItem* plain = make("Pressable { width: 40; height: 40; Accessible.name: \"Add\" }");
  ASSERT_NE(plain, nullptr);
  const QAccessible::State neither = QAccessible::queryAccessibleInterface(plain)->state();
  EXPECT_FALSE(neither.expandable);
  EXPECT_FALSE(neither.expanded);
  EXPECT_FALSE(neither.collapsed);

  QQuickItem* control = make(
      "Pressable { width: 40; height: 40; Accessible.name: \"View options\"; expandable: true }");
  ASSERT_NE(control, nullptr);
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
  ASSERT_NE(face, nullptr);
  for (const bool expanded : {false, true, false}) {
    SCOPED_TRACE(expanded);
    control->setProperty("expanded", expanded);
    EXPECT_TRUE(face->state().expandable);
    EXPECT_EQ(face->state().expanded, expanded);
    EXPECT_EQ(face->state().collapsed, !expanded);
  }
}

// What a screen reader is told a chosen option is, and that it is chosen: an option of a segmented
// choice or a view switch, and a chip that can be checked, is a checkable button (a toggle button
// on the bus), checked while chosen; a side bar's entry is a toggle button, pressed while its page
// is on show; an action stays a push button with neither state.
TEST_F(PressableAccessibility, AChosenOptionSaysItIsChosen) {
  struct Case {
    const char* what;
    const char* qml;
    QAccessible::Role role;
    bool toggle;
    bool checkable;
    bool checked;
    bool pressed;
  };
  const Case cases[] = {
      {"a segmented option, chosen",
       "ChoiceOptionCell { width: 96; choiceLabel: \"Theme\"; label: \"Dark\"; selected: true }",
       QAccessible::Button, true, true, true, false},
      {"a segmented option",
       "ChoiceOptionCell { width: 96; choiceLabel: \"Theme\"; label: \"Light\" }",
       QAccessible::Button, true, true, false, false},
      {"a view mode, on show",
       "ViewModeOptionCell { width: 96; switchLabel: \"Task layout\"; label: \"List\"; active: "
       "true }",
       QAccessible::Button, true, true, true, false},
      {"a view mode",
       "ViewModeOptionCell { width: 96; switchLabel: \"Task layout\"; label: \"Widgets\" }",
       QAccessible::Button, true, true, false, false},
      {"a chip, chosen", "ChoiceChip { text: \"Calculus II\"; selected: true }",
       QAccessible::Button, true, true, true, false},
      {"a chip", "ChoiceChip { text: \"Cell Biology\" }", QAccessible::Button, true, true, false,
       false},
      {"a chip that acts", "ChoiceChip { text: \"Remove\"; checkable: false; selected: true }",
       QAccessible::Button, false, false, false, false},
      {"the side bar's entry of the page on show",
       "NavEntry { width: 200; label: \"Notes\"; selected: true }", QAccessible::Button, true,
       false, false, true},
      {"another side bar entry", "NavEntry { width: 200; label: \"Today\" }", QAccessible::Button,
       true, false, false, false},
      {"a push button", "PushButton { text: \"Add\" }", QAccessible::Button, false, false, false,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    QQuickItem* control = make(c.qml);
    ASSERT_NE(control, nullptr);
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(control);
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->role(), c.role);
    EXPECT_EQ(is_toggle_button(face), c.toggle);
    EXPECT_EQ(face->state().checkable, c.checkable);
    EXPECT_EQ(face->state().checked, c.checked);
    EXPECT_EQ(face->state().pressed, c.pressed);
  }
}

// What reaches assistive technology over AT-SPI: a control that can be checked says so (a check
// box or radio button always can), beside the states Qt's bridge gives.
TEST(AtspiStates, CheckableAndExpandableReachTheStateSet) {
  constexpr unsigned kChecked = 4, kCollapsed = 5, kEnabled = 8, kExpandable = 9, kExpanded = 10,
                     kFocusable = 11, kSensitive = 24, kShowing = 25, kVisible = 30,
                     kCheckable = 41;
  const auto bits = [](std::initializer_list<unsigned> numbers) {
    quint64 out = 0;
    for (const unsigned n : numbers) out |= quint64{1} << n;
    return out;
  };
  const quint64 shown = bits({kEnabled, kSensitive, kShowing, kVisible});
  struct Case {
    const char* what;
    QAccessible::State state;
    QAccessible::Role role;
    quint64 expected;
  };
  QAccessible::State plain;
  QAccessible::State ticked;
  ticked.checkable = true;
  ticked.checked = true;
  ticked.focusable = true;
  QAccessible::State open;
  open.expandable = true;
  open.expanded = true;
  QAccessible::State shut;
  shut.expandable = true;
  shut.collapsed = true;
  QAccessible::State off;
  off.disabled = true;
  off.invisible = true;
  const Case cases[] = {
      {"a button", plain, QAccessible::Button, shown},
      {"a ticked box", ticked, QAccessible::Button,
       shown | bits({kCheckable, kChecked, kFocusable})},
      {"a check box", plain, QAccessible::CheckBox, shown | bits({kCheckable})},
      {"a radio button", plain, QAccessible::RadioButton, shown | bits({kCheckable})},
      {"open", open, QAccessible::Button, shown | bits({kExpandable, kExpanded})},
      {"shut", shut, QAccessible::Button, shown | bits({kExpandable, kCollapsed})},
      {"disabled and hidden", off, QAccessible::Button, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(atspi_state_bits(c.state, c.role), c.expected) << c.what;
  }
}

// A control QML keeps out of the tree stays out of it, its label in its place.
TEST(PressableAccessibilityIgnored, StaysOutOfTheTree) {
  testing::test_app();
  register_qml_types();
  QQmlEngine engine;
  engine.addImportPath(QStringLiteral("qrc:/"));
  QQmlComponent component(&engine);
  component.setData("import QtQuick\nimport QuillMark\nPushButton { text: \"Hidden\"; Accessible.ignored: true }\n",
                    QUrl(QStringLiteral("qrc:/QuillMark/pressable_ignored_test.qml")));
  std::unique_ptr<QObject> button(component.create());
  ASSERT_NE(button, nullptr) << component.errorString().toStdString();
  EXPECT_EQ(QAccessible::queryAccessibleInterface(button.get()), nullptr);
}

// The window's list of children is kept between a screen reader's questions, yet read at once
// after each change of the tree it is always the tree as it stands, of what is on show.
TEST(WindowChildren, AreTheTreeAsItStandsRightAfterEachChange) {
  testing::ControlWindow host;
  host.open();
  QQuickItem* root = host.build(
      "Item {\n width: 400; height: 200\n"
      " function name(it, text) { it.Accessible.name = text }\n"
      " Item { objectName: \"box\"\n"
      "  Rectangle { objectName: \"a\"; property bool hide: false; Accessible.role: Accessible.Button\n"
      "   Accessible.name: \"A\"; Accessible.ignored: hide }\n"
      "  Item { objectName: \"plain\"\n"
      "   Rectangle { Accessible.role: Accessible.Button; Accessible.name: \"Inner\" } }\n"
      " }\n}\n",
      "window_children_test.qml");
  ASSERT_NE(root, nullptr);
  QAccessibleInterface* top = QAccessible::queryAccessibleInterface(host.window());
  ASSERT_NE(top, nullptr);
  const auto names = [top] {
    QStringList out;
    for (int i = 0; i < top->childCount(); ++i) {
      QAccessibleInterface* child = top->child(i);
      out << (child != nullptr ? child->text(QAccessible::Name) : QStringLiteral("?"));
      EXPECT_EQ(top->indexOfChild(child), i);
    }
    return out.join(u", "_qs).toStdString();
  };
  auto* box = root->findChild<QQuickItem*>(QStringLiteral("box"));
  auto* a = root->findChild<QQuickItem*>(QStringLiteral("a"));
  auto* plain = root->findChild<QQuickItem*>(QStringLiteral("plain"));
  ASSERT_TRUE(box != nullptr && a != nullptr && plain != nullptr);
  EXPECT_EQ(names(), "A, Inner");

  QQmlComponent component(qmlEngine(root));
  component.setData("import QtQuick\nRectangle { Accessible.role: Accessible.Button; Accessible.name: \"B\" }\n",
                    QUrl(QStringLiteral("qrc:/QuillMark/window_children_b.qml")));
  std::unique_ptr<QQuickItem> b(qobject_cast<QQuickItem*>(component.create()));
  ASSERT_NE(b, nullptr) << component.errorString().toStdString();
  b->setParentItem(box);
  EXPECT_EQ(names(), "A, Inner, B") << "an item added";

  a->setProperty("hide", true);
  EXPECT_EQ(names(), "Inner, B") << "an item ignored";
  a->setProperty("hide", false);
  EXPECT_EQ(names(), "A, Inner, B") << "an item no longer ignored";

  a->setVisible(false);
  EXPECT_EQ(names(), "Inner, B") << "an item hidden";
  plain->setVisible(false);
  EXPECT_EQ(names(), "B") << "what a hidden item holds";
  a->setVisible(true);
  plain->setVisible(true);
  EXPECT_EQ(names(), "A, Inner, B") << "items shown again";

  QMetaObject::invokeMethod(root, "name", Q_ARG(QVariant, QVariant::fromValue(plain)),
                            Q_ARG(QVariant, u"Plain"_qs));
  EXPECT_EQ(names(), "A, Plain, B") << "an Accessible made";

  b->setParentItem(plain);
  EXPECT_EQ(names(), "A, Plain") << "an item moved under another";
  b->setParentItem(box);
  b.reset();
  EXPECT_EQ(names(), "A, Plain") << "an item gone";
  host.close();
}

}  // namespace pressable_accessibility_test
}  // namespace quillmark::app
