/*
 * Exercises the record, kept per account, of what was last agreed with the server: row hashes,
 * agreed row texts, profile and game hashes and the last sync time. The tests write through
 * `db.sync()` and read back with `snapshot` or over the fixture's raw connection. Several use two
 * account names, so that a query without its account filter shows up as rows of one account in the
 * other. The last two tests open a second Database on the same file, because `planner_version` and
 * `change_stamp` must also notice writes made there.
 */
#include "storage_test_support.hpp"

#include <functional>

namespace sync_store_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;

using SyncFixture = DatabaseFixture;

TEST(CheckSyncedTable, ExactlyTheSixTables) {
  for (const char* t : {"classes", "tasks", "grades", "notes", "task_plans", "study_sessions"}) {
    EXPECT_TRUE(check_synced_table(t)) << t;
  }
  // `Tasks` and `tasks ` pin an exact match, with no folding of case and no trimming. `kept` and
  // `profile` are tables of the same database and are refused all the same.
  for (const char* t : {"profile", "Tasks", "kept", "", "tasks "}) {
    auto r = check_synced_table(t);
    ASSERT_FALSE(r) << t;
    EXPECT_EQ(r.error().kind(), StorageError::Kind::UnknownSyncTable);
    EXPECT_EQ(r.error().message(), std::string(t) + " is not a synced table");
  }
}

TEST_F(SyncFixture, NeverSyncedAccountIsEmpty) {
  VALUE_OR_FAIL(snap, db.sync().snapshot("acct"));
  EXPECT_EQ(snap, SyncSnapshot{});
}

TEST_F(SyncFixture, AcknowledgingPushes) {
  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"t1", "h1"}, {"t2", "h2"}}, {}));
  // This push replaces t1's hash with h1b, and names t3 both as written and as removed; t3 is
  // absent afterwards, so the removal wins. Removing `nowhere`, which was never stored, is no
  // error, and t2 stays because the push does not name it.
  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"t1", "h1b"}, {"t3", "h3"}},
                                       {"t3", "nowhere"}));
  // An empty push leaves no trace: the comparison below expects `tasks` alone, without an empty
  // `grades` entry beside it.
  ASSERT_OK(db.sync().acknowledge_push("acct", "grades", {}, {}));
  ASSERT_OK(db.sync().acknowledge_push("other", "notes", {{"n1", "x"}}, {}));
  VALUE_OR_FAIL(snap, db.sync().snapshot("acct"));
  EXPECT_EQ(snap.tables, (decltype(snap.tables){{"tasks", {{"t1", "h1b"}, {"t2", "h2"}}}}));

  auto refused = db.sync().acknowledge_push("acct", "profile", {{"p", "h"}}, {});
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().message(), "profile is not a synced table");
  // Counted over the raw connection, because a refusal must also leave no row behind.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM sync_snapshot WHERE tbl = 'profile'"), 0);
}

TEST_F(SyncFixture, SyncStateAndForgetting) {
  ASSERT_OK(db.sync().save_state("acct", std::nullopt, "game", 1234));
  VALUE_OR_FAIL(snap, db.sync().snapshot("acct"));
  EXPECT_EQ(snap.profile_hash, std::nullopt);
  EXPECT_EQ(snap.game_hash, "game");
  EXPECT_EQ(snap.last_synced_at, 1234);
  // All three values are replaced together: a nullopt clears what was stored, here "game" and
  // 1234, instead of leaving it alone.
  ASSERT_OK(db.sync().save_state("acct", "p", std::nullopt, std::nullopt));
  VALUE_OR_FAIL(again, db.sync().snapshot("acct"));
  EXPECT_EQ(again.profile_hash, "p");
  EXPECT_EQ(again.game_hash, std::nullopt);
  EXPECT_EQ(again.last_synced_at, std::nullopt);

  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"t", "h"}}, {}));
  ASSERT_OK(db.sync().acknowledge_push("other", "tasks", {{"t", "h"}}, {}));
  ASSERT_OK(db.sync().save_state("other", "p", "g", 5));
  ASSERT_OK(db.sync().forget("acct"));
  EXPECT_EQ(db.sync().snapshot("acct"), SyncSnapshot{});
  VALUE_OR_FAIL(other, db.sync().snapshot("other"));
  EXPECT_EQ(other.tables.size(), 1u);
  EXPECT_EQ(other.last_synced_at, 5);
  // None of the writes above moved the version. It counts changes of the planner, not sync
  // bookkeeping, so acknowledging a push does not make a prepared pull out of date.
  EXPECT_EQ(db.sync().planner_version(), 0);
}

TEST_F(SyncFixture, TheAgreedProfileRowStandsApartFromTheRowHashes) {
  ASSERT_OK(db.sync().save_profile_row("acct", R"({"username":"Sam"})"));
  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"t", "h"}}, {}));
  ASSERT_OK(db.sync().save_profile_row("other", R"({"username":"Ana"})"));
  VALUE_OR_FAIL(snap, db.sync().snapshot("acct"));
  EXPECT_EQ(snap.profile_row, R"({"username":"Sam"})");
  EXPECT_EQ(snap.tables, (decltype(snap.tables){{"tasks", {{"t", "h"}}}}));

  // The replacement covers the profile row too: Sam gives way to Bea, and the `tasks` hashes
  // vanish because `pulled` names only `notes`.
  SyncSnapshot pulled{.tables = {{"notes", {{"n", "hn"}}}}, .profile_row = R"({"username":"Bea"})"};
  ASSERT_OK(db.sync().replace_snapshot("acct", pulled));
  VALUE_OR_FAIL(replaced, db.sync().snapshot("acct"));
  EXPECT_EQ(replaced.tables, pulled.tables);
  EXPECT_EQ(replaced.profile_row, pulled.profile_row);

  ASSERT_OK(db.sync().save_profile_row("acct", std::nullopt));
  VALUE_OR_FAIL(cleared, db.sync().snapshot("acct"));
  EXPECT_EQ(cleared.profile_row, std::nullopt);
  EXPECT_EQ(cleared.tables, pulled.tables);
  ASSERT_OK(db.sync().forget("other"));
  EXPECT_EQ(db.sync().snapshot("other"), SyncSnapshot{});
}

