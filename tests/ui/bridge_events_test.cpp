// Which of Qt's events reach its AT-SPI bridge: an item shown in a window is told showing, one
// out of every window (torn down, or taken out) is not, whatever Qt's own visibility says; a caret
// moving is told of the input holding the keyboard alone, and a bar's value of a bar holding it.
// And a control's new name is told once the window has drawn the change that made it, only of a
// control still shown then.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <ostream>
#include <memory>
#include <utility>
#include <vector>

#include "app/window/accessibility/accessible_items.hpp"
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

// What is no Quick item (a file chooser's widgets, the tray's menu, a plain window, an object
// that is not even a window) is the bridge's own: each event of it goes on as Qt sends it, where
// a focus on a widget ended the program and a widget's caret went untold.
TEST(BridgeEventsBeyondQuick, AnObjectThatIsNoItemGoesOnAsQtSendsIt) {
  testing::test_app();
  QLineEdit field;
  field.setText(QStringLiteral("backup.json"));
  QWindow window;
  QObject plain;
  const struct {
    const char* what;
    QObject* object;
  } objects[] = {{"a widget", &field}, {"a plain window", &window}, {"a plain object", &plain}};
  const auto never_told = [](QAccessibleEvent*) { ADD_FAILURE() << "a fall was told"; };
  for (const auto& o : objects) {
    SCOPED_TRACE(o.what);
    QAccessibleEvent focus(o.object, QAccessible::Focus);
    QAccessibleEvent shown(o.object, QAccessible::ObjectShow);
    QAccessibleEvent named(o.object, QAccessible::NameChanged);
    QAccessibleValueChangeEvent valued(o.object, 5);
    QAccessibleTextCursorEvent moved(o.object, 3);
    for (QAccessibleEvent* event : {&focus, &shown, &named,
                                    static_cast<QAccessibleEvent*>(&valued),
                                    static_cast<QAccessibleEvent*>(&moved)}) {
      SCOPED_TRACE(static_cast<int>(event->type()));
      EXPECT_TRUE(tells_what_is_so(event));
      EXPECT_FALSE(hold_fall(event, never_told));
    }
  }
  // Past the wait a fall held without a frame is told after.
  QTest::qWait(200);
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

// What the name sender was asked to tell, in order.
std::vector<std::pair<QObject*, QString>>& told_names() {
  static std::vector<std::pair<QObject*, QString>> told;
  return told;
}

bool note_name(QObject* control, const QString& name) {
  told_names().emplace_back(control, name);
  return true;
}

class NameChanges : public ::testing::Test {
 protected:
  void SetUp() override {
    host_.open();
    root_ = host_.build(
        "Column {\n width: 400; height: 200\n"
        " property string word: \"Pause\"\n"
        " PushButton { objectName: \"toggle\"; text: parent.word }\n"
        " Item { objectName: \"part\"; width: 200; height: 50\n"
        "  PushButton { objectName: \"inside\"; text: \"Delete now\" } }\n"
        "}\n",
        "name_changes_test.qml");
    told_names().clear();
    tell_names_through(&note_name);
  }
  void TearDown() override {
    tell_names_through(nullptr);
    host_.close();
  }

  QQuickItem* named(const char* name) const {
    return root_ == nullptr ? nullptr : root_->findChild<QQuickItem*>(QString::fromLatin1(name));
  }

  // Renames `control` as Qt tells it.
  static bool rename(QQuickItem* control, const char* text) {
    control->setProperty("text", QString::fromLatin1(text));
    QAccessibleEvent renamed(control, QAccessible::NameChanged);
    return tell_name_change(&renamed);
  }

  // Waits for the window's next frames.
  void draw() {
    QSignalSpy drawn(host_.window(), &QQuickWindow::afterAnimating);
    host_.window()->update();
    ASSERT_TRUE(drawn.wait(2000));
    QTest::qWait(30);
  }

  testing::ControlWindow host_;
  QQuickItem* root_ = nullptr;
};

TEST_F(NameChanges, AShownControlIsToldItsLastNameAtTheNextFrame) {
  QQuickItem* toggle = named("toggle");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(rename(toggle, "Resume"));
  EXPECT_TRUE(told_names().empty()) << "told before the window laid out the change";
  EXPECT_TRUE(rename(toggle, "Pause again"));
  draw();
  ASSERT_EQ(told_names().size(), 1u);
  EXPECT_EQ(told_names()[0].first, toggle);
  EXPECT_EQ(told_names()[0].second, QStringLiteral("Pause again"));
  // Other events are left to the bridge.
  QAccessibleEvent described(toggle, QAccessible::DescriptionChanged);
  EXPECT_FALSE(tell_name_change(&described));
}

// Named as QML makes it: no one has met it yet, and told at the next frame, once the keyboard may
// have come to it, the name would be spoken a second time.
TEST_F(NameChanges, ANameGivenAsTheControlIsMadeIsNotTold) {
  ASSERT_NE(root_, nullptr);
  QQmlComponent component(qmlEngine(root_));
  component.setData("import QtQuick\nimport QuillMark\nPushButton { text: \"Close\" }\n",
                    QUrl(QStringLiteral("qrc:/QuillMark/made_test.qml")));
  std::unique_ptr<QQuickItem> button(qobject_cast<QQuickItem*>(component.beginCreate(qmlContext(root_))));
  ASSERT_NE(button, nullptr) << component.errorString().toStdString();
  QAccessibleEvent named(button.get(), QAccessible::NameChanged);
  EXPECT_TRUE(tell_name_change(&named));
  button->setParentItem(root_);
  component.completeCreate();
  draw();
  EXPECT_TRUE(told_names().empty());
  // Made, it is renamed as any control.
  EXPECT_TRUE(rename(button.get(), "Close the sheet"));
  draw();
  ASSERT_EQ(told_names().size(), 1u);
  EXPECT_EQ(told_names()[0].second, QStringLiteral("Close the sheet"));
}

// Renamed on its way out, by the change that takes it away: nothing is told of it.
struct GoingCase {
  const char* what;
  void (*take_away)(QQuickItem* control);
};

const GoingCase kGoing[] = {
    {"Hidden", [](QQuickItem* control) { control->setVisible(false); }},
    {"ItsPartHidden", [](QQuickItem* control) { control->parentItem()->setVisible(false); }},
    {"LeftOutOfTheTree",
     [](QQuickItem* control) { accessible_of(control)->setProperty("ignored", true); }},
    {"TakenOutOfItsWindow", [](QQuickItem* control) { control->setParentItem(nullptr); }},
    {"TornDown", [](QQuickItem* control) { delete control; }},
};

void PrintTo(const GoingCase& c, std::ostream* out) { *out << c.what; }

class GoingControls : public NameChanges, public ::testing::WithParamInterface<GoingCase> {};

TEST_P(GoingControls, AreNotToldTheNameTheyGoWith) {
  QQuickItem* inside = named("inside");
  ASSERT_NE(inside, nullptr);
  ASSERT_NE(accessible_of(inside), nullptr);
  QPointer<QQuickItem> kept = inside;
  EXPECT_TRUE(rename(inside, "Delete for good?"));
  GetParam().take_away(inside);
  draw();
  EXPECT_TRUE(told_names().empty()) << told_names().front().second.toStdString();
  // Back in the tree, so that the window tears it down with the rest.
  if (kept != nullptr && kept->parentItem() == nullptr) kept->setParentItem(named("part"));
}

INSTANTIATE_TEST_SUITE_P(EachWay, GoingControls, ::testing::ValuesIn(kGoing),
                         [](const auto& each) { return std::string(each.param.what); });

// A screen reader keeps the names it was told: a control renamed out of sight is told its name
// as it shows again.
TEST_F(NameChanges, AControlRenamedOutOfSightIsToldAsItShows) {
  QQuickItem* part = named("part");
  QQuickItem* inside = named("inside");
  ASSERT_NE(part, nullptr);
  ASSERT_NE(inside, nullptr);
  part->setVisible(false);
  draw();
  EXPECT_TRUE(rename(inside, "Delete for good?"));
  draw();
  EXPECT_TRUE(rename(inside, "Delete now: Midterm"));
  draw();
  EXPECT_TRUE(told_names().empty());
  part->setVisible(true);
  draw();
  ASSERT_EQ(told_names().size(), 1u);
  EXPECT_EQ(told_names()[0].first, inside);
  EXPECT_EQ(told_names()[0].second, QStringLiteral("Delete now: Midterm"));
  draw();
  EXPECT_EQ(told_names().size(), 1u) << "told once";
}

}  // namespace bridge_events_test
}  // namespace quillmark::app
