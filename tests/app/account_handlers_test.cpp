/*
 * Drives the account actions through the window's invoke calls, then checks what the window shows
 * against what the state and the planner files hold. A sign-in is faked by putting a credential
 * into the shared sign-in record under its mutex; opening an account planner then swaps the
 * state's store from the base file to the account's own. Borrows and locks end before a window
 * call, so that its handler finds the state free. The sign-in key test at the end stands apart and
 * needs no window.
 */
#include "app/features/account/account_handlers.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/features/features.hpp"
#include "app/life/account_file.hpp"
#include "app/sign_in/sign_in_key.hpp"
#include "app/store_faults.hpp"

namespace quillmark::app {
namespace account_handlers_test {

using testing::AppFixture;
using testing::task;

class Account : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The account's texts are the settings page's, built while it is shown.
    cell->borrow_mut()->page = PageId::Settings;
    wire_all_features(*window, cell);
  }
  // Only fills in the credential: the open planner and account_id stay as they were until
  // invoke_open_account_planner. A read borrow is enough, because the record sits behind a shared
  // pointer and has its own mutex.
  void sign_in_as(const char* user_id) {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->credential = SavedCredential{"", "", "", user_id, "a@b.c", "Ada"};
  }
  std::string sign_in_error() { return window->get_sign_in_state().sign_in_error.toStdString(); }
  std::filesystem::path base() { return cell->borrow()->base_db_path; }
};

TEST_F(Account, ThePastedLinkIsKeptAndClearsTheError) {
  {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->message.give("That was from an earlier attempt. Press Sign in again.");
  }
  window->invoke_sign_in_link_edited("quillmark-native://auth?ticket=t&state=s");
  EXPECT_EQ(window->get_sign_in_state().return_link, "quillmark-native://auth?ticket=t&state=s");
  EXPECT_EQ(sign_in_error(), "");
}

TEST_F(Account, ThePlannerStorageChoiceIsWrittenToTheBaseFileOnly) {
  sign_in_as("user_1");
  // The account's planner must be open before the choice is made. Only then do the store and the
  // base file differ, so that a write to the wrong one shows up below.
  window->invoke_open_account_planner(false);
  ASSERT_EQ(cell->borrow()->account_id, "user_1");
  window->invoke_set_planner_on_device(true);
  EXPECT_TRUE(cell->borrow()->planner_on_device);
  EXPECT_TRUE(window->get_sign_in_state().planner_on_device);
  // A second handle reads what really reached the base file, since the state's own store now
  // points at the account's file.
  auto base_file = storage::Database::open(base());
  ASSERT_TRUE(base_file);
  EXPECT_EQ(base_file->device_settings().get("sync.plannerOnDevice").value(), "true");
  auto state = cell->borrow_mut();
  EXPECT_EQ(state->store.device_settings().get("sync.plannerOnDevice").value(), std::nullopt);
}

TEST_F(Account, TheSyncNoteSaysWhatStaysHereOnlyForAnOpenAccountPlannerKeptOnTheDevice) {
  const std::string stays =
      "Classes, tasks, grades and notes stay here. Profile and progress sync. ";
  struct Case {
    bool signed_in;
    bool account_open;  // false while signed in: the planner choice is still to be made
    bool on_device;
    bool says_what_stays;
  };
  for (const Case c : {Case{false, false, false, false}, Case{false, false, true, false},
                       Case{true, false, true, false}, Case{true, true, false, false},
                       Case{true, true, true, true}}) {
    {
      auto state = cell->borrow();
      std::lock_guard lock(state->sign_in->mutex);
      state->sign_in->credential.reset();
    }
    if (c.signed_in) sign_in_as("user_1");
    // The id is set directly and no account file is opened, so the store remains the base planner
    // in every case.
    cell->borrow_mut()->account_id = c.account_open ? "user_1" : "anonymous";
    // Comes after the state changes because it is the one window call in the round, and the texts
    // read below depend on it.
    window->invoke_set_planner_on_device(c.on_device);
    const SignInState shown = window->get_sign_in_state();
    const std::string note = shown.sync_note.toStdString();
    const std::string detail = shown.sync_detail.toStdString();
    // The detail is read from the window as well, so its wording is not pinned here, only whether
    // the sentence stands in front of it.
    EXPECT_EQ(note, c.says_what_stays ? stays + detail : detail)
        << "signed in " << c.signed_in << ", account open " << c.account_open << ", on device "
        << c.on_device;
  }
}

