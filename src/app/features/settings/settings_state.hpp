#pragma once
// What the settings sections keep between callbacks: the profile editor's texts, the lines and
// flags of the reminder, e-mail, review, clear-data and account-deletion sections, the backup
// chosen for restoring and the copy that undoes the last restore.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/core/ui_thread.hpp"
#include "domain/core/given_line.hpp"
#include "domain/core/planner_contents.hpp"
#include "domain/documents/backup_file.hpp"
#include "domain/profile/profile_form.hpp"
#include "domain/profile/web_account.hpp"
#include "storage/database.hpp"

namespace quillmark::app {

// The backup shown in the restore dialog.
struct PendingRestore {
  // Shared with the worker that writes it, so that a big file is never copied.
  std::shared_ptr<const domain::ValidatedBackup> backup;
  std::string file_name;
  domain::GivenLine message;                   // the dialog's own error line
  bool replace = false;                        // false: merge
  domain::Json kept = domain::Json::object();  // this device's kept values, read for the plan
};

// The planner as it was before the last restore, for the account it was taken from. The planner
// version right after the restore tells whether anything changed since. The copy is shared with
// the worker that writes it back, so that it is never copied.
struct RestoreUndo {
  std::string account_id;
  std::shared_ptr<const domain::PlannerContents> copy;
  std::optional<std::int64_t> version_after_restore;
};

// The planner a worker read back after writing it, with the connection that read it; empty when
// that read failed and the window must read it itself.
struct WorkerReadBack {
  std::optional<storage::PlannerData> planner;
  std::shared_ptr<storage::Database> reader;
};

// What a backup job on a worker leaves for the UI thread: a file read and checked, a restore
// written (the planner before it, for undo; what the plan counted; what was written), or a
// restore undone.
struct BackupRead {
  std::uint64_t job = 0;
  std::string file_name;
  std::expected<domain::ValidatedBackup, std::string> backup;
};
struct BackupWritten {
  std::uint64_t job = 0;
  std::expected<std::size_t, std::string> written;  // rows written, or the failure's text
  std::size_t plan_total = 0;
  domain::PlannerContents before;
  std::optional<std::int64_t> version_after;
  WorkerReadBack read_back;
};
struct RestoreUndone {
  std::uint64_t job = 0;
  // True once written; false when the planner changed since the restore and nothing was
  // written; or the failure's text.
  std::expected<bool, std::string> written;
  WorkerReadBack read_back;
};
using BackupJobSlot = ResultSlot<std::variant<BackupRead, BackupWritten, RestoreUndone>>;

// A quiet-hours time being typed, not stored yet: "11:30" may still become "11:30 pm".
struct TypedQuietTime {
  std::string which;  // "from", or the end
  std::string text;
};

struct SettingsState {
  domain::ProfileDraft draft;
  std::optional<domain::Profile> draft_from;  // the profile `draft` was filled from
  domain::GivenLine notice;  // the settings notice line; the error line is AppState::settings_status
  // What Recently Deleted's last action did that its list does not show: a class kept.
  domain::GivenLine trash_notice;

  domain::GivenLine quiet_hours_error;
  std::optional<TypedQuietTime> quiet_typed;
  domain::GivenLine export_status;
  domain::GivenLine clear_error;
  domain::GivenLine email_problem;
  std::string review_comment;
  domain::GivenLine review_error;
  domain::GivenLine delete_error;
  bool clear_confirm = false;
  bool cleared = false;
  bool email_failed = false;
  bool email_loading = false;
  bool review_sent = false;
  bool review_sending = false;
  bool delete_confirm = false;
  bool deleting = false;
  std::optional<domain::web_account::EmailPrefs> email_prefs;
  std::uint8_t review_rating = 0;

  std::optional<PendingRestore> pending_restore;
  // A backup being read and checked, or a restore being written or undone, on a worker: a big
  // file would hold the window's thread for seconds. Only the newest job's result is taken.
  bool reading_backup = false;
  bool restoring = false;
  std::uint64_t backup_job = 0;
  std::shared_ptr<BackupJobSlot> backup_slot = std::make_shared<BackupJobSlot>();
  std::optional<RestoreUndo> restore_undo;

  // The system dialogs when unset.
};

}  // namespace quillmark::app
