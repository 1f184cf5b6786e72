#pragma once
// What the server last acknowledged (the snapshot), what this device holds (the local planner),
// and the comparison of the two: which rows a push writes, which ids it deletes, and how many
// changes wait. Change detection compares whole-row hashes only.

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "sync/row.hpp"

namespace quillmark::sync::engine {

// Row id to hash, in byte order of the ids.
using HashMap = std::map<std::string, std::string>;

// One account's last agreement with the server.
struct Snapshot {
  std::optional<std::string> profile_hash;
  std::optional<std::string> game_hash;
  std::map<std::string, HashMap> tables;
  // The canonical text of the profile row `profile_hash` was made from, when known: the last
  // agreed profile that a pull merges the two sides' fields against.
  std::optional<std::string> profile_row;
  // The canonical text of agreed rows, table -> id -> text: as read for a push, those agreed
  // anew by a pull. A text counts only while its hash is the row's agreed hash.
  std::map<std::string, std::map<std::string, std::string>> rows;

  // A copy of the table's map; empty when the snapshot holds none.
  HashMap table(std::string_view name) const;
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

// Every record the device holds, soft-deleted ones included.
struct LocalPlanner {
  std::vector<domain::ClassItem> classes;
  std::vector<domain::TaskItem> tasks;
  std::vector<domain::GradeItem> grades;
  std::vector<domain::Note> notes;
  std::vector<std::pair<std::string, domain::Json>> task_plans;
  std::vector<domain::StudySession> study_sessions;
  domain::Profile profile;
  // Those of "trophies", "xp", "pet" and "boss" the device keeps.
  domain::Json game = domain::Json::object();
};

}  // namespace quillmark::sync::engine

namespace quillmark::sync::merge {

struct PushPlan {
  // Rows to write, each with the hash the snapshot takes once the server acknowledges it.
  std::vector<std::pair<std::string, std::string>> upserts;
  // Ids the server acknowledged that the device no longer holds at all.
  std::vector<std::string> purges;
  friend bool operator==(const PushPlan&, const PushPlan&) = default;
};

// Whether the row still matches its base hash, allowing optional columns added after the base
// was recorded while they are null. Optional columns are tried from the last one backwards.
bool matches_base(const row::Row& row, const std::optional<std::string>& base,
                  const std::vector<std::string>& optional_columns);
// What an edit writes over a server row that still holds the agreement: the row's key columns
// and those it changed since the agreed row, so that a value no one changed here is never
// written again, whatever its type or the rule its mapping sends it by.
row::Row changed_columns(const row::Row& row, const nlohmann::json& agreed_row);
// The agreed row of `text` when it is the row of `hash`.
std::optional<nlohmann::json> agreed_row_of(const std::string* text, const std::string& hash);
PushPlan plan_push(const engine::HashMap& base,
                   const std::vector<std::pair<std::string, row::Row>>& local_rows);
// Applies an acknowledged plan to the table's snapshot map.
void acknowledge(engine::HashMap& map, const PushPlan& plan);

}  // namespace quillmark::sync::merge

namespace quillmark::sync::engine {

struct TablePush {
  std::string table;
  merge::PushPlan plan;
  // The local rows whose id the plan upserts, in the planner's order: what the push sends.
  std::vector<std::pair<std::string, row::Row>> rows;
};

// Row id and the hash of its row, in the planner's order.
using RowHashes = std::vector<std::pair<std::string, std::string>>;

// The hash of every row of one planner for one account: all that planning and counting compare
// with a snapshot. Made once and handed on (the tick to its run), so that rows are not hashed
// again for every plan and count.
struct PlannerHashes {
  // Every row carries the account's id, so hashes hold for one account only.
  std::string account;
  // The six collection tables, in push order.
  std::array<RowHashes, 6> tables;
  std::string profile;
  std::string game;
  friend bool operator==(const PlannerHashes&, const PlannerHashes&) = default;
};

PlannerHashes planner_hashes(const LocalPlanner& local, std::string_view user_id);
// Whether the hashes were made for this account and name this planner's records: the same ids in
// the same order in every table. Hashes of another planner must never stand in for its rows.
bool hashes_fit(const PlannerHashes& hashes, const LocalPlanner& local, std::string_view user_id);
// The hashes of `after`, hashing only the records that differ from the record of the same id in
// `before`, whose hashes are given.
PlannerHashes rehash_changed(const LocalPlanner& after, const LocalPlanner& before,
                             const PlannerHashes& before_hashes);

// The six collection tables, in push order.
std::vector<TablePush> push_plans(const LocalPlanner& local, const Snapshot& snapshot,
                                  std::string_view user_id);
// The same from hashes made for `local` (see `hashes_fit`): only the rows to send are rendered.
std::vector<TablePush> push_plans(const LocalPlanner& local, const PlannerHashes& hashes,
                                  const Snapshot& snapshot, std::string_view user_id);
// The plans alone, without rendering any row.
std::vector<merge::PushPlan> table_plans(const PlannerHashes& hashes, const Snapshot& snapshot);
std::uint64_t pending_count_scoped(const PlannerHashes& hashes, const Snapshot& snapshot,
                                   bool count_tables);
// The same counted from the tables' push plans made from `hashes` and `snapshot`.
std::uint64_t pending_count(const std::vector<TablePush>& tables, const PlannerHashes& hashes,
                            const Snapshot& snapshot);
bool has_purges(const LocalPlanner& local, const Snapshot& snapshot, std::string_view user_id);
// Waiting changes: the tables' upserts and purges when asked, plus the profile and game-state
// rows when they differ from the snapshot.
std::uint64_t pending_count_scoped(const LocalPlanner& local, const Snapshot& snapshot,
                                   std::string_view user_id, bool count_tables);

}  // namespace quillmark::sync::engine
