/*
 * Writes the planner's classes, tasks, notes, grades and study sessions, from single upserts to
 * whole imports. Removal has two stages: the delete methods stamp deleted_at and keep the row,
 * then the restore methods clear the stamp or the purge methods drop the row. A class and the live
 * children deleted with it share one stamp, by which restore_class later tells them from children
 * deleted earlier. Simple by-id statements go through run_by_id and run_all_by_id, with ?1 as the
 * id and ?2 as the time, and work that takes several statements runs in one transaction.
 */
#include <array>
#include <limits>
#include <span>

#include "domain/tasks/device_fields.hpp"
#include "storage/database.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

using sqlite::Statement;

// In milliseconds: 30 * 86,400,000. The value is past the range of a signed 32-bit integer, so
// arithmetic with it has to stay in Instant.
constexpr Instant kRetentionMs = 2'592'000'000;  // 30 days

// Runs one statement with ?1 = a text id and, when given, ?2 = an instant; returns rows changed.
Result<std::int64_t> run_by_id(sqlite3* db, std::string_view sql, std::string_view id,
                               std::optional<Instant> now = std::nullopt) {
  auto stmt = Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, id);
  // The DELETE statements have no ?2, and SQLite refuses to bind a parameter that the statement
  // lacks, so the time is bound just when a caller gives one.
  if (now) stmt->bind_int(2, *now);
  if (auto r = stmt->run(); !r) return std::unexpected(r.error());
  return stmt->changes();
}

// Runs the statements in the order given and stops at the first error. It opens no transaction
// itself, so the callers wrap it in one to keep the earlier statements from standing alone. A
// statement that matches no row is not an error.
Result<void> run_all_by_id(sqlite3* db, std::span<const std::string_view> statements,
                           std::string_view id, std::optional<Instant> now = std::nullopt) {
  for (std::string_view sql : statements) {
    if (auto r = run_by_id(db, sql, id, now); !r) return std::unexpected(r.error());
  }
  return {};
}

Result<void> run_all_by_id(sqlite3* db, std::initializer_list<std::string_view> statements,
                           std::string_view id, std::optional<Instant> now = std::nullopt) {
  return run_all_by_id(db, std::span<const std::string_view>(statements.begin(), statements.size()),
                       id, now);
}

// Drops the row count for callers that report plain success, so deleting or purging an unknown id
// succeeds without a change.
Result<void> ignore_count(Result<std::int64_t> r) {
  if (!r) return std::unexpected(r.error());
  return {};
}

// The class and its live children, all with the class's stamp.
constexpr std::array<std::string_view, 4> kDeleteClass = {
    "UPDATE classes SET deleted_at = ?2, updated_at = ?2 WHERE id = ?1 AND deleted_at IS NULL",
    "UPDATE tasks SET deleted_at = ?2, updated_at = ?2 WHERE class_id = ?1 AND deleted_at IS NULL",
    "UPDATE notes SET deleted_at = ?2, updated_at = ?2 WHERE class_id = ?1 AND deleted_at IS NULL",
    "UPDATE grades SET deleted_at = ?2, updated_at = ?2 WHERE class_id = ?1 AND deleted_at IS NULL",
};

constexpr std::string_view kDeleteTask =
    "UPDATE tasks SET deleted_at = ?2, updated_at = ?2 WHERE id = ?1 AND deleted_at IS NULL";

// Sets the done flag and stamps or clears "completedAt" in the task's extra fields.
Result<bool> update_done(sqlite3* db, std::string_view id, bool done, Instant now) {
  // ?4 does two jobs: a text is stored as completedAt, and NULL selects the branch that removes
  // the member. The row is matched on id alone, so a soft-deleted task is updated as well.
  auto stmt = Statement::prepare(
      db,
      "UPDATE tasks SET done = ?2, updated_at = ?3, extra = "
      "CASE WHEN ?4 IS NULL THEN json_remove(extra, '$.completedAt')\n"
      "ELSE json_set(extra, '$.completedAt', ?4) END WHERE id = ?1");
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, id).bind_int(2, done ? 1 : 0).bind_int(3, now);
  if (done) stmt->bind_text(4, domain::iso_instant(now));
  else stmt->bind_null(4);
  if (auto r = stmt->run(); !r) return std::unexpected(r.error());
  return stmt->changes() == 1;
}

