#include "app/sync/sync_tick.hpp"

#include <cstdio>
#include <system_error>
#include <utility>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/detached_worker.hpp"
#include "app/core/ui_thread.hpp"
#include "app/desktop/neighbour_services.hpp"
#include "app/environment/environment.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/account/account_handlers.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/shared/profile_theme.hpp"
#include "app/sign_in/sign_in.hpp"
#include "app/sync/last_sync.hpp"
#include "app/sync/local_planner.hpp"
#include "app/sync/pull.hpp"
#include "app/sync/shown_status.hpp"
#include "app/sync/tick_memo.hpp"
#include "app/sync/tick_rules.hpp"
#include "domain/profile/web_account.hpp"
#include "integrations/secret_store.hpp"
#include "sync/engine.hpp"
#include "sync/merge.hpp"

namespace quillmark::app {
namespace {

using sync::SyncStatus;
using sync::client::SyncError;

// Set and read on the UI thread only.
sync_driver::ClientFactory& installed_client_factory() {
  static sync_driver::ClientFactory factory;
  return factory;
}

// After an applied pull: the pulled planner into the state, the account's name into a profile
// that has none, and every view that shows them rebuilt.
void take_pulled_planner(MainWindow& window, AppState& state) {
  read_back(state, kStored);
  const auto user = signed_in_user_id(state);
  if (user && *user == state.account_id && state.sync->is_synced_for(*user)) {
    std::string display_name;
    {
      std::lock_guard lock(state.sign_in->mutex);
      if (state.sign_in->credential) display_name = state.sign_in->credential->display_name;
    }
    if (const auto name =
            domain::web_account::name_to_fill(state.planner.profile.username, display_name)) {
      domain::Profile named = state.planner.profile;
      named.username = *name;
      if (auto saved = save_profile_change(state, named, now_ms()); saved) {
        if (auto reread = state.store.profile().get(); reread) {
          state.planner.profile = std::move(*reread);
        } else {
          state.planner.profile = std::move(named);
        }
      } else {
        std::fprintf(stderr, "could not save the account's name: %s\n",
                     saved.error().message().c_str());
      }
    }
  }
  apply_profile_theme(window, state);
  after_change(window, state, kStored | Changed::Sync);
}

// The status the tick leaves, shown where the sync status is: the side bar at every tick, and
// every place (Settings too, through the builders) once when it changed, not again while it
// stays.
void show_settled_status(MainWindow& window, AppState& state) {
  const SyncStatus status = shown_sync_status(state);
  if (state.sync_status_shown == status) return show_sync_status(window, status);
  state.sync_status_shown = status;
  after_change(window, state, Changed::Sync);
}

sync_driver::ClientFactory client_factory() {
  if (installed_client_factory()) return installed_client_factory();
  return [] { return sync_driver::backend_client(); };
}

}  // namespace

void show_sync_status(MainWindow& window, const SyncStatus& status) {
  window.set_sync_label(QString::fromStdString(status.label()));
  window.set_sync_tone(
      QString::fromLatin1(status.tone().data(), static_cast<qsizetype>(status.tone().size())));
}

void show_run_status(const WeakWindow& window, const sync_driver::SyncShared& shared) {
  if (MainWindow* w = window.get()) show_sync_status(*w, shared.status());
}

sync_driver::TokenSource run_token_source(std::shared_ptr<SignInShared> sign_in,
                                          std::shared_ptr<integrations::SecretStore> secrets) {
  auto config = std::make_shared<SignInConfig>(sign_in_config(Environment::from_process()));
  return [sign_in = std::move(sign_in), secrets = std::move(secrets),
          config](bool force_refresh) -> std::expected<std::string, SyncError> {
    if (!secrets) return std::unexpected(SyncError{SyncError::Message{"no credential vault"}});
    const std::int64_t now_s = now_ms() / 1000;
    auto token = session_token(*sign_in, *secrets, *config, now_s, force_refresh);
    if (!token) return std::unexpected(token.error());
    return std::move(token->token);
  };
}

void sync_tick(MainWindow& window, AppState& state) {
  sync_driver::SyncShared& shared = *state.sync;
  if (shared.reload_requested.exchange(false)) take_pulled_planner(window, state);

  std::string account;
  {
    std::lock_guard lock(state.sign_in->mutex);
    // A signed-out device never syncs and leaves the status alone.
    if (!state.sign_in->credential) return;
    if (state.sign_in->awaiting_planner_choice) return;
    account = state.sign_in->credential->user_id;
  }
  if (state.settings.deleting || account != state.account_id) return;

  const std::int64_t now = now_ms();
  // Waiting out a failed run: what it left shows everywhere.
  if (now < shared.next_attempt_ms()) return show_settled_status(window, state);
  bool idle = false;
  if (!shared.in_flight.compare_exchange_strong(idle, true)) return;

  // In the words a run's own storage failure has, not the database's.
  const auto fail_capture = [&](const storage::StorageError& error) {
    shared.in_flight.store(false);
    const SyncError failure{SyncError::Message{error.message()}};
    shared.set_status(SyncStatus{SyncStatus::Failed{failure.describe()}});
    show_settled_status(window, state);
  };
  // A run works from the loaded planner: one that lacks what did not read would push its rows
  // as removed, and a pull would write the rest back over what is stored.
  if (state.reload_failure) return fail_capture(*state.reload_failure);
  const bool in_scope = !state.planner_on_device;
  const bool synced_for = shared.is_synced_for(account);
  if (!state.sync_tick_memo) state.sync_tick_memo = std::make_shared<sync_driver::TickMemo>();
  const sync_driver::HeldIds held = shared.held();
  const auto& p = state.planner;
  const sync_driver::PlannerLists lists{p.classes, p.tasks,          p.grades,
                                        p.notes,   p.study_sessions, p.profile};
  auto captured = state.sync_tick_memo->capture(state.store, lists,
                                                {.account = account,
                                                 .planner_in_scope = in_scope,
                                                 .synced_for_account = synced_for,
                                                 .generation = shared.generation.load(),
                                                 .held = &held});
  if (!captured) return fail_capture(captured.error());
  remember_last_sync(account, captured->last_synced_at);
  const sync_driver::WaitingChanges waiting = captured->waiting;
  const bool pushed = shared.pushed_since_pull.load();
  const bool recent =
      sync_driver::pull_is_recent(synced_for, pushed, now, shared.last_pull_ms.load());
  const sync_driver::TickAction action =
      sync_driver::decide_run(recent, waiting.pending, waiting.purges, pushed);
  if (action == sync_driver::TickAction::Idle) {
    shared.in_flight.store(false);
    // Records held by the last pull still need the user: its status stays until a pull finds
    // them settled (either side back to the last agreement, or both sides alike).
    if (held.empty()) shared.set_status(SyncStatus{SyncStatus::Synced{}});
    return show_settled_status(window, state);
  }

  sync_driver::SyncRun run;
  run.account = account;
  run.database_path = state.account_db_path;
  // Copied only for a run: the idle tick never copies the planner.
  run.planner = sync_driver::local_planner(lists, captured->kept);
  // Hashed already by this capture; the run plans from them instead of hashing every row again.
  run.hashes = state.sync_tick_memo->hashes();
  run.kept = captured->kept;
  run.planner_version = captured->planner_version;
  run.generation = shared.generation.load();
  run.pull_first = action == sync_driver::TickAction::Pull;
  run.planner_in_scope = in_scope;
  run.shared = state.sync;
  run.token = run_token_source(state.sign_in, state.adapters.secrets);
  run.make_client = client_factory();
  run.clock = [] { return now_ms(); };
  run.new_id = sync::merge::random_uuid;
  const WeakWindow weak(&window);
  std::shared_ptr<sync_driver::SyncShared> status_of = state.sync;
  run.post_done = [weak, status_of] {
    post_to_ui([weak, status_of] { show_run_status(weak, *status_of); });
  };
  try {
    start_detached_worker(
        [run = std::move(run)]() mutable { sync_driver::sync_in_background(std::move(run)); });
  } catch (const std::system_error& error) {
    // No worker: free the claim so a later tick can try again.
    shared.in_flight.store(false);
    std::fprintf(stderr, "could not start the sync worker: %s\n", error.what());
    return;
  }
  show_sync_status(window, SyncStatus{SyncStatus::Syncing{}});
}

ScopedSyncClientFactory::ScopedSyncClientFactory(sync_driver::ClientFactory factory)
    : previous_(std::exchange(installed_client_factory(), std::move(factory))) {}
ScopedSyncClientFactory::~ScopedSyncClientFactory() {
  installed_client_factory() = std::move(previous_);
}

}  // namespace quillmark::app
