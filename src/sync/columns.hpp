#pragma once
// The eight backend tables the client writes, their columns in order, conflict keys and required
// columns, and the shaping of a batch of rows before an upsert.

#include <expected>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "sync/row.hpp"
#include "sync/sync_error.hpp"

namespace quillmark::sync::columns {

struct Table {
  std::string_view name;
  std::string_view conflict_key;
  std::span<const std::string_view> required;
  std::span<const std::string_view> columns;
};

// The per-account collections, in the order a push sends them.
inline constexpr std::string_view kCollections[] = {"classes", "tasks",      "grades",
                                                    "notes",   "task_plans", "study_sessions"};

// None for any name outside the eight (names compare whole and case-sensitively).
std::optional<Table> table(std::string_view name);
std::optional<std::span<const std::string_view>> table_columns(std::string_view name);

// The rows narrowed to the table's columns that every row of the batch holds, in table order.
std::expected<std::vector<row::Row>, client::SyncError> scope_rows(
    std::string_view table_name, const std::vector<row::Row>& rows);
// The column names the rows use, each once, in the order first met, joined with ",".
std::string column_list(const std::vector<row::Row>& rows);

}  // namespace quillmark::sync::columns