TEST_F(Account, AnAccountPlannerOpensEmptyOrWithThisDevicesPlannerBroughtIn) {
  seed({}, {task("t1", "Essay")});
  struct Case {
    const char* user;
    bool bring;
    std::size_t tasks;
  };
  for (const Case c : {Case{"user_open", false, 0}, Case{"user_bring", true, 1}}) {
    {
      // The round before leaves the store on that user's account file. Going back to the base file
      // and reloading lets user_bring start from the seeded planner with its one task, not from
      // user_open's empty one.
      auto state = cell->borrow_mut();
      auto device = storage::Database::open(state->base_db_path);
      ASSERT_TRUE(device);
      state->store = std::move(*device);
      state->account_id = "anonymous";
      ASSERT_TRUE(reload_all(*state).has_value());
    }
    sign_in_as(c.user);
    window->invoke_open_account_planner(c.bring);
    auto state = cell->borrow_mut();
    EXPECT_EQ(state->account_id, c.user);
    EXPECT_EQ(state->store.path(), account_database_path(state->base_db_path, c.user));
    EXPECT_EQ(state->planner.tasks.size(), c.tasks) << c.user;
  }
  // The signed-out planner stays whole in the base file.
  auto base_file = storage::Database::open(base());
  EXPECT_EQ(base_file->tasks().all()->size(), 1U);
}

TEST_F(Account, BringingThePlannerIntoAnAccountWithWorkKeepsTheOldPlannerOpen) {
  seed({}, {task("t1", "Essay")});
  {
    // The account's file gets a task of its own before the switch, and this handle closes with the
    // block. Bringing t1 in would mix two planners, so the switch is refused and the base file
    // stays open.
    auto account = storage::Database::open(account_database_path(base(), "user_1"));
    ASSERT_TRUE(account);
    ASSERT_TRUE(account->tasks().save(task("a1", "Account work"), 1).has_value());
  }
  sign_in_as("user_1");
  window->invoke_open_account_planner(true);
  EXPECT_EQ(cell->borrow()->account_id, "anonymous");
  EXPECT_EQ(cell->borrow()->store.path(), base());
  // rfind with position 0 can match only at the very start, so a result of 0 means the error
  // begins with this text; what follows the prefix is left open.
  EXPECT_EQ(sign_in_error().rfind("Couldn't switch this planner: ", 0), 0U) << sign_in_error();
}

// Once the account's file is the open one, a sync run begun for the device's planner must not be
// applied to it, even when the new planner does not read back.
TEST_F(Account, AnAccountPlannerThatDoesNotReadBackStillEndsTheOldPlannersSyncRun) {
  const auto account_file = account_database_path(base(), "user_1");
  // Opening the file once creates it with its tables, which the raw insert below needs. The handle
  // is a temporary and is closed again before that insert runs.
  ASSERT_TRUE(storage::Database::open(account_file).has_value());
  // A profile row the reader refuses: the file opens, but its planner does not load.
  testing::run_sql(account_file, "INSERT INTO profile (id, data, updated_at) VALUES (1, '{}', 1)");
  sign_in_as("user_1");
  // Read before the switch, since the check at the end is that the number has grown.
  const std::uint64_t generation = cell->borrow()->sync->generation.load();
  window->invoke_open_account_planner(false);
  // Unlike a refused bring, the store has already moved to the account's file here, although the
  // error shown starts with the same words.
  EXPECT_EQ(cell->borrow()->store.path(), account_file);
  EXPECT_EQ(sign_in_error().rfind("Couldn't switch this planner: ", 0), 0U) << sign_in_error();
  EXPECT_GT(cell->borrow()->sync->generation.load(), generation);
}

