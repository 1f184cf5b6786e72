/*
 * Checks what the planner's writes leave in the file: saves, merged edits, completion, soft
 * deletion, restoring, purging, clearing and importing. The calls go through db, while raw, a
 * second connection, reads the rows back in plain SQL and plants what another writer would have
 * stored. Soft deletion sets deleted_at, and that stamp ties a class to the children deleted with
 * it: restoring the class goes by it, and purging counts thirty days from it. Instants are passed
 * in by hand, so a small number such as 50 or 1000 found in a row tells which call wrote it.
 * Several tests also compare the planner version, which moves by one for a row written.
 */
#include <algorithm>

#include "storage_test_support.hpp"

namespace planner_writes_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

// Instants count milliseconds, so a day is 24 * 60 * 60 * 1000.
constexpr Instant kDay = 86'400'000;
// 2,592,000,000, more than 32 bits hold; the product is taken in Instant because kDay already is
// one.
constexpr Instant kThirtyDays = 30 * kDay;

struct WriteFixture : DatabaseFixture {
  // The deletion stamp as stored, or nullopt when the record is live. It reads the column itself,
  // so a test sees the exact instant and not merely that the record is deleted.
  std::optional<std::int64_t> stamp(const std::string& table, const std::string& id) {
    auto t = raw.text("SELECT deleted_at FROM " + table + " WHERE id = '" + id + "'");
    return t ? std::optional<std::int64_t>(std::stoll(*t)) : std::nullopt;
  }

  // A class with two live tasks, a note and a grade, and one task deleted on its own earlier.
  void seed_class(const std::string& id) {
    ASSERT_OK(db.classes().save(make_class(id), 1));
    ASSERT_OK(db.tasks().save(make_task(id + "-t1", id), 1));
    ASSERT_OK(db.tasks().save(make_task(id + "-t2", id), 1));
    auto early = make_task(id + "-early", id);
    // Differs from every instant the tests delete classes at, so this task can be told from those
    // its class took along.
    early.deleted_at = 50;
    ASSERT_OK(db.tasks().save(early, 1));
    ASSERT_OK(db.notes().save(make_note(id + "-n", id)));
    ASSERT_OK(db.grades().save(make_grade(id + "-g", id), 1));
  }
};

// The first save fills deleted_at and notes and the second leaves them unset. An upsert that
// skipped unset fields would keep 5 and "x"; both columns must go back to NULL.
TEST_F(WriteFixture, UpsertOverwritesEveryColumnAndCanUndelete) {
  auto t = make_task("t1");
  t.deleted_at = 5;
  t.notes = "x";
  ASSERT_OK(db.tasks().save(t, 10));
  t.deleted_at.reset();
  t.notes.reset();
  t.title = "Renamed";
  ASSERT_OK(db.tasks().save(t, 11));
  // In SQL, joining NULL with || makes the whole text NULL, hence the ifnull around the two
  // columns expected to be empty.
  EXPECT_EQ(raw.text("SELECT title || '|' || ifnull(deleted_at, 'live') || '|' || ifnull(notes, "
                     "'none') || '|' || updated_at FROM tasks"),
            "Renamed|live|none|11");
  EXPECT_EQ(raw.text("SELECT subtasks FROM tasks"), "[]");
  // One for the insert and one for the overwrite.
  EXPECT_EQ(db.sync().planner_version(), 2);
}

