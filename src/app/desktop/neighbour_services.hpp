#pragma once
// The launch timers' calls into the sync driver and the update check.

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// One tick of the sync driver: starts a run when one is due and shows the sync status.
// (app/sync/sync_tick.cpp)
void sync_tick(MainWindow& window, AppState& state);
// Starts an update check on a worker; a quiet check (manual false) shows no "Checking…".
// (app/updates/update_flow.cpp)
void check_for_update(MainWindow& window, AppState& state, bool manual);

}  // namespace quillmark::app