TEST_F(Account, WithoutASavedSignInNoPlannerIsOpened) {
  window->invoke_open_account_planner(false);
  EXPECT_EQ(cell->borrow()->account_id, "anonymous");
  EXPECT_EQ(cell->borrow()->store.path(), base());
}

TEST_F(Account, TheSavedSessionsSecretsNeverReachTheWindow) {
  {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->credential =
        SavedCredential{"device-secret", "client-secret", "session-secret", "user_1", "", ""};
  }
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  const SignInState shown = window->get_sign_in_state();
  const QMetaObject& meta = SignInState::staticMetaObject;
  // Walks the properties SignInState itself declares, so one added later is checked without a
  // change here. All three planted values contain the word looked for. A property with no text
  // form reads as an empty string and passes.
  for (int i = meta.propertyOffset(); i < meta.propertyCount(); ++i) {
    const QString text = meta.property(i).readOnGadget(&shown).toString();
    EXPECT_FALSE(text.contains(u"secret")) << meta.property(i).name();
  }
  // Name and e-mail are both empty in this credential, so the page falls back to a general text.
  EXPECT_EQ(shown.account_name, "Signed in");
}

TEST_F(Account, PagesOutsideTheEightAreRefused) {
  window->invoke_go_to_page(static_cast<int>(PageId::Grades));
  // -1 and 8 lie just outside the range 0 to 7. The larger numbers catch a page narrowed to one
  // byte before the check: 256 and 1 << 20 would both wrap to 0 and open a page.
  for (const int page : {-1, 8, 255, 256, 1 << 20}) {
    window->invoke_go_to_page(page);
    EXPECT_EQ(window->get_page(), static_cast<int>(PageId::Grades)) << page;
  }
}

TEST_F(Account, AReturnLinkFromTheBrowserClearsTheLastSignInError) {
  {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->message.give("That sign-in took too long. Press Sign in again.");
  }
  // The message is the word open, a space and the link; only the link is kept.
  window->invoke_handle_message("open quillmark-native://auth?ticket=t&state=s");
  auto state = cell->borrow();
  std::lock_guard lock(state->sign_in->mutex);
  EXPECT_EQ(state->sign_in->return_link, "quillmark-native://auth?ticket=t&state=s");
  // The old error is gone; the link is then checked at once, and this one is malformed.
  EXPECT_EQ(state->sign_in->message.text,
            "Sign-in didn't come back correctly. Press Sign in again.");
}

TEST(SignInKey, TheVariableWinsUnlessBlankAndThereIsNoKeyOfTheProgramsOwn) {
  struct Case {
    std::optional<std::string> variable;
    std::string_view built;
    std::optional<std::string> key;
  };
  // Blankness decides only whether a key counts. One that does is returned untrimmed, so "
  // pk_test_abc " keeps its spaces.
  const Case cases[] = {
      {" pk_test_abc ", "pk_live_built", " pk_test_abc "},
      {"  \t ", "pk_live_built", "pk_live_built"},
      {std::nullopt, "pk_live_built", "pk_live_built"},
      {std::nullopt, "", std::nullopt},
      {" ", " ", std::nullopt},
      // White space of any kind is blank, and bytes that are no text are no key.
      {"\u00a0\u3000", "pk_live_built", "pk_live_built"},
      {"pk_\xff", "pk_live_built", "pk_live_built"},
      {std::nullopt, "\u2028", std::nullopt},
  };
  for (const Case& c : cases) {
    std::map<std::string, std::string, std::less<>> vars;
    // An unset variable is left out of the map, which keeps it distinct from one that is set but
    // blank.
    if (c.variable) vars["QUILLMARK_CLERK_PUBLISHABLE_KEY"] = *c.variable;
    const auto key = sign_in_publishable_key(Environment(vars), c.built);
    EXPECT_EQ(key.has_value(), c.key.has_value()) << c.variable.value_or("(unset)");
    // Values are compared only when both exist, so a mismatch reported above never reads an empty
    // optional.
    if (key && c.key) {
      EXPECT_EQ(*key, *c.key);
    }
  }
}

}  // namespace account_handlers_test
}  // namespace quillmark::app