// An edit goes onto the row as stored when it is written: what another connection wrote since
// the edit's copy was read stays, a row gone meanwhile comes back with the edit, and a row that
// no longer reads is not written over.
TEST_F(WriteFixture, AnEditIsWrittenOntoTheRowAsStored) {
  auto read = make_task("t1");
  read.notes = "Chapter 4";
  ASSERT_OK(db.tasks().save(read, 1));
  // Another writer changes three columns, none of which the edit below touches.
  raw.exec("UPDATE tasks SET done = 1, notes = 'Phone notes', extra = '{\"fromPhone\":1}'");
  auto typed = read;
  typed.title = "Typed";
  // The edit is a pair, the record as read and as typed. Only the title differs between the two,
  // so only the title goes onto the row; done, notes and extra stay as the other connection left
  // them. The call returns the merged record, which the checks on written rely on.
  VALUE_OR_FAIL(written, db.tasks().save_edit({read, typed}, 20));
  const std::string row =
      "SELECT title || '|' || done || '|' || notes || '|' || extra || '|' || updated_at FROM tasks";
  EXPECT_EQ(raw.text(row), R"(Typed|1|Phone notes|{"fromPhone":1}|20)");
  EXPECT_TRUE(written.done);
  EXPECT_EQ(written.notes, "Phone notes");

  // With no row to merge onto, the typed record is written in full: done is 0 again and the notes
  // are those of the copy, "Chapter 4".
  raw.exec("DELETE FROM tasks");
  ASSERT_OK(db.tasks().save_edit({read, typed}, 21));
  EXPECT_EQ(raw.text(row), "Typed|0|Chapter 4|{}|21");

  // This is valid JSON but not a subtask list that reads. The edit must fail before it writes, so
  // the title stays "Typed" and the stored subtasks survive.
  raw.exec("UPDATE tasks SET subtasks = '[{\"id\":1}]'");
  typed.title = "Typed again";
  ASSERT_FALSE(db.tasks().save_edit({read, typed}, 22));
  EXPECT_EQ(raw.text("SELECT title || subtasks FROM tasks"), R"(Typed[{"id":1}])");

  // A new record is written as it is.
  ASSERT_OK(db.tasks().save_edit({std::nullopt, make_task("t2")}, 23));
  EXPECT_EQ(raw.integer("SELECT updated_at FROM tasks WHERE id = 't2'"), 23);
}

TEST_F(WriteFixture, UnwritableJsonWritesNothing) {
  auto t = make_task("t1");
  // These bytes are not valid UTF-8, so the record cannot be turned into JSON text.
  t.extra["bad"] = std::string("\xff\xfe");
  auto r = db.tasks().save(t, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind(), StorageError::Kind::Json);
  auto c = make_class("c1");
  // A lead byte without its continuation, this time inside a class's list of meetings.
  c.additional_meetings = {{"m", {0}, 1, 2, std::string("\xc3"), std::nullopt}};
  ASSERT_FALSE(db.classes().save(c, 1));
  // The class and the first task are fine on their own; the bad task after them must keep them out
  // too.
  auto imported = db.import({make_class("ok")}, {make_task("ok"), t}, 1);
  ASSERT_FALSE(imported);
  EXPECT_EQ(imported.error().kind(), StorageError::Kind::Json);
  EXPECT_EQ(rows("tasks") + rows("classes"), 0);
  // Still 0: the failed writes leave no trace in the version either, so nothing would be taken for
  // a change.
  EXPECT_EQ(db.sync().planner_version(), 0);
}

TEST_F(WriteFixture, CompletingATask) {
  const Instant now = 1789391100000;  // 2026-09-14T13:05:00Z
  auto next = make_task("t2");
  // False means that no task has this id. The follow-up task must then not be stored either, or a
  // repeat would appear for a task that was never completed.
  EXPECT_EQ(db.tasks().complete("missing", next, now), false);
  EXPECT_EQ(rows("tasks"), 0);

  auto t = make_task("t1");
  // A member that completion knows nothing of, to show that completedAt is added to the stored
  // object and does not replace it.
  t.extra = Json::parse(R"({"reminder":true})");
  ASSERT_OK(db.tasks().save(t, 1));
  EXPECT_EQ(db.tasks().complete("t1", next, now), true);
  EXPECT_EQ(raw.text("SELECT done || extra FROM tasks WHERE id = 't1'"),
            R"(1{"reminder":true,"completedAt":"2026-09-14T13:05:00Z"})");
  // The follow-up is written by the same call and carries its instant.
  EXPECT_EQ(raw.integer("SELECT updated_at FROM tasks WHERE id = 't2'"), now);
  // Read back, the member the update appended takes its place among the others.
  VALUE_OR_FAIL(tasks, db.tasks().all());
  auto done =
      std::find_if(tasks.begin(), tasks.end(), [](const TaskItem& x) { return x.id == "t1"; });
  ASSERT_NE(done, tasks.end());
  EXPECT_EQ(done->extra.dump(), R"({"completedAt":"2026-09-14T13:05:00Z","reminder":true})");

  // Reopening takes completedAt out again and leaves the other members alone.
  EXPECT_EQ(db.tasks().set_done("t1", false, now + 1), true);
  EXPECT_EQ(raw.text("SELECT done || extra FROM tasks WHERE id = 't1'"), R"(0{"reminder":true})");
  // True tells that the row was found, not that it changed: t2 was not done before and has no
  // completedAt to remove.
  EXPECT_EQ(db.tasks().set_done("t2", false, now + 1), true);
  EXPECT_EQ(raw.text("SELECT extra FROM tasks WHERE id = 't2'"), "{}");
  EXPECT_EQ(db.tasks().set_done("missing", true, now), false);

  // A malformed extra column fails the update instead of losing it.
  raw.exec("UPDATE tasks SET extra = '{oops' WHERE id = 't2'");
  auto broken = db.tasks().set_done("t2", true, now);
  ASSERT_FALSE(broken);
  // The kind is Sql, unlike the Json of a record that cannot be written: here the statement fails
  // on the text already stored.
  EXPECT_EQ(broken.error().kind(), StorageError::Kind::Sql);
  EXPECT_EQ(raw.text("SELECT extra FROM tasks WHERE id = 't2'"), "{oops");
}

