#pragma once
// Makes every write to one table of a planner file fail inside the database, as a full disk or a
// broken file would, so tests can watch what a handler does when a write does not go through.

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace quillmark::app::testing {

inline void refuse_writes(const std::filesystem::path& db, const std::string& table) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  for (const char* when : {"INSERT", "UPDATE"}) {
    const std::string sql = std::string("CREATE TRIGGER refuse_") + table + "_" + when +
                            " BEFORE " + when + " ON " + table +
                            " BEGIN SELECT RAISE(ABORT, 'disk says no'); END;";
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK)
        << (error != nullptr ? error : "");
    sqlite3_free(error);
  }
  sqlite3_close(raw);
}

// Takes back what `refuse_writes` did to the table.
inline void allow_writes(const std::filesystem::path& db, const std::string& table) {
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
  for (const char* when : {"INSERT", "UPDATE"}) {
    const std::string sql = std::string("DROP TRIGGER refuse_") + table + "_" + when + ";";
    EXPECT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(raw);
}

}  // namespace quillmark::app::testing
