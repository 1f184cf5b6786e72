#pragma once
// The profile document.

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class ProfileStore {
 public:
  explicit ProfileStore(sqlite3* db) : db_(db) {}

  // The default profile when none was saved.
  Result<domain::Profile> get();
  Result<void> save(const domain::Profile& profile, domain::Instant now);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
