#pragma once
// This device's own settings; never synced, never backed up.

#include <optional>
#include <string>
#include <string_view>

#include "storage/storage_error.hpp"

struct sqlite3;

namespace quillmark::storage {

class DeviceSettings {
 public:
  explicit DeviceSettings(sqlite3* db) : db_(db) {}

  Result<std::optional<std::string>> get(std::string_view key);
  Result<void> save(std::string_view key, std::string_view value);

 private:
  sqlite3* db_;
};

}  // namespace quillmark::storage
