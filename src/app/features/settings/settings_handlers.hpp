#pragma once
// The settings page's handlers: the profile editor, appearance, reminders, Recently Deleted,
// backup and restore, the calendar export, clearing the planner and the review form. Each takes
// the window and the borrowed state; the wiring refreshes the settings models afterwards.

#include <string>

#include "app/features/account/web_account_handlers.hpp"
#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// A fresh profile editor from the loaded profile, with empty lines.
void open_profile_editor(AppState& state);

// Switches open at login, reporting a failure on the settings page, and sets the tray's check
// mark from what the login item then says.
void set_open_at_login(MainWindow& window, AppState& state, bool wanted);

// Profile, appearance and reminders.
void profile_field(AppState& state, const std::string& field, const std::string& text);
void archive_term(MainWindow& window, AppState& state, const std::string& name);
void set_dark_theme(MainWindow& window, AppState& state, bool dark);
void set_accent(MainWindow& window, AppState& state, bool ocean);
void set_attention_days(MainWindow& window, AppState& state, int days);
void set_quiet_hours(MainWindow& window, AppState& state, bool on);
void set_post_class_nudge(MainWindow& window, AppState& state, bool on);
// A keystroke in a quiet-hours field: "from" the start, any other id the end. The time is
// stored once no further typing can change it ("11:30 pm", "23:30"); until then it waits for
// the field to be done. Refreshes only the reminder settings record.
void quiet_hours_field(MainWindow& window, AppState& state, const std::string& which,
                       const std::string& text);
// The field is done (Return, the keyboard left it, it went): the time typed is stored when it
// reads as one, else the stored time stays and is shown again.
void quiet_hours_done(MainWindow& window, AppState& state);
// The same without a window, on the way out.
void finish_quiet_hours_typing(AppState& state);
void set_clear_data_confirm(MainWindow& window, AppState& state, bool open);
void set_delete_account_confirm(MainWindow& window, AppState& state, bool ticked);
// Answers the question the open section asks ("Clear all data", "Delete account") as its own
// cancel button does, so that Escape takes the same path; false when the section asks none, or
// its cancel cannot be pressed now (an account being deleted).
bool cancel_section_question(MainWindow& window, AppState& state);
void set_review_rating(MainWindow& window, AppState& state, int stars);
void set_review_text(AppState& state, const std::string& text);
void reset_review(AppState& state);

// The profile form and the photo.
// The Save of the name card and of Term & finals: the name, the term name and the dates.
void save_profile_form(MainWindow& window, AppState& state);
// Kept on this device and, signed in, uploaded to the account's profile.
void choose_photo(MainWindow& window, AppState& state, const WebRepliesDelivery& deliver);
void remove_photo(MainWindow& window, AppState& state);

// Recently Deleted; keys of any other form are ignored.
void restore_deleted(MainWindow& window, AppState& state, const std::string& key);
void delete_for_good(MainWindow& window, AppState& state, const std::string& key);
void delete_all_now(MainWindow& window, AppState& state);

// Backup and restore.
void back_up(AppState& state);
void choose_backup(MainWindow& window, AppState& state);
void set_restore_replace(MainWindow& window, AppState& state, bool replace);
// Reads this device's kept values into the pending restore, which its plan compares with.
void read_kept_for_restore(AppState& state);
// The restore dialog of the pending backup, its plan made with the kept values read again.
void show_restore_dialog(MainWindow& window, AppState& state);
void restore_backup(MainWindow& window, AppState& state);
// A backup job's result, back on the UI thread: the restore dialog of the file read, or the
// restore's outcome.
void apply_backup_job(MainWindow& window, AppState& state);
// Puts back the planner from before the last restore, but only while nothing has changed since
// that restore: undoing later would wipe the newer work.
void undo_restore(MainWindow& window, AppState& state);
void keep_restore(AppState& state);

// The calendar file and clearing the planner.
void export_calendar(AppState& state);
void clear_data(MainWindow& window, AppState& state);


}  // namespace quillmark::app