// Restores one record and, when its class is deleted, that class too: a record restored under
// a deleted class would stay hidden with it and be purged with it.
Result<void> restore_child(sqlite3* db, std::string_view restore_sql, std::string_view class_sql,
                           std::string_view id, Instant now) {
  // The record's own row supplies the class id to class_sql through a subquery. Just that record
  // and its class come back: other children deleted with the class stay deleted. A class that is
  // already live fails the deleted_at IS NOT NULL test, so its update time does not move.
  return sqlite::transaction(db, "BEGIN DEFERRED", [&]() -> Result<void> {
    return run_all_by_id(db, {restore_sql, class_sql}, id, now);
  });
}

}  // namespace

Result<void> Database::save_task(const TaskItem& task, Instant now) {
  auto stmt = Statement::prepare(db_, rows::kTaskUpsert);
  if (!stmt) return std::unexpected(stmt.error());
  // Binding a task can fail, unlike binding a note or a grade below, and a failure returns before
  // the upsert is run.
  if (auto b = rows::bind_task(*stmt, task, now); !b) return b;
  return stmt->run();
}

Result<void> Database::save_class(const ClassItem& item, Instant now) {
  auto stmt = Statement::prepare(db_, rows::kClassUpsert);
  if (!stmt) return std::unexpected(stmt.error());
  if (auto b = rows::bind_class(*stmt, item, now); !b) return b;
  return stmt->run();
}

Result<void> Database::save_note(const Note& note) {
  auto stmt = Statement::prepare(db_, rows::kNoteUpsert);
  if (!stmt) return std::unexpected(stmt.error());
  rows::bind_note(*stmt, note);
  return stmt->run();
}

Result<void> Database::save_grade(const GradeItem& grade, Instant now) {
  auto stmt = Statement::prepare(db_, rows::kGradeUpsert);
  if (!stmt) return std::unexpected(stmt.error());
  rows::bind_grade(*stmt, grade, now);
  return stmt->run();
}

Result<void> Database::add_study_session(const StudySession& session) {
  auto stmt = Statement::prepare(db_, rows::kSessionUpsert);
  if (!stmt) return std::unexpected(stmt.error());
  rows::bind_session(*stmt, session);
  return stmt->run();
}

// Marks the task done and, for a task with a follow-up, stores that next task in the same
// transaction, so the two changes belong together.
Result<bool> Database::complete_task(std::string_view id, const std::optional<TaskItem>& next,
                                     Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() -> Result<bool> {
    auto changed = update_done(db_, id, true, now);
    if (!changed) return changed;
    // When no task has this id, `next` is not stored either, and the caller gets false rather than
    // an error.
    if (*changed && next) {
      if (auto r = save_task(*next, now); !r) return std::unexpected(r.error());
    }
    return changed;
  });
}

Result<bool> Database::set_task_done(std::string_view id, bool done, Instant now) {
  return update_done(db_, id, done, now);
}

Result<void> Database::delete_task(std::string_view id, Instant now) {
  return ignore_count(run_by_id(db_, kDeleteTask, id, now));
}

Result<void> Database::delete_note(std::string_view id, Instant now) {
  return ignore_count(run_by_id(
      db_, "UPDATE notes SET deleted_at=?2, updated_at=?2 WHERE id=?1 AND deleted_at IS NULL", id, now));
}

Result<void> Database::delete_grade(std::string_view id, Instant now) {
  return ignore_count(run_by_id(
      db_, "UPDATE grades SET deleted_at=?2, updated_at=?2 WHERE id=?1 AND deleted_at IS NULL", id, now));
}

