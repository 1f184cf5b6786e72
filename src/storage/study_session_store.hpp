#pragma once
// The study_sessions table.

#include <vector>

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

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
