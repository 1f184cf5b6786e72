#pragma once
// What every UI callback handler needs: a weak handle to the window, the state cell, and the rule
// that work touching the state waits until nobody further up the stack is using it.

#include <functional>
#include <optional>
#include <string>

#include "app/state/app_state.hpp"
#include "app/core/ui_thread.hpp"

namespace quillmark::app {

class MainWindow;
using WeakWindow = WeakHandle<MainWindow>;

// Runs `work` with the window and the state borrowed for change, as soon as the state is free;
// nothing when the window is gone by then.
void with_state(const WeakWindow& window, const AppCellRef& cell,
                std::function<void(MainWindow&, AppState&)> work);

// Writes "QuillMark storage error: {}" for a failed storage call.
void report_storage_error(const storage::StorageError& error);

// The id of a new record: a fresh version-4 UUID, hyphenated and lower case.
std::string new_record_id();

// The record a form edits, as the form read it (`opened`), else the planner's copy of `id` found
// by `find` (a form given only the id); null for a form of a new record.
template <class Record, class Find>
const Record* form_record(const std::optional<Record>& opened,
                          const std::optional<std::string>& id, Find&& find) {
  if (!id) return nullptr;
  return opened && opened->id == *id ? &*opened : find(*id);
}

// Writes what `changed` changed from the planner's profile onto the profile as stored; returns
// the profile written. The planner is left to its next reload.
storage::Result<domain::Profile> save_profile_change(AppState& state,
                                                     const domain::Profile& changed,
                                                     domain::Instant now);

}  // namespace quillmark::app