// Children that were already deleted keep their older stamp, as each statement skips rows with
// deleted_at set. With a note deleted at 100 and its class deleted at 200, the class and its live
// children get 200 and the note stays at 100.
Result<void> Database::delete_class(std::string_view id, Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED",
                             [&]() { return run_all_by_id(db_, kDeleteClass, id, now); });
}

Result<void> Database::restore_task(std::string_view id, Instant now) {
  return restore_child(
      db_, "UPDATE tasks SET deleted_at = NULL, updated_at = ?2 WHERE id = ?1",
      "UPDATE classes SET deleted_at = NULL, updated_at = ?2\n"
      "WHERE deleted_at IS NOT NULL AND id = (SELECT class_id FROM tasks WHERE id = ?1)",
      id, now);
}

Result<void> Database::restore_note(std::string_view id, Instant now) {
  return restore_child(
      db_, "UPDATE notes SET deleted_at=NULL, updated_at=?2 WHERE id=?1",
      "UPDATE classes SET deleted_at = NULL, updated_at = ?2\n"
      "WHERE deleted_at IS NOT NULL AND id = (SELECT class_id FROM notes WHERE id = ?1)",
      id, now);
}

Result<void> Database::restore_grade(std::string_view id, Instant now) {
  return restore_child(
      db_, "UPDATE grades SET deleted_at=NULL, updated_at=?2 WHERE id=?1",
      "UPDATE classes SET deleted_at = NULL, updated_at = ?2\n"
      "WHERE deleted_at IS NOT NULL AND id = (SELECT class_id FROM grades WHERE id = ?1)",
      id, now);
}

// Brings back the class with the children that were deleted along with it. If the class carries
// stamp 200, a task stamped 200 returns, while a note stamped 100 had been deleted on its own and
// stays deleted.
Result<void> Database::restore_class(std::string_view id, Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() -> Result<void> {
    auto read = Statement::prepare(db_, "SELECT deleted_at FROM classes WHERE id = ?1");
    if (!read) return std::unexpected(read.error());
    read->bind_text(1, id);
    auto row = read->step();
    if (!row) return std::unexpected(row.error());
    // Stays empty both when no class has this id and when the class is live; no child is touched
    // in either case.
    std::optional<Instant> stamp;
    if (*row) {
      auto s = read->optional_whole(0);
      if (!s) return std::unexpected(s.error());
      stamp = *s;
    }
    // The stamp was read before any update, because clearing deleted_at on the class would lose
    // the value that the children are matched by.
    if (stamp) {
      for (std::string_view sql : {
               "UPDATE tasks SET deleted_at = NULL, updated_at = ?3\nWHERE class_id = ?1 AND deleted_at = ?2",
               "UPDATE notes SET deleted_at = NULL, updated_at = ?3\nWHERE class_id = ?1 AND deleted_at = ?2",
               "UPDATE grades SET deleted_at = NULL, updated_at = ?3\nWHERE class_id = ?1 AND deleted_at = ?2",
           }) {
        auto stmt = Statement::prepare(db_, sql);
        if (!stmt) return std::unexpected(stmt.error());
        stmt->bind_text(1, id).bind_int(2, *stamp).bind_int(3, now);
        if (auto r = stmt->run(); !r) return r;
      }
    }
    // Runs without a stamp too: a class that was live just gets a new update time, and an unknown
    // id changes nothing and still succeeds.
    return ignore_count(
        run_by_id(db_, "UPDATE classes SET deleted_at = NULL, updated_at = ?2 WHERE id = ?1", id, now));
  });
}

Result<void> Database::purge_task(std::string_view id) {
  return ignore_count(run_by_id(db_, "DELETE FROM tasks WHERE id = ?1", id));
}

Result<void> Database::purge_note(std::string_view id) {
  return ignore_count(run_by_id(db_, "DELETE FROM notes WHERE id=?1", id));
}

