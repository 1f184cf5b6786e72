#pragma once
// The sync status the window shows (the sidebar, the settings pass and the account note): the
// planner is on this device alone while nobody is signed in or the planner choice after a
// sign-in is still open, whatever the sync state last held. UI thread.

#include "sync/sync_status.hpp"

namespace quillmark::app {

struct AppState;

sync::SyncStatus shown_sync_status(const AppState& state);

}  // namespace quillmark::app
