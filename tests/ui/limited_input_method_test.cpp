// An input method's text in the shared text controls whose owner keeps a limit: composing shows
// the composed text beside what is kept, and once the composition is committed past the limit the
// control shows what the owner kept, as it does for a key or a paste.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QQuickItem>

#include "ui/control_window.hpp"

namespace quillmark::app {
namespace limited_input_method_test {

struct LimitedCase {
  const char* name;
  const char* control;  // the shared control's type and how it is limited
  const char* commit;   // what the input method commits at the end of the kept text
  const char* kept;
};

const LimitedCase kCases[] = {
    {"FieldAtItsLimit", "TextField { ownerCuts: true", "g", "abcdef"},
    {"FieldTwoAtItsLimit", "TextField { ownerCuts: true", "\u00e9\u00e8", "abcdef"},
    {"AreaAtItsLimit", "TextArea { maximumLength: 6", "g", "abcdef"},
};

class LimitedInputMethod : public ::testing::TestWithParam<LimitedCase> {
 protected:
  void SetUp() override { host_.open(); }

  // The control whose owner keeps its draft to 6 UTF-16 units, bound to the control, so a cut
  // that leaves the draft as it was writes nothing back (an area keeps its own limit as well).
  QQuickItem* make(const char* control) {
    QQuickItem* root = host_.build(
        QByteArray("Item {\n width: 400; height: 200\n property string draft: \"abcde\"\n"
                   " property var heard: []\n ") +
            control +
            "; objectName: \"control\"; width: 300; height: 100\n"
            "  text: parent.draft\n"
            "  onEdited: (typed) => { parent.heard = parent.heard.concat([typed]); "
            "parent.draft = typed.slice(0, 6) } }\n}\n",
        "limited_input_method_test.qml");
    return root == nullptr ? nullptr : root->findChild<QQuickItem*>(QStringLiteral("textInput"));
  }

  void TearDown() override { host_.close(); }

  testing::ControlWindow host_;
};

TEST_P(LimitedInputMethod, ShowsWhatTheOwnerKeepsOnceCommitted) {
  const LimitedCase& c = GetParam();
  QQuickItem* input = make(c.control);
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus();
  input->setProperty("cursorPosition", 5);
  // The last character typed fills the limit, a step of the history's own.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_F, Qt::NoModifier, QStringLiteral("f"));
  QCoreApplication::sendEvent(input, &press);
  QCoreApplication::sendEvent(input, &release);
  ASSERT_EQ(host_.root()->property("draft").toString(), QStringLiteral("abcdef"));
  // A caret moved away and back ends that step: what comes next is a step of its own.
  input->setProperty("cursorPosition", 0);
  input->setProperty("cursorPosition", 6);

  QInputMethodEvent composing(QStringLiteral("g"), {});
  QCoreApplication::sendEvent(input, &composing);
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("abcdef"));
  EXPECT_EQ(input->property("preeditText").toString(), QStringLiteral("g"));

  QInputMethodEvent committing;
  committing.setCommitString(QString::fromUtf8(c.commit));
  QCoreApplication::sendEvent(input, &committing);

  EXPECT_EQ(input->property("text").toString(), QString::fromUtf8(c.kept));
  EXPECT_EQ(host_.root()->property("draft").toString(), QString::fromUtf8(c.kept));
  EXPECT_EQ(input->property("cursorPosition").toInt(), 6);

  // The refused commit leaves nothing for undo to take back, and an undo never shows or tells
  // the owner of the cut character again.
  QQuickItem* control = host_.root()->findChild<QQuickItem*>(QStringLiteral("control"));
  ASSERT_NE(control, nullptr);
  host_.root()->setProperty("heard", QStringList());
  QMetaObject::invokeMethod(control, "undo");
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("abcde"));
  EXPECT_EQ(host_.root()->property("draft").toString(), QStringLiteral("abcde"));
  for (const QString& heard : host_.root()->property("heard").toStringList()) {
    EXPECT_LE(heard.size(), 6) << heard.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Controls, LimitedInputMethod, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitedCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace limited_input_method_test
}  // namespace quillmark::app
