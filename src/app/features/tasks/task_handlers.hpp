#pragma once
// Ticking a task off (shown done at once, stored after a short delay, with an undo), reopening
// it, and the Tasks page's view choices.

#include <expected>
#include <string>

#include "app/core/handler_support.hpp"

namespace quillmark::app {

// Marks the task done and, only once that is stored, teaches the duration planner from it and
// skips its pending study blocks; a repeating task gets its next occurrence. One transaction;
// the planner is read back by the caller's after_change.
std::expected<void, storage::StorageError> complete_task_and_learn(AppState& state,
                                                                   const std::string& id);
// Shows the task as done at once; completes it 650 ms later. A task already waiting is ignored.
void on_complete_task_soon(MainWindow& window, const AppCellRef& cell, AppState& state,
                           const std::string& id);
// The delayed completion; also when the window is gone.
void defer_task_completion(const WeakWindow& window, const AppCellRef& cell, std::string id);

// Reopens a done task.
void on_toggle_task_done(MainWindow& window, AppState& state, const std::string& id);

// "Later" on a Today item: keeps it out of the "up first" choice for the rest of this run.
void on_defer_item(AppState& state, const std::string& id);

// Stores the view choices as the device setting "tasks.view"; a failure is reported.
void save_list_choices(AppState& state);
// One view choice of the Tasks page ("layout", "group", "kind", "archived", "subject").
void on_task_list_choice(MainWindow& window, AppState& state, const std::string& key,
                         const std::string& value);
// Every filter off at once (no class, no type, archived classes included): one save, one rebuild.
void on_clear_task_filters(MainWindow& window, AppState& state);
// The tab: "all", "done", anything else open.
void on_task_list_show(MainWindow& window, AppState& state, const std::string& tab);

}  // namespace quillmark::app
