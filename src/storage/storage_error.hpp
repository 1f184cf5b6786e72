#pragma once
// The one error type of every storage operation; message() is the text a user may see.

#include <cstdint>
#include <expected>
#include <string>

namespace quillmark::storage {

class StorageError {
 public:
  enum class Kind : std::uint8_t {
    Sql,
    Json,
    FutureSchema,
    UnknownSyncTable,
    AccountCacheNotEmpty
  };

  // A SQLite failure: its extended result code and message.
  static StorageError sql(int code, std::string message);
  // A stored JSON text that does not read, or a JSON text that cannot be written.
  static StorageError json(std::string reader_error);
  static StorageError future_schema(std::int64_t found, std::int64_t supported);
  static StorageError unknown_sync_table(std::string table);
  static StorageError account_cache_not_empty();

  Kind kind() const { return kind_; }
  // The SQLite extended result code (Sql only).
  int sql_code() const { return code_; }
  // The SQLite message, the JSON reader's text or the table name.
  const std::string& detail() const { return detail_; }
  std::int64_t found() const { return found_; }
  std::int64_t supported() const { return supported_; }

  // "database error: …", "stored JSON is invalid: …", "database schema v10 is newer than this app
  // understands (v9); update QuillMark", "… is not a synced table", or the account-cache text.
  std::string message() const;
  // The kind and its fields, e.g. `Sql { code: 14, message: "unable to open database file" }`;
  // printed after "Error: " when start-up fails.
  std::string debug() const;

  friend bool operator==(const StorageError&, const StorageError&) = default;

 private:
  Kind kind_ = Kind::Sql;
  int code_ = 0;
  std::string detail_;
  std::int64_t found_ = 0;
  std::int64_t supported_ = 0;
};

template <class T>
using Result = std::expected<T, StorageError>;

}  // namespace quillmark::storage