Result<void> Database::purge_grade(std::string_view id) {
  return ignore_count(run_by_id(db_, "DELETE FROM grades WHERE id=?1", id));
}

Result<void> Database::purge_class(std::string_view id) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() {
    return run_all_by_id(db_,
                         {"DELETE FROM notes WHERE class_id = ?1", "DELETE FROM grades WHERE class_id = ?1",
                          "DELETE FROM tasks WHERE class_id = ?1", "DELETE FROM classes WHERE id = ?1"},
                         id);
  });
}

Result<std::uint64_t> Database::purge_expired(Instant now) {
  // Clamps to the lowest Instant, since subtracting from a time that near the minimum would
  // overflow. Otherwise a now of 2,592,000,500 gives the cutoff 500: a row deleted at 500 goes and
  // one deleted at 501 stays.
  const Instant cutoff = now < std::numeric_limits<Instant>::min() + kRetentionMs
                             ? std::numeric_limits<Instant>::min()
                             : now - kRetentionMs;
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() -> Result<std::uint64_t> {
    std::uint64_t removed = 0;
    // The order matters: the first three statements find children through their expired class, so
    // the class rows must still be there. These children go whatever their own deleted_at says,
    // even if it is unset. The last three take records whose own stamp has expired.
    for (std::string_view sql : {
             "DELETE FROM tasks WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM notes WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM grades WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM tasks WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM notes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM grades WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
         }) {
      auto stmt = Statement::prepare(db_, sql);
      if (!stmt) return std::unexpected(stmt.error());
      stmt->bind_int(1, cutoff);
      if (auto r = stmt->run(); !r) return std::unexpected(r.error());
      // A row removed by one statement is gone before the next runs, so no row is counted twice.
      removed += static_cast<std::uint64_t>(stmt->changes());
    }
    return removed;
  });
}

// Empties the planner tables and the kept rows other than 'pet', then writes the given kept values
// and the profile. The profile row is overwritten rather than deleted.
Result<void> Database::clear_planner(const Profile& profile,
                                     const std::vector<std::pair<std::string, Json>>& kept_values,
                                     Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() -> Result<void> {
    if (auto r = sqlite::exec(db_,
                              "DELETE FROM notes; DELETE FROM grades; DELETE FROM study_sessions;\n"
                              "DELETE FROM tasks; DELETE FROM classes;\n"
                              "DELETE FROM kept WHERE key <> 'pet';");
        !r) {
      return r;
    }
    // Has to follow the deletes, which would otherwise take these values away again.
    for (const auto& [key, value] : kept_values) {
      if (auto r = save_kept(key, value, now); !r) return r;
    }
    return save_profile(profile, now);
  });
}

Result<void> Database::import(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks,
                              Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() -> Result<void> {
    // Classes go in first, so that tasks naming them by class_id find them stored.
    if (auto r = rows::write_classes(db_, classes, now); !r) return r;
    return rows::write_tasks(db_, tasks, now);
  });
}

// Applies writes first and removals after, so an id that is in both lists ends up deleted.
Result<void> Database::apply_import(const ImportWrites& w, Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() -> Result<void> {
    if (auto r = rows::write_classes(db_, w.classes, now); !r) return r;
    if (auto r = rows::write_tasks(db_, w.tasks, now); !r) return r;
    if (auto r = rows::write_notes(db_, w.notes); !r) return r;
    // By now the imported tasks and notes are stored, so those under a removed class are stamped
    // along with it.
    for (const std::string& id : w.removed_classes) {
      if (auto r = run_all_by_id(db_, kDeleteClass, id, now); !r) return r;
    }
    for (const std::string& id : w.removed_tasks) {
      if (auto r = run_by_id(db_, kDeleteTask, id, now); !r) return std::unexpected(r.error());
    }
    // Without a profile in the import, the stored one is left untouched.
    if (w.profile) return save_profile(*w.profile, now);
    return {};
  });
}

}  // namespace quillmark::storage
