#pragma once
// Makes the planner file refuse one kind of write, as a full disk or a locked file would, through
// a second connection to the same file.

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace quillmark::app::testing {

inline void run_sql(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  const int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
  EXPECT_EQ(rc, SQLITE_OK) << (error != nullptr ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

// The first column of the first row `sql` reads, through a connection of its own.
inline std::int64_t query_int(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
  const std::int64_t value = sqlite3_step(stmt) == SQLITE_ROW ? sqlite3_column_int64(stmt, 0) : -1;
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// The same as text; "(none)" when there is no row, "(null)" for NULL.
inline std::string query_text(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK);
  std::string value = "(none)";
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* text = sqlite3_column_text(stmt, 0);
    value = text != nullptr ? reinterpret_cast<const char*>(text) : "(null)";
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return value;
}

// `op` is INSERT, UPDATE or DELETE; every such write to `table` fails with `message`.
inline void fail_writes(const std::filesystem::path& path, const std::string& table,
                        const std::string& op, const std::string& message) {
  run_sql(path, "CREATE TRIGGER refuse_" + table + "_" + op + " BEFORE " + op + " ON " + table +
                    " BEGIN SELECT RAISE(ABORT, '" + message + "'); END");
}

inline void allow_writes(const std::filesystem::path& path, const std::string& table,
                         const std::string& op) {
  run_sql(path, "DROP TRIGGER refuse_" + table + "_" + op);
}

}  // namespace quillmark::app::testing
