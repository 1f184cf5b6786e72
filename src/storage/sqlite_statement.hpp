#pragma once
// A thin layer over SQLite's C interface: prepared statements with bound parameters, column
// readers that check kind, range and UTF-8, scripts of constant SQL, and transactions that roll
// back only what is open.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "storage/storage_error.hpp"

namespace quillmark::storage::sqlite {

// The connection's last failure as Sql (its message, else SQLite's text for the code).
StorageError error(sqlite3* db, int rc);

class Statement {
 public:
  static Result<Statement> prepare(sqlite3* db, std::string_view sql);
  Statement(Statement&& other) noexcept
      : db_(other.db_), stmt_(std::exchange(other.stmt_, nullptr)), bind_rc_(other.bind_rc_) {}
  Statement& operator=(Statement&&) = delete;
  ~Statement();

  // Parameters are 1-based. A failed bind is reported by the next step().
  Statement& bind_text(int i, std::string_view text);
  Statement& bind_int(int i, std::int64_t value);
  Statement& bind_real(int i, double value);
  Statement& bind_null(int i);
  Statement& bind_text(int i, const std::string& text) {
    return bind_text(i, std::string_view(text));
  }
  Statement& bind_text(int i, const char* text) { return bind_text(i, std::string_view(text)); }
  Statement& bind_text(int i, const std::optional<std::string>& text);
  Statement& bind_int(int i, const std::optional<std::int64_t>& value);

  // True when a row is ready, false when the statement is done.
  Result<bool> step();
  // Steps to the end, ignoring rows; for writes.
  Result<void> run();
  // Clears the bindings and rewinds, to run the statement again.
  void reset();
  // Rows changed by the last run of this connection's statement, triggers not counted.
  std::int64_t changes() const { return sqlite3_changes64(db_); }

  // Column readers (0-based), each refusing a value of the wrong kind with Sql.
  Result<std::string_view> text_view(int col) const;  // valid until the next step
  Result<std::string> text(int col) const;
  Result<std::optional<std::string_view>> optional_text_view(int col) const;  // likewise
  Result<std::optional<std::string>> optional_text(int col) const;
  Result<bool> flag(int col) const;
  Result<std::int64_t> whole(int col) const;
  Result<std::optional<std::int64_t>> optional_whole(int col) const;
  Result<std::uint16_t> small(int col) const;  // 0..65535
  Result<std::uint32_t> count(int col) const;  // 0..4294967295
  Result<double> real(int col) const;          // REAL, or INTEGER as its value
  bool is_null(int col) const { return sqlite3_value_type(value(col)) == SQLITE_NULL; }
  // Appends the current row's stored bytes to `out`: each column's kind, length and content, so
  // that two rows append the same bytes exactly when every column holds the same value.
  void append_row_bytes(std::string& out) const;

 private:
  Statement(sqlite3* db, sqlite3_stmt* stmt) : db_(db), stmt_(stmt) {}
  void note_bind(int rc) {
    if (rc != SQLITE_OK && bind_rc_ == SQLITE_OK) bind_rc_ = rc;
  }
  // A column's value, fetched once for its kind and content; a statement is used by one thread
  // at a time, so the value needs no protection of its own.
  sqlite3_value* value(int col) const { return sqlite3_column_value(stmt_, col); }
  Result<std::string_view> text_of(sqlite3_value* v, int col) const;
  Result<std::int64_t> whole_of(sqlite3_value* v, int col) const;
  StorageError column_error(int col, std::string_view problem) const;
  StorageError type_error(sqlite3_value* v, int col, std::string_view expected) const;
  Result<std::uint64_t> bounded(int col, std::uint64_t max, std::string_view what) const;

  sqlite3* db_;
  sqlite3_stmt* stmt_;
  int bind_rc_ = SQLITE_OK;
};

// Creates `path` empty with mode 0600 when no file is there; an existing file is left as it is.
// Best effort: a failure shows when SQLite opens the path.
void create_private_file(const std::string& path);

// Runs constant SQL (one or more statements, no parameters).
Result<void> exec(sqlite3* db, std::string_view sql);
// "ROLLBACK" only while SQLite reports an open transaction; its own failure is ignored.
void rollback_if_open(sqlite3* db);
// The first column of a query's first row as text, or nothing when there is no row; `param`, when
// given, is bound to ?1.
Result<std::optional<std::string>> query_text(sqlite3* db, std::string_view sql,
                                              std::optional<std::string_view> param = std::nullopt);
// A single-row query's first column as an integer.
Result<std::int64_t> query_int(sqlite3* db, std::string_view sql);

// What became of a connection's write transactions: the last failure of the database itself,
// kept until a later write transaction changes something. Forgotten when the connection closes.
void note_write_outcome(sqlite3* db, const StorageError* failure, bool changed);
std::optional<StorageError> last_write_failure(sqlite3* db);
void forget_write_outcome(sqlite3* db);

// Runs `body` between `begin` and "COMMIT"; the first failure rolls back and is returned.
template <class Body>
auto transaction(sqlite3* db, std::string_view begin, Body&& body) -> decltype(body()) {
  // A BEGIN that fails has opened nothing to roll back.
  if (auto b = exec(db, begin); !b) return std::unexpected(b.error());
  auto result = body();
  if (!result) {
    rollback_if_open(db);
    return result;
  }
  if (auto c = exec(db, "COMMIT"); !c) {
    rollback_if_open(db);
    return std::unexpected(c.error());
  }
  return result;
}

// Every write runs here. A deferred transaction that reads before it writes fails with
// SQLITE_BUSY_SNAPSHOT once another connection has committed in between, and the busy timeout
// does not retry that; BEGIN IMMEDIATE takes the write lock first, waiting as the timeout allows.
// Inside an open transaction (a whole-planner write calling a table's own) the body joins it.
template <class Body>
auto write_transaction(sqlite3* db, Body&& body) -> decltype(body()) {
  if (sqlite3_get_autocommit(db) == 0) return body();
  const std::int64_t before = sqlite3_total_changes64(db);
  auto result = transaction(db, "BEGIN IMMEDIATE", std::forward<Body>(body));
  note_write_outcome(db, result ? nullptr : &result.error(), sqlite3_total_changes64(db) != before);
  return result;
}

// Reads of several statements that must see one commit.
template <class Body>
auto read_transaction(sqlite3* db, Body&& body) -> decltype(body()) {
  if (sqlite3_get_autocommit(db) == 0) return body();
  return transaction(db, "BEGIN", std::forward<Body>(body));
}

}  // namespace quillmark::storage::sqlite
