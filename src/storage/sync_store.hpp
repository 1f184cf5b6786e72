#pragma once
// Sync bookkeeping per account: what the backend last acknowledged.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

// A hash per synced row and per document.
struct SyncSnapshot {
  std::map<std::string, std::map<std::string, std::string>> tables;  // table -> id -> hash
  std::optional<std::string> profile_hash;
  std::optional<std::string> game_hash;
  std::optional<std::int64_t> last_synced_at;
  // The canonical text of the profile row whose hash is `profile_hash`: what the profile's merge
  // compares each field with. Kept among the row hashes, under the table "profiles".
  std::optional<std::string> profile_row;
  // The canonical text of agreed rows, table -> id -> text, kept beside their hashes: those to
  // write when the snapshot is replaced (a row not named keeps the text it has).
  std::map<std::string, std::map<std::string, std::string>> rows;
  friend bool operator==(const SyncSnapshot&, const SyncSnapshot&) = default;
};

// Moves whenever anything is committed: the data version counts commits by other connections,
// the row count those of this connection (a rolled-back write moves it too).
struct ChangeStamp {
  std::int64_t data_version = 0;
  std::int64_t own_changes = 0;
  friend bool operator==(const ChangeStamp&, const ChangeStamp&) = default;
};

// How many row writes each table a reload reads has had, by any connection; none where unknown.
struct TableMarks {
  std::optional<std::int64_t> classes, tasks, notes, grades, study_sessions;
  friend bool operator==(const TableMarks&, const TableMarks&) = default;
};

// Succeeds for "classes", "tasks", "grades", "notes", "task_plans" and "study_sessions".
Result<void> check_synced_table(std::string_view table);

class SyncStore {
 public:
  explicit SyncStore(sqlite3* db) : db_(db) {}

  Result<SyncSnapshot> snapshot(std::string_view account);
  // `rows`, id to canonical text, are the agreed rows of upserted ids.
  Result<void> acknowledge_push(std::string_view account, std::string_view table,
                                const std::vector<std::pair<std::string, std::string>>& upserted,
                                const std::vector<std::string>& purged,
                                const std::map<std::string, std::string>& rows = {});
  // The agreed rows kept for those ids of the table, id to text; an id without one is left out.
  Result<std::map<std::string, std::string>> agreed_rows(std::string_view account,
                                                         std::string_view table,
                                                         const std::vector<std::string>& ids);
  // Whether the table's agreed rows are kept for the account: since the first snapshot that
  // named rows of the table replaced the one before. Until then a pull keeps every row it agrees.
  Result<bool> keeps_rows(std::string_view account, std::string_view table);
  Result<void> save_state(std::string_view account, const std::optional<std::string>& profile_hash,
                          const std::optional<std::string>& game_hash,
                          std::optional<std::int64_t> last_synced_at);
  // Replaces the account's agreed profile row (none: forgets it).
  Result<void> save_profile_row(std::string_view account, const std::optional<std::string>& row);
  Result<void> forget(std::string_view account);
  // Rises with every row written to the planner tables, from any connection.
  Result<std::int64_t> planner_version();
  Result<ChangeStamp> change_stamp();
  Result<TableMarks> table_marks();
  // Replaces the account's acknowledged row hashes (inside a whole-planner write).
  Result<void> replace_snapshot(std::string_view account, const SyncSnapshot& snapshot);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
