/*
 * Keeps, per account, the state last agreed with the sync backend. sync_snapshot holds row hashes
 * plus the profile row's text, sync_rows the texts of agreed rows, and sync_state the document
 * hashes and the sync time. A pull stores a whole new state through replace_snapshot followed by
 * save_state, while a push adjusts single ids of one table through acknowledge_push. snapshot
 * reads the hashes back without the texts, which agreed_rows fetches by id. The last few readers
 * return counters by which Database tells whether the planner was written since it last looked.
 */
#include "storage/sync_store.hpp"

#include <array>
#include <map>
#include <string>
#include <string_view>

#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

using sqlite::Statement;

// The profile's table name is not among these, so a push that names it is refused and cannot
// overwrite the profile row lying in sync_snapshot.
constexpr std::array<std::string_view, 6> kSyncedTables = {
    "classes", "tasks", "grades", "notes", "task_plans", "study_sessions"};

// Where the agreed profile row lies among the row hashes: its text in the hash's place.
constexpr std::string_view kProfileTable = "profiles";
constexpr std::string_view kProfileId = "";

// Runs inside the caller's transaction. Table name and id are constants, so the key (account, tbl,
// id) allows one profile row per account, and a second call replaces the first.
Result<void> insert_profile_row(sqlite3* db, std::string_view account, std::string_view row) {
  auto insert = Statement::prepare(
      db, "INSERT OR REPLACE INTO sync_snapshot (account, tbl, id, hash) VALUES (?1, ?2, ?3, ?4)");
  if (!insert) return std::unexpected(insert.error());
  insert->bind_text(1, account)
      .bind_text(2, kProfileTable)
      .bind_text(3, kProfileId)
      .bind_text(4, row);
  return insert->run();
}

// Adds or overwrites the texts of the given ids and leaves the table's other texts alone. It opens
// no transaction of its own, so callers must hold one for a failure partway to be undone.
Result<void> put_rows(sqlite3* db, std::string_view account, std::string_view table,
                      const std::map<std::string, std::string>& rows) {
  if (rows.empty()) return {};
  auto put = Statement::prepare(
      db, "INSERT OR REPLACE INTO sync_rows (account, tbl, id, row) VALUES (?1, ?2, ?3, ?4)");
  if (!put) return std::unexpected(put.error());
  for (const auto& [id, row] : rows) {
    // SQLite takes new bindings only on a statement that has been reset, so this precedes the
    // binds on every pass.
    put->reset();
    put->bind_text(1, account).bind_text(2, table).bind_text(3, id).bind_text(4, row);
    if (auto r = put->run(); !r) return r;
  }
  return {};
}

}  // namespace

Result<void> check_synced_table(std::string_view table) {
  for (std::string_view t : kSyncedTables) {
    if (t == table) return {};
  }
  return std::unexpected(StorageError::unknown_sync_table(std::string(table)));
}

