#pragma once
// What the settings sections keep between callbacks: the profile editor's texts, the lines and
// flags of the reminder, e-mail, review, clear-data and account-deletion sections, the backup
// chosen for restoring and the copy that undoes the last restore.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/core/planner_contents.hpp"
#include "domain/documents/backup_file.hpp"
#include "domain/profile/profile_form.hpp"
#include "domain/profile/web_account.hpp"

namespace quillmark::app {

// The backup shown in the restore dialog.
struct PendingRestore {
  domain::ValidatedBackup backup;
  std::string file_name;
  std::string message;   // the dialog's own error line
  bool replace = false;  // false: merge
  domain::Json kept = domain::Json::object();  // this device's kept values, read for the plan
};

// The planner as it was before the last restore, for the account it was taken from. The planner
// version right after the restore tells whether anything changed since.
struct RestoreUndo {
  std::string account_id;
  domain::PlannerContents copy;
  std::optional<std::int64_t> version_after_restore;
};

struct SettingsState {
  domain::ProfileDraft draft;
  std::string notice;  // the settings notice line; the error line is AppState::settings_status

  std::string quiet_hours_error;
  std::string export_status;
  std::string clear_error;
  std::string email_problem;
  std::string review_comment;
  std::string review_error;
  std::string delete_error;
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
  std::optional<RestoreUndo> restore_undo;

  // The system dialogs when unset.
};

}  // namespace quillmark::app
