#pragma once
// Shared fixtures of the storage tests: a temporary directory removed afterwards, a plain SQLite
// connection to build and inspect files behind the Database's back, and small records.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <latch>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "storage/database.hpp"

namespace quillmark::storage::testing {

class TempDir {
 public:
  TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "quillmark-test-XXXXXX").string();
    if (mkdtemp(tmpl.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path file(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// A connection of its own, for fixtures and for looking at what a Database wrote.
class RawDb {
 public:
  explicit RawDb(const std::filesystem::path& p) {
    if (sqlite3_open_v2(p.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
        SQLITE_OK) {
      ADD_FAILURE() << "cannot open " << p;
    }
    sqlite3_busy_timeout(db_, 5000);
  }
  ~RawDb() { sqlite3_close_v2(db_); }
  RawDb(const RawDb&) = delete;
  RawDb& operator=(const RawDb&) = delete;

  // Runs fixture SQL; a failure fails the test.
  void exec(const std::string& sql) {
    char* err = nullptr;
    if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &err) != SQLITE_OK) {
      ADD_FAILURE() << "SQL failed: " << (err ? err : "?") << "\n" << sql;
    }
    sqlite3_free(err);
  }
  // Runs SQL that is expected to be refused; returns whether it was.
  bool refuses(const std::string& sql) {
    return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK;
  }
  // The first column of the first row, as text (NULL as nullopt).
  std::optional<std::string> text(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::optional<std::string> out;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << "\n" << sql;
      return out;
    }
    if (sqlite3_step(s) == SQLITE_ROW && sqlite3_column_type(s, 0) != SQLITE_NULL) {
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    }
    sqlite3_finalize(s);
    return out;
  }
  std::int64_t integer(const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    std::int64_t out = -999;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr) != SQLITE_OK) {
      ADD_FAILURE() << sqlite3_errmsg(db_) << "\n" << sql;
      return out;
    }
    if (sqlite3_step(s) == SQLITE_ROW) out = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    return out;
  }
  sqlite3* handle() const { return db_; }

 private:
  sqlite3* db_ = nullptr;
};

// Opens a fresh database in `dir`, failing the test when it cannot.
inline Database open_new(const TempDir& dir, const std::string& name = "quillmark.sqlite") {
  auto db = Database::open(dir.file(name));
  if (!db) throw std::runtime_error(db.error().message());
  return std::move(*db);
}

// Opens `path` from `threads` threads at the same moment; one error text per thread, empty for
// those that opened it.
inline std::vector<std::string> open_from_threads(const std::filesystem::path& path, int threads) {
  std::latch start(threads);
  std::vector<std::string> errors(static_cast<std::size_t>(threads));
  std::vector<std::thread> running;
  for (int i = 0; i < threads; ++i) {
    running.emplace_back([&, i] {
      start.arrive_and_wait();
      auto db = Database::open(path);
      if (!db) errors[static_cast<std::size_t>(i)] = db.error().message();
    });
  }
  for (auto& t : running) t.join();
  return errors;
}

// A fresh database in a temporary folder, with a plain connection beside it.
struct DatabaseFixture : ::testing::Test {
  TempDir dir;
  Database db = open_new(dir);
  RawDb raw{dir.file("quillmark.sqlite")};

  std::int64_t rows(const std::string& table) {
    return raw.integer("SELECT count(*) FROM " + table);
  }
};

inline domain::TaskItem make_task(std::string id, std::string class_id = "",
                                  std::string title = "Task") {
  domain::TaskItem t;
  t.id = std::move(id);
  t.class_id = std::move(class_id);
  t.title = std::move(title);
  return t;
}

inline domain::ClassItem make_class(std::string id, std::string name = "Class") {
  domain::ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  c.start = 540;
  c.end = 600;
  return c;
}

inline domain::GradeItem make_grade(std::string id, std::string class_id = "") {
  domain::GradeItem g;
  g.id = std::move(id);
  g.class_id = std::move(class_id);
  g.title = "Quiz";
  g.score = 17;
  g.max = 20;
  g.weight = 10;
  g.date = "2026-03-01";
  return g;
}

inline domain::Note make_note(std::string id, std::string class_id = "",
                              domain::Instant updated = 1) {
  domain::Note n;
  n.id = std::move(id);
  n.class_id = std::move(class_id);
  n.date = "2026-03-01";
  n.title = "Note";
  n.body = "text";
  n.updated_at = updated;
  return n;
}

#define ASSERT_OK(expr)                                                       \
  do {                                                                        \
    auto qm_r = (expr);                                                       \
    ASSERT_TRUE(qm_r.has_value()) << #expr << ": " << qm_r.error().message(); \
  } while (false)

#define EXPECT_OK(expr)                                                       \
  do {                                                                        \
    auto qm_r = (expr);                                                       \
    EXPECT_TRUE(qm_r.has_value()) << #expr << ": " << qm_r.error().message(); \
  } while (false)

// The value of an expected, failing the test (and the function) when it holds an error.
#define VALUE_OR_FAIL(var, expr)                                                            \
  auto var##_result = (expr);                                                               \
  ASSERT_TRUE(var##_result.has_value()) << #expr << ": " << var##_result.error().message(); \
  auto& var = *var##_result

}  // namespace quillmark::storage::testing