Result<SyncSnapshot> SyncStore::snapshot(std::string_view account) {
  // Row hashes and document hashes from one commit.
  return sqlite::read_transaction(db_, [&]() -> Result<SyncSnapshot> {
    SyncSnapshot snap;
    // In key order, as the primary key holds them: each row goes in at its map's end.
    auto rows = Statement::prepare(
        db_, "SELECT tbl, id, hash FROM sync_snapshot WHERE account = ?1 ORDER BY tbl, id");
    if (!rows) return std::unexpected(rows.error());
    rows->bind_text(1, account);
    std::map<std::string, std::string>* table = nullptr;
    std::string_view table_name;
    for (;;) {
      auto row = rows->step();
      if (!row) return std::unexpected(row.error());
      if (!*row) break;
      auto tbl = rows->text_view(0);
      if (!tbl) return std::unexpected(tbl.error());
      // The profile row carries text where the others carry a hash, so it is taken out here before
      // it could enter `tables` as if it were a synced table.
      if (*tbl == kProfileTable) {
        auto text = rows->text(2);
        if (!text) return std::unexpected(text.error());
        snap.profile_row = std::move(*text);
        continue;
      }
      // The map is searched only when the table name changes: rows of grades, grades, notes cost
      // two lookups, not three. `table` and `table_name` point into a map node, which later
      // insertions do not move, whereas `tbl` views SQLite's own buffer and is good only until the
      // next step.
      if (table == nullptr || *tbl != table_name) {
        const auto it = snap.tables.try_emplace(std::string(*tbl)).first;
        table = &it->second;
        table_name = it->first;
      }
      auto id = rows->text(1);
      if (!id) return std::unexpected(id.error());
      auto hash = rows->text(2);
      if (!hash) return std::unexpected(hash.error());
      // The end position is only a hint. A row that came out of order would still land in its
      // right place, just more slowly.
      table->insert_or_assign(table->end(), std::move(*id), std::move(*hash));
    }
    auto state = Statement::prepare(
        db_, "SELECT profile_hash, game_hash, last_synced_at FROM sync_state WHERE account = ?1");
    if (!state) return std::unexpected(state.error());
    state->bind_text(1, account);
    auto row = state->step();
    if (!row) return std::unexpected(row.error());
    // An account without a sync_state row is no error: both document hashes and the sync time stay
    // empty.
    if (*row) {
      auto profile_hash = state->optional_text(0);
      if (!profile_hash) return std::unexpected(profile_hash.error());
      auto game_hash = state->optional_text(1);
      if (!game_hash) return std::unexpected(game_hash.error());
      auto last = state->optional_whole(2);
      if (!last) return std::unexpected(last.error());
      snap.profile_hash = std::move(*profile_hash);
      snap.game_hash = std::move(*game_hash);
      snap.last_synced_at = *last;
    }
    return snap;
  });
}

Result<void> SyncStore::acknowledge_push(
    std::string_view account, std::string_view table,
    const std::vector<std::pair<std::string, std::string>>& upserted,
    const std::vector<std::string>& purged, const std::map<std::string, std::string>& rows) {
  // Checked before the transaction opens, so an unknown table name costs no write at all.
  if (auto ok = check_synced_table(table); !ok) return ok;
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    if (auto r = put_rows(db_, account, table, rows); !r) return r;
    if (!upserted.empty()) {
      auto up = Statement::prepare(
          db_,
          "INSERT INTO sync_snapshot (account, tbl, id, hash) VALUES (?1, ?2, ?3, ?4)\n"
          "ON CONFLICT (account, tbl, id) DO UPDATE SET hash = excluded.hash");
      if (!up) return std::unexpected(up.error());
      for (const auto& [id, hash] : upserted) {
        up->reset();
        up->bind_text(1, account).bind_text(2, table).bind_text(3, id).bind_text(4, hash);
        if (auto r = up->run(); !r) return r;
      }
    }
    // Purges come last, so an id listed in both `upserted` and `purged` ends up gone. Hash and
    // text are deleted together, as a text left behind would still be returned by agreed_rows.
    if (!purged.empty()) {
      for (const char* sql : {"DELETE FROM sync_snapshot WHERE account = ?1 AND tbl = ?2 AND id = ?3",
                              "DELETE FROM sync_rows WHERE account = ?1 AND tbl = ?2 AND id = ?3"}) {
        auto del = Statement::prepare(db_, sql);
        if (!del) return std::unexpected(del.error());
        for (const std::string& id : purged) {
          del->reset();
          del->bind_text(1, account).bind_text(2, table).bind_text(3, id);
          if (auto r = del->run(); !r) return r;
        }
      }
    }
    return {};
  });
}

