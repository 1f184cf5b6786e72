#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>

#include <system_error>

#include "storage/database.hpp"
#include "storage/schema_check.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

constexpr int kBusyTimeoutMs = 5000;

// Switching a new file to the write-ahead journal takes an exclusive lock, and SQLite answers a
// connection that meets another one switching it with "busy" without waiting; wait here as the
// busy timeout would.
Result<void> set_wal_mode(sqlite3* db) {
  for (int waited = 0;; waited += 10) {
    auto r = sqlite::exec(db, "PRAGMA journal_mode = WAL");
    const int code = r ? SQLITE_OK : (r.error().sql_code() & 0xFF);
    if (r || (code != SQLITE_BUSY && code != SQLITE_LOCKED) || waited >= kBusyTimeoutMs) return r;
    sqlite3_sleep(10);
  }
}

}  // namespace

void sqlite::create_private_file(const std::string& path) {
  // A planner is private whatever the umask; SQLite gives its -wal and -shm files the main
  // file's mode. A file that exists already keeps the mode its owner gave it, and a file that
  // cannot be made here cannot be opened either: SQLite then reports why in its own words.
  const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd >= 0) ::close(fd);
}

void Database::Close::operator()(sqlite3* db) const { sqlite3_close_v2(db); }

Database::Database(sqlite3* db, std::filesystem::path path)
    : db_(db),
      path_(std::move(path)),
      tasks_(db),
      classes_(db),
      notes_(db),
      grades_(db),
      study_sessions_(db),
      profile_(db),
      kept_(db),
      device_settings_(db),
      sync_(db) {
  // The memory lives on the heap, so a moved Database keeps handing the hook the same one.
  sqlite3_update_hook(db, &ReloadMemory::on_row_written, reloaded_.get());
}

Result<Database> Database::open(const std::filesystem::path& path) {
  const std::string& native = path.native();
  if (native.empty())
    return std::unexpected(StorageError::sql(SQLITE_CANTOPEN, "no database path given"));
  if (native.find('\0') != std::string::npos) {
    return std::unexpected(
        StorageError::sql(SQLITE_CANTOPEN, "the database path holds a NUL byte"));
  }
  // A URI names its file in its own way; SQLite creates that one.
  if (!native.starts_with("file:")) {
    sqlite::create_private_file(native);
  }
  sqlite3* raw = nullptr;
  const int rc = sqlite3_open_v2(
      native.c_str(), &raw,
      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) {
    auto e = sqlite::error(raw, rc);
    sqlite3_close_v2(raw);
    return std::unexpected(std::move(e));
  }
  Database db(raw, path);
  sqlite3_extended_result_codes(raw, 1);
  sqlite3_busy_timeout(raw, kBusyTimeoutMs);

  // A newer schema, or a file that is no planner, is refused before anything (the journal mode
  // included) is written to it.
  auto version = db.schema_version();
  if (!version) return std::unexpected(version.error());
  if (auto r = schema::check_planner(raw, *version); !r) return std::unexpected(r.error());
  if (auto r = set_wal_mode(raw); !r) return std::unexpected(r.error());
  if (auto r = sqlite::exec(raw, "PRAGMA foreign_keys = ON"); !r) return std::unexpected(r.error());
  if (auto r = db.migrate(); !r) return std::unexpected(r.error());
  return db;
}

bool Database::read_only() const { return sqlite3_db_readonly(handle(), "main") == 1; }

Result<std::int64_t> Database::schema_version() {
  return sqlite::query_int(handle(), "PRAGMA user_version");
}

Result<void> Database::write_transaction(const std::function<Result<void>()>& body) {
  return sqlite::write_transaction(handle(), body);
}

}  // namespace quillmark::storage
