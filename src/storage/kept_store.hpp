#pragma once
// Kept collections: one JSON document per key.

#include <optional>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"
#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class KeptStore {
 public:
  explicit KeptStore(sqlite3* db) : db_(db) {}

  // Null when nothing is kept under the key.
  Result<domain::Json> value(std::string_view key);
  // The stored text as it was written; none when nothing is kept under the key.
  Result<std::optional<std::string>> text(std::string_view key);
  Result<void> save(std::string_view key, const domain::Json& value, domain::Instant now);
  // Stores `text` under the key byte for byte: a value kept as another writer wrote it.
  Result<void> save_text(std::string_view key, std::string_view text, domain::Instant now);
  // Every key, plus "notes", "grades" and "studySessions" rebuilt from their tables.
  Result<domain::Json> all();

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
