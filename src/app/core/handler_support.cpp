/*
 * Gives handlers deferred access to the window and state, and small helpers for storage errors,
 * record ids and profile edits.
 */
#include "app/core/handler_support.hpp"

#include <cstdio>

#include <QUuid>

#include "app/composition/main_window.hpp"

namespace quillmark::app {

void with_state(const WeakWindow& window, const AppCellRef& cell,
                std::function<void(MainWindow&, AppState&)> work) {
  when_state_free(cell, [window, cell, work = std::move(work)] {
    // Looked up when the work runs, not when it is queued: a window destroyed during the wait ends
    // it here, before the state is borrowed.
    MainWindow* w = window.get();
    if (w == nullptr) return;
    auto state = cell->borrow_mut();
    work(*w, *state);
  });
}

void report_storage_error(const storage::StorageError& error) {
  std::fprintf(stderr, "QuillMark storage error: %s\n", error.message().c_str());
}

std::string new_record_id() {
  // By default toString() would wrap the id in braces.
  return QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
}

storage::Result<domain::Profile> save_profile_change(AppState& state,
                                                     const domain::Profile& changed,
                                                     domain::Instant now) {
  return state.store.profile().save_edit({state.planner.profile, changed}, now);
}

}  // namespace quillmark::app
