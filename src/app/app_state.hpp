#pragma once
// The one application state of the UI thread. It lives in one SharedCell; every handler, timer
// and posted job holds a reference to that cell, and the state is "in use" while borrowed.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/adapters.hpp"
#include "app/features/classes/timetable_paste_actions_state.hpp"
#include "app/features/imports/import_state.hpp"
#include "app/features/settings/term_dates_actions_state.hpp"
#include "app/saved_sign_in.hpp"
#include "app/scheduler.hpp"
#include "app/state_cell.hpp"
#include "app/tray.hpp"
#include "app/window/window_ids.hpp"
#include "domain/capture/quick_add.hpp"
#include "domain/core/model.hpp"
#include "storage/database.hpp"

namespace quillmark::app {

enum class UndoKind : std::uint8_t {
  TaskCompleted,
  TaskDeleted,
  NoteDeleted,
  GradeDeleted,
  ClassDeleted,
  Nothing,  // shown for a demonstration only: undoing it restores nothing
  Failed,   // a change that could not be saved: the toast says so and offers no undo
};

// The one change the undo toast can take back.
struct UndoEntry {
  std::string id;
  std::string label;
  domain::Instant created_at = 0;
  UndoKind kind = UndoKind::Nothing;
  bool operator==(const UndoEntry&) const = default;
};

struct AppState {
  explicit AppState(storage::Database opened) : store(std::move(opened)) {}

  // Storage: the open database of the account, and where it came from.
  storage::Database store;
  std::filesystem::path base_db_path;
  std::filesystem::path account_db_path;
  std::string account_id;
  bool planner_on_device = false;  // device setting "sync.plannerOnDevice" of the base file

  // The loaded planner; reload_all fills it.
  storage::PlannerData planner;

  // Navigation.
  PageId page = PageId::Today;
  SheetId sheet = SheetId::None;
  std::optional<std::string> open_note_id;
  bool note_reading = false;  // the rendered view instead of the editor
  std::string class_filter = "*";
  std::string settings_section;
  std::string settings_status;  // the settings page's status line, such as a login-item failure
  std::string import_message;   // what became of the last file import
  ImportArea imports;           // the staged import review and its success line

  // Drafts. The note being edited is saved 500 ms after the last edit, and before quitting.
  std::optional<domain::Note> note_draft;
  std::unique_ptr<Debounce> note_save;
  std::optional<domain::capture::CaptureState> capture;  // the open quick-add entry
  std::optional<PasteState> paste;                       // the paste-your-timetable sheet
  std::optional<TermDatesDraft> term_dates;              // the semester-dates prompt

  // Device view settings ("notes.layout", "tasks.view").
  std::optional<std::string> notes_layout;
  std::optional<std::string> tasks_view;

  // Tasks ticked off whose completion waits out its short delay; finished before quitting.
  std::vector<std::string> completing_tasks;
  std::optional<UndoEntry> pending_undo;

  Adapters adapters;
  // Shared with the sign-in and sync workers.
  std::shared_ptr<SignInShared> sign_in;

  // The menu-bar presence; empty until installed, and for good when it could not be built.
  std::unique_ptr<TrayPresence> tray;

  // How this run was started.
  bool snapshot = false;
  bool launch_hidden = false;  // "--hidden"
};

using AppCell = SharedCell<AppState>;
using AppCellRef = std::shared_ptr<AppCell>;

}  // namespace quillmark::app
