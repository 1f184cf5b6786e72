#include "app/features/shell/shell_handlers.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"

namespace quillmark::app {
namespace {

using namespace std::chrono_literals;
using testing::AppFixture;
using testing::note;
using testing::spin_until;

class Messages : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    wire_all_features(*window, cell);
  }
  std::string return_link() {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    return state->sign_in->return_link;
  }
};

TEST_F(Messages, LoginTogglesOpenAtLoginAndShowsIt) {
  window->invoke_handle_message("login");
  EXPECT_TRUE(*cell->borrow()->adapters.login_item->is_enabled());
  EXPECT_TRUE(window->get_sign_in_state().open_at_login);
  window->invoke_handle_message("login");
  EXPECT_FALSE(*cell->borrow()->adapters.login_item->is_enabled());
  EXPECT_FALSE(window->get_sign_in_state().open_at_login);
}

TEST_F(Messages, ASignInReturnLinkIsKeptAndOpensSettings) {
  window->invoke_handle_message("open quillmark-native://auth?ticket=abc&state=xyz");
  EXPECT_EQ(return_link(), "quillmark-native://auth?ticket=abc&state=xyz");
  EXPECT_EQ(window->get_page(), 4);
}

TEST_F(Messages, OtherTextsOnlyShowTheWindow) {
  struct Case {
    const char* text;
  };
  for (const Case c : {Case{"show"}, Case{"open quillmark-native://elsewhere"},
                       Case{"open https://example.com/auth"}, Case{"Open quillmark-native://auth"},
                       Case{"shows"}}) {
    window->invoke_handle_message(c.text);
    EXPECT_EQ(return_link(), "") << c.text;
    EXPECT_EQ(window->get_page(), 0) << c.text;
  }
}

TEST_F(Messages, AMessageArrivingWhileTheStateIsBusyIsDeliveredAfterwards) {
  {
    auto busy = cell->borrow_mut();
    window->invoke_handle_message("login");
    EXPECT_FALSE(*busy->adapters.login_item->is_enabled());
  }
  ASSERT_TRUE(spin_until([&] { return *cell->borrow()->adapters.login_item->is_enabled(); }, 5s));
}

TEST_F(Messages, QuitStoresPendingWorkFirst) {
  seed({}, {}, {note("n1", "Lecture", "before")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    state->note_draft->body = "after";
  }
  window->invoke_handle_message("quit");
  EXPECT_EQ(stored().notes.front().body, "after");
}

TEST_F(Messages, ClosingWithoutATrayQuitsAfterStoringWork) {
  seed({}, {}, {note("n1", "Lecture", "before")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    state->note_draft->body = "after";
  }
  on_close_requested(WeakWindow(window.get()), cell);
  EXPECT_EQ(stored().notes.front().body, "after");
}

TEST_F(Messages, ATrayThatCannotBeBuiltLeavesTheWindowAlone) {
  cell->borrow_mut()->launch_hidden = true;
  ::testing::internal::CaptureStderr();
  install_tray(WeakWindow(window.get()), cell);
  const std::string err = ::testing::internal::GetCapturedStderr();
  // The offscreen platform has no system tray: the failure is reported once, and there is no
  // tray for "--hidden" to hide the window into.
  EXPECT_EQ(err.rfind("no tray icon: ", 0), 0u) << err;
  EXPECT_EQ(cell->borrow()->tray, nullptr);
}

TEST_F(Messages, TheLoginFailureReachesTheSettingsPage) {
  class BrokenLogin final : public integrations::login::LoginItem {
   public:
    std::expected<bool, std::string> is_enabled() override { return std::unexpected("unreadable"); }
    std::expected<void, std::string> set_enabled(bool) override {
      return std::unexpected("read-only folder");
    }
  };
  cell->borrow_mut()->adapters.login_item = std::make_unique<BrokenLogin>();
  window->invoke_handle_message("login");
  EXPECT_EQ(window->get_sign_in_state().settings_error,
            "Couldn't change Open at login: read-only folder");
  EXPECT_FALSE(window->get_sign_in_state().open_at_login);
}

}  // namespace
}  // namespace quillmark::app
