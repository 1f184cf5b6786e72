#pragma once
// A row's values as an upsert would bind them, kept rather than bound, so that an edit can write
// only the columns whose value it changed and leave every other column's stored bytes as they
// are: a value this program reads as a default (an unknown colour, an impossible date) is then
// never written back as that default.

#include <sqlite3.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "storage/sqlite_statement.hpp"
#include "storage/storage_error.hpp"

namespace quillmark::storage::rows {

class ColumnValues {
 public:
  using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

  // Parameters are 1-based, as a statement's.
  ColumnValues& bind_text(int i, std::string_view text) { return put(i, std::string(text)); }
  ColumnValues& bind_text(int i, const std::string& text) { return put(i, text); }
  ColumnValues& bind_text(int i, const char* text) { return put(i, std::string(text)); }
  ColumnValues& bind_text(int i, const std::optional<std::string>& text) {
    return text ? put(i, *text) : put(i, std::monostate{});
  }
  ColumnValues& bind_int(int i, std::int64_t value) { return put(i, value); }
  ColumnValues& bind_int(int i, const std::optional<std::int64_t>& value) {
    return value ? put(i, *value) : put(i, std::monostate{});
  }
  ColumnValues& bind_real(int i, double value) { return put(i, value); }
  ColumnValues& bind_null(int i) { return put(i, std::monostate{}); }

  const std::vector<Value>& values() const { return values_; }  // [0] is parameter 1

 private:
  ColumnValues& put(int i, Value v) {
    const auto at = static_cast<std::size_t>(i - 1);
    if (values_.size() <= at) values_.resize(at + 1);
    values_[at] = std::move(v);
    return *this;
  }
  std::vector<Value> values_;
};

// Writes onto the stored row named by the upsert's "id" column the columns whose values differ
// between `written` and `as_read` (both bound as `upsert` binds them), and "updated_at" always,
// as that column says when the row was last written, and each column named in `whole` whatever
// the read gave it. `upsert` is one of this program's constant upsert statements: the table and
// column names come from it, never from input.
Result<void> write_changed_columns(sqlite3* db, std::string_view upsert,
                                   const ColumnValues& written, const ColumnValues& as_read,
                                   std::span<const std::string_view> whole = {});

}  // namespace quillmark::storage::rows