TEST_F(WriteFixture, CompletionCountsOnlyTheTaskRow) {
  // Triggers change the planner version row too; the result must still say one task changed.
  ASSERT_OK(db.tasks().save(make_task("t1"), 1));
  // Without a follow-up task the completion writes this one row, so the version goes from 1 to 2.
  EXPECT_EQ(db.tasks().complete("t1", std::nullopt, 2), true);
  EXPECT_EQ(db.sync().planner_version(), 2);
}

TEST_F(WriteFixture, DeletingAClassStampsItsLiveChildren) {
  seed_class("c");
  ASSERT_OK(db.classes().soft_delete("c", 1000));
  for (auto [table, id] :
       std::initializer_list<std::pair<const char*, const char*>>{{"classes", "c"},
                                                                  {"tasks", "c-t1"},
                                                                  {"tasks", "c-t2"},
                                                                  {"notes", "c-n"},
                                                                  {"grades", "c-g"}}) {
    EXPECT_EQ(stamp(table, id), 1000) << table << " " << id;
  }
  // Already deleted, so the class's deletion passes it by; overwriting its 50 would make it come
  // back with the class.
  EXPECT_EQ(stamp("tasks", "c-early"), 50);

  // Deleting again keeps the class's stamp but catches children added since.
  ASSERT_OK(db.tasks().save(make_task("c-late", "c"), 1));
  // The late task gets 2000 while the class keeps 1000, so from here on their stamps differ.
  ASSERT_OK(db.classes().soft_delete("c", 2000));
  EXPECT_EQ(stamp("classes", "c"), 1000);
  EXPECT_EQ(stamp("tasks", "c-late"), 2000);

  // Brings back the children whose stamp equals the class's, 1000. The tasks stamped 50 and 2000
  // were not deleted along with it at that instant and stay deleted.
  ASSERT_OK(db.classes().restore("c", 3000));
  EXPECT_EQ(stamp("classes", "c"), std::nullopt);
  EXPECT_EQ(stamp("tasks", "c-t1"), std::nullopt);
  EXPECT_EQ(stamp("notes", "c-n"), std::nullopt);
  EXPECT_EQ(stamp("grades", "c-g"), std::nullopt);
  EXPECT_EQ(stamp("tasks", "c-early"), 50);
  EXPECT_EQ(stamp("tasks", "c-late"), 2000);
  // A restored child counts as edited at the restore, not at its deletion.
  EXPECT_EQ(raw.integer("SELECT updated_at FROM tasks WHERE id = 'c-t1'"), 3000);
}

TEST_F(WriteFixture, DeletingAClassMovesTheVersionOncePerRow) {
  ASSERT_OK(db.classes().save(make_class("c"), 1));
  for (const char* id : {"a", "b", "d"}) ASSERT_OK(db.tasks().save(make_task(id, "c"), 1));
  const auto before = *db.sync().planner_version();
  ASSERT_OK(db.classes().soft_delete("c", 5));
  // The class and its three live tasks make four rows.
  EXPECT_EQ(*db.sync().planner_version() - before, 4);
}

