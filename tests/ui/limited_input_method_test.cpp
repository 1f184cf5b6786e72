// An input method's text in the shared text controls whose owner keeps a limit: composing shows
// the composed text beside what is kept, and once the composition is committed past the limit the
// control shows what the owner kept, as it does for a key or a paste.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <memory>

#include "app/composition/qml_registration.hpp"
#include "ui/ui_test_app.hpp"

namespace quillmark::app {
namespace limited_input_method_test {

struct LimitedCase {
  const char* name;
  const char* control;  // the shared control's type
  const char* commit;   // what the input method commits at the end of the kept text
  const char* kept;
};

const LimitedCase kCases[] = {
    {"FieldAtItsLimit", "TextField", "g", "abcdef"},
    {"FieldTwoAtItsLimit", "TextField", "\u00e9\u00e8", "abcdef"},
    {"AreaAtItsLimit", "TextArea", "g", "abcdef"},
};

class LimitedInputMethod : public ::testing::TestWithParam<LimitedCase> {
 protected:
  void SetUp() override {
    testing::test_app();
    register_qml_types();
    engine_ = std::make_unique<QQmlEngine>();
    engine_->addImportPath(QStringLiteral("qrc:/"));
    window_ = std::make_unique<QQuickWindow>();
    window_->resize(400, 200);
    window_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
  }

  // The control whose owner keeps its draft to 6 UTF-16 units, bound to the control, so a cut
  // that leaves the draft as it was writes nothing back.
  QQuickItem* make(const char* control) {
    QQmlComponent component(engine_.get());
    component.setData(QByteArray("import QtQuick\nimport QuillMark\nItem {\n width: 400; height: 200\n"
                                 " property string draft: \"abcdef\"\n ") +
                          control +
                          " { objectName: \"control\"; width: 300; height: 100; ownerCuts: true\n"
                          "  text: parent.draft; onEdited: (typed) => parent.draft = typed.slice(0, 6) }\n}\n",
                      QUrl(QStringLiteral("qrc:/QuillMark/limited_input_method_test.qml")));
    root_.reset(qobject_cast<QQuickItem*>(component.create()));
    EXPECT_NE(root_, nullptr) << component.errorString().toStdString();
    if (root_ == nullptr) return nullptr;
    root_->setParentItem(window_->contentItem());
    return root_->findChild<QQuickItem*>(QStringLiteral("textInput"));
  }

  void TearDown() override {
    root_.reset();
    window_.reset();
    engine_.reset();
  }

  std::unique_ptr<QQmlEngine> engine_;
  std::unique_ptr<QQuickWindow> window_;
  std::unique_ptr<QQuickItem> root_;
};

TEST_P(LimitedInputMethod, ShowsWhatTheOwnerKeepsOnceCommitted) {
  const LimitedCase& c = GetParam();
  QQuickItem* input = make(c.control);
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus();
  input->setProperty("cursorPosition", 6);

  QInputMethodEvent composing(QStringLiteral("g"), {});
  QCoreApplication::sendEvent(input, &composing);
  EXPECT_EQ(input->property("text").toString(), QStringLiteral("abcdef"));
  EXPECT_EQ(input->property("preeditText").toString(), QStringLiteral("g"));

  QInputMethodEvent committing;
  committing.setCommitString(QString::fromUtf8(c.commit));
  QCoreApplication::sendEvent(input, &committing);

  EXPECT_EQ(input->property("text").toString(), QString::fromUtf8(c.kept));
  EXPECT_EQ(root_->property("draft").toString(), QString::fromUtf8(c.kept));
  EXPECT_EQ(input->property("cursorPosition").toInt(), 6);
}

INSTANTIATE_TEST_SUITE_P(Controls, LimitedInputMethod, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<LimitedCase>& tested) {
                           return std::string(tested.param.name);
                         });

}  // namespace limited_input_method_test
}  // namespace quillmark::app
