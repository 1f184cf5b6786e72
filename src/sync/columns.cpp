/*
 * Holds a fixed list of the tables rows may be written to and cuts batches of rows down to the
 * columns listed there. A table name is looked up first; an unlisted name ends the work with an
 * error before a row is looked at. A batch that passes comes out with the same columns in every
 * row, in the order of the table's list, so one column list describes them all. The list is
 * constant and the functions keep no state, so they may be called in any order.
 */
#include "sync/columns.hpp"

#include <algorithm>
#include <array>

namespace quillmark::sync::columns {

namespace {

using Names = std::string_view;

// Columns that must be present and not null in every row of a batch. Each name here also has to
// stand in the column list of the tables that use it, or it would be checked and then dropped.
constexpr Names kIdAndUser[] = {"id", "user_id"};
constexpr Names kUser[] = {"user_id"};

constexpr Names kClasses[] = {"id",
                              "user_id",
                              "name",
                              "short",
                              "color",
                              "days",
                              "additional_meetings",
                              "start_min",
                              "end_min",
                              "remind_before",
                              "alarm",
                              "extra_reminders",
                              "credits",
                              "room",
                              "instructor",
                              "notes",
                              "term",
                              "archived",
                              "goal",
                              "source_feed",
                              "source_uid",
                              "source_hash",
                              "meeting_url",
                              "async_online",
                              "checkin_every_days",
                              "checkin_time",
                              "checkin_anchor",
                              "modality",
                              "deleted_at"};
constexpr Names kTasks[] = {"id",
                            "user_id",
                            "class_id",
                            "title",
                            "due",
                            "due_time",
                            "reminder",
                            "done",
                            "kind",
                            "notes",
                            "subtasks",
                            "estimate_minutes",
                            "remind_leads",
                            "snoozed_until",
                            "repeat_rule",
                            "repeat_until",
                            "recurrence_parent_id",
                            "source_feed",
                            "source_uid",
                            "source_hash",
                            "deleted_at"};
constexpr Names kGrades[] = {"id",  "user_id", "class_id", "title", "score",
                             "max", "weight",  "date",     "kind",  "deleted_at"};
constexpr Names kNotes[] = {"id",    "user_id", "class_id", "date",
                            "title", "body",    "task_id",  "deleted_at"};
constexpr Names kTaskPlans[] = {"id", "user_id", "task_id", "date", "priority"};
constexpr Names kStudySessions[] = {"id",      "user_id",      "task_id", "class_id",
                                    "minutes", "completed_at", "mode"};
// Keyed by the user alone: there is no "id" here, so an "id" in a given row is dropped.
constexpr Names kProfiles[] = {
    "user_id",      "username",         "avatar_url",  "theme",          "accent",
    "style",        "post_class_nudge", "quiet_start", "quiet_end",      "finals_date",
    "grade_scale",  "term_start",       "term_end",    "term_name",      "term_setup_prompted",
    "import_feeds", "custom_scale",     "quotes",      "attention_days", "pings_read_at"};
constexpr Names kGameState[] = {"user_id", "data"};

// Ties each table to its required and its writable columns. The array's size is written out, so
// another entry compiles only once the 8 is raised.
constexpr std::array<Table, 8> kTables = {{
    {"classes", "id", kIdAndUser, kClasses},
    {"tasks", "id", kIdAndUser, kTasks},
    {"grades", "id", kIdAndUser, kGrades},
    {"notes", "id", kIdAndUser, kNotes},
    {"task_plans", "id", kIdAndUser, kTaskPlans},
    {"study_sessions", "id", kIdAndUser, kStudySessions},
    {"profiles", "user_id", kUser, kProfiles},
    {"game_state", "user_id", kUser, kGameState},
}};

}  // namespace

std::optional<Table> table(std::string_view name) {
  for (const Table& t : kTables) {
    if (t.name == name) return t;
  }
  return std::nullopt;
}

// The span stays valid after the local copy of the entry is gone, because it points into the
// constant arrays above.
std::optional<std::span<const std::string_view>> table_columns(std::string_view name) {
  if (const auto t = table(name)) return t->columns;
  return std::nullopt;
}

std::expected<std::vector<row::Row>, client::SyncError> scope_rows(
    std::string_view table_name, const std::vector<row::Row>& rows) {
  const auto t = table(table_name);
  if (!t) {
    return std::unexpected(
        client::SyncError{client::SyncError::UnknownTable{std::string(table_name)}});
  }
  // Comes after the lookup, so an empty batch for an unlisted table is still an error.
  if (rows.empty()) return std::vector<row::Row>{};
  // Goes column by column, then row by row: if the first row lacks "user_id" and the second lacks
  // "id", the error names "id".
  for (const std::string_view required : t->required) {
    for (const row::Row& r : rows) {
      const nlohmann::json* value = r.find(required);
      if (value == nullptr || value->is_null()) {
        return std::unexpected(client::SyncError{
            client::SyncError::MissingColumn{std::string(t->name), std::string(required)}});
      }
    }
  }
  std::vector<std::string_view> kept;
  for (const std::string_view column : t->columns) {
    // A column stays only if every row has it; a null value counts as having it. Rows with {id,
    // user_id, title, due} and {id, user_id, title} both come out as {id, user_id, title}, so the
    // first loses its "due".
    if (std::all_of(rows.begin(), rows.end(),
                    [&](const row::Row& r) { return r.find(column) != nullptr; })) {
      kept.push_back(column);
    }
  }
  std::vector<row::Row> out;
  out.reserve(rows.size());
  for (const row::Row& r : rows) {
    row::Row narrowed;
    // The dereference relies on the test above: a kept column is found in every row.
    for (const std::string_view column : kept) narrowed.add(std::string(column), *r.find(column));
    out.push_back(std::move(narrowed));
  }
  return out;
}

// Joins the column names of all rows with commas, each once, in the order first met: rows {id,
// title} and {id, due} give "id,title,due". Without rows or entries the result is empty.
std::string column_list(const std::vector<row::Row>& rows) {
  std::vector<std::string_view> seen;
  std::string out;
  for (const row::Row& r : rows) {
    for (const auto& [name, value] : r.entries()) {
      if (std::find(seen.begin(), seen.end(), name) != seen.end()) continue;
      seen.push_back(name);
      if (!out.empty()) out += ',';
      out += name;
    }
  }
  return out;
}

}  // namespace quillmark::sync::columns
