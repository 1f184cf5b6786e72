#pragma once
// The tasks table. Like every table store, it borrows its database's connection.

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/core/record_edit.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class TaskStore {
 public:
  explicit TaskStore(sqlite3* db) : db_(db) {}

  // The whole table, soft-deleted rows included; one bad row fails the read.
  Result<std::vector<domain::TaskItem>> all();
  // Upsert: an existing id is overwritten whole, its deletion stamp included.
  Result<void> save(const domain::TaskItem& task, domain::Instant now);
  // Writes the fields `edit` changed onto the record as stored now (see storage/edit_writes.hpp);
  // returns the record written. `whole_deadline`: the due date and time are written as the edit
  // leaves them, also over a stored value the read could not take (a deadline cleared outright).
  Result<domain::TaskItem> save_edit(const domain::RecordEdit<domain::TaskItem>& edit,
                                     domain::Instant now, bool whole_deadline = false);
  // Applies `change` (what the writer did) to the task as stored now, read in the write's own
  // transaction, and writes the columns it changed (see storage/edit_writes.hpp); `read` is the
  // writer's copy. Returns the record written.
  Result<domain::TaskItem> save_change(const domain::TaskItem& read,
                                       const std::function<void(domain::TaskItem&)>& change,
                                       domain::Instant now);
  // True when the task exists. complete() also writes the next occurrence when given.
  Result<bool> complete(std::string_view id, const std::optional<domain::TaskItem>& next,
                        domain::Instant now);
  Result<bool> set_done(std::string_view id, bool done, domain::Instant now);
  // Keeps the first stamp of a task already deleted.
  Result<void> soft_delete(std::string_view id, domain::Instant now);
  // As soft_delete, telling whether a live row was deleted (false: no such task, or deleted
  // already), so a delete that changed nothing is not offered for undo.
  Result<bool> soft_delete_live(std::string_view id, domain::Instant now);
  // Restores its class too when that is deleted, so the task is not purged with it.
  Result<void> restore(std::string_view id, domain::Instant now);
  Result<void> purge(std::string_view id);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
