/*
 * Writes whole planners into a database in one step, by restore, by a pull from the server or by
 * adoption into an empty account, and checks with SQL what landed in the tables. `contents()`
 * supplies the same mixed planner to these tests, which differ in what the database held before
 * and in whether the write may go through. A refused write must leave the earlier rows as they
 * were, so rows are counted after the error as well. The waiting test adds a second connection, a
 * thread and a file system hook to control the timing.
 */
#include <sqlite3.h>

#include <atomic>
#include <latch>
#include <optional>
#include <thread>

#include "storage_test_support.hpp"

namespace whole_planner_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

struct PlannerFixture : DatabaseFixture {
  static PlannerContents contents() {
    PlannerContents c;
    c.classes = {make_class("c1", "Bio")};
    auto deleted = make_task("t-deleted", "c1");
    // A deleted task is still a row, so these contents count as two tasks wherever they land.
    deleted.deleted_at = 3;
    c.tasks = {make_task("t1", "c1"), deleted};
    // Some entries are there to be dropped: the grade without an id and the sessions of 0 and 241
    // minutes. The score is a text on purpose, and `taskPlans` has an entry that stays among the
    // kept values.
    c.kept = Json::parse(R"({
      "grades": [{"id":"g1","classId":"c1","score":"18","max":20,"weight":10,"kind":"quiz","taskId":"t1"},
                 {"title":"no id"}],
      "notes": [{"id":"n1","classId":"c1","date":"2026-03-01","updatedAt":42}],
      "studySessions": [{"id":"s1","minutes":25,"completedAt":9},{"id":"s0","minutes":0,"completedAt":9},
                        {"id":"s2","minutes":241,"completedAt":9}],
      "taskPlans": [{"id":"p"}],
      "xp": 40
    })");
    return c;
  }
};

TEST_F(PlannerFixture, RestoreWritesEveryPart) {
  auto c = contents();
  c.profile = Profile{};
  c.profile->username = "Restored";
  ASSERT_OK(db.restore(c, true, 500));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM classes WHERE updated_at = 500"), 1);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE updated_at = 500"), 2);
  // Reads as g1, 18.0, quiz, t1, 500: the text score "18" became a number and the grade took the
  // time of the restore.
  EXPECT_EQ(raw.text("SELECT id || score || kind || task_id || updated_at FROM grades"),
            "g118.0quizt1500");
  // A note keeps its own `updatedAt`, unlike the rows stamped 500.
  EXPECT_EQ(raw.integer("SELECT updated_at FROM notes"), 42);
  EXPECT_EQ(raw.text("SELECT group_concat(id) FROM study_sessions"), "s1");
  EXPECT_EQ(
      raw.text(
          "SELECT group_concat(key || '@' || updated_at) FROM (SELECT * FROM kept ORDER BY key)"),
      "taskPlans@500,xp@500");
  EXPECT_EQ(raw.integer("SELECT updated_at FROM profile"), 500);
  EXPECT_EQ(db.profile().get()->username, "Restored");
}

TEST_F(PlannerFixture, ReplacingAndMerging) {
  Profile stored;
  stored.username = "Stored";
  ASSERT_OK(db.profile().save(stored, 1));
  auto gone = make_task("old-deleted");
  gone.deleted_at = 1;
  ASSERT_OK(db.tasks().save(gone, 1));
  ASSERT_OK(db.tasks().save(make_task("untouched"), 1));
  ASSERT_OK(db.kept().save("pet", Json("cat"), 1));
  ASSERT_OK(db.kept().save("xp", Json(1), 1));

  PlannerContents merge;
  merge.tasks = {make_task("untouched", "", "Edited")};
  merge.kept = Json::parse(R"({"xp": 2})");
  // With false the contents are merged: the task and the kept key they name are overwritten, while
  // `old-deleted` and `pet` stay.
  ASSERT_OK(db.restore(merge, false, 10));
  EXPECT_EQ(rows("tasks"), 2);
  EXPECT_EQ(raw.text("SELECT title FROM tasks WHERE id = 'untouched'"), "Edited");
  EXPECT_EQ(db.kept().value("pet"), Json("cat"));
  EXPECT_EQ(db.kept().value("xp"), Json(2));

  ASSERT_OK(db.restore(contents(), true, 20));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE id IN ('old-deleted', 'untouched')"), 0);
  // A kept key that is not stored reads as JSON null, not as an error.
  EXPECT_EQ(db.kept().value("pet"), Json(nullptr));
  EXPECT_EQ(db.profile().get()->username,
            "Stored");  // contents without a profile keep the stored one
}

