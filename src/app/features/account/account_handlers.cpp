/*
 * Handles the account section: taking a return link, redeeming it, choosing where the planner
 * lives, and signing out. Opening an account and signing out both swap the open store together
 * with its path and account id, then reload what the window shows from the new file. The sign-in
 * record is shared with a worker thread, so its fields are touched here under its mutex. Handlers
 * finish by telling after_change what to refresh.
 */
#include "app/features/account/account_handlers.hpp"

#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/detached_worker.hpp"
#include "app/core/handler_support.hpp"
#include "app/environment/environment.hpp"
#include "app/life/account_file.hpp"
#include "app/shared/profile_theme.hpp"
#include "app/sign_in/sign_in.hpp"
#include "integrations/account_client.hpp"
#include "integrations/link_opener.hpp"
#include "integrations/secret_store.hpp"

#include <cstdio>
#include <mutex>

namespace quillmark::app {
namespace {

void set_sign_in_message(AppState& state, std::string message) {
  std::lock_guard lock(state.sign_in->mutex);
  state.sign_in->message.give(std::move(message));
}

// The planner that "Bring device planner" carries into the account's file.
storage::Result<domain::PlannerContents> device_planner(AppState& state) {
  // Kept items are read from the store, the rest is copied from memory. A failed read ends the
  // copy, so a partial planner is never carried over.
  auto kept = state.store.kept().all();
  if (!kept) return std::unexpected(kept.error());
  domain::PlannerContents contents;
  contents.classes = state.planner.classes;
  contents.tasks = state.planner.tasks;
  contents.profile = state.planner.profile;
  contents.kept = std::move(*kept);
  return contents;
}

}  // namespace

void return_link_text(MainWindow& window, AppState& state, const std::string& text) {
  {
    // The block frees the mutex before after_change, so whatever that runs can take it again.
    std::lock_guard lock(state.sign_in->mutex);
    state.sign_in->return_link = text;
    state.sign_in->message.clear();
  }
  after_change(window, state, Changed::Settings);
}

void set_planner_on_device(MainWindow& window, AppState& state, bool on) {
  auto saved = [&]() -> storage::Result<void> {
    // Opened by its own path, because the store in use may be an account's file.
    auto base = storage::Database::open(state.base_db_path);
    if (!base) return std::unexpected(base.error());
    return base->device_settings().save("sync.plannerOnDevice", on ? "true" : "false");
  }();
  if (saved) {
    // The flag in memory changes only once the choice is on disk, so after a failed save both
    // still hold the old value.
    state.planner_on_device = on;
    // What syncs changed: a run of the old scope must not count for the new one.
    state.sync->reset();
  } else {
    set_sign_in_message(state, "Couldn't save this device choice: " + saved.error().message());
  }
  after_change(window, state, Changed::Settings | Changed::Sync);
}

void choose_account_planner(MainWindow& window, AppState& state, bool bring_device_planner) {
  const auto user_id = signed_in_user_id(state);
  if (!user_id) return;
  // Run at once, so that each step can return its error to the one place below that shows it.
  const auto switched = [&]() -> storage::Result<void> {
    std::optional<domain::PlannerContents> brought;
    // Copied before the store is replaced, because reload_all then fills the state from the
    // account's file.
    if (bring_device_planner) {
      auto copy = device_planner(state);
      if (!copy) return std::unexpected(copy.error());
      brought = std::move(*copy);
    }
    const auto path = account_database_path(state.base_db_path, *user_id);
    // Opened into a local first: if this or the adoption fails, the present planner stays open and
    // the state is unchanged.
    auto opened = storage::Database::open(path);
    if (!opened) return std::unexpected(opened.error());
    if (brought) {
      // Refused when the account already has work on this device.
      if (auto adopted = opened->adopt_into_empty_account(*brought, now_ms()); !adopted) {
        return std::unexpected(adopted.error());
      }
    }
    // Another planner from here on, whether or not it reads back: a run of the old one must not
    // be applied to it.
    state.sync->reset();
    // The store, its path and the account id change together, so that they name the same planner.
    state.replace_store(std::move(*opened));
    state.account_db_path = path;
    state.account_id = *user_id;
    if (auto loaded = reload_all(state); !loaded) return std::unexpected(loaded.error());
    reset_account_state(state);
    load_view_settings(state);
    return {};
  }();
  if (!switched) {
    set_sign_in_message(state, "Couldn't switch this planner: " + switched.error().message());
  } else {
    std::lock_guard lock(state.sign_in->mutex);
    // Cleared only after a successful switch, so the choice stays open after a failure.
    state.sign_in->awaiting_planner_choice = false;
  }
  apply_profile_theme(window, state);
  // Another planner: everything it shows.
  after_change(window, state, kStored | Changed::Settings | Changed::Sync);
}

void open_sign_in_page(MainWindow& window, AppState& state) {
  const auto links = state.adapters.links;
  // The sign-in page is always the built-in web address, never the overridable one.
  start_browser_sign_in(*state.sign_in, state.sign_in_web_base, now_ms(),
                        [&links](const std::string& url) -> std::expected<void, std::string> {
                          if (!links) return std::unexpected(std::string("no link opener"));
                          return links->open(url);
                        });
  after_change(window, state, Changed::Settings);
}

void finish_sign_in(MainWindow& window, AppState& state, std::function<void()> on_done) {
  auto ticket = accept_return_link(*state.sign_in, now_ms());
  // Runs before the ticket is checked, so the section is refreshed for a refused link too.
  after_change(window, state, Changed::Settings);
  if (!ticket) return;
  // The worker gets the ticket and its own copies of the two pointers, and uses neither window nor
  // state. Work that needs them belongs in on_done, which runs on the UI thread.
  start_detached_worker([ticket = std::move(*ticket), shared = state.sign_in,
                         secrets = state.adapters.secrets, on_done = std::move(on_done)] {
    if (secrets) {
      redeem_sign_in(ticket, sign_in_config(Environment::from_process()), *secrets, *shared);
    } else {
      std::lock_guard lock(shared->mutex);
      // redeem_sign_in does not run on this path, so the busy flag has to be cleared here.
      shared->signing_in = false;
      shared->message.give("Couldn't finish sign-in: no credential vault");
    }
    post_to_ui(on_done);
  });
}

void sign_out_of_account(MainWindow& window, AppState& state) {
  if (state.adapters.secrets) {
    forget_sign_in(*state.sign_in, *state.adapters.secrets);
  } else {
    // With no vault, an empty store in memory takes its place, so that the same function still
    // clears the shared sign-in record.
    integrations::MemorySecretStore nothing_saved;
    forget_sign_in(*state.sign_in, nothing_saved);
  }
  // A run still under way for the account stops at its next check and records nothing.
  state.sync->reset();
  reset_account_state(state);
  if (auto base = storage::Database::open(state.base_db_path); !base) {
    std::fprintf(stderr, "could not reopen the anonymous planner: %s\n",
                 base.error().message().c_str());
  } else {
    state.replace_store(std::move(*base));
    // Signed out, the account path is simply the base file's path.
    state.account_db_path = state.base_db_path;
    state.account_id = std::string(kAnonymousAccount);
    // Unlike in choose_account_planner, a failed reload is reported and the rest still runs, since
    // the sign-in has already been forgotten.
    if (auto loaded = reload_all(state); !loaded) report_storage_error(loaded.error());
    load_view_settings(state);
  }
  apply_profile_theme(window, state);
  // Another planner: everything it shows.
  after_change(window, state, kStored | Changed::Settings | Changed::Sync);
}

// Returns a copy made under the mutex, so callers hold nothing that a worker could change under
// them.
std::optional<std::string> signed_in_user_id(const AppState& state) {
  if (!state.sign_in) return std::nullopt;
  std::lock_guard lock(state.sign_in->mutex);
  if (!state.sign_in->credential) return std::nullopt;
  return state.sign_in->credential->user_id;
}

// Used on every change of planner. A new field in the settings that belongs to one account must be
// reset here as well, or its value would still show under the next account.
void reset_account_state(AppState& state) {
  auto& s = state.settings;
  for (domain::GivenLine* line : {&s.quiet_hours_error, &s.export_status, &s.clear_error, &s.email_problem,
                          &s.review_error, &s.delete_error}) {
    line->clear();
  }
  s.review_comment.clear();
  for (bool* flag : {&s.clear_confirm, &s.cleared, &s.email_failed, &s.email_loading,
                     &s.review_sent, &s.review_sending, &s.delete_confirm, &s.deleting}) {
    *flag = false;
  }
  s.restore_undo.reset();
  s.quiet_typed.reset();
  s.email_prefs.reset();
  state.email_saves.reset();
  s.review_rating = 0;
}

}  // namespace quillmark::app
