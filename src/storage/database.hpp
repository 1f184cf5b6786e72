#pragma once
// One planner in one SQLite file. A Database owns one connection and is used by one thread at a
// time; every thread that needs the planner opens its own Database on the same file.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/core/planner_contents.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

using domain::ClassItem;
using domain::GradeItem;
using domain::Instant;
using domain::Json;
using domain::Note;
using domain::PlannerContents;
using domain::Profile;
using domain::StudySession;
using domain::TaskItem;

inline constexpr std::int64_t kSchemaVersion = 9;

// The reviewed writes of an import, applied in one transaction.
struct ImportWrites {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  std::vector<Note> notes;
  std::vector<std::string> removed_classes;  // soft-deleted with their children
  std::vector<std::string> removed_tasks;
  std::optional<Profile> profile;
};

// What the backend last acknowledged for one account: a hash per synced row and per document.
struct SyncSnapshot {
  std::map<std::string, std::map<std::string, std::string>> tables;  // table -> id -> hash
  std::optional<std::string> profile_hash;
  std::optional<std::string> game_hash;
  std::optional<std::int64_t> last_synced_at;
  friend bool operator==(const SyncSnapshot&, const SyncSnapshot&) = default;
};

// Succeeds for "classes", "tasks", "grades", "notes", "task_plans" and "study_sessions".
Result<void> check_synced_table(std::string_view table);

class Database {
 public:
  // Opens or creates the file and brings it to schema version 9. Before moving old kept
  // collections into tables, a copy of the file is left beside it as "<file>.pre-v9".
  static Result<Database> open(const std::filesystem::path& path);

  Database(Database&& other) noexcept : db_(std::exchange(other.db_, nullptr)) {}
  Database& operator=(Database&& other) noexcept;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database();

  Result<std::int64_t> schema_version();

  // Whole tables, soft-deleted rows included; one bad row fails the read.
  Result<std::vector<TaskItem>> tasks();
  Result<std::vector<ClassItem>> classes();          // by name, ASCII case ignored
  Result<std::vector<GradeItem>> grades_all();       // newest date first, then title
  Result<std::vector<StudySession>> study_sessions();  // oldest first, then id
  Result<std::vector<Note>> notes_all();             // newest date first, then last written

  // The profile document (the default profile when none was saved).
  Result<Profile> profile();
  Result<void> save_profile(const Profile& profile, Instant now);

  // Kept collections: one JSON document per key. kept() adds "notes", "grades" and
  // "studySessions" rebuilt from their tables.
  Result<Json> kept_value(std::string_view key);
  Result<void> save_kept(std::string_view key, const Json& value, Instant now);
  Result<Json> kept();

  // This device's own settings; never synced, never backed up.
  Result<std::optional<std::string>> device_setting(std::string_view key);
  Result<void> save_device_setting(std::string_view key, std::string_view value);

  // Upserts: an existing id is overwritten whole, its deletion stamp included.
  Result<void> save_task(const TaskItem& task, Instant now);
  Result<void> save_class(const ClassItem& item, Instant now);
  Result<void> save_note(const Note& note);
  Result<void> save_grade(const GradeItem& grade, Instant now);
  Result<void> add_study_session(const StudySession& session);

  // True when the task exists. complete_task also writes the next occurrence when given.
  Result<bool> complete_task(std::string_view id, const std::optional<TaskItem>& next, Instant now);
  Result<bool> set_task_done(std::string_view id, bool done, Instant now);

  // Soft delete keeps a row's first stamp; deleting a class stamps its live tasks, notes and
  // grades with the class's stamp.
  Result<void> delete_task(std::string_view id, Instant now);
  Result<void> delete_note(std::string_view id, Instant now);
  Result<void> delete_grade(std::string_view id, Instant now);
  Result<void> delete_class(std::string_view id, Instant now);

  // Restoring a task, note or grade whose class is deleted restores that class as well, so the
  // record is not left under a deleted class (whose purge would remove it again). Restoring a
  // class restores exactly the children deleted with it.
  Result<void> restore_task(std::string_view id, Instant now);
  Result<void> restore_note(std::string_view id, Instant now);
  Result<void> restore_grade(std::string_view id, Instant now);
  Result<void> restore_class(std::string_view id, Instant now);

  Result<void> purge_task(std::string_view id);
  Result<void> purge_note(std::string_view id);
  Result<void> purge_grade(std::string_view id);
  Result<void> purge_class(std::string_view id);  // with all its children
  // Removes rows deleted 30 days ago or earlier; returns how many.
  Result<std::uint64_t> purge_expired(Instant now);

  // Empties the planner but for the kept "pet", then writes the given kept values and profile.
  Result<void> clear_planner(const Profile& profile,
                             const std::vector<std::pair<std::string, Json>>& kept_values,
                             Instant now);
  Result<void> import(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks,
                      Instant now);
  Result<void> apply_import(const ImportWrites& writes, Instant now);

  // Sync bookkeeping per account.
  Result<SyncSnapshot> sync_snapshot(std::string_view account);
  Result<void> acknowledge_push(std::string_view account, std::string_view table,
                                const std::vector<std::pair<std::string, std::string>>& upserted,
                                const std::vector<std::string>& purged);
  Result<void> save_sync_state(std::string_view account, const std::optional<std::string>& profile_hash,
                               const std::optional<std::string>& game_hash,
                               std::optional<std::int64_t> last_synced_at);
  Result<void> forget_sync(std::string_view account);
  // Rises with every row written to the planner tables, from any connection.
  Result<std::int64_t> planner_version();

  // Whole-planner writes, each in one transaction. apply_pulled writes nothing and returns false
  // when the planner version is no longer `expected_version`.
  Result<bool> apply_pulled(std::string_view account, std::int64_t expected_version,
                            const PlannerContents& contents, const SyncSnapshot& snapshot, Instant now);
  Result<void> adopt_into_empty_account(const PlannerContents& contents, Instant now);
  Result<void> restore(const PlannerContents& contents, bool wipe, Instant now);

 private:
  explicit Database(sqlite3* db) : db_(db) {}
  Result<void> migrate();
  Result<void> write_planner(const PlannerContents& contents, bool wipe, Instant now);
  Result<bool> has_saved_work();

  sqlite3* db_ = nullptr;
};

}  // namespace quillmark::storage