Result<std::map<std::string, std::string>> SyncStore::agreed_rows(
    std::string_view account, std::string_view table, const std::vector<std::string>& ids) {
  std::map<std::string, std::string> out;
  if (ids.empty()) return out;
  return sqlite::read_transaction(db_, [&]() -> Result<std::map<std::string, std::string>> {
    auto stmt = Statement::prepare(
        db_, "SELECT row FROM sync_rows WHERE account = ?1 AND tbl = ?2 AND id = ?3");
    if (!stmt) return std::unexpected(stmt.error());
    for (const std::string& id : ids) {
      stmt->reset();
      stmt->bind_text(1, account).bind_text(2, table).bind_text(3, id);
      auto row = stmt->step();
      if (!row) return std::unexpected(row.error());
      if (!*row) continue;
      auto text = stmt->text(0);
      if (!text) return std::unexpected(text.error());
      // An id asked for twice is looked up twice but entered once. Both lookups see the same
      // commit, so it does not matter which text is kept.
      out.emplace(id, std::move(*text));
    }
    return out;
  });
}

// Looks for the marker row that replace_snapshot writes, not for real texts, so a table with no
// agreed rows at all can still count as kept.
Result<bool> SyncStore::keeps_rows(std::string_view account, std::string_view table) {
  auto stmt = Statement::prepare(
      db_, "SELECT 1 FROM sync_rows WHERE account = ?1 AND tbl = ?2 AND id = ''");
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, account).bind_text(2, table);
  auto row = stmt->step();
  if (!row) return std::unexpected(row.error());
  return *row;
}

Result<void> SyncStore::save_state(std::string_view account,
                                   const std::optional<std::string>& profile_hash,
                                   const std::optional<std::string>& game_hash,
                                   std::optional<std::int64_t> last_synced_at) {
  // All three columns are overwritten when the account already has a row. A caller that means to
  // change one must pass the present values of the other two as well.
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    auto stmt = Statement::prepare(
        db_,
        "INSERT INTO sync_state (account, profile_hash, game_hash, last_synced_at) VALUES (?1, ?2, "
        "?3, ?4)\n"
        "ON CONFLICT (account) DO UPDATE SET profile_hash = excluded.profile_hash,\n"
        "game_hash = excluded.game_hash, last_synced_at = excluded.last_synced_at");
    if (!stmt) return std::unexpected(stmt.error());
    stmt->bind_text(1, account)
        .bind_text(2, profile_hash)
        .bind_text(3, game_hash)
        .bind_int(4, last_synced_at);
    return stmt->run();
  });
}

Result<void> SyncStore::save_profile_row(std::string_view account,
                                         const std::optional<std::string>& row) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    if (row) return insert_profile_row(db_, account, *row);
    // Row hashes of the same account stand under other table names and remain. Deleting when no
    // profile row is stored succeeds too.
    auto del = Statement::prepare(db_, "DELETE FROM sync_snapshot WHERE account = ?1 AND tbl = ?2");
    if (!del) return std::unexpected(del.error());
    del->bind_text(1, account).bind_text(2, kProfileTable);
    return del->run();
  });
}

// Clears the three tables in one transaction, so no hash outlives its text. The markers go with
// sync_rows, so keeps_rows answers false until a later snapshot names rows again. Planner rows are
// not touched.
Result<void> SyncStore::forget(std::string_view account) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    for (std::string_view sql : {"DELETE FROM sync_snapshot WHERE account = ?1",
                                 "DELETE FROM sync_rows WHERE account = ?1",
                                 "DELETE FROM sync_state WHERE account = ?1"}) {
      auto stmt = Statement::prepare(db_, sql);
      if (!stmt) return std::unexpected(stmt.error());
      stmt->bind_text(1, account);
      if (auto r = stmt->run(); !r) return r;
    }
    return {};
  });
}

// Database::apply_pulled and restore_at_version read this inside their own write transaction and
// write nothing when it differs from the version their caller expected.
Result<std::int64_t> SyncStore::planner_version() {
  return sqlite::query_int(db_, "SELECT value FROM planner_version WHERE id = 1");
}

