/*
 * Reads and writes the rows of the grades table. Writes that can leave a grade live (save,
 * save_edit, restore) run inside rows::holding_classes; soft_delete and purge, which only take one
 * away, need just a write transaction.
 */
#include "storage/grade_store.hpp"

#include "storage/class_holding.hpp"
#include "storage/edit_writes.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

Result<std::vector<domain::GradeItem>> GradeStore::all() { return rows::read_grades(db_); }

Result<void> GradeStore::save(const domain::GradeItem& grade, domain::Instant now) {
  return rows::holding_classes(db_, now, [&]() -> Result<void> {
    auto stmt = sqlite::Statement::prepare(db_, rows::kGradeUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    rows::bind_grade(*stmt, grade, now);
    return stmt->run();
  });
}

// An edit with no `before`, or whose row is gone, goes through save, whose own holding_classes
// then nests in this one; otherwise only the columns the merge changed are written, and
// updated_at.
Result<domain::GradeItem> GradeStore::save_edit(const domain::RecordEdit<domain::GradeItem>& edit,
                                                domain::Instant now) {
  return rows::holding_classes(db_, now, [&] {
    return rows::write_edit(
        db_, edit, [&] { return rows::read_grade(db_, edit.after.id); },
        rows::onto_stored_row<domain::GradeItem>(
            db_, rows::kGradeUpsert, now,
            [&](const domain::GradeItem& grade) { return save(grade, now); }));
  });
}

// A grade already deleted keeps its first deletion time: deleting it again matches no row, so
// neither column moves.
Result<void> GradeStore::soft_delete(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&] {
    return rows::run_all_by_id(
        db_, {"UPDATE grades SET deleted_at=?2, updated_at=?2 WHERE id=?1 AND deleted_at IS NULL"},
        id, now);
  });
}

// Unlike soft_delete this has no deleted_at test, so restoring a live grade still moves
// updated_at.
Result<void> GradeStore::restore(std::string_view id, domain::Instant now) {
  return rows::holding_classes(db_, now, [&] {
    return rows::run_all_by_id(
        db_, {"UPDATE grades SET deleted_at=NULL, updated_at=?2 WHERE id=?1"}, id, now);
  });
}

Result<void> GradeStore::purge(std::string_view id) {
  return sqlite::write_transaction(
      db_, [&] { return rows::run_all_by_id(db_, {"DELETE FROM grades WHERE id=?1"}, id); });
}

}  // namespace quillmark::storage
