// A screen reader's cut (AT-SPI's EditableText.CutText): the clipboard takes the cut text only
// when the input took the cut, so a cut the input refuses leaves the clipboard as it was; a number
// field takes a cut as a deletion by keys.

#include <gtest/gtest.h>

#include <ostream>

#include <QAccessible>
#include <QClipboard>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QGuiApplication>
#include <QQuickItem>

#include "app/window/accessibility/atspi_editing.hpp"
#include "ui/accessible_tree.hpp"
#include "ui/control_window.hpp"

namespace quillmark::app {
namespace reader_cut_test {

struct CutCase {
  const char* name;
  const char* control;  // QML of the control; its input is named "textInput"
  int from;
  int to;
  const char* text;       // what the input reads after the cut
  const char* clipboard;  // what the clipboard holds after it
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

const CutCase kCases[] = {
    {"RefusedByTheInput",
     "TextInput { objectName: \"textInput\"; width: 200; height: 40; text: \"keep me\"\n"
     "  Accessible.role: Accessible.EditableText; Accessible.name: \"Kept\"\n"
     "  function assistiveReplace(from, to, text) { return false } }",
     0, 4, "keep me", "before"},
    {"TakenByANumberField",
     "TextField { width: 200; height: 40; text: \"92.5\"\n"
     "  validator: RegularExpressionValidator { regularExpression: /[0-9]*[.]?[0-9]*/ }\n"
     "  onEdited: (typed) => text = typed }",
     0, 2, ".5", "92"},
};

class ReaderCut : public ::testing::TestWithParam<CutCase> {
 protected:
  void SetUp() override { host_.open(); }
  void TearDown() override { host_.close(); }

  testing::ScreenReaderListening listening_;
  testing::ControlWindow host_;
};

TEST_P(ReaderCut, TheClipboardTakesOnlyACutThatWasDone) {
  const CutCase& c = GetParam();
  QQuickItem* root = host_.build(QByteArray("Item {\n width: 400; height: 200\n ") + c.control + "\n}\n",
                                 "reader_cut_test.qml");
  ASSERT_NE(root, nullptr);
  auto* input = root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  ASSERT_NE(input, nullptr);
  QCoreApplication::processEvents();
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(input);
  ASSERT_NE(face, nullptr);
  QGuiApplication::clipboard()->setText(QStringLiteral("before"));

  QDBusMessage cut = QDBusMessage::createMethodCall(
      QStringLiteral("org.a11y.atspi.Registry"), QStringLiteral("/org/a11y/atspi/accessible/1"),
      QStringLiteral("org.a11y.atspi.EditableText"), QStringLiteral("CutText"));
  cut << c.from << c.to;
  // The answer goes to no bus: what counts here is what the call did.
  answer_editable_text(face, cut, QDBusConnection(QStringLiteral("no bus")));

  EXPECT_EQ(input->property("text").toString(), QString::fromUtf8(c.text));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), QString::fromUtf8(c.clipboard));
}

INSTANTIATE_TEST_SUITE_P(Inputs, ReaderCut, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<CutCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace reader_cut_test
}  // namespace quillmark::app
