/*
 * Reads and writes the rows of the tasks table. save writes a record whole, while save_edit and
 * save_change work from the row as stored and are handed save as a callback. Completing,
 * soft-deleting and restoring update a few columns in place, together with the change time. purge
 * deletes the row outright, along with the blocks that belong to it. Some writes call others
 * inside their own transaction, as complete does with save, so write_transaction has to allow
 * nesting.
 */
#include "storage/task_store.hpp"

#include "domain/tasks/device_fields.hpp"
#include "storage/edit_writes.hpp"
#include "storage/purged_tasks.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

using sqlite::Statement;

// Sets the done flag and stamps or clears "completedAt" in the task's extra fields.
Result<bool> update_done(sqlite3* db, std::string_view id, bool done, domain::Instant now) {
  // Both callers hold the write transaction. A null ?4 selects the branch that removes the stamp.
  // Nothing here looks at the old flag or at deleted_at: marking a done task done again moves its
  // stamp to the new time and still returns true, and false means that no row has this id.
  auto stmt = Statement::prepare(db,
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

}  // namespace

Result<std::vector<domain::TaskItem>> TaskStore::all() { return rows::read_tasks(db_); }

Result<void> TaskStore::save(const domain::TaskItem& task, domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt = Statement::prepare(db_, rows::kTaskUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    if (auto b = rows::bind_task(*stmt, task, now); !b) return b;
    return stmt->run();
  });
}

Result<domain::TaskItem> TaskStore::save_edit(const domain::RecordEdit<domain::TaskItem>& edit,
                                              domain::Instant now, bool whole_deadline) {
  // These are column names, while the keys erased below are those of the task's unread values,
  // hence "due_time" here and "dueTime" there.
  static constexpr std::string_view kDeadline[] = {"due", "due_time"};
  // A deadline cleared whole clears what the read could not read in it too.
  const auto without_unread_deadline = [](domain::TaskItem task) {
    for (const char* key : {"due", "dueTime"}) task.unread.erase(key);
    return task;
  };
  const auto onto_row = rows::onto_stored_row<domain::TaskItem>(
      db_, rows::kTaskUpsert, now, [&](const domain::TaskItem& task) { return save(task, now); },
      whole_deadline ? std::span<const std::string_view>(kDeadline)
                     : std::span<const std::string_view>());
  auto written = rows::write_edit(
      db_, edit, [&] { return rows::read_task(db_, edit.after.id); },
      [&](const domain::TaskItem& merged, const domain::TaskItem* as_read) {
        // The unread values are dropped before the write, so that they do not go back into the row
        // with the merged record. The returned record is stripped as well, to match what was
        // written.
        return onto_row(whole_deadline ? without_unread_deadline(merged) : merged, as_read);
      });
  if (written && whole_deadline) *written = without_unread_deadline(std::move(*written));
  return written;
}

Result<domain::TaskItem> TaskStore::save_change(
    const domain::TaskItem& read, const std::function<void(domain::TaskItem&)>& change,
    domain::Instant now) {
  // Takes the same route onto the stored row as save_edit, but names no columns to be written
  // regardless of what the read could take.
  return rows::write_change(
      db_, read, change, [&] { return rows::read_task(db_, read.id); },
      rows::onto_stored_row<domain::TaskItem>(
          db_, rows::kTaskUpsert, now,
          [&](const domain::TaskItem& task) { return save(task, now); }));
}

Result<bool> TaskStore::complete(std::string_view id, const std::optional<domain::TaskItem>& next,
                                 domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<bool> {
    auto changed = update_done(db_, id, true, now);
    if (!changed) return changed;
    // The next occurrence is written only if the task was found, so an unknown id does not leave a
    // follow-up without its predecessor. Completing again with the same `next` overwrites that row
    // instead of adding another, as save goes by id.
    if (*changed && next) {
      if (auto r = save(*next, now); !r) return std::unexpected(r.error());
    }
    return changed;
  });
}

Result<bool> TaskStore::set_done(std::string_view id, bool done, domain::Instant now) {
  return sqlite::write_transaction(db_, [&] { return update_done(db_, id, done, now); });
}

Result<void> TaskStore::soft_delete(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&] { return rows::soft_delete_task(db_, id, now); });
}

Result<bool> TaskStore::soft_delete_live(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<bool> {
    // The condition on deleted_at makes the row count the answer: 1 for a task that was live, 0
    // for one missing or already deleted, whose first stamp stays. Both columns get the same time.
    auto changed = rows::run_by_id(
        db_,
        "UPDATE tasks SET deleted_at = ?2, updated_at = ?2 WHERE id = ?1 AND deleted_at IS NULL",
        id, now);
    if (!changed) return std::unexpected(changed.error());
    return *changed == 1;
  });
}

// The task alone: a class still deleted stays so, and the task shows in the Inbox meanwhile.
Result<void> TaskStore::restore(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&] {
    return rows::run_all_by_id(
        db_, {"UPDATE tasks SET deleted_at = NULL, updated_at = ?2 WHERE id = ?1"}, id, now);
  });
}

Result<void> TaskStore::purge(std::string_view id) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    // RETURNING reports the id only if a row was really deleted, so for an unknown id `gone` stays
    // empty and names no task whose blocks should go. Row and blocks leave in one transaction. The
    // deletion stamp is not consulted, so a live task is deleted as well.
    auto stmt = Statement::prepare(db_, "DELETE FROM tasks WHERE id = ?1 RETURNING id");
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, id);
    std::vector<std::string> gone;
    if (auto r = purged_tasks::take(*stmt, gone); !r) return std::unexpected(r.error());
    return purged_tasks::drop_blocks(db_, gone, std::nullopt);
  });
}

}  // namespace quillmark::storage