TEST_F(PlannerFixture, UnreadableNotesFailTheWholeWrite) {
  ASSERT_OK(db.tasks().save(make_task("before"), 1));
  // In turn: an object in place of the list, a note without `updatedAt`, a note without an id. A
  // grade without an id is skipped, but such a note fails everything.
  for (const char* notes :
       {R"({"id":"n"})", R"([{"id":"n","date":"d"}])", R"([{"date":"d","updatedAt":1}])"}) {
    SCOPED_TRACE(notes);
    auto c = contents();
    c.kept["notes"] = Json::parse(notes);
    auto r = db.restore(c, true, 5);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind(), StorageError::Kind::Json);
    EXPECT_EQ(raw.text("SELECT group_concat(id) FROM tasks"), "before");
    EXPECT_EQ(rows("classes") + rows("grades") + rows("kept"), 0);
  }
  auto c = contents();
  // Grades and sessions of the wrong JSON type count as none, and the restore goes through.
  c.kept["grades"] = Json::object();
  c.kept["studySessions"] = Json("none");
  ASSERT_OK(db.restore(c, true, 5));
  EXPECT_EQ(rows("grades") + rows("study_sessions"), 0);
  EXPECT_EQ(
      raw.integer("SELECT count(*) FROM kept WHERE key IN ('grades', 'studySessions', 'notes')"),
      0);
}

TEST_F(PlannerFixture, ApplyingAPull) {
  ASSERT_OK(db.sync().acknowledge_push("other", "tasks", {{"x", "hx"}}, {}));
  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"stale", "h"}}, {}));
  const auto version = *db.sync().planner_version();
  SyncSnapshot snap;
  snap.tables["tasks"] = {{"t1", "h1"}, {"t-deleted", "h2"}};
  snap.tables["classes"] = {{"c1", "hc"}};
  snap.profile_hash = "ph";
  snap.last_synced_at = 99;

  // An older version means the planner changed after the pull was prepared. The answer is false,
  // not an error, and even the `stale` hash stays.
  EXPECT_EQ(db.apply_pulled("acct", version - 1, contents(), snap, 50), false);
  EXPECT_EQ(rows("tasks"), 0);
  EXPECT_EQ(db.sync().snapshot("acct")->tables.at("tasks").count("stale"), 1u);
  EXPECT_EQ(db.sync().planner_version(), version);

  EXPECT_EQ(db.apply_pulled("acct", version, contents(), snap, 50), true);
  EXPECT_EQ(rows("tasks"), 2);
  VALUE_OR_FAIL(stored, db.sync().snapshot("acct"));
  EXPECT_EQ(stored, snap);
  EXPECT_EQ(db.sync().snapshot("other")->tables.at("tasks").at("x"), "hx");
  // Applying a pull moves the version itself, so it has to be read again before the next one.
  EXPECT_GT(*db.sync().planner_version(), version);
}

TEST_F(PlannerFixture, APullNamingAnUnknownTableWritesNothing) {
  ASSERT_OK(db.tasks().save(make_task("mine"), 1));
  SyncSnapshot snap;
  snap.tables["profile"] = {{"p", "h"}};
  auto r = db.apply_pulled("acct", *db.sync().planner_version(), contents(), snap, 50);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().message(), "profile is not a synced table");
  EXPECT_EQ(raw.text("SELECT group_concat(id) FROM tasks"), "mine");
  EXPECT_EQ(rows("sync_snapshot") + rows("sync_state"), 0);
}

