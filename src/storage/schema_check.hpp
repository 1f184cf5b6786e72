#pragma once
// What a file must hold to be opened as a planner, and the reload marks every open keeps whole.

#include <cstdint>

#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage::schema {

// The version an earlier release gave a planner when it added the reload marks. Such a file is
// a version-9 planner with the marks, and is numbered 9 again at its next open.
inline constexpr std::int64_t kMarkedVersion = 10;

// Refuses, before anything is written to it, a file whose `version` this program cannot open:
// a newer schema (FutureSchema), or tables that are not those of a planner at that version (Sql).
Result<void> check_planner(sqlite3* db, std::int64_t version);

// Whether every table, index and trigger of the reload marks exists, with a mark per table.
Result<bool> reload_marks_complete(sqlite3* db);

// Makes what is missing of the reload marks and keeps what exists, inside the caller's
// transaction.
Result<void> make_reload_marks(sqlite3* db);

}  // namespace quillmark::storage::schema
