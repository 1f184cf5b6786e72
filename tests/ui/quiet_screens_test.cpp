// Every screen, settings section, sheet and state the demo harness offers shows, follows a
// switch of the appearance and goes without the program printing a word: a QML warning (a
// binding loop, a type error, a handler that matches no signal) is a binding or a handler that
// does not do what it says, in the QML as the program compiles it.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QQuickItem>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <vector>

#include "app/window/drawn/theme.hpp"
#include "ui/demo_walk.hpp"
#include "ui/printed_messages.hpp"

namespace quillmark::app {
namespace quiet_screens_test {

using testing::messages_during;
using Said = std::vector<std::string>;

class QuietScreens : public testing::DemoWindow {
 protected:
  // Without XDG_RUNTIME_DIR, which a desktop session sets, Qt says so wherever the folder is
  // asked for: the run gets one of its own (an owner-only folder, as Qt wants it).
  static void SetUpTestSuite() {
    static QTemporaryDir runtime;
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
      qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
  }
};

TEST_F(QuietScreens, EveryScreenSheetAndStateStartsWithoutAWarning) {
  for (const testing::DemoVars& vars : testing::every_demo_case()) {
    const Said said = messages_during([&] {
      start_demo_window(vars);
      // Each binding that follows the appearance follows a switch.
      window_->theme_global()->apply(true, true);
      settle();
      window_->theme_global()->apply(false, false);
      settle();
    });
    EXPECT_EQ(said, Said{}) << testing::demo_case_name(vars);
  }
}

// A syllabus of some 30,000 characters pasted into the handout sheet's text, more than its text
// area holds at once.
TEST_F(QuietScreens, ALongPasteIntoTheHandoutTextLeavesNoWarning) {
  start_demo_window({{"QUILLMARK_SHEET", "handout-first"}});
  QQuickItem* area = find_first("handoutText", true);
  ASSERT_NE(area, nullptr);
  QQuickItem* input = area->findChild<QQuickItem*>(QStringLiteral("textInput"));
  ASSERT_NE(input, nullptr);
  input->forceActiveFocus(Qt::TabFocusReason);
  QString syllabus;
  for (int week = 1; syllabus.size() < 30'000; ++week) {
    syllabus += QStringLiteral("Week %1: reading on thermodynamics, chapter %1, with the lecture "
                               "notes and the worked examples from the seminar.\n")
                    .arg(week);
  }
  QGuiApplication::clipboard()->setText(syllabus);
  const Said said = messages_during([&] {
    QTest::keyClick(quick(), Qt::Key_V, Qt::ControlModifier);
    settle();
    ASSERT_TRUE(testing::still(*quick()));
  });
  EXPECT_EQ(said, Said{});
  const auto state = cell->borrow();
  ASSERT_TRUE(state->handout.has_value());
  EXPECT_EQ(state->handout->text, syllabus.toStdString());
}

}  // namespace quiet_screens_test
}  // namespace quillmark::app
