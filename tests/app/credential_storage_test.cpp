// The saved sign-in lives in the secret store alone: nothing of it reaches a planner database,
// the account's or the device's, whatever the account handlers write there.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "app/app_fixture.hpp"
#include "app/features/features.hpp"
#include "app/sign_in/saved_sign_in.hpp"

namespace quillmark::app {
namespace credential_storage_test {

std::string bytes_of(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

TEST(CredentialStorage, NoSecretOfTheSavedSignInReachesAnyPlannerFile) {
  testing::qt_app();
  const SavedCredential credential{"dvc_secret_5e1f", "client_secret_77a0", "sess_secret_c31b",
                                   "user_storage",    "ada@example.com",    "Ada"};
  auto cell = testing::make_state();
  auto window = std::make_unique<MainWindow>();
  wire_all_features(*window, cell);
  {
    auto state = cell->borrow();
    ASSERT_TRUE(
        state->adapters.secrets->set(kSessionSecretKey, R"({"deviceToken":"dvc_secret_5e1f"})")
            .has_value());
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->credential = credential;
    state->sign_in->awaiting_planner_choice = true;
  }
  // Every handler of the account section that writes a planner file.
  window->invoke_open_account_planner(true);
  ASSERT_EQ(cell->borrow()->account_id, "user_storage");
  window->invoke_set_planner_on_device(true);
  window->invoke_set_planner_on_device(false);
  window->invoke_sign_out();

  std::size_t files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testing::test_folder())) {
    if (!entry.is_regular_file()) continue;
    ++files;
    const std::string stored = bytes_of(entry.path());
    for (const std::string& secret :
         {credential.device_token, credential.client_id, credential.session_id}) {
      EXPECT_EQ(stored.find(secret), std::string::npos) << entry.path() << " holds " << secret;
    }
  }
  EXPECT_GE(files, 2u);  // the device's planner and the account's
}

}  // namespace credential_storage_test
}  // namespace quillmark::app
