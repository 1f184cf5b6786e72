/*
 * Drives browser sign-in and sign-out through the window's callbacks and checks what the settings
 * page then shows. The tests arrange the shared state through the cell, invoke the window as a
 * click would, and read the result back from the window, the recording link opener, the secret
 * store and the planner. State has to be arranged before the invoke, and a borrow taken for
 * arranging is released first.
 */
#include "app/features/account/account_handlers.hpp"

#include <gtest/gtest.h>

#include "app/life/account_file.hpp"
#include "app/core/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "integrations/link_opener.hpp"
#include "integrations/secret_store.hpp"

namespace quillmark::app {
namespace sign_in_handlers_test {

using testing::AppFixture;
using testing::task;

class SignInHandlers : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The sign-in texts are the settings page's, built while it is shown.
    cell->borrow_mut()->page = PageId::Settings;
    wire_all_features(*window, cell);
  }
  SignInState shown() { return window->get_sign_in_state(); }
  // Returns a copy of the recorded targets, so a test can keep the list after the borrow has
  // ended. The cast is unchecked and relies on the fixture's link adapter being the recording one.
  std::vector<integrations::OpenTarget> opened() {
    auto links = cell->borrow()->adapters.links;
    return static_cast<integrations::RecordingLinkOpener&>(*links).opened();
  }
};

TEST_F(SignInHandlers, WithoutABuiltInAddressSignInSaysSoAndOpensNothing) {
  cell->borrow_mut()->sign_in_web_base.clear();
  window->invoke_start_browser_sign_in();
  EXPECT_TRUE(opened().empty());
  EXPECT_EQ(shown().sign_in_error.toStdString(),
            "Couldn't open sign-in: the sign-in page isn't configured in this build");
  EXPECT_FALSE(shown().sign_in_page_opened);
}

TEST_F(SignInHandlers, TheButtonOpensTheSignInPageAndOffersItAgain) {
  cell->borrow_mut()->sign_in_web_base = "https://quillmark.app";
  window->invoke_start_browser_sign_in();
  const auto pages = opened();
  // Asserts rather than expects, because pages[0] below needs an element to exist.
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_TRUE(pages[0].address.starts_with("https://quillmark.app/desktop-auth?state="))
      << pages[0].address;
  EXPECT_TRUE(pages[0].address.ends_with("&client=native"));
  EXPECT_TRUE(shown().sign_in_page_opened);
  EXPECT_EQ(shown().sign_in_label.toStdString(), "Open sign-in page again");

  // A link of an earlier attempt is refused with its sentence; nothing is redeemed.
  window->invoke_sign_in_link_edited(
      QString::fromStdString("quillmark-native://auth?ticket=t1&state=" + std::string(64, '0')));
  window->invoke_submit_sign_in_link();
  EXPECT_EQ(shown().sign_in_error.toStdString(),
            "That was from an earlier attempt. Press Sign in again.");
  EXPECT_FALSE(shown().signing_in);
}

TEST_F(SignInHandlers, SigningOutForgetsTheSavedSignInAndReopensTheDevicePlanner) {
  seed({}, {task("t1", "Essay")});
  {
    // The inner scope ends both the borrow and the mutex lock before the window is invoked.
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->credential = SavedCredential{"dvc", "client", "sess", "user_a", "a@b.c", ""};
    state->sign_in->awaiting_planner_choice = true;
    // Puts an entry in the store so that its absence after signing out proves a removal.
    ASSERT_TRUE(state->adapters.secrets->set(kSessionSecretKey, "{}").has_value());
  }
  window->invoke_open_account_planner(false);
  ASSERT_EQ(cell->borrow()->account_id, "user_a");
  // The seeded task t1 belongs to the device planner and is not carried into the account's.
  EXPECT_TRUE(cell->borrow()->planner.tasks.empty());
  EXPECT_FALSE(shown().planner_choice_pending);
  EXPECT_EQ(shown().account_name.toStdString(), "a@b.c");
  EXPECT_EQ(shown().account_detail.toStdString(),
            "Your session is kept in this computer's secure credential vault.");

  window->invoke_sign_out();
  auto state = cell->borrow();
  EXPECT_EQ(state->account_id, "anonymous");
  EXPECT_EQ(state->store.path(), state->base_db_path);
  // The one seeded task is back, so opening the account planner left the device's data intact.
  EXPECT_EQ(state->planner.tasks.size(), 1U);
  // The outer value() is the read succeeding; the inner has_value() tells whether a secret is
  // stored.
  EXPECT_FALSE(state->adapters.secrets->get(kSessionSecretKey).value().has_value());
  EXPECT_FALSE(shown().signed_in);
  EXPECT_EQ(shown().sign_in_error.toStdString(), "");
  EXPECT_EQ(shown().account_detail.toStdString(),
            "Sign in, or create a free account, in your browser to sync this device.");
}

}  // namespace sign_in_handlers_test
}  // namespace quillmark::app
