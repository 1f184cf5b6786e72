#include "domain/documents/collection_documents.hpp"
#include "domain/grades/grade_collection.hpp"
#include "domain/documents/study_sessions.hpp"
#include "storage/database.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

using sqlite::Statement;

Result<void> write_snapshot(sqlite3* db, std::string_view account, const SyncSnapshot& snapshot) {
  {
    auto clear = Statement::prepare(db, "DELETE FROM sync_snapshot WHERE account = ?1");
    if (!clear) return std::unexpected(clear.error());
    clear->bind_text(1, account);
    if (auto r = clear->run(); !r) return r;
  }
  auto insert = Statement::prepare(db, "INSERT INTO sync_snapshot (account, tbl, id, hash) VALUES (?1, ?2, ?3, ?4)");
  if (!insert) return std::unexpected(insert.error());
  for (const auto& [table, rows] : snapshot.tables) {
    if (auto ok = check_synced_table(table); !ok) return ok;
    for (const auto& [id, hash] : rows) {
      insert->reset();
      insert->bind_text(1, account).bind_text(2, table).bind_text(3, id).bind_text(4, hash);
      if (auto r = insert->run(); !r) return r;
    }
  }
  return {};
}

}  // namespace

Result<void> Database::write_planner(const PlannerContents& contents, bool wipe, Instant now) {
  if (wipe) {
    if (auto r = sqlite::exec(db_,
                              "DELETE FROM notes; DELETE FROM grades; DELETE FROM study_sessions; "
                              "DELETE FROM tasks; DELETE FROM classes; DELETE FROM kept;");
        !r) {
      return r;
    }
  }
  if (auto r = rows::write_classes(db_, contents.classes, now); !r) return r;
  if (auto r = rows::write_tasks(db_, contents.tasks, now); !r) return r;
  if (contents.kept.is_object()) {
    // Keys come in ascending byte order.
    for (const auto& [key, value] : contents.kept.items()) {
      Result<void> written;
      if (key == "grades") {
        written = rows::write_grades(db_, domain::normalize_grades(value), now);
      } else if (key == "notes") {
        auto notes = domain::read_notes(value);
        if (!notes) return std::unexpected(StorageError::json(notes.error()));
        written = rows::write_notes(db_, *notes);
      } else if (key == "studySessions") {
        written = rows::write_sessions(db_, domain::normalize_study_sessions(value));
      } else {
        written = save_kept(key, value, now);
      }
      if (!written) return written;
    }
  }
  if (contents.profile) return save_profile(*contents.profile, now);
  return {};
}

Result<bool> Database::has_saved_work() {
  auto v = sqlite::query_int(db_,
                             "SELECT EXISTS(SELECT 1 FROM classes)\n"
                             "OR EXISTS(SELECT 1 FROM tasks)\n"
                             "OR EXISTS(SELECT 1 FROM grades)\n"
                             "OR EXISTS(SELECT 1 FROM notes)\n"
                             "OR EXISTS(SELECT 1 FROM study_sessions)\n"
                             "OR EXISTS(SELECT 1 FROM profile)\n"
                             "OR EXISTS(SELECT 1 FROM kept)\n"
                             "OR EXISTS(SELECT 1 FROM sync_snapshot)\n"
                             "OR EXISTS(SELECT 1 FROM sync_state)");
  if (!v) return std::unexpected(v.error());
  return *v != 0;
}

Result<bool> Database::apply_pulled(std::string_view account, std::int64_t expected_version,
                                    const PlannerContents& contents, const SyncSnapshot& snapshot,
                                    Instant now) {
  // A stale version writes nothing, so committing the read alone is harmless.
  return sqlite::transaction(db_, "BEGIN IMMEDIATE", [&]() -> Result<bool> {
    auto version = planner_version();
    if (!version) return std::unexpected(version.error());
    if (*version != expected_version) return false;
    if (auto r = write_planner(contents, true, now); !r) return std::unexpected(r.error());
    if (auto r = write_snapshot(db_, account, snapshot); !r) return std::unexpected(r.error());
    if (auto r = save_sync_state(account, snapshot.profile_hash, snapshot.game_hash, snapshot.last_synced_at); !r) {
      return std::unexpected(r.error());
    }
    return true;
  });
}

Result<void> Database::adopt_into_empty_account(const PlannerContents& contents, Instant now) {
  return sqlite::transaction(db_, "BEGIN IMMEDIATE", [&]() -> Result<void> {
    auto busy = has_saved_work();
    if (!busy) return std::unexpected(busy.error());
    if (*busy) return std::unexpected(StorageError::account_cache_not_empty());
    return write_planner(contents, true, now);
  });
}

Result<void> Database::restore(const PlannerContents& contents, bool wipe, Instant now) {
  return sqlite::transaction(db_, "BEGIN DEFERRED", [&]() { return write_planner(contents, wipe, now); });
}

}  // namespace quillmark::storage
