#pragma once
// Ticking a task off: shown done at once, stored after a short delay, with an undo.

#include <expected>
#include <string>

#include "app/handler_support.hpp"

namespace quillmark::app {

// Marks the task done in the database.
std::expected<void, storage::StorageError> complete_task_and_learn(AppState& state,
                                                                   const std::string& id);
// Shows the task as done at once; completes it 650 ms later.
void on_complete_task_soon(MainWindow& window, const AppCellRef& cell, AppState& state,
                           const std::string& id);
// The delayed completion; also when the window is gone.
void defer_task_completion(const WeakWindow& window, const AppCellRef& cell, std::string id);

}  // namespace quillmark::app
