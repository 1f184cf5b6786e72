#include <sqlite3.h>

#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <system_error>

#include "domain/documents/collection_documents.hpp"
#include "domain/documents/study_sessions.hpp"
#include "domain/grades/grade_collection.hpp"
#include "storage/database.hpp"
#include "storage/row_json.hpp"
#include "storage/row_writes.hpp"
#include "storage/schema_check.hpp"
#include "storage/schema_steps.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

using sqlite::Statement;

static_assert(std::tuple_size_v<decltype(schema::kSteps)> == kSchemaVersion,
              "one step per schema version");

// Turns the kept document under a key into rows with `write`, then deletes the document (also
// when nothing in it was accepted). No document: nothing to move.
template <class Write>
Result<void> move_kept(sqlite3* db, std::string_view select, std::string_view remove, Write write) {
  auto text = sqlite::query_text(db, select);
  if (!text) return std::unexpected(text.error());
  if (!*text) return {};
  if (auto r = write(**text); !r) return r;
  return sqlite::exec(db, remove);
}

Result<void> move_kept_notes(sqlite3* db) {
  return move_kept(db, "SELECT data FROM kept WHERE key = 'notes'",
                   "DELETE FROM kept WHERE key = 'notes'",
                   [db](std::string_view text) -> Result<void> {
                     auto value = row_json::read_strict_value(text);
                     if (!value) return std::unexpected(value.error());
                     auto notes = domain::read_notes(*value);
                     if (!notes) return std::unexpected(StorageError::json(notes.error()));
                     return rows::write_notes(db, *notes);
                   });
}

Result<void> move_kept_grades(sqlite3* db) {
  return move_kept(db, "SELECT data FROM kept WHERE key = 'grades'",
                   "DELETE FROM kept WHERE key = 'grades'",
                   [db](std::string_view text) -> Result<void> {
                     auto value = row_json::read_value(text);
                     if (!value) return std::unexpected(value.error());
                     // The task id column arrives with a later step.
                     return rows::write_all(
                         db,
                         "INSERT OR REPLACE INTO grades "
                         "(id,class_id,title,score,max,weight,date,kind,updated_at,deleted_at)\n"
                         "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,0,?9)",
                         domain::normalize_grades(*value),
                         [](Statement& s, const domain::GradeItem& g) -> Result<void> {
                           s.bind_text(1, g.id).bind_text(2, g.class_id).bind_text(3, g.title);
                           s.bind_real(4, g.score)
                               .bind_real(5, g.max)
                               .bind_real(6, g.weight)
                               .bind_text(7, g.date);
                           if (g.kind) s.bind_text(8, domain::text(*g.kind));
                           else s.bind_null(8);
                           s.bind_int(9, g.deleted_at);
                           return {};
                         });
                   });
}

Result<void> move_kept_sessions(sqlite3* db) {
  return move_kept(db, "SELECT data FROM kept WHERE key = 'studySessions'",
                   "DELETE FROM kept WHERE key = 'studySessions'",
                   [db](std::string_view text) -> Result<void> {
                     auto value = row_json::read_value(text);
                     if (!value) return std::unexpected(value.error());
                     return rows::write_sessions(db, domain::normalize_study_sessions(*value));
                   });
}

Result<void> run_step(sqlite3* db, const schema::Step& step) {
  if (auto r = sqlite::exec(db, step.script); !r) return r;
  Result<void> moved;
  switch (step.version) {
    case 3: moved = move_kept_notes(db); break;
    case 4: moved = move_kept_grades(db); break;
    case 5: moved = move_kept_sessions(db); break;
    default: break;
  }
  if (!moved) return moved;
  return sqlite::exec(db, "PRAGMA user_version = " + std::to_string(step.version));
}

