/*
 * Reads server rows of the synced tables into this device's records, and turns such a record back
 * into the row both sides agree on. The readers pass a row to the planner or map functions, and a
 * failure ends as an empty optional. agreed_row checks the account, picks the reader by table name
 * and rebuilds the row from the record alone, so a column the record does not hold has no part in
 * the result.
 */
#include "app/sync/server_rows.hpp"

#include "sync/planner_rows.hpp"
#include "sync/record_rows.hpp"

namespace quillmark::app::sync_driver {
namespace {

using domain::Json;

template <class T>
std::optional<T> value_of(std::expected<T, std::string> e) {
  // The error text is dropped here: callers learn that a row did not read, not why.
  if (!e) return std::nullopt;
  return std::move(*e);
}

template <class Record>
std::optional<sync::row::Row> row_of(const std::optional<Record>& record,
                                     std::string_view account) {
  if (!record) return std::nullopt;
  return sync::merge::to_row(*record, account);
}

}  // namespace

std::optional<domain::ClassItem> read_class(const Json& row) {
  return value_of(sync::planner::class_from_row(row));
}
std::optional<domain::TaskItem> read_task(const Json& row) {
  return sync::planner::task_from_row(row);
}
std::optional<domain::GradeItem> read_grade(const Json& row) {
  return sync::planner::grade_from_row(row);
}
std::optional<domain::Note> read_note(const Json& row) {
  return value_of(sync::planner::note_from_row(row));
}
std::optional<TaskPlan> read_task_plan(const Json& row) {
  // The row is first mapped to a JSON value, which from_value must then accept before its id and
  // value become the pair.
  auto item = sync::planner::WebItem::from_value(sync::map::row_to_task_plan(row));
  if (!item) return std::nullopt;
  return TaskPlan{std::move(item->id), std::move(item->value)};
}
std::optional<domain::StudySession> read_study_session(const Json& row) {
  return sync::planner::study_session_from_row(row);
}

const std::vector<std::string>& optional_columns(std::string_view table) {
  // Static, because the references returned must outlive the call.
  static const std::vector<std::string> classes{"meeting_url",        "async_online",
                                                "checkin_every_days", "checkin_time",
                                                "checkin_anchor",     "modality"};
  static const std::vector<std::string> tasks{"estimate_minutes"};
  static const std::vector<std::string> none;
  if (table == "classes") return classes;
  if (table == "tasks") return tasks;
  return none;
}

std::optional<sync::row::Row> agreed_row(std::string_view table, const Json& row,
                                         std::string_view account) {
  // A row that is not an object gets end() here and leaves by the first test below, before user is
  // dereferenced.
  const auto user = row.is_object() ? row.find("user_id") : row.end();
  if (user == row.end() || !user->is_string() || user->get_ref<const std::string&>() != account) {
    return std::nullopt;
  }
  if (table == "classes") return row_of(read_class(row), account);
  if (table == "tasks") return row_of(read_task(row), account);
  if (table == "grades") return row_of(read_grade(row), account);
  if (table == "notes") return row_of(read_note(row), account);
  if (table == "study_sessions") return row_of(read_study_session(row), account);
  if (table == "task_plans") {
    const auto plan = read_task_plan(row);
    if (!plan) return std::nullopt;
    return sync::map::task_plan_to_row(plan->second, account);
  }
  return std::nullopt;
}

}  // namespace quillmark::app::sync_driver
