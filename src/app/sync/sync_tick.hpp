#pragma once
// The sync driver in the running window: the 800 ms tick that decides when a signed-in planner
// talks to the backend, starts the run on a worker thread and shows the status in the sidebar.

#include <functional>
#include <memory>

#include "app/state/app_state.hpp"
#include "app/core/handler_support.hpp"
#include "app/sync/run.hpp"
#include "sync/sync_status.hpp"

namespace quillmark::app {

class MainWindow;

// The sidebar's device status: the status's label in its tone.
void show_sync_status(MainWindow& window, const sync::SyncStatus& status);

// What a finished run posts to the UI thread: the shared status, when the window still exists.
void show_run_status(const WeakWindow& window, const sync_driver::SyncShared& shared);

// The session token of the saved sign-in, refreshed with the sign-in service when due.
sync_driver::TokenSource run_token_source(std::shared_ptr<SignInShared> sign_in,
                                          std::shared_ptr<integrations::SecretStore> secrets);

// Makes the backend client of every run started while it lives (tests only).
class ScopedSyncClientFactory {
 public:
  explicit ScopedSyncClientFactory(sync_driver::ClientFactory factory);
  ~ScopedSyncClientFactory();
  ScopedSyncClientFactory(const ScopedSyncClientFactory&) = delete;
  ScopedSyncClientFactory& operator=(const ScopedSyncClientFactory&) = delete;

 private:
  sync_driver::ClientFactory previous_;
};

}  // namespace quillmark::app
