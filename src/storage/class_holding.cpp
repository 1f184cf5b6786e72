/*
 * One UPDATE clears the deletion stamp of classes that still have live records under them, with
 * the holder flags and the optional id passed as parameters rather than as different SQL.
 */
#include "storage/class_holding.hpp"

namespace quillmark::storage::rows {

Result<std::int64_t> bring_back_held_classes(sqlite3* db, domain::Instant now,
                                             std::optional<std::string_view> id, Holders holders) {
  // The deleted classes are few (a partial index), each child looked up by its class index.
  auto stmt = sqlite::Statement::prepare(
      db,
      "UPDATE classes SET deleted_at = NULL, updated_at = ?1\n"
      "WHERE deleted_at IS NOT NULL AND (?2 IS NULL OR id = ?2) AND (\n"
      "EXISTS (SELECT 1 FROM grades WHERE class_id = classes.id AND deleted_at IS NULL)\n"
      "OR (?3 AND EXISTS (SELECT 1 FROM notes WHERE class_id = classes.id AND deleted_at IS "
      "NULL))\n"
      "OR (?4 AND EXISTS (SELECT 1 FROM tasks WHERE class_id = classes.id AND deleted_at IS "
      "NULL)))");
  if (!stmt) return std::unexpected(stmt.error());
  // A flag bound as 0 switches its EXISTS branch off: with notes false, a class whose only live
  // record is a note stays deleted.
  stmt->bind_int(1, now).bind_int(3, holders.notes ? 1 : 0).bind_int(4, holders.tasks ? 1 : 0);
  if (id) stmt->bind_text(2, *id);
  else stmt->bind_null(2);
  if (auto r = stmt->run(); !r) return std::unexpected(r.error());
  return stmt->changes();
}

}  // namespace quillmark::storage::rows