TEST_F(WriteFixture, RestoringAMissingOrLiveClass) {
  // Restoring an unknown id succeeds and creates no row.
  ASSERT_OK(db.classes().restore("nobody", 5));
  EXPECT_EQ(rows("classes"), 0);
  ASSERT_OK(db.classes().save(make_class("c"), 1));
  ASSERT_OK(db.classes().restore("c", 9));
  // A live class stays live, yet its updated_at still moves from 1 to 9.
  EXPECT_EQ(raw.text("SELECT ifnull(deleted_at, 'live') || updated_at FROM classes"), "live9");
}

// A second deletion must not restart the thirty days, so the stamp of the first stands.
TEST_F(WriteFixture, SoftDeleteKeepsTheFirstStamp) {
  ASSERT_OK(db.tasks().save(make_task("t"), 1));
  ASSERT_OK(db.notes().save(make_note("n")));
  ASSERT_OK(db.grades().save(make_grade("g"), 1));
  ASSERT_OK(db.tasks().soft_delete("t", 10));
  ASSERT_OK(db.notes().soft_delete("n", 10));
  ASSERT_OK(db.grades().soft_delete("g", 10));
  ASSERT_OK(db.tasks().soft_delete("t", 20));
  ASSERT_OK(db.notes().soft_delete("n", 20));
  ASSERT_OK(db.grades().soft_delete("g", 20));
  EXPECT_EQ(stamp("tasks", "t"), 10);
  EXPECT_EQ(stamp("notes", "n"), 10);
  EXPECT_EQ(stamp("grades", "g"), 10);
  // The second call did not touch updated_at either, so a repeated deletion does not look like a
  // newer edit.
  EXPECT_EQ(raw.integer("SELECT updated_at FROM notes"), 10);
  // An id that is not there is no error.
  ASSERT_OK(db.tasks().soft_delete("missing", 1));
  ASSERT_OK(db.tasks().restore("t", 30));
  ASSERT_OK(db.notes().restore("n", 30));
  ASSERT_OK(db.grades().restore("g", 30));
  // One row from each of the three tables, live again and stamped by the restore.
  EXPECT_EQ(
      raw.integer("SELECT count(*) FROM tasks WHERE deleted_at IS NULL AND updated_at = 30") +
          raw.integer("SELECT count(*) FROM notes WHERE deleted_at IS NULL AND updated_at = 30") +
          raw.integer("SELECT count(*) FROM grades WHERE deleted_at IS NULL AND updated_at = 30"),
      3);
}

// A task restored on its own comes back alone: its class and the rest deleted with it stay in
// Recently Deleted, and restoring the class later brings those back.
TEST_F(WriteFixture, RestoringATaskOfADeletedClassLeavesTheClassDeleted) {
  seed_class("c");
  ASSERT_OK(db.classes().soft_delete("c", 1000));
  // Taken after the class's deletion, so that the difference below counts the restore alone.
  const auto before = *db.sync().planner_version();
  ASSERT_OK(db.tasks().restore("c-t1", 2000));
  EXPECT_EQ(stamp("tasks", "c-t1"), std::nullopt);
  EXPECT_EQ(raw.text("SELECT class_id || ' ' || updated_at FROM tasks WHERE id = 'c-t1'"),
            "c 2000");
  EXPECT_EQ(raw.text("SELECT deleted_at || ' ' || updated_at FROM classes WHERE id = 'c'"),
            "1000 1000");
  // The other task, the note and the grade; c-early carries 50 and is not among them.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE deleted_at = 1000") +
                raw.integer("SELECT count(*) FROM notes WHERE deleted_at = 1000") +
                raw.integer("SELECT count(*) FROM grades WHERE deleted_at = 1000"),
            3);
  EXPECT_EQ(*db.sync().planner_version() - before, 1);  // the task's row alone

  ASSERT_OK(db.classes().restore("c", 3000));
  EXPECT_EQ(rows("classes"), 1);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE deleted_at IS NULL"), 2);
  // No longer carrying the class's stamp, the task is not written a second time: 2000 stays, where
  // its sibling c-t2 comes back with the class.
  EXPECT_EQ(raw.integer("SELECT updated_at FROM tasks WHERE id = 'c-t1'"), 2000);
  EXPECT_EQ(stamp("tasks", "c-early"), 50);
}

