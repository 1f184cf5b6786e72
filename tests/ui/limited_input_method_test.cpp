// An input method's text in the shared text controls that keep a limit: composing shows the
// composed text beside what is kept, and once the composition is committed past the limit the
// control keeps what was there and as much of the commit as fits, as it does for a key or a paste.

#include <gtest/gtest.h>

#include <ostream>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickItem>

#include "ui/control_window.hpp"

namespace quillmark::app {
namespace limited_input_method_test {

struct LimitedCase {
  const char* name;
  const char* control;  // the shared control's type and its limit
  bool fill;            // an "f" typed at the end first fills the limit
  int at;               // where the input method commits
  const char* commit;
  const char* kept;
  int caret;
};

void PrintTo(const LimitedCase& c, std::ostream* out) { *out << c.name; }

const LimitedCase kCases[] = {
    {"FieldAtTheEnd", "TextField { maximumLength: 6", true, 6, "g", "abcdef", 6},
    {"FieldTwoAtTheEnd", "TextField { maximumLength: 6", true, 6, "\u00e9\u00e8", "abcdef", 6},
    {"FieldAtTheStart", "TextField { maximumLength: 6", true, 0, "g", "abcdef", 0},
    {"FieldInPartAtTheStart", "TextField { maximumLength: 6", false, 0, "xy", "xabcde", 1},
    {"AreaAtTheEnd", "TextArea { maximumLength: 6", true, 6, "g", "abcdef", 6},
    {"AreaAtTheStart", "TextArea { maximumLength: 6", true, 0, "g", "abcdef", 0},
    {"AreaInPartInTheMiddle", "TextArea { maximumLength: 6", false, 2, "xy", "abxcde", 3},
};

class LimitedInputMethod : public ::testing::TestWithParam<LimitedCase> {
 protected:
  void SetUp() override { host_.open(); }

  // The control, its owner taking each text it hears into its draft, bound to the control.
  QQuickItem* make(const char* control) {
    QQuickItem* root = host_.build(
        QByteArray("Item {\n width: 400; height: 200\n property string draft: \"abcde\"\n"
                   " property var heard: []\n ") +
            control +
            "; objectName: \"control\"; width: 300; height: 100\n"
            "  text: parent.draft\n"
            "  onEdited: (typed) => { parent.heard = parent.heard.concat([typed]); "
            "parent.draft = typed } }\n}\n",
        "limited_input_method_test.qml");
    return root == nullptr ? nullptr : root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  }

  QStringList heard() const { return host_.root()->property("heard").toStringList(); }

  void TearDown() override { host_.close(); }

  testing::ControlWindow host_;
};

TEST_P(LimitedInputMethod, KeepsWhatWasThereAndWhatOfTheCommitFits) {
  const LimitedCase& c = GetParam();
  QQuickItem* input = make(c.control);
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus();
  input->setProperty("cursorPosition", 5);
  if (c.fill) {
    // The last character typed fills the limit, a step of the history's own.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
    QCoreApplication::sendEvent(input, &press);
    QCoreApplication::sendEvent(input, &release);
    ASSERT_EQ(host_.root()->property("draft").toString(), QStringLiteral("abcdef"));
  }
  const QString before = input->property("text").toString();
  // A caret moved away and back ends that step: what comes next is a step of its own.
  input->setProperty("cursorPosition", c.at == 0 ? 1 : 0);
  input->setProperty("cursorPosition", c.at);

  QInputMethodEvent composing(QStringLiteral("g"), {});
  QCoreApplication::sendEvent(input, &composing);
  EXPECT_EQ(input->property("text").toString(), before);
  EXPECT_EQ(input->property("preeditText").toString(), QStringLiteral("g"));

  host_.root()->setProperty("heard", QStringList());
  QInputMethodEvent committing;
  committing.setCommitString(QString::fromUtf8(c.commit));
  QCoreApplication::sendEvent(input, &committing);

  const QString kept = QString::fromUtf8(c.kept);
  EXPECT_EQ(input->property("text").toString(), kept);
  EXPECT_EQ(host_.root()->property("draft").toString(), kept);
  EXPECT_EQ(input->property("cursorPosition").toInt(), c.caret);
  // A commit of which nothing fits is no edit: the owner hears nothing.
  EXPECT_EQ(heard(), kept == before ? QStringList() : QStringList{kept});

  // A refused commit leaves nothing for undo to take back, and an undo never shows or tells the
  // owner of a cut character again.
  QQuickItem* control = host_.root()->findChild<QQuickItem*>(QStringLiteral("control"));
  ASSERT_NE(control, nullptr);
  host_.root()->setProperty("heard", QStringList());
  QMetaObject::invokeMethod(control, "undo");
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("abcde"));
  EXPECT_EQ(host_.root()->property("draft").toString(), QStringLiteral("abcde"));
  for (const QString& told : heard()) {
    EXPECT_LE(told.size(), 6) << told.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, LimitedInputMethod, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitedCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace limited_input_method_test
}  // namespace quillmark::app
