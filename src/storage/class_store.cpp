#include "storage/class_store.hpp"

#include "storage/class_holding.hpp"
#include "storage/edit_writes.hpp"
#include "storage/purged_tasks.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

// The tasks, notes and grades deleted with the class: those carrying its stamp.
Result<void> restore_children(sqlite3* db, std::string_view id, domain::Instant stamp,
                              domain::Instant now) {
  for (std::string_view sql : {
           "UPDATE tasks SET deleted_at = NULL, updated_at = ?3\nWHERE class_id = ?1 AND "
           "deleted_at = ?2",
           "UPDATE notes SET deleted_at = NULL, updated_at = ?3\nWHERE class_id = ?1 AND "
           "deleted_at = ?2",
           "UPDATE grades SET deleted_at = NULL, updated_at = ?3\nWHERE class_id = ?1 AND "
           "deleted_at = ?2",
       }) {
    auto stmt = sqlite::Statement::prepare(db, sql);
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, id).bind_int(2, stamp).bind_int(3, now);
    if (auto r = stmt->run(); !r) return r;
  }
  return {};
}

}  // namespace

Result<std::vector<domain::ClassItem>> ClassStore::all() { return rows::read_classes(db_); }

Result<void> ClassStore::save(const domain::ClassItem& item, domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt = sqlite::Statement::prepare(db_, rows::kClassUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    if (auto b = rows::bind_class(*stmt, item, now); !b) return b;
    return stmt->run();
  });
}

Result<domain::ClassItem> ClassStore::save_edit(const domain::RecordEdit<domain::ClassItem>& edit,
                                                domain::Instant now) {
  // A class the edit brings back brings back the records deleted with it, as a restore does.
  std::optional<domain::Instant> stamp;
  const auto write = rows::onto_stored_row<domain::ClassItem>(
      db_, rows::kClassUpsert, now, [&](const domain::ClassItem& item) { return save(item, now); });
  return rows::write_edit(
      db_, edit,
      [&] {
        auto stored = rows::read_class(db_, edit.after.id);
        if (stored && *stored) stamp = (*stored)->deleted_at;
        return stored;
      },
      [&](const domain::ClassItem& item, const domain::ClassItem* as_read) -> Result<void> {
        if (stamp && !item.deleted_at) {
          if (auto r = restore_children(db_, item.id, *stamp, now); !r) return r;
        }
        return write(item, as_read);
      });
}

Result<void> ClassStore::soft_delete(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&] { return rows::soft_delete_class(db_, id, now); });
}

Result<void> ClassStore::restore(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto read = sqlite::Statement::prepare(db_, "SELECT deleted_at FROM classes WHERE id = ?1");
    if (!read) return std::unexpected(read.error());
    read->bind_text(1, id);
    auto row = read->step();
    if (!row) return std::unexpected(row.error());
    std::optional<domain::Instant> stamp;
    if (*row) {
      auto s = read->optional_whole(0);
      if (!s) return std::unexpected(s.error());
      stamp = *s;
    }
    if (stamp) {
      if (auto r = restore_children(db_, id, *stamp, now); !r) return r;
    }
    return rows::run_all_by_id(
        db_, {"UPDATE classes SET deleted_at = NULL, updated_at = ?2 WHERE id = ?1"}, id, now);
  });
}

#define kClassDeleted "EXISTS (SELECT 1 FROM classes WHERE id = ?1 AND deleted_at IS NOT NULL)"
#define kClassStamp "(SELECT deleted_at FROM classes WHERE id = ?1)"

Result<std::int64_t> ClassStore::purge(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&]() -> Result<std::int64_t> {
    // A live grade written under it since cannot leave its class: the class stays, live again,
    // and nothing of it goes. A live note or task can: it stays, in All notes or the Inbox.
    auto kept = rows::bring_back_held_classes(db_, now, id, {.notes = false});
    if (!kept) return std::unexpected(kept.error());
    if (*kept != 0) {
      auto grades = sqlite::Statement::prepare(
          db_, "SELECT count(*) FROM grades WHERE class_id = ?1 AND deleted_at IS NULL");
      if (!grades) return std::unexpected(grades.error());
      grades->bind_text(1, id);
      if (auto row = grades->step(); !row) return std::unexpected(row.error());
      return grades->whole(0);
    }
    // A task that does not carry the class's stamp did not go with it: live, or deleted on its
    // own with days of its own left, it goes to the Inbox for good.
    if (auto r = rows::run_by_id(db_,
                                 "UPDATE tasks SET class_id = '', updated_at = ?2\n"
                                 "WHERE class_id = ?1 AND deleted_at IS NOT " kClassStamp
                                 " AND " kClassDeleted,
                                 id, now);
        !r) {
      return std::unexpected(r.error());
    }
    // Only a class still deleted goes, and only its records still deleted with it: one
    // restored since the list was shown, or written live under it since, stays. A note
    // deleted on its own keeps its own days, read as an Inbox note once restored.
    auto removed = rows::run_all_by_id(
        db_,
        {"DELETE FROM notes WHERE class_id = ?1 AND deleted_at = " kClassStamp,
         "DELETE FROM grades WHERE class_id = ?1 AND deleted_at IS NOT NULL AND " kClassDeleted},
        id);
    if (!removed) return std::unexpected(removed.error());
    auto tasks = sqlite::Statement::prepare(
        db_, "DELETE FROM tasks WHERE class_id = ?1 AND deleted_at = " kClassStamp " RETURNING id");
    if (!tasks) return std::unexpected(tasks.error());
    tasks->bind_text(1, id);
    std::vector<std::string> gone;
    if (auto r = purged_tasks::take(*tasks, gone); !r) return std::unexpected(r.error());
    if (auto r = purged_tasks::drop_blocks(db_, gone, now); !r) return std::unexpected(r.error());
    auto classes =
        rows::run_by_id(db_, "DELETE FROM classes WHERE id = ?1 AND deleted_at IS NOT NULL", id);
    if (!classes) return std::unexpected(classes.error());
    return 0;
  });
}

#undef kClassStamp
#undef kClassDeleted

}  // namespace quillmark::storage
