#pragma once
// The upsert statements of the planner rows and how a record binds to each. Batch writes prepare
// a statement once and bind it per record.

#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "storage/column_values.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage::rows {

extern const std::string_view kTaskUpsert;
extern const std::string_view kClassUpsert;
extern const std::string_view kNoteUpsert;
extern const std::string_view kGradeUpsert;
extern const std::string_view kSessionUpsert;
extern const std::string_view kProfileUpsert;
extern const std::string_view kKeptUpsert;

// The member of a record's extra members under which its write keeps the stored values its
// columns cannot hold, of any type, by document key.
extern const std::string_view kSetAsideMember;
// Moves into the record's `unread` the values kept under `kSetAsideMember` that its write keeps
// there again (read from its columns first); anything else under it is another writer's and
// stays among the extra members as stored.
void take_set_aside(domain::TaskItem& task);
void take_set_aside(domain::ClassItem& item);

// Whether a task's stored text under `key` ("due", "dueTime" or "kind") that the read could not
// read, found among its extra members under the field's own name (as planners of the earlier
// build keep it), is that build's: where its column holds its default and cannot hold the text.
// Any other member of those names is another writer's.
bool set_aside_among_extra(const domain::TaskItem& task, std::string_view key,
                           std::string_view text);

// Each binds the record's row (JSON columns built first: a Json failure binds nothing).
Result<void> bind_task(sqlite::Statement& stmt, const domain::TaskItem& task, domain::Instant now);
Result<void> bind_class(sqlite::Statement& stmt, const domain::ClassItem& item,
                        domain::Instant now);
void bind_note(sqlite::Statement& stmt, const domain::Note& note);
void bind_grade(sqlite::Statement& stmt, const domain::GradeItem& grade, domain::Instant now);
// The same values kept, for an edit that writes only the columns it changed (a note's update
// time is its own, `now` unused).
Result<void> row_columns(ColumnValues& values, const domain::TaskItem& task, domain::Instant now);
Result<void> row_columns(ColumnValues& values, const domain::ClassItem& item, domain::Instant now);
Result<void> row_columns(ColumnValues& values, const domain::Note& note, domain::Instant now);
Result<void> row_columns(ColumnValues& values, const domain::GradeItem& grade, domain::Instant now);
void bind_session(sqlite::Statement& stmt, const domain::StudySession& session);

// Prepares `sql` once and runs it for each record with `bind`.
template <class Range, class Bind>
Result<void> write_all(sqlite3* db, std::string_view sql, const Range& records, Bind&& bind) {
  if (std::empty(records)) return {};
  auto stmt = sqlite::Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  for (const auto& record : records) {
    stmt->reset();
    if (auto b = bind(*stmt, record); !b) return b;
    if (auto r = stmt->run(); !r) return r;
  }
  return {};
}

// Each record of a list through its upsert, in order; the first failure ends the batch.
Result<void> write_classes(sqlite3* db, const std::vector<domain::ClassItem>& classes,
                           domain::Instant now);
Result<void> write_tasks(sqlite3* db, const std::vector<domain::TaskItem>& tasks,
                         domain::Instant now);
Result<void> write_notes(sqlite3* db, const std::vector<domain::Note>& notes);
Result<void> write_grades(sqlite3* db, const std::vector<domain::GradeItem>& grades,
                          domain::Instant now);
Result<void> write_sessions(sqlite3* db, const std::vector<domain::StudySession>& sessions);

// Runs one statement with ?1 = a text id and, when given, ?2 = an instant; returns rows changed.
Result<std::int64_t> run_by_id(sqlite3* db, std::string_view sql, std::string_view id,
                               std::optional<domain::Instant> now = std::nullopt);
Result<void> run_all_by_id(sqlite3* db, std::span<const std::string_view> statements,
                           std::string_view id, std::optional<domain::Instant> now = std::nullopt);
Result<void> run_all_by_id(sqlite3* db, std::initializer_list<std::string_view> statements,
                           std::string_view id, std::optional<domain::Instant> now = std::nullopt);

// Soft deletes by id (?1) with the stamp ?2: a task alone, or a class with its live tasks, notes
// and grades, all with the class's stamp.
Result<void> soft_delete_task(sqlite3* db, std::string_view id, domain::Instant now);
Result<void> soft_delete_class(sqlite3* db, std::string_view id, domain::Instant now);

}  // namespace quillmark::storage::rows
