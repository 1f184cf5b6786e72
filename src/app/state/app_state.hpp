#pragma once
// The one application state of the UI thread. It lives in one SharedCell; every handler, timer
// and posted job holds a reference to that cell, and the state is "in use" while borrowed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <variant>
#include <vector>

#include "app/desktop/adapters.hpp"
#include "app/features/classes/classes_state.hpp"
#include "app/features/classes/timetable_paste_actions_state.hpp"
#include "app/features/focus/focus_session.hpp"
#include "app/features/grades/grades_state.hpp"
#include "app/features/imports/handout_state.hpp"
#include "app/features/imports/import_state.hpp"
#include "app/features/settings/settings_state.hpp"
#include "app/features/classes/term_dates_actions_state.hpp"
#include "app/shared/undo_state.hpp"
#include "app/features/task_form/task_form_state.hpp"
#include "app/features/today/today_state.hpp"
#include "app/features/week/week_state.hpp"
#include "app/reminders/reminder_state.hpp"
#include "app/core/repeating_shot.hpp"
#include "app/sign_in/saved_sign_in.hpp"
#include "app/core/scheduler.hpp"
#include "app/core/state_cell.hpp"
#include "app/sync/sync_shared.hpp"
#include "app/desktop/tray.hpp"
#include "app/updates/update_flow.hpp"
#include "app/window/records/window_ids.hpp"
#include "domain/capture/quick_add.hpp"
#include "domain/classes/class_form.hpp"
#include "domain/core/given_line.hpp"
#include "domain/core/model.hpp"
#include "domain/grades/grade_form.hpp"
#include "domain/planning/study_scheduler.hpp"
#include "domain/tasks/task_form.hpp"
#include "domain/tasks/task_view.hpp"
#include "integrations/account_client.hpp"
#include "integrations/save_sequence.hpp"
#include "integrations/web_account_call.hpp"
#include "storage/database.hpp"

namespace quillmark::app::sync_driver {
class TickMemo;
}

namespace quillmark::app {

class ViewBuilders;  // after_change's builders, with what each last built

struct AppState {
  explicit AppState(storage::Database opened) : store(std::move(opened)) {
    sync->planner_read_only.store(store.read_only());
  }
  // Makes `opened` the open planner; the sync status says when it takes no changes.
  void replace_store(storage::Database opened) {
    store = std::move(opened);
    sync->planner_read_only.store(store.read_only());
    // A backup job of the planner left behind is no longer this planner's: its result is dropped.
    ++settings.backup_job;
    settings.reading_backup = settings.restoring = false;
  }

  // Storage: the open database of the account, and where it came from.
  storage::Database store;
  std::filesystem::path base_db_path;
  std::filesystem::path account_db_path;
  std::string account_id;
  bool planner_on_device = false;  // device setting "sync.plannerOnDevice" of the base file
  bool write_failure_shown = false;  // the sync status last built says a write failed

  // The loaded planner; reload_all fills it.
  storage::PlannerData planner;
  // What reload_all's reloads changed since the builders last ran: the planner of reload mark
  // `from` became that of mark `to`. A builder that kept what it built from `from` may redo
  // only what `changes` names; any other mark means anything may have changed.
  struct Reloaded {
    std::uint64_t from = 0;
    std::uint64_t to = 0;
    storage::PlannerChanges changes;
  };
  Reloaded reloaded;
  // Why the last reload did not read the whole planner, until one does: the loaded planner then
  // is not all that is stored, and nothing may be written back whole from it.
  std::optional<storage::StorageError> reload_failure;

  // The look the QUILLMARK_THEME word gave this run: shown over every profile read and never
  // stored; the student's own switches change it.
  struct LookWord {
    domain::ProfileTheme theme = domain::ProfileTheme::Light;
    domain::ProfileAccent accent = domain::ProfileAccent::Pink;
  };
  std::optional<LookWord> look_word;

  // Navigation.
  PageId page = PageId::Today;
  SheetId sheet = SheetId::None;
  bool new_menu_expanded = false;  // the New menu lists every entry instead of "More"
  std::optional<std::string> open_note_id;
  bool note_reading = false;  // the rendered view instead of the editor
  // The note a press started and stored at once (quick add's): opened on its title, as a note
  // started and not yet stored is, until another note is opened.
  std::string started_note_id;
  std::string class_filter = "*";
  std::string settings_section;
  domain::GivenLine settings_status;  // the settings page's status line, such as a login failure
  domain::GivenLine import_message;   // what became of the last file import
  ImportArea imports;                 // the staged import review and its success line
  SettingsState settings;             // the settings sections' editors, lines and restore copies

  // Drafts. The note being edited is saved 500 ms after the last edit, and before quitting.
  std::optional<domain::Note> note_draft;
  // The open note as it was read or last written: its next save tells the student's changes
  // from it. None for a note not stored yet.
  std::optional<domain::Note> note_base;
  std::unique_ptr<Debounce> note_save;
  std::string notes_search;
  std::string note_error;  // the last failed note action, shown with the open note
  // The refusal the open note's last save met that its status line tells (a date or a body that
  // cannot be stored): heard once a save meets it, not as each key typed on the way shows it,
  // and not again while it stands.
  std::string note_refused;
  std::string note_table_cursor;  // the open note whose cursor stands in a table (its id)
  std::optional<domain::capture::CaptureState> capture;  // the open quick-add entry
  std::optional<TimetablePaste> paste;                   // the paste-your-timetable sheet
  std::optional<TermDatesDraft> term_dates;              // the semester-dates prompt
  std::optional<HandoutImport> handout;                  // the open handout import
  std::uint64_t pdf_generation = 0;                      // raised by one for every PDF read
  std::shared_ptr<PdfResultSlot> pdf_slot = std::make_shared<PdfResultSlot>();

