#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <optional>
#include <string>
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

void Database::Close::operator()(sqlite3* db) const {
  sqlite::forget_write_outcome(db);
  sqlite3_close_v2(db);
}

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

namespace {

// Why a file SQLite keeps beside the planner stops it opening or writing the planner: a link, a
// folder or another user's file where SQLite makes its own, or one this user may not write.
// Nothing when every one there is a file of this user's that it may write.
std::optional<std::string> file_in_the_way(const std::string& planner) {
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    const std::string companion = planner + suffix;
    struct stat info {};
    if (::lstat(companion.c_str(), &info) != 0) continue;
    std::string why;
    if (S_ISLNK(info.st_mode)) {
      why = "a link to another file";
    } else if (!S_ISREG(info.st_mode)) {
      why = S_ISDIR(info.st_mode) ? "a folder" : "not a plain file";
    } else if (info.st_uid != ::geteuid()) {
      why = "another user's file";
    } else if (::access(companion.c_str(), R_OK | W_OK) != 0) {
      why = "a file this user may not change";
    } else {
      continue;
    }
    return "the file " + companion + " is in the way (" + why + ")";
  }
  return std::nullopt;
}

}  // namespace

Result<Database> Database::open(const std::filesystem::path& path) {
  auto opened = open_file(path);
  if (opened || opened.error().kind() != StorageError::Kind::Sql ||
      path.native().starts_with("file:")) {
    return opened;
  }
  // SQLite names only what went wrong ("unable to open database file", "attempt to write a
  // readonly database"); the student needs to know which file to move away.
  if (const auto why = file_in_the_way(path.native())) {
    return std::unexpected(
        StorageError::sql(opened.error().sql_code(), opened.error().detail() + ": " + *why));
  }
  return opened;
}

Result<Database> Database::open_file(const std::filesystem::path& path) {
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
  // included) is written to it. The version and the tables are read in one transaction: another
  // connection creating the file may commit between two bare reads, and a file at version 0
  // that holds tables reads as another program's.
  auto checked = sqlite::read_transaction(raw, [&]() -> Result<void> {
    auto version = db.schema_version();
    if (!version) return std::unexpected(version.error());
    return schema::check_planner(raw, *version);
  });
  if (!checked) return std::unexpected(checked.error());
  if (auto r = set_wal_mode(raw); !r) return std::unexpected(r.error());
  if (auto r = sqlite::exec(raw, "PRAGMA foreign_keys = ON"); !r) return std::unexpected(r.error());
  if (auto r = db.migrate(); !r) return std::unexpected(r.error());
  return db;
}

bool Database::read_only() const { return sqlite3_db_readonly(handle(), "main") == 1; }

std::optional<StorageError> Database::last_write_failure() const {
  return sqlite::last_write_failure(handle());
}

Result<std::int64_t> Database::schema_version() {
  return sqlite::query_int(handle(), "PRAGMA user_version");
}

Result<void> Database::write_transaction(const std::function<Result<void>()>& body) {
  return sqlite::write_transaction(handle(), body);
}

}  // namespace quillmark::storage
