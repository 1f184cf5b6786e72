#include "storage/storage_error.hpp"

namespace quillmark::storage {

StorageError StorageError::sql(int code, std::string message) {
  StorageError e;
  e.kind_ = Kind::Sql;
  e.code_ = code;
  e.detail_ = std::move(message);
  return e;
}

StorageError StorageError::json(std::string reader_error) {
  StorageError e;
  e.kind_ = Kind::Json;
  e.detail_ = std::move(reader_error);
  return e;
}

StorageError StorageError::future_schema(std::int64_t found, std::int64_t supported) {
  StorageError e;
  e.kind_ = Kind::FutureSchema;
  e.found_ = found;
  e.supported_ = supported;
  return e;
}

StorageError StorageError::unknown_sync_table(std::string table) {
  StorageError e;
  e.kind_ = Kind::UnknownSyncTable;
  e.detail_ = std::move(table);
  return e;
}

StorageError StorageError::account_cache_not_empty() {
  StorageError e;
  e.kind_ = Kind::AccountCacheNotEmpty;
  return e;
}

std::string StorageError::message() const {
  switch (kind_) {
    case Kind::Sql: return "database error: " + detail_;
    case Kind::Json: return "stored JSON is invalid: " + detail_;
    case Kind::FutureSchema:
      return "database schema v" + std::to_string(found_) + " is newer than this app understands (v" +
             std::to_string(supported_) + "); update QuillMark";
    case Kind::UnknownSyncTable: return detail_ + " is not a synced table";
    case Kind::AccountCacheNotEmpty:
      return "this account already has saved work on this device; open it without replacing it, "
             "then review an import";
  }
  return detail_;
}

}  // namespace quillmark::storage