// The agreed rows beside their hashes: kept by an acknowledgement and by a replaced snapshot,
// gone with their ids, and read only for the ids asked; a table is marked once its rows are kept.
TEST_F(SyncFixture, TheAgreedRowsStandBesideTheirHashes) {
  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"t1", "h1"}, {"t2", "h2"}}, {},
                                       {{"t1", R"({"id":"t1"})"}}));
  ASSERT_OK(db.sync().acknowledge_push("other", "tasks", {{"t1", "x"}}, {}, {{"t1", "other's"}}));
  // t2 has a hash but no row text and t9 has neither; both are left out of the answer rather than
  // failing the call.
  EXPECT_EQ(db.sync().agreed_rows("acct", "tasks", {"t1", "t2", "t9"}),
            (std::map<std::string, std::string>{{"t1", R"({"id":"t1"})"}}));
  // One row text is stored by now and the table is still not marked: an acknowledgement may cover
  // just some rows. The mark comes with `replace_snapshot` below.
  EXPECT_EQ(db.sync().keeps_rows("acct", "tasks"), false);

  SyncSnapshot pulled{.tables = {{"tasks", {{"t2", "h2b"}, {"t3", "h3"}}}},
                      .rows = {{"tasks", {{"t3", R"({"id":"t3"})"}}}}};
  ASSERT_OK(db.sync().replace_snapshot("acct", pulled));
  EXPECT_EQ(db.sync().agreed_rows("acct", "tasks", {"t1", "t2", "t3"}),
            (std::map<std::string, std::string>{{"t3", R"({"id":"t3"})"}}));
  EXPECT_EQ(db.sync().keeps_rows("acct", "tasks"), true);
  EXPECT_EQ(db.sync().keeps_rows("acct", "notes"), false);
  // The snapshot read for a run holds no rows: a push reads those it needs.
  VALUE_OR_FAIL(snap, db.sync().snapshot("acct"));
  EXPECT_TRUE(snap.rows.empty());
  EXPECT_EQ(snap.tables, pulled.tables);

  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {}, {"t3"}));
  EXPECT_EQ(db.sync().agreed_rows("acct", "tasks", {"t3"}), (std::map<std::string, std::string>{}));
  ASSERT_OK(db.sync().forget("acct"));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM sync_rows WHERE account = 'acct'"), 0);
  EXPECT_EQ(db.sync().agreed_rows("other", "tasks", {"t1"}),
            (std::map<std::string, std::string>{{"t1", "other's"}}));
}

TEST_F(SyncFixture, AnotherConnectionsWriteMovesTheVersion) {
  auto other = Database::open(dir.file("quillmark.sqlite"));
  ASSERT_TRUE(other) << other.error().message();
  const auto before = *db.sync().planner_version();
  ASSERT_OK(other->tasks().save(make_task("t"), 1));
  // Exactly one step for one saved task, seen from the connection that did not write it.
  EXPECT_EQ(*db.sync().planner_version(), before + 1);
  // With its row gone the version is an error and not 0, since 0 is what a planner without edits
  // reports.
  raw.exec("DELETE FROM planner_version");
  auto missing = db.sync().planner_version();
  ASSERT_FALSE(missing);
  EXPECT_EQ(missing.error().kind(), StorageError::Kind::Sql);
}

TEST_F(SyncFixture, ChangeStampMovesWithEveryCommitFromEitherConnection) {
  auto other = Database::open(dir.file("quillmark.sqlite"));
  ASSERT_TRUE(other) << other.error().message();
  const struct {
    const char* what;
    std::function<void()> write;
    bool moves;
  } cases[] = {
      {"nothing written", [] {}, false},
      {"a read", [&] { ASSERT_TRUE(db.sync().snapshot("acct")); }, false},
      {"a snapshot write here",
       [&] {
         ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"t", "h"}}, {}));
       },
       true},
      {"a snapshot write on another connection",
       [&] {
         // A different hash from the case before, so the stored row really changes.
         ASSERT_OK(other->sync().acknowledge_push("acct", "tasks", {{"t", "h2"}}, {}));
       },
       true},
      {"a task saved on another connection",
       [&] { ASSERT_OK(other->tasks().save(make_task("t"), 1)); }, true},
      {"a kept value saved here", [&] { ASSERT_OK(db.kept().save("xp", 3, 1)); }, true},
  };
  // The cases share one database and run in order; the stamp is read right before and after each
  // write, so earlier cases do not count.
  for (const auto& c : cases) {
    VALUE_OR_FAIL(before, db.sync().change_stamp());
    c.write();
    VALUE_OR_FAIL(after, db.sync().change_stamp());
    // Only a difference is checked; the stamp's size and direction are not relied on.
    EXPECT_EQ(before != after, c.moves) << c.what;
  }
}

}  // namespace sync_store_test
