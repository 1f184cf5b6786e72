#include "app/sync/shown_status.hpp"

#include <mutex>
#include <variant>

#include "app/state/app_state.hpp"
#include "app/sign_in/saved_sign_in.hpp"

namespace quillmark::app {

sync::SyncStatus shown_sync_status(const AppState& state) {
  auto status = state.sync->status();
  // A planner that cannot be written is not saved on this device either, signed in or not.
  if (std::holds_alternative<sync::SyncStatus::NotSaving>(status.value)) return status;
  if (const auto failed = state.store.last_write_failure()) {
    return sync::SyncStatus{sync::SyncStatus::NotSaving{failed->message()}};
  }
  {
    std::lock_guard lock(state.sign_in->mutex);
    if (!state.sign_in->credential || state.sign_in->awaiting_planner_choice) {
      return sync::SyncStatus{sync::SyncStatus::LocalOnly{}};
    }
  }
  return status;
}

}  // namespace quillmark::app
