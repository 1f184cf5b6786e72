#include "storage/schema_check.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <set>
#include <string>

#include "storage/database.hpp"
#include "storage/schema_steps.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage::schema {

namespace {

using sqlite::Statement;

// The names of the file's own objects of one type, SQLite's internal ones left out.
Result<std::set<std::string, std::less<>>> names_of(sqlite3* db, std::string_view type) {
  auto stmt = Statement::prepare(
      db,
      "SELECT name FROM sqlite_master WHERE type = ?1 AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'");
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, type);
  std::set<std::string, std::less<>> names;
  for (;;) {
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return names;
    auto name = stmt->text(0);
    if (!name) return std::unexpected(name.error());
    names.insert(std::move(*name));
  }
}

StorageError not_a_planner(std::string_view why) {
  return StorageError::sql(SQLITE_ERROR,
                           "this file is not a QuillMark planner: " + std::string(why));
}

// The first table of `wanted` that `tables` lacks, or empty.
std::string_view first_missing(const std::set<std::string, std::less<>>& tables,
                               std::span<const std::string_view> wanted) {
  for (const std::string_view t : wanted) {
    if (!tables.contains(t)) return t;
  }
  return {};
}

}  // namespace

Result<void> check_planner(sqlite3* db, std::int64_t version) {
  const bool marked = version == kMarkedVersion;
  if (version > kSchemaVersion && !marked) {
    return std::unexpected(StorageError::future_schema(version, kSchemaVersion));
  }
  auto tables = names_of(db, "table");
  if (!tables) return std::unexpected(tables.error());
  if (version <= 0) {
    // Every step commits with its version, so a file at 0 that holds tables is another
    // program's.
    if (!tables->empty()) return std::unexpected(not_a_planner("it holds tables of its own"));
    return {};
  }
  const auto steps = std::min(version, kSchemaVersion);
  for (std::int64_t n = 1; n <= steps; ++n) {
    const auto missing = first_missing(*tables, kSteps[static_cast<std::size_t>(n - 1)].tables);
    if (missing.empty()) continue;
    // A file numbered for the marks that is not such a planner may be a newer one.
    if (marked) return std::unexpected(StorageError::future_schema(version, kSchemaVersion));
    return std::unexpected(not_a_planner("no such table: " + std::string(missing)));
  }
  if (marked && !first_missing(*tables, kReloadMarks.tables).empty()) {
    return std::unexpected(StorageError::future_schema(version, kSchemaVersion));
  }
  return {};
}

Result<bool> reload_marks_complete(sqlite3* db) {
  std::set<std::string, std::less<>> present;
  for (const std::string_view type : {"table", "index", "trigger"}) {
    auto names = names_of(db, type);
    if (!names) return std::unexpected(names.error());
    present.merge(*names);
  }
  if (!first_missing(present, kReloadMarks.objects).empty()) return false;
  auto stmt = Statement::prepare(db, "SELECT 1 FROM table_marks WHERE name = ?1");
  if (!stmt) return std::unexpected(stmt.error());
  for (const std::string_view name : kReloadMarks.rows) {
    stmt->reset();
    stmt->bind_text(1, name);
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return false;
  }
  return true;
}

Result<void> make_reload_marks(sqlite3* db) {
  // The script makes only what is missing.
  return sqlite::exec(db, kReloadMarks.script);
}

}  // namespace quillmark::storage::schema