// SQLite's default file system, telling `waiting` when a connection opened through it first
// sleeps, as its busy timeout does while another connection holds the write lock.
std::atomic<std::latch*> waiting{nullptr};
int reporting_sleep(sqlite3_vfs*, int microseconds) {
  // The exchange hands the latch out once, however often SQLite sleeps; counting it down below
  // zero would be undefined.
  if (std::latch* told = waiting.exchange(nullptr)) told->count_down();
  sqlite3_vfs* base = sqlite3_vfs_find("unix");
  return base->xSleep(base, microseconds);
}

TEST_F(PlannerFixture, APullWaitsForAnotherWriterAndSeesItsEdit) {
  // Another connection holds the write lock; the pull's immediate transaction waits for it and
  // then finds the version moved. The writer commits once the pull has started waiting.
  sqlite3_vfs reporting = *sqlite3_vfs_find("unix");
  reporting.zName = "unix-reporting-sleep";
  reporting.xSleep = reporting_sleep;
  // The 1 makes this the default file system, which is how `Database::open` picks it up without
  // being told its name.
  ASSERT_EQ(sqlite3_vfs_register(&reporting, 1), SQLITE_OK);
  // Declared after `reporting`, which its connection points to, so an early return closes the
  // connection first.
  std::optional<Database> pulling;
  {
    auto opened = Database::open(dir.file("quillmark.sqlite"));
    sqlite3_vfs_unregister(&reporting);  // the connection keeps it; later ones take the default
    ASSERT_TRUE(opened) << opened.error().message();
    pulling.emplace(std::move(*opened));
  }
  const auto version = *pulling->sync().planner_version();
  raw.exec("BEGIN IMMEDIATE; INSERT INTO tasks (id, title, updated_at) VALUES ('edit', 't', 1);");
  std::latch slept(1);
  // Set only now, so that a sleep while opening or reading the version cannot be taken for the
  // pull's wait.
  waiting = &slept;
  std::thread release([&] {
    slept.wait();
    raw.exec("COMMIT");
  });
  auto r = pulling->apply_pulled("acct", version, contents(), SyncSnapshot{}, 50);
  // Null means the hook took the latch. Otherwise this takes the pointer back before `slept` goes
  // away, and the count-down below keeps `join` from hanging.
  const bool waited = waiting.exchange(nullptr) == nullptr;
  if (!waited) slept.count_down();  // the pull never waited: let the writer go
  release.join();
  pulling.reset();
  EXPECT_TRUE(waited) << "the pull did not wait for the writer";
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_FALSE(*r);
  EXPECT_EQ(raw.text("SELECT group_concat(id) FROM tasks"), "edit");
}

TEST_F(PlannerFixture, AdoptingOnlyIntoAnEmptyAccount) {
  ASSERT_OK(db.adopt_into_empty_account(contents(), 7));
  EXPECT_EQ(rows("tasks"), 2);

  TempDir other_dir;
  auto other = open_new(other_dir);
  // A sync state row makes the account count as used, even with all its values empty.
  ASSERT_OK(other.sync().save_state("someone", std::nullopt, std::nullopt, std::nullopt));
  auto r = other.adopt_into_empty_account(contents(), 7);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind(), StorageError::Kind::AccountCacheNotEmpty);
  EXPECT_EQ(r.error().message(),
            "this account already has saved work on this device; open it without replacing it, "
            "then review an import");
  EXPECT_EQ(other.tasks().all()->size(), 0u);

  for (const char* seed :
       {"INSERT INTO kept (key, data, updated_at) VALUES ('pet', '1', 1)",
        "INSERT INTO profile (id, data, updated_at) VALUES (1, '{}', 1)",
        "INSERT INTO tasks (id, title, updated_at, deleted_at) VALUES ('t', 'x', 1, 5)"}) {
    TempDir d;
    auto fresh = open_new(d);
    // The temporary connection closes at the end of the statement, before the adoption starts.
    RawDb(d.file("quillmark.sqlite")).exec(seed);
    EXPECT_FALSE(fresh.adopt_into_empty_account(contents(), 7)) << seed;
  }
}

}  // namespace whole_planner_test