// The class's purge, thirty days on, keeps the task restored alone: it stays in the Inbox.
TEST_F(WriteFixture, TheClassPurgeKeepsATaskRestoredAlone) {
  seed_class("c");
  ASSERT_OK(db.classes().soft_delete("c", 1000));
  ASSERT_OK(db.tasks().restore("c-t1", 2000));
  // Exactly thirty days after the class's stamp, the first instant at which it is due.
  VALUE_OR_FAIL(removed, db.purge_expired(1000 + kThirtyDays));
  EXPECT_EQ(rows("classes"), 0);
  // The task has lost its class but is live, and its updated_at is the purge's instant: leaving
  // the class counts as an edit. The class id is empty text and not NULL, which would have made
  // the whole result NULL.
  EXPECT_EQ(raw.text("SELECT class_id || '|' || (deleted_at IS NULL) || '|' || updated_at FROM "
                     "tasks WHERE id = 'c-t1'"),
            "|1|" + std::to_string(1000 + kThirtyDays));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE class_id = 'c'"), 0);
  // c-t2, c-n and c-g at the least; c-early, stamped 50, is due as well, so this is only a lower
  // bound.
  EXPECT_GE(removed, 3u);
}

// Restoring a note or grade of a deleted class brings the class back too, so the record is seen
// again and the class's purge can no longer take it.
TEST_F(WriteFixture, RestoringAChildOfADeletedClassRestoresTheClass) {
  struct Case {
    const char* table;
    const char* id;
    // A plain function pointer suffices, since the lambdas below capture nothing.
    Result<void> (*restore)(Database&, std::string_view, Instant);
  };
  const Case cases[] = {
      {"notes", "c-n",
       [](Database& d, std::string_view id, Instant t) { return d.notes().restore(id, t); }},
      {"grades", "c-g",
       [](Database& d, std::string_view id, Instant t) { return d.grades().restore(id, t); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    // Both rounds seed the same ids, so the rows of the round before have to go first.
    raw.exec("DELETE FROM tasks; DELETE FROM classes; DELETE FROM notes; DELETE FROM grades;");
    seed_class("c");
    ASSERT_OK(db.classes().soft_delete("c", 1000));
    ASSERT_OK(c.restore(db, c.id, 2000));
    EXPECT_EQ(stamp(c.table, c.id), std::nullopt);
    EXPECT_EQ(stamp("classes", "c"), std::nullopt);
    // Bringing the class back is an edit of it, at the instant the child was restored.
    EXPECT_EQ(raw.integer("SELECT updated_at FROM classes"), 2000);
    // Only the restored record comes back; its siblings stay in Recently Deleted.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE deleted_at = 1000") +
                  raw.integer("SELECT count(*) FROM notes WHERE deleted_at = 1000") +
                  raw.integer("SELECT count(*) FROM grades WHERE deleted_at = 1000"),
              3);
    VALUE_OR_FAIL(removed, db.purge_expired(1000 + kThirtyDays));
    EXPECT_EQ(removed, 4u);  // the three siblings and the task deleted on its own earlier
    EXPECT_EQ(
        raw.integer(std::string("SELECT count(*) FROM ") + c.table + " WHERE id = '" + c.id + "'"),
        1);
    // The purge runs when the old stamp would have been due; the class stays because the restore
    // cleared it.
    EXPECT_EQ(rows("classes"), 1);
  }
  // A child of a live class or of no class leaves the classes alone.
  ASSERT_OK(db.classes().save(make_class("live"), 1));
  auto inbox = make_task("inbox");
  inbox.deleted_at = 5;
  ASSERT_OK(db.tasks().save(inbox, 1));
  ASSERT_OK(db.tasks().restore("inbox", 7));
  // A class written by the restore would carry its instant, 7.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM classes WHERE updated_at = 7"), 0);
}

TEST_F(WriteFixture, PurgeExpiredCutOffIsInclusive) {
  // The cut-off is day 100 less thirty, that is day 70: a stamp at that very millisecond is due,
  // and one a millisecond later is not.
  const Instant now = 100 * kDay;
  auto at = [&](const std::string& id, std::optional<Instant> deleted,
                const std::string& class_id = "") {
    auto t = make_task(id, class_id);
    t.deleted_at = deleted;
    return t;
  };
  auto old_class = make_class("old");
  // Due by its own stamp; the live note saved below is what keeps it.
  old_class.deleted_at = now - kThirtyDays;
  ASSERT_OK(db.classes().save(old_class, 1));
  ASSERT_OK(db.import({},
                      {at("exact", now - kThirtyDays), at("younger", now - kThirtyDays + 1),
                       at("live-of-old", std::nullopt, "old"), at("live", std::nullopt)},
                      1));
  auto old_note = make_note("old-note");
  // Zero is a stamp like any other, here the oldest, and does not mean live.
  old_note.deleted_at = 0;
  ASSERT_OK(db.notes().save(old_note));
  ASSERT_OK(db.notes().save(make_note("note-of-old", "old")));
  auto g = make_grade("old-grade");
  g.deleted_at = now - kThirtyDays - 1;
  ASSERT_OK(db.grades().save(g, 1));
  // Names the class "old" but has to outlast the purge, whatever becomes of the class.
  ASSERT_OK(db.study_sessions().add({"s", std::nullopt, "old", 5, 1, {}}));

  VALUE_OR_FAIL(removed, db.purge_expired(now));
  EXPECT_EQ(removed, 3u);  // exact task, old note, old grade
  // The class's live note is kept and brings its class back, so its live task is its again.
  EXPECT_EQ(raw.text("SELECT group_concat(id || ':' || class_id) FROM (SELECT id, class_id FROM "
                     "tasks ORDER BY id)"),
            "live:,live-of-old:old,younger:");
  EXPECT_EQ(raw.text("SELECT id || ':' || ifnull(deleted_at, 'live') FROM classes"), "old:live");
  EXPECT_EQ(raw.text("SELECT group_concat(id) FROM notes"), "note-of-old");
  EXPECT_EQ(rows("grades"), 0);
  EXPECT_EQ(rows("study_sessions"), 1);
  // Running the purge again at the same instant finds nothing left to remove.
  EXPECT_EQ(db.purge_expired(now), 0u);
}

TEST_F(WriteFixture, PurgingOneRecordAndAClass) {
  seed_class("c");
  seed_class("other");
  ASSERT_OK(db.classes().soft_delete("c", 1000));
  // Written live under the deleted class after it was listed (from another device).
  raw.exec(
      "INSERT INTO notes (id, class_id, date, title, body, updated_at) "
      "VALUES ('c-late', 'c', '2026-03-01', 'Note', 'text', 1)");
  // Removes the class with the children stamped as it was, c-t1, c-t2, c-n and c-g. Children with
  // another stamp or none are kept.
  ASSERT_OK(db.classes().purge("c", 2000));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE class_id = 'c'"), 0);
  // The task deleted on its own before the class keeps its own days, in the Inbox.
  EXPECT_EQ(raw.text("SELECT class_id || '|' || deleted_at FROM tasks WHERE id = 'c-early'"),
            "|50");
  EXPECT_EQ(raw.integer("SELECT count(*) FROM grades WHERE class_id = 'c'") +
                raw.integer("SELECT count(*) FROM classes WHERE id = 'c'"),
            0);
  // The live note outlives the class's row and still names it, whereas the kept task c-early had
  // its class id emptied.
  EXPECT_EQ(raw.text("SELECT group_concat(id) FROM notes WHERE class_id = 'c'"), "c-late");
  // A class that is not deleted (restored since its row was shown) is left whole.
  ASSERT_OK(db.classes().purge("other", 2000));
  EXPECT_EQ(rows("classes"), 1);
  // The three tasks of "other" and c-early.
  EXPECT_EQ(rows("tasks"), 4);
  ASSERT_OK(db.notes().purge("c-late"));
  // Purging a single record does not ask for a deletion first: this task is live, while c-early
  // below is stamped.
  ASSERT_OK(db.tasks().purge("other-t1"));
  ASSERT_OK(db.notes().purge("other-n"));
  ASSERT_OK(db.grades().purge("other-g"));
  ASSERT_OK(db.tasks().purge("missing"));
  ASSERT_OK(db.tasks().purge("c-early"));
  // What remains is other-t2 and other-early; no note or grade is left.
  EXPECT_EQ(rows("tasks") + rows("notes") + rows("grades"), 2);
}

TEST_F(WriteFixture, ClearingThePlannerKeepsThePet) {
  seed_class("c");
  ASSERT_OK(db.study_sessions().add({"s", std::nullopt, std::nullopt, 5, 1, {}}));
  for (const char* key : {"pet", "xp", "taskPlans"}) ASSERT_OK(db.kept().save(key, Json(1), 1));
  ASSERT_OK(db.device_settings().save("tasks.view", "{}"));
  ASSERT_OK(db.sync().save_state("acct", "p", "g", 1));
  Profile fresh;
  fresh.username = "Fresh";
  // The second argument holds the kept values to start over with: xp becomes 5 in place of 1,
  // taskPlans goes because it is not given, and pet stays without being given.
  ASSERT_OK(db.clear_planner(fresh, {{"xp", Json(5)}}, 77));
  EXPECT_EQ(
      rows("tasks") + rows("classes") + rows("notes") + rows("grades") + rows("study_sessions"), 0);
  EXPECT_EQ(
      raw.text("SELECT group_concat(key || '=' || data) FROM (SELECT * FROM kept ORDER BY key)"),
      "pet=1,xp=5");
  EXPECT_EQ(db.profile().get()->username, "Fresh");
  // One row in each: the settings of the device and the sync state are not part of what is
  // cleared.
  EXPECT_EQ(rows("device_settings") + rows("sync_state"), 2);
}

TEST_F(WriteFixture, ImportsAreAllOrNothing) {
  auto bad = make_task("bad");
  bad.estimate_minutes = 0;  // refused by the table's check
  // Both classes and task "a" come before the refused row, so they have to be rolled back, along
  // with the version moves they caused.
  auto r =
      db.import({make_class("c1"), make_class("c2")}, {make_task("a"), bad, make_task("z")}, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind(), StorageError::Kind::Sql);
  EXPECT_EQ(rows("classes") + rows("tasks"), 0);
  EXPECT_EQ(db.sync().planner_version(), 0);

  ImportWrites w;
  // An edit without a record before it stands for a new one, as with save_edit.
  w.classes = {{std::nullopt, make_class("c9")}};
  w.tasks = {{std::nullopt, make_task("t9", "c9")}};
  w.notes = {make_note("n9", "c9", 123)};
  ASSERT_OK(db.apply_import(w, 5));
  // A note keeps the time it carries, 123, and does not take the import's 5.
  EXPECT_EQ(raw.integer("SELECT updated_at FROM notes"), 123);

  seed_class("gone");
  ImportWrites removal;
  // Removal by import is a soft deletion with the same rules as deleting a class: the live
  // children get the import's 600 and the task deleted earlier keeps its 50.
  removal.removed_classes = {"gone"};
  removal.removed_tasks = {"t9"};
  // Before and after start out equal and only the name is then changed, so the edit consists of
  // that one field.
  removal.profile = quillmark::domain::RecordEdit<Profile>{Profile{}, Profile{}};
  removal.profile->after.username = "Imported";
  ASSERT_OK(db.apply_import(removal, 600));
  EXPECT_EQ(stamp("classes", "gone"), 600);
  EXPECT_EQ(stamp("notes", "gone-n"), 600);
  EXPECT_EQ(stamp("tasks", "gone-early"), 50);
  EXPECT_EQ(stamp("tasks", "t9"), 600);
  EXPECT_EQ(db.profile().get()->username, "Imported");

  const auto version = *db.sync().planner_version();
  // An import with nothing in it writes no row, so the version stands still.
  ASSERT_OK(db.apply_import(ImportWrites{}, 700));
  EXPECT_EQ(db.sync().planner_version(), version);
}

}  // namespace planner_writes_test
