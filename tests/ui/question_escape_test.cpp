// Every question a settings section asks, answered by its own cancel button or by Escape: both
// close the question alone, leave the section open and give the keyboard back to the button
// that asked it.

#include <gtest/gtest.h>

#include <mutex>
#include <string>

#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/features/features.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace question_escape_test {

struct Question {
  const char* name;
  const char* section;
  bool signed_in;
  const char* asks;    // the button that asks it
  const char* cancel;  // the question's own cancel button, which holds the keyboard once asked
};

const Question kQuestions[] = {
    {"Clear all data", "data", false, "clearAllData", "keepData"},
    {"Delete account", "account", true, "deleteAccount", "cancelDeleteAccount"},
};

class QuestionEscape : public testing::ShownWindow {
 protected:
  void SetUp() override {
    show_window();
    cell = testing::make_state();
    {
      auto state = cell->borrow_mut();
      // Something to clear.
      ASSERT_TRUE(state->store.import({}, {testing::task("t1", "Essay")}, 1).has_value());
      ASSERT_TRUE(reload_all(*state).has_value());
    }
    wire_all_features(*window_, cell);
    show_everything(*window_, *cell->borrow_mut());
  }

  void open_section(const Question& question) {
    if (question.signed_in) {
      auto state = cell->borrow();
      std::lock_guard lock(state->sign_in->mutex);
      state->sign_in->credential = SavedCredential{"", "", "", "user_1", "a@b.c", "Ada"};
    }
    window_->invoke_go_to_page(PageId::Settings);
    settle();
    window_->set_settings_section(QString::fromLatin1(question.section));
    settle();
    // Redrawn as signed in.
    after_change(*window_, *cell->borrow_mut(), Changed::Settings);
    settle();
  }

  QQuickItem* focused() const { return quick()->activeFocusItem(); }
  std::string where() const {
    QQuickItem* now = focused();
    return now == nullptr ? "nothing" : now->metaObject()->className() + (" " + now->objectName().toStdString());
  }
  void press(Qt::Key key, const QString& text) {
    QTest::sendKeyEvent(QTest::Click, quick(), key, text, Qt::NoModifier);
    settle();
  }

  AppCellRef cell;
};

TEST_F(QuestionEscape, EscapeLandsWhereTheQuestionsCancelDoes) {
  for (const Question& question : kQuestions) {
    for (const bool escape : {false, true}) {
      SCOPED_TRACE(std::string(question.name) + (escape ? ", Escape" : ", its cancel"));
      open_section(question);
      QQuickItem* asks = find_first(question.asks, true);
      ASSERT_NE(asks, nullptr);
      asks->forceActiveFocus(Qt::TabFocusReason);
      press(Qt::Key_Return, u"\r"_qs);
      ASSERT_EQ(focused(), find_first(question.cancel, true)) << "asked, the keyboard is on " << where();

      if (escape) {
        press(Qt::Key_Escape, u"\x1b"_qs);
      } else {
        press(Qt::Key_Return, u"\r"_qs);
      }
      EXPECT_EQ(window_->get_settings_section().toStdString(), question.section);
      EXPECT_EQ(find_first(question.cancel, true), nullptr) << "the question is still open";
      EXPECT_EQ(focused(), find_first(question.asks, true)) << "the keyboard is on " << where();
    }
  }
}

}  // namespace question_escape_test
}  // namespace quillmark::app
