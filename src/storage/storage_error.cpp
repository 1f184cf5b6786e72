/*
 * Builds the storage layer's error values and renders them in two ways: message() as a sentence
 * for the user and debug() as the kind with its fields. The factories fill in only the fields
 * their kind uses, and both renderings choose by that kind.
 */
#include "storage/storage_error.hpp"

#include <charconv>

namespace quillmark::storage {

namespace {

// The buffer has room to spare: the longest 64-bit value, -9223372036854775808, takes 20
// characters. to_chars writes no closing null, so its end pointer sets the length.
std::string number_text(std::int64_t n) {
  char digits[24];
  const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  return std::string(digits, end);
}

// A text as the debug rendering quotes it.
std::string quoted(const std::string& text) {
  std::string out = "\"";
  for (const char c : text) {
    // Escapes quotes and backslashes so that the closing quote stays recognizable: a"b becomes
    // "a\"b". Line breaks pass through unchanged.
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + '"';
}

}  // namespace

// Fields not set here keep their defaults, so two errors with the same code and message compare
// equal.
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
      return "database schema v" + std::to_string(found_) +
             " is newer than this app understands (v" + std::to_string(supported_) +
             "); update QuillMark";
    case Kind::UnknownSyncTable: return detail_ + " is not a synced table";
    case Kind::AccountCacheNotEmpty:
      return "this account already has saved work on this device; open it without replacing it, "
             "then review an import";
  }
  // Reached only by a value outside the enumeration, since the cases above return for each kind.
  return detail_;
}

// Unlike message(), this includes the SQLite code, which tells apart failures whose texts are
// alike.
std::string StorageError::debug() const {
  switch (kind_) {
    case Kind::Sql:
      return "Sql { code: " + number_text(code_) + ", message: " + quoted(detail_) + " }";
    case Kind::Json: return "Json(" + quoted(detail_) + ")";
    case Kind::FutureSchema:
      return "FutureSchema { found: " + number_text(found_) +
             ", supported: " + number_text(supported_) + " }";
    case Kind::UnknownSyncTable: return "UnknownSyncTable(" + quoted(detail_) + ")";
    case Kind::AccountCacheNotEmpty: return "AccountCacheNotEmpty";
  }
  return detail_;
}

}  // namespace quillmark::storage
