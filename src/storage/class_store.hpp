#pragma once
// The classes table; deleting, restoring and purging a class carries its children along.

#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/core/record_edit.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class ClassStore {
 public:
  explicit ClassStore(sqlite3* db) : db_(db) {}

  // By name, ASCII case ignored, soft-deleted rows included.
  Result<std::vector<domain::ClassItem>> all();
  Result<void> save(const domain::ClassItem& item, domain::Instant now);
  // Writes the fields `edit` changed onto the record as stored now (see storage/edit_writes.hpp);
  // returns the record written.
  Result<domain::ClassItem> save_edit(const domain::RecordEdit<domain::ClassItem>& edit,
                                      domain::Instant now);
  // Stamps the class and its live tasks, notes and grades with the class's stamp.
  Result<void> soft_delete(std::string_view id, domain::Instant now);
  // Restores exactly the children deleted with the class.
  Result<void> restore(std::string_view id, domain::Instant now);
  // A deleted class, with the tasks and notes deleted with it (its stamp) and its deleted grades;
  // any other task of it goes to the Inbox, any other note stays without it, and a live grade
  // keeps the class (live again, nothing removed). Returns how many live grades kept it: 0 when
  // it went, or was not deleted.
  Result<std::int64_t> purge(std::string_view id, domain::Instant now);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
