/*
 * Reads and writes rows of the notes table through the shared rows:: helpers, on a database handle
 * that the store borrows and does not close. save, save_edit and restore run inside
 * rows::holding_classes, as each can leave a live note under a class; the other writes use a plain
 * write transaction. Removal has two stages: soft_delete stamps the row, which restore can undo,
 * while purge drops the row.
 */
#include "storage/note_store.hpp"

#include "storage/class_holding.hpp"
#include "storage/edit_writes.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

Result<std::vector<domain::Note>> NoteStore::all() { return rows::read_notes(db_); }

Result<void> NoteStore::save(const domain::Note& note) {
  return rows::holding_classes(db_, note.updated_at, [&]() -> Result<void> {
    auto stmt = sqlite::Statement::prepare(db_, rows::kNoteUpsert);
    if (!stmt) return std::unexpected(stmt.error());
    rows::bind_note(*stmt, note);
    return stmt->run();
  });
}

Result<domain::Note> NoteStore::save_edit(const domain::RecordEdit<domain::Note>& edit) {
  return rows::holding_classes(db_, edit.after.updated_at, [&] {
    // The row is read back inside the holding_classes call, so the edit is laid over the note as
    // it stands at that moment.
    return rows::write_edit(
        db_, edit, [&] { return rows::read_note(db_, edit.after.id); },
        rows::onto_stored_row<domain::Note>(db_, rows::kNoteUpsert, edit.after.updated_at,
                                            [&](const domain::Note& note) { return save(note); }));
  });
}

// A note deleted at 100 and again at 200 keeps the stamp 100: the second update matches no row,
// which still counts as success.
Result<void> NoteStore::soft_delete(std::string_view id, domain::Instant now) {
  return sqlite::write_transaction(db_, [&] {
    return rows::run_all_by_id(
        db_, {"UPDATE notes SET deleted_at=?2, updated_at=?2 WHERE id=?1 AND deleted_at IS NULL"},
        id, now);
  });
}

Result<bool> NoteStore::set_task_link(std::string_view id, std::optional<std::string_view> task_id,
                                      domain::Instant now, bool deleted_too) {
  return sqlite::write_transaction(db_, [&]() -> Result<bool> {
    auto stmt = sqlite::Statement::prepare(
        db_, deleted_too
                 ? "UPDATE notes SET task_id = ?2, updated_at = ?3 WHERE id = ?1"
                 : "UPDATE notes SET task_id = ?2, updated_at = ?3 WHERE id = ?1 AND deleted_at IS NULL");
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, id).bind_int(3, now);
    if (task_id) stmt->bind_text(2, *task_id);
    else stmt->bind_null(2);
    if (auto r = stmt->run(); !r) return std::unexpected(r.error());
    // SQLite counts matched rows, so setting the link a note already has also answers true.
    return stmt->changes() == 1;
  });
}

Result<void> NoteStore::restore(std::string_view id, domain::Instant now) {
  return rows::holding_classes(db_, now, [&] {
    return rows::run_all_by_id(db_, {"UPDATE notes SET deleted_at=NULL, updated_at=?2 WHERE id=?1"},
                               id, now);
  });
}

Result<void> NoteStore::purge(std::string_view id) {
  return sqlite::write_transaction(
      db_, [&] { return rows::run_all_by_id(db_, {"DELETE FROM notes WHERE id=?1"}, id); });
}

}  // namespace quillmark::storage
