#pragma once
// The study_sessions table.

#include <sqlite3.h>

#include <vector>

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

namespace quillmark::storage {

class StudySessionStore {
 public:
  explicit StudySessionStore(sqlite3* db) : db_(db) {}

  Result<std::vector<domain::StudySession>> all();  // oldest first, then id
  Result<void> add(const domain::StudySession& session);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
