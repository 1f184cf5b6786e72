#pragma once
// The grades table.

#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/core/record_edit.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class GradeStore {
 public:
  explicit GradeStore(sqlite3* db) : db_(db) {}

  // Newest date first, then title; soft-deleted rows included.
  Result<std::vector<domain::GradeItem>> all();
  Result<void> save(const domain::GradeItem& grade, domain::Instant now);
  // Writes the fields `edit` changed onto the record as stored now (see storage/edit_writes.hpp);
  // returns the record written.
  Result<domain::GradeItem> save_edit(const domain::RecordEdit<domain::GradeItem>& edit,
                                      domain::Instant now);
  Result<void> soft_delete(std::string_view id, domain::Instant now);
  // Restores its class too when that is deleted.
  Result<void> restore(std::string_view id, domain::Instant now);
  Result<void> purge(std::string_view id);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
