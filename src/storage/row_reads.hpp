#pragma once
// Whole planner tables as records, soft-deleted rows included; one bad row fails the read.

#include <sqlite3.h>

#include <vector>

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

namespace quillmark::storage::rows {

Result<std::vector<domain::TaskItem>> read_tasks(sqlite3* db);
Result<std::vector<domain::ClassItem>> read_classes(sqlite3* db);  // by name, ASCII case ignored
Result<std::vector<domain::GradeItem>> read_grades(sqlite3* db);   // newest date first, then title
Result<std::vector<domain::StudySession>> read_study_sessions(
    sqlite3* db);                                           // oldest first, then id
Result<std::vector<domain::Note>> read_notes(sqlite3* db);  // newest date first, then last written

}  // namespace quillmark::storage::rows
