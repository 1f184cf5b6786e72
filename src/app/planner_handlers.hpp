#pragma once
// The handlers that change the planner from the window: navigation and drafts, ticking a task
// off (completed after a short delay, with an undo), the undo toast, and note edits (saved
// 500 ms after the last one). Also the work that must be finished before the program quits.

#include <expected>
#include <string>

#include <QString>

#include "app/handler_support.hpp"

namespace quillmark::app {

// Loads classes, tasks, notes, grades, study sessions and the profile.
std::expected<void, storage::StorageError> reload_all(AppState& state);
// Reads the device's view settings; a read error is written to standard error.
void load_view_settings(AppState& state);

enum class DraftAction : std::uint8_t {
  GoToPage = 0, NewMenu = 1, QuickAdd = 2, TaskForm = 3, ClassForm = 4, GradeForm = 5,
  CloseSheet = 6
};
// Resets every editing draft, then moves to the page or opens the sheet the action names.
void reset_drafts(MainWindow& window, AppState& state, DraftAction action, PageId page);

// Marks the task done in the database and reloads the planner.
std::expected<void, storage::StorageError> complete_task_and_learn(AppState& state, const std::string& id);
// Shows the task as done at once; completes it 650 ms later.
void on_complete_task_soon(MainWindow& window, const AppCellRef& cell, AppState& state,
                           const std::string& id);
// The delayed completion; also when the window is gone.
void defer_task_completion(const WeakWindow& window, const AppCellRef& cell, std::string id);

// Replaces the pending undo and drops it again 8.1 s later unless a newer one replaced it.
void remember_undo(MainWindow& window, const AppCellRef& cell, AppState& state, UndoEntry entry);
void defer_today_refresh(const WeakWindow& window, const AppCellRef& cell,
                         domain::Instant created_at);
void undo(MainWindow& window, AppState& state);
void dismiss_undo(MainWindow& window, AppState& state);

// Opens a loaded note in the editor (or the reader).
void open_note(AppState& state, std::size_t index, bool reading);
// A title or body edit of the open note; the save follows 500 ms after the last edit.
void note_field_edited(const WeakWindow& window, const AppCellRef& cell, AppState& state,
                       const QString& key, const QString& value);
// Saves the open note when it differs from the stored copy (a new, blank note is not saved).
// True when something was written.
std::expected<bool, storage::StorageError> save_open_note(AppState& state);

// Everything the user saw as done or typed that is not stored yet: the open note's pending
// save and the tasks waiting out their completion delay. Runs before every quit.
void finish_pending_work(AppState& state);

}  // namespace quillmark::app
