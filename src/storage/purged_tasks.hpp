#pragma once
// A task deleted for good takes its planned study blocks with it, in the transaction that takes
// its row. Every other task's blocks, and whatever the kept value holds that cannot be read, stay
// as they are stored.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/core/model.hpp"
#include "storage/sqlite_statement.hpp"
#include "storage/storage_error.hpp"

namespace quillmark::storage::purged_tasks {

// Runs a bound statement to its end, adding to `taken` the text of each row it answers: the
// ids a "DELETE FROM tasks ... RETURNING id" took.
Result<void> take(sqlite::Statement& stmt, std::vector<std::string>& taken);

// The kept blocks without those of `task_ids`, stamped `now` (without one the stamp stays). A
// kept value that does not read is left as it is: nothing of it can be told apart to drop, and
// the blocks it may hold name tasks that no longer stand, which hold no time.
Result<void> drop_blocks(sqlite3* db, std::span<const std::string> task_ids,
                         std::optional<domain::Instant> now);

}  // namespace quillmark::storage::purged_tasks
