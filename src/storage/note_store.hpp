#pragma once
// The notes table.

#include <optional>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/core/record_edit.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class NoteStore {
 public:
  explicit NoteStore(sqlite3* db) : db_(db) {}

  // Newest date first, then last written; soft-deleted rows included.
  Result<std::vector<domain::Note>> all();
  // Upsert, with the note's own update time.
  Result<void> save(const domain::Note& note);
  // Writes the fields `edit` changed onto the record as stored now (see storage/edit_writes.hpp);
  // returns the record written.
  Result<domain::Note> save_edit(const domain::RecordEdit<domain::Note>& edit);
  Result<void> soft_delete(std::string_view id, domain::Instant now);
  // Changes only the note's task link (none clears it) and its update time, so a change pulled
  // in since the note was read is kept. A deleted note is linked only when `deleted_too`; false
  // when no such note has that id.
  Result<bool> set_task_link(std::string_view id, std::optional<std::string_view> task_id,
                             domain::Instant now, bool deleted_too = false);
  // Restores its class too when that is deleted.
  Result<void> restore(std::string_view id, domain::Instant now);
  Result<void> purge(std::string_view id);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