  // Note tools: the tidy under review, the last applied tidy, the quick task from a note.
  struct TidyReview {
    std::string before;
    std::string tidied;
  };
  struct TidyUndo {
    std::string note_id;
    std::string before;
    std::string tidied;
  };
  struct QuickTaskDraft {
    std::string class_id;
    std::string class_label;
    std::string title;
    std::string due_text;
    std::string time_text;
    bool assignment_family = false;
    int kind = 0;  // 0 assignment, 1 quiz, 2 exam
  };
  std::optional<TidyReview> tidy_review;
  std::optional<TidyUndo> tidy_undo;
  std::optional<QuickTaskDraft> quick_task_draft;
  domain::GivenLine note_tools_status;
  std::string study_query;

  // Device view settings ("notes.layout", "tasks.view").
  std::optional<std::string> notes_layout;
  std::optional<std::string> tasks_view;
  domain::ListChoices list_choices;  // the Tasks page's view choices, read from "tasks.view"

  TaskFormState task_form;

  // Tasks ticked off whose completion waits out its short delay; finished before quitting.
  std::vector<std::string> completing_tasks;
  std::optional<UndoEntry> pending_undo;
  UndoHold undo_hold;

  // Classes, grades and the week.
  ClassFormState class_form;
  GradeFormState grade_form;
  std::optional<std::string> grades_class_id;  // the class the Grades page shows
  // The custom grading scale as typed; none until opened from the profile.
  std::optional<domain::ScaleEditor> scale_editor;
  // A band typed into since the scale was last stored: stored once the band's field is done.
  bool scale_typed = false;
  WeekPageState week;

  // The task sheet: the open task and what is typed or proposed in it.
  std::optional<std::string> open_task_id;
  std::string work_day_text;
  domain::GivenLine detail_status;
  std::optional<std::string> planning_minutes_draft;
  std::optional<domain::study_scheduler::StudyPlanSuggestion> suggested_plan;

  // Today's extras: the check-in, the dismissed after-class card, the quotes editor, the exam
  // whose planning found no free time, and the items put aside with "Later".
  CheckInState check_in = CheckInClosed{};
  std::optional<std::string> dismissed_class_id;
  std::optional<std::string> quotes_draft;
  std::optional<domain::Profile> quotes_from;  // the profile the quotes editor opened on
  std::string quotes_error;  // why the last save of the draft failed; empty otherwise
  std::string sample_week_error;  // why the last sample-week load failed; empty otherwise
  std::optional<std::string> no_gap_task_id;
  std::unordered_set<std::string> later_ids;
  // The day the Today page shows, in days after today; kept for the process only.
  std::int64_t today_day_offset = 0;

  // The focus session, its chosen sound (none: silent), the last sound failure, what the player
  // was last made to do, and the 500 ms ticker that runs while the session's timer runs.
  std::optional<FocusSession> focus;
  std::optional<domain::ambient::AmbientSound> focus_sound;
  std::string sound_error;
  Playback playback;
  std::unique_ptr<RepeatingShot> focus_ticker;
  std::filesystem::path sound_temp_dir;  // empty: the user's temporary directory

  // The fired reminder keys this run has seen, kept for when the stored set cannot be read.
  ReminderMemory reminder_keys;

  Adapters adapters;
  // Shared with the sign-in and sync workers.
  std::shared_ptr<SignInShared> sign_in;
  // Where browser sign-in starts: the build's web address, never the environment's.
  std::string sign_in_web_base{integrations::web::built_in_web_base_address()};
  // The sync driver's state, shared with the sync workers; reset, never replaced.
  std::shared_ptr<sync_driver::SyncShared> sync = std::make_shared<sync_driver::SyncShared>();
  // What the sync tick read and hashed last time (UI thread only; made by the first tick).
  std::shared_ptr<sync_driver::TickMemo> sync_tick_memo;
  // The status the sync tick last had every place that shows it show (UI thread only).
  std::optional<sync::SyncStatus> sync_status_shown;
  // Replies of the web-account workers, taken on the UI thread; the e-mail switches' saves.
  std::shared_ptr<integrations::web::WebReplyQueue> web_replies =
      std::make_shared<integrations::web::WebReplyQueue>();
  integrations::SaveSequence<domain::web_account::EmailPrefs> email_saves;

  // The update flow, UI thread only; the slot is shared with the update workers.
  bool update_running = false;
  std::string update_status;
  std::optional<updates::Release> update_offer;
  std::shared_ptr<UpdateSlot> update_slot = std::make_shared<UpdateSlot>();

  // The tray icon; empty until installed, and for good when it could not be built.
  std::unique_ptr<TrayPresence> tray;

  // The window's builders and what each keeps of what it built; made by the first change.
  std::shared_ptr<ViewBuilders> view_builders;

  // How this run was started.
  bool snapshot = false;
  bool launch_hidden = false;  // "--hidden"
};

using AppCell = SharedCell<AppState>;
using AppCellRef = std::shared_ptr<AppCell>;

}  // namespace quillmark::app