// Copies the whole database to `target` through SQLite's online backup.
Result<void> copy_database(sqlite3* source, const std::string& target) {
  // The copy holds the whole planner: as private as the file it copies.
  sqlite::create_private_file(target);
  sqlite3* dest = nullptr;
  int rc =
      sqlite3_open_v2(target.c_str(), &dest, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Result<void> result;
  if (rc != SQLITE_OK) {
    result = std::unexpected(sqlite::error(dest, rc));
  } else if (sqlite3_backup* backup = sqlite3_backup_init(dest, "main", source, "main")) {
    for (int tries = 0; tries < 100; ++tries) {
      rc = sqlite3_backup_step(backup, -1);
      if (rc != SQLITE_BUSY && rc != SQLITE_LOCKED) break;
      sqlite3_sleep(50);
    }
    sqlite3_backup_finish(backup);
    if (rc != SQLITE_DONE) result = std::unexpected(sqlite::error(dest, rc));
  } else {
    result = std::unexpected(sqlite::error(dest, sqlite3_errcode(dest)));
  }
  sqlite3_close_v2(dest);
  if (!result) {
    std::error_code ignored;
    std::filesystem::remove(target, ignored);
  }
  return result;
}

// The steps that move kept collections drop the elements their readers refuse; a copy of the
// file as it was keeps those recoverable. An earlier copy is never overwritten.
Result<void> keep_copy_before_moves(sqlite3* db, std::int64_t version) {
  if (version < 2 || version > 4) return {};
  auto pending = sqlite::query_int(
      db, "SELECT EXISTS(SELECT 1 FROM kept WHERE key IN ('notes', 'grades', 'studySessions'))");
  if (!pending) return std::unexpected(pending.error());
  if (*pending == 0) return {};
  const char* file = sqlite3_db_filename(db, "main");
  if (file == nullptr || *file == '\0') return {};
  const std::string target = std::string(file) + ".pre-v9";
  std::error_code ec;
  if (std::filesystem::exists(target, ec) || ec) return {};
  // Written under a name of its own, then linked into place only if no other connection got
  // there first: the copy that exists is always one taken before any collection moved.
  const std::string partial = target + ".partial-" + std::to_string(getpid()) + "-" +
                              std::to_string(reinterpret_cast<std::uintptr_t>(db));
  if (auto copied = copy_database(db, partial); !copied) return copied;
  std::filesystem::create_hard_link(partial, target, ec);
  const bool lost_race = ec == std::errc::file_exists;
  const std::error_code link_error = ec;
  std::filesystem::remove(partial, ec);
  if (link_error && !lost_race) {
    return std::unexpected(StorageError::sql(
        SQLITE_CANTOPEN,
        "could not keep a copy of the database as " + target + ": " + link_error.message()));
  }
  return {};
}

}  // namespace

Result<void> Database::migrate() {
  auto version = schema_version();
  if (!version) return std::unexpected(version.error());
  // open() has checked the tables and refused a newer schema; the loop below checks again under
  // the write lock.
  if (*version == kSchemaVersion) {
    auto complete = schema::reload_marks_complete(handle());
    if (!complete) return std::unexpected(complete.error());
    if (*complete) return {};
  }
  if (auto copied = keep_copy_before_moves(handle(), *version); !copied) return copied;

  // Each step re-reads the version under the write lock: another connection may have migrated
  // the file since, and a step must never run twice.
  for (;;) {
    auto advanced = sqlite::write_transaction(handle(), [&]() -> Result<bool> {
      auto current = schema_version();
      if (!current) return std::unexpected(current.error());
      if (auto r = schema::check_planner(handle(), *current); !r) return std::unexpected(r.error());
      if (*current >= kSchemaVersion) {
        // Up to date, or numbered for the marks by an earlier release: the marks are made
        // whole and the file carries the version it has.
        if (auto r = schema::make_reload_marks(handle()); !r) return std::unexpected(r.error());
        if (*current != kSchemaVersion) {
          auto r =
              sqlite::exec(handle(), "PRAGMA user_version = " + std::to_string(kSchemaVersion));
          if (!r) return std::unexpected(r.error());
        }
        return false;
      }
      // A new file takes every step in this one transaction (one commit, one sync to disk); a
      // file with data commits step by step, so that a failed step leaves the ones before it.
      const auto first = std::max<std::int64_t>(*current, 0) + 1;
      const auto last = *current <= 0 ? kSchemaVersion : first;
      for (auto next = first; next <= last; ++next) {
        if (auto r = run_step(handle(), schema::kSteps[static_cast<std::size_t>(next - 1)]); !r) {
          return std::unexpected(r.error());
        }
      }
      // The marks come in the transaction that brings the file to the current version.
      if (last == kSchemaVersion) {
        if (auto r = schema::make_reload_marks(handle()); !r) return std::unexpected(r.error());
        return false;
      }
      return true;
    });
    if (!advanced) return std::unexpected(advanced.error());
    if (!*advanced) return {};
  }
}

}  // namespace quillmark::storage