// Both numbers are as this connection sees them, so stamps taken on two connections cannot be
// compared. Database::adopt_reload overwrites the data version for that reason.
Result<ChangeStamp> SyncStore::change_stamp() {
  auto version = sqlite::query_int(db_, "PRAGMA data_version");
  if (!version) return std::unexpected(version.error());
  return ChangeStamp{.data_version = *version,
                     .own_changes = static_cast<std::int64_t>(sqlite3_total_changes64(db_))};
}

Result<TableMarks> SyncStore::table_marks() {
  auto stmt = Statement::prepare(db_, "SELECT name, value FROM table_marks");
  if (!stmt) return std::unexpected(stmt.error());
  TableMarks marks;
  for (;;) {
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return marks;
    auto name = stmt->text_view(0);
    if (!name) return std::unexpected(name.error());
    auto value = stmt->whole(1);
    if (!value) return std::unexpected(value.error());
    // Pairs each name with the member that takes its mark. Other names are passed over, and a
    // table with no row keeps an empty mark, which Database::reload counts as moved whenever
    // another connection may have written.
    for (const auto& [table, mark] : {std::pair{"classes", &TableMarks::classes},
                                      {"tasks", &TableMarks::tasks},
                                      {"notes", &TableMarks::notes},
                                      {"grades", &TableMarks::grades},
                                      {"study_sessions", &TableMarks::study_sessions}}) {
      if (*name == table) marks.*mark = *value;
    }
  }
}

// Leaves the document hashes and the sync time unwritten: apply_pulled calls save_state for them
// in the same transaction.
Result<void> SyncStore::replace_snapshot(std::string_view account, const SyncSnapshot& snapshot) {
  return sqlite::write_transaction(db_, [&]() -> Result<void> {
    {
      // The profile row lies in this table too and goes with the hashes, so a snapshot without
      // `profile_row` leaves the account with none. With the account cleared and map keys unique,
      // the plain INSERT below meets no conflict.
      auto clear = Statement::prepare(db_, "DELETE FROM sync_snapshot WHERE account = ?1");
      if (!clear) return std::unexpected(clear.error());
      clear->bind_text(1, account);
      if (auto r = clear->run(); !r) return r;
    }
    auto insert = Statement::prepare(
        db_, "INSERT INTO sync_snapshot (account, tbl, id, hash) VALUES (?1, ?2, ?3, ?4)");
    if (!insert) return std::unexpected(insert.error());
    for (const auto& [table, rows] : snapshot.tables) {
      if (auto ok = check_synced_table(table); !ok) return ok;
      for (const auto& [id, hash] : rows) {
        insert->reset();
        insert->bind_text(1, account).bind_text(2, table).bind_text(3, id).bind_text(4, hash);
        if (auto r = insert->run(); !r) return r;
      }
    }
    // Texts go in after the new hashes and before the sweep below, which drops every text whose id
    // has no hash. With stored texts a and b, new hashes for a and c and a new text for c, the
    // sweep removes b and keeps a and c. The marker has no hash either, so the sweep's condition
    // on the id spares it. A table named with no rows still gets its marker, from the second call.
    for (const auto& [table, rows] : snapshot.rows) {
      if (auto r = put_rows(db_, account, table, rows); !r) return r;
      // The mark that the table's rows are kept from here on: no id is empty.
      if (auto r = put_rows(db_, account, table, {{"", ""}}); !r) return r;
    }
    // The rows of ids no longer agreed go with their hashes.
    auto stale = Statement::prepare(
        db_,
        "DELETE FROM sync_rows WHERE account = ?1 AND id <> '' AND NOT EXISTS (SELECT 1 FROM "
        "sync_snapshot s WHERE s.account = sync_rows.account AND s.tbl = sync_rows.tbl AND s.id = "
        "sync_rows.id)");
    if (!stale) return std::unexpected(stale.error());
    stale->bind_text(1, account);
    if (auto r = stale->run(); !r) return r;
    if (snapshot.profile_row) return insert_profile_row(db_, account, *snapshot.profile_row);
    return {};
  });
}

}  // namespace quillmark::storage
