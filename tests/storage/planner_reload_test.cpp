// Reloading a planner in place: the result always equals a whole read, what does not read fails
// alone, and only what a commit changed is reported as changed.

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "storage_test_support.hpp"

namespace planner_reload_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

struct PlannerReload : DatabaseFixture {
  void SetUp() override {
    // Texts past the short-string buffer, so that a record taken over keeps its heap text.
    ASSERT_OK(db.import({make_class("c1", "Biology and the living world"),
                         make_class("c2", "Art history and visual culture")},
                        {make_task("t1", "c1"), make_task("t2", "c2"),
                         make_task("t3", "", "A title long enough to live on the heap")},
                        1));
    ASSERT_OK(db.grades().save(make_grade("g1", "c1"), 1));
    ASSERT_OK(db.notes().save(make_note("n1", "c1")));
    auto first = db.reload(planner);
    ASSERT_OK(first);
    EXPECT_TRUE(first->any());
  }
  // One change, then a reload: it reports what changed and leaves the planner as read whole.
  struct ReloadCase {
    const char* what;
    std::function<void(Database&, RawDb&)> change;
    PlannerChanges expected;
  };
  void run(std::span<const ReloadCase> cases) {
    for (const ReloadCase& c : cases) {
      SCOPED_TRACE(c.what);
      const auto before = records_by_edition();
      const std::vector<TaskItem> tasks_before = planner.tasks;
      c.change(db, raw);
      auto changes = db.reload(planner);
      ASSERT_OK(changes);
      // Every task whose record differs is named, and no other but those the case allows.
      ASSERT_TRUE(changes->task_ids.has_value());
      std::vector<std::string> named = differing_ids(tasks_before, planner.tasks);
      named.insert(named.end(), c.expected.task_ids->begin(), c.expected.task_ids->end());
      std::ranges::sort(named);
      named.erase(std::unique(named.begin(), named.end()), named.end());
      EXPECT_EQ(*changes->task_ids, named);
      PlannerChanges lists = *changes;
      lists.task_ids = c.expected.task_ids;
      EXPECT_EQ(lists, c.expected);
      expect_whole();
      expect_editions_after(before);
    }
  }
  // The ids of the tasks whose record differs between the two lists or that one lacks, ascending.
  static std::vector<std::string> differing_ids(const std::vector<TaskItem>& before,
                                                const std::vector<TaskItem>& after) {
    std::map<std::string, const TaskItem*> was;
    for (const TaskItem& t : before) was[t.id] = &t;
    std::set<std::string> out;
    for (const TaskItem& t : after) {
      const auto it = was.find(t.id);
      if (it == was.end() || *it->second != t) out.insert(t.id);
      if (it != was.end()) was.erase(it);
    }
    for (const auto& [id, task] : was) out.insert(id);
    return {out.begin(), out.end()};
  }
  std::map<std::uint64_t, quillmark::domain::TaskItem> records_by_edition() const {
    std::map<std::uint64_t, quillmark::domain::TaskItem> out;
    const auto editions = planner.known_task_editions();
    for (std::size_t i = 0; i < editions.size(); ++i) out.emplace(editions[i], planner.tasks[i]);
    return out;
  }
  // Every task has its own edition, and one kept from before holds the record it held then.
  void expect_editions_after(const std::map<std::uint64_t, quillmark::domain::TaskItem>& before) {
    const auto editions = planner.known_task_editions();
    ASSERT_EQ(editions.size(), planner.tasks.size());
    EXPECT_EQ(records_by_edition().size(), editions.size());
    for (std::size_t i = 0; i < editions.size(); ++i) {
      if (const auto was = before.find(editions[i]); was != before.end()) {
        EXPECT_EQ(planner.tasks[i], was->second) << planner.tasks[i].id;
      }
    }
  }
  // The planner as a whole read gives it, beside the reloaded one.
  void expect_whole() {
    auto whole = db.load_all();
    ASSERT_OK(whole);
    expect_same_lists(planner, *whole);
  }
  static void expect_same_lists(const PlannerData& shown, const PlannerData& expected) {
    EXPECT_EQ(shown.classes, expected.classes);
    EXPECT_EQ(shown.tasks, expected.tasks);
    EXPECT_EQ(shown.notes, expected.notes);
    EXPECT_EQ(shown.grades, expected.grades);
    EXPECT_EQ(shown.study_sessions, expected.study_sessions);
    EXPECT_EQ(shown.profile, expected.profile);
  }
  PlannerData planner;
};

TEST_F(PlannerReload, EachChangeIsReadAndReportedAndNothingElse) {
  const ReloadCase cases[] = {
      {"nothing committed", [](Database&, RawDb&) {}, {}},
      {"one task saved here",
       [](Database& d, RawDb&) {
         auto t = make_task("t2", "c2");
         t.title = "Renamed";
         ASSERT_OK(d.tasks().save(t, 5));
       },
       {.tasks = true}},
      {"a task changed by another connection",
       [](Database&, RawDb& r) { r.exec("UPDATE tasks SET title = 'Elsewhere' WHERE id = 't1'"); },
       {.tasks = true}},
      {"a class renamed so the classes change order",
       [](Database&, RawDb& r) { r.exec("UPDATE classes SET name = 'Zoology' WHERE id = 'c2'"); },
       {.classes = true}},
      {"a task added and one removed",
       [](Database& d, RawDb& r) {
         ASSERT_OK(d.tasks().save(make_task("t4", "c1"), 6));
         r.exec("DELETE FROM tasks WHERE id = 't1'");
       },
       {.tasks = true}},
      {"a grade and a note",
       [](Database& d, RawDb&) {
         ASSERT_OK(d.grades().save(make_grade("g2", "c2"), 7));
         ASSERT_OK(d.notes().save(make_note("n2", "c2")));
       },
       {.notes = true, .grades = true}},
      {"the profile",
       [](Database& d, RawDb&) {
         Profile p;
         p.username = "Ana";
         ASSERT_OK(d.profile().save(p, 8));
       },
       {.profile = true}},
      {"a write that stores the same bytes again",
       [](Database&, RawDb& r) { r.exec("UPDATE tasks SET title = title WHERE id = 't3'"); },
       {}},
      {"a write elsewhere in the file",
       [](Database& d, RawDb&) { ASSERT_OK(d.kept().save("pet", Json("cat"), 9)); },
       {}},
  };
  run(cases);
}

// This connection's own writes are followed row by row between reloads; whatever path a write
// takes, the reloaded planner must equal a whole read and report exactly what changed.
TEST_F(PlannerReload, OwnWritesAreFollowedRowByRow) {
  const auto renamed = [](const char* id, const char* class_id, const char* title) {
    auto t = make_task(id, class_id);
    t.title = title;
    return t;
  };
  const ReloadCase cases[] = {
      {"one task edited",
       [&](Database& d, RawDb&) { ASSERT_OK(d.tasks().save(renamed("t1", "c1", "Edited"), 5)); },
       {.tasks = true}},
      {"an edit and its undo before the reload",
       [&](Database& d, RawDb&) {
         ASSERT_OK(d.tasks().save(renamed("t2", "c2", "Briefly"), 6));
         ASSERT_OK(d.tasks().save(make_task("t2", "c2"), 6));
       },
       {}},
      {"an edit undone after its reload",
       [&](Database& d, RawDb&) { ASSERT_OK(d.tasks().save(renamed("t1", "c1", "Task"), 7)); },
       {.tasks = true}},
      {"a task added",
       [](Database& d, RawDb&) { ASSERT_OK(d.tasks().save(make_task("t4", "c1"), 8)); },
       {.tasks = true}},
      {"a task soft-deleted",
       [](Database& d, RawDb&) { ASSERT_OK(d.tasks().soft_delete("t2", 9)); },
       {.tasks = true}},
      {"a task purged from the middle",
       [](Database& d, RawDb&) { ASSERT_OK(d.tasks().purge("t2")); },
       {.tasks = true}},
      {"the last task purged and a new one taking its rowid",
       [](Database& d, RawDb&) {
         ASSERT_OK(d.tasks().purge("t4"));
         ASSERT_OK(d.tasks().save(make_task("t5", "", "Reborn in the same slot"), 10));
       },
       {.tasks = true}},
      {"a task added, one purged and one edited at once",
       [&](Database& d, RawDb&) {
         ASSERT_OK(d.tasks().save(make_task("t6", "c2"), 11));
         ASSERT_OK(d.tasks().purge("t1"));
         ASSERT_OK(d.tasks().save(renamed("t3", "", "Edited beside the others"), 11));
       },
       {.tasks = true}},
      {"a write rolled back",
       [](Database& d, RawDb&) {
         auto rolled = d.write_transaction([&]() -> Result<void> {
           if (auto r = d.tasks().save(make_task("t7", "c1"), 12); !r) return r;
           if (auto r = d.tasks().purge("t3"); !r) return r;
           return std::unexpected(StorageError::account_cache_not_empty());
         });
         EXPECT_FALSE(rolled.has_value());
       },
       {}},
      {"own and another connection's edits",
       [&](Database& d, RawDb& r) {
         ASSERT_OK(d.tasks().save(renamed("t3", "", "Here"), 13));
         r.exec("UPDATE tasks SET title = 'There' WHERE id = 't6'");
         r.exec("UPDATE notes SET title = 'Noted there' WHERE id = 'n1'");
       },
       {.tasks = true, .notes = true}},
      {"the sync worker's connection",
       [&](Database&, RawDb&) {
         Database worker = open_new(dir);
         ASSERT_OK(worker.tasks().save(renamed("t6", "c2", "Synced"), 14));
         ASSERT_OK(worker.tasks().save(make_task("t8"), 14));
       },
       {.tasks = true}},
      {"a grade alone",
       [](Database& d, RawDb&) { ASSERT_OK(d.grades().save(make_grade("g3", "c1"), 15)); },
       {.grades = true}},
      {"a class renamed so the classes change order",
       [](Database& d, RawDb&) { ASSERT_OK(d.classes().save(make_class("c1", "Zoology"), 16)); },
       {.classes = true}},
      {"more task rows than are followed one by one",
       [](Database& d, RawDb&) {
         std::vector<TaskItem> many;
         for (int i = 0; i < 700; ++i) many.push_back(make_task("bulk" + std::to_string(i), "c1"));
         ASSERT_OK(d.import({}, many, 17));
       },
       {.tasks = true}},
  };
  run(cases);
}

// Another connection's commits are read back by the tables whose marks they moved, and of the
// tasks by the rows they marked; whatever a commit did, the planner must equal a whole read.
TEST_F(PlannerReload, OtherConnectionsCommitsAreFollowedByTableAndRow) {
  const ReloadCase cases[] = {
      {"a note alone",
       [](Database&, RawDb& r) { r.exec("UPDATE notes SET title = 'Moved' WHERE id = 'n1'"); },
       {.notes = true}},
      {"a task added, one edited and one removed in one commit",
       [](Database&, RawDb& r) {
         r.exec(
             "BEGIN; INSERT INTO tasks (id, title, updated_at) VALUES ('x1', 'From afar', 2);"
             "UPDATE tasks SET done = 1 WHERE id = 't2'; DELETE FROM tasks WHERE id = 't1';"
             "COMMIT;");
       },
       {.tasks = true}},
      {"a task replaced under its id, which gives it a new rowid",
       [](Database&, RawDb& r) {
         r.exec("INSERT OR REPLACE INTO tasks (id, title, updated_at) VALUES ('t3', 'Anew', 3)");
       },
       {.tasks = true}},
      // Its row went and came back elsewhere: named, though its record is the same.
      {"a task moved to another rowid",
       [](Database&, RawDb& r) { r.exec("UPDATE tasks SET rowid = 900 WHERE id = 't2'"); },
       {.tasks = true, .task_ids = std::vector<std::string>{"t2"}}},
      {"a write ignored on conflict, then a real one",
       [](Database&, RawDb& r) {
         r.exec("INSERT OR IGNORE INTO tasks (id, title, updated_at) VALUES ('t2', 'No', 4)");
         r.exec("UPDATE OR IGNORE tasks SET title = 'Yes' WHERE id = 't2'");
       },
       {.tasks = true}},
      {"a grade, a class and a study session",
       [](Database&, RawDb& r) {
         r.exec("UPDATE grades SET score = 3 WHERE id = 'g1';"
                "UPDATE classes SET short = 'Bio' WHERE id = 'c1';"
                "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('s1', 25, 5)");
       },
       {.classes = true, .grades = true, .study_sessions = true}},
      {"more task rows than are followed one by one",
       [](Database&, RawDb& r) {
         r.exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 600)\n"
                "INSERT INTO tasks (id, title, updated_at) SELECT 'many' || i, 'Many', 6 FROM n");
       },
       {.tasks = true}},
      {"the marks themselves lost",
       [](Database&, RawDb& r) {
         r.exec("DELETE FROM table_marks WHERE name = 'tasks';"
                "UPDATE tasks SET title = 'Unmarked' WHERE id = 'x1'");
       },
       {.tasks = true}},
      {"every table emptied",
       [](Database&, RawDb& r) {
         r.exec("DELETE FROM notes; DELETE FROM grades; DELETE FROM study_sessions;"
                "DELETE FROM tasks; DELETE FROM classes;");
       },
       {.classes = true, .tasks = true, .notes = true, .grades = true, .study_sessions = true}},
  };
  run(cases);
}

// A planner read whole on another connection (a worker's) and taken over: the next reload here
// reads only what either connection wrote since, and the planner is as a whole read gives it.
TEST_F(PlannerReload, AReloadTakenOverFromAnotherConnectionReadsOnlyWhatChangedSince) {
  auto other = Database::open(dir.file("quillmark.sqlite"));
  ASSERT_TRUE(other.has_value());
  PlannerData theirs;
  ASSERT_OK(other->reload(theirs));
  // After the other connection's read: a write here and one by a third connection.
  ASSERT_OK(db.tasks().save(make_task("t2", "c2", "Retitled here"), 7));
  raw.exec("UPDATE notes SET title = 'Moved elsewhere' WHERE id = 'n1'");
  db.adopt_reload(*other);
  planner = std::move(theirs);
  auto changes = db.reload(planner);
  ASSERT_OK(changes);
  EXPECT_EQ(changes->task_ids, std::vector<std::string>{"t2"});
  EXPECT_TRUE(changes->tasks);
  EXPECT_TRUE(changes->notes);
  EXPECT_FALSE(changes->classes || changes->grades || changes->study_sessions);
  expect_whole();
  ASSERT_EQ(planner.known_task_editions().size(), planner.tasks.size());
  // Nothing since: nothing read.
  auto again = db.reload(planner);
  ASSERT_OK(again);
  EXPECT_FALSE(again->any());
  // Its own writes are followed as before.
  ASSERT_OK(db.tasks().save(make_task("t1", "c1", "Once more"), 8));
  auto own = db.reload(planner);
  ASSERT_OK(own);
  EXPECT_EQ(own->task_ids, std::vector<std::string>{"t1"});
  expect_whole();
}

TEST_F(PlannerReload, AnOwnEditReadsBackOnlyItsRow) {
  // Records of rows not written are moved over untouched, heap texts and all.
  const char* kept_title = planner.tasks[2].title.data();
  auto t = make_task("t1", "c1");
  t.title = "Edited here";
  ASSERT_OK(db.tasks().save(t, 5));
  ASSERT_OK(db.reload(planner));
  EXPECT_EQ(planner.tasks[2].title.data(), kept_title);
  EXPECT_EQ(planner.tasks[0].title, "Edited here");
  expect_whole();
}

TEST_F(PlannerReload, UnchangedRowsKeepTheirRecords) {
  // A record taken over is moved, so its heap text stays where it was.
  const char* kept_title = planner.tasks[2].title.data();
  const char* kept_name = planner.classes[0].name.data();
  raw.exec("UPDATE tasks SET title = 'Changed' WHERE id = 't1'");
  ASSERT_OK(db.reload(planner));
  EXPECT_EQ(planner.tasks[2].title.data(), kept_title);
  EXPECT_EQ(planner.classes[0].name.data(), kept_name);
  EXPECT_EQ(planner.tasks[0].title, "Changed");
}

// Another connection commits a change to every list and something this connection cannot read;
// this connection completes a task of its own. What reads is taken; what does not is left out (a
// row) or kept as it was (a list that does not read, the profile), and it is met again at every
// reload, nothing committed or not, until mended.
TEST_F(PlannerReload, WhatDoesNotReadFailsAloneAndIsMetAgainUntilMended) {
  enum class Keeps { Nothing, Notes, Profile };
  struct UnreadCase {
    const char* what;
    const char* breaks;
    const char* mends;
    Keeps keeps;
  };
  const UnreadCase cases[] = {
      {"a note added that does not read",
       "INSERT INTO notes (id, date, updated_at) VALUES ('bad', '2024-09-02', 'soon')",
       "DELETE FROM notes WHERE id = 'bad'", Keeps::Nothing},
      {"a stored note turned unreadable", "UPDATE notes SET title = CAST(x'ff' AS TEXT)",
       "DELETE FROM notes WHERE id = 'n1'", Keeps::Nothing},
      {"a task", "INSERT INTO tasks (id, title, updated_at) VALUES ('bad', CAST(x'ff' AS TEXT), 2)",
       "DELETE FROM tasks WHERE id = 'bad'", Keeps::Nothing},
      {"a class",
       "INSERT INTO classes (id, name, start_min, end_min, updated_at) VALUES ('bad', 'B', 60, 120, 2);"
       "UPDATE classes SET days = '[' WHERE id = 'bad'",
       "DELETE FROM classes WHERE id = 'bad'", Keeps::Nothing},
      {"a grade", "INSERT INTO grades (id, title, updated_at) VALUES ('bad', CAST(x'ff' AS TEXT), 2)",
       "DELETE FROM grades WHERE id = 'bad'", Keeps::Nothing},
      {"a study session",
       "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('bad', 25, 'later')",
       "DELETE FROM study_sessions WHERE id = 'bad'", Keeps::Nothing},
      {"the notes table, whose read fails as a whole",
       "ALTER TABLE notes RENAME COLUMN body TO text_body",
       "ALTER TABLE notes RENAME COLUMN text_body TO body", Keeps::Notes},
      {"the profile", "INSERT OR REPLACE INTO profile (id, data, updated_at) VALUES (1, '{', 2)",
       "DELETE FROM profile", Keeps::Profile},
  };
  for (const UnreadCase& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir case_dir;
    Database own = open_new(case_dir);
    RawDb other{case_dir.file("quillmark.sqlite")};
    ASSERT_OK(own.import({make_class("c1", "Biology")}, {make_task("t1", "c1"), make_task("t2")},
                         1));
    ASSERT_OK(own.notes().save(make_note("n1", "c1")));
    ASSERT_OK(own.grades().save(make_grade("g1", "c1"), 1));
    PlannerData read;
    ASSERT_OK(own.reload(read));
    const PlannerData before = read;

    other.exec("UPDATE tasks SET title = 'Renamed' WHERE id = 't2';"
               "UPDATE classes SET short = 'Bio' WHERE id = 'c1';"
               "UPDATE grades SET score = 3 WHERE id = 'g1';"
               "UPDATE notes SET title = 'Moved' WHERE id = 'n1';"
               "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('s1', 25, 5)");
    other.exec(c.breaks);
    ASSERT_OK(own.tasks().set_done("t1", true, 3));
    auto partly = own.reload(read);
    ASSERT_OK(partly);
    EXPECT_TRUE(partly->unread.has_value());
    EXPECT_TRUE(partly->tasks);
    const PlannerData shown = read;
    ASSERT_NE(shown.find_task("t1"), nullptr);
    EXPECT_TRUE(shown.find_task("t1")->done);

    // Nothing committed since: the failure is met again, and nothing changes.
    auto again = own.reload(read);
    ASSERT_OK(again);
    EXPECT_TRUE(again->unread.has_value());
    EXPECT_FALSE(again->any());
    EXPECT_EQ(read.tasks, shown.tasks);
    EXPECT_EQ(read.notes, shown.notes);

    // Mended, it reads whole; but for what was kept, that is what was shown.
    other.exec(c.mends);
    auto mended = own.reload(read);
    ASSERT_OK(mended);
    EXPECT_FALSE(mended->unread.has_value());
    auto whole = own.load_all();
    ASSERT_OK(whole);
    expect_same_lists(read, *whole);
    PlannerData expected = *whole;
    if (c.keeps == Keeps::Notes) expected.notes = before.notes;
    if (c.keeps == Keeps::Profile) expected.profile = before.profile;
    expect_same_lists(shown, expected);
  }
}

// A planner this connection did not read has nothing of the file to keep: start-up's first read
// and a worker's fail whole, leaving it as it was.
TEST_F(PlannerReload, APlannerReadHereFirstFailsWholeOnARowThatDoesNotRead) {
  raw.exec("INSERT INTO notes (id, date, updated_at) VALUES ('bad', '2024-09-02', 'soon')");
  Database second = open_new(dir);
  PlannerData fresh;
  EXPECT_FALSE(second.reload(fresh).has_value());
  EXPECT_TRUE(fresh.tasks.empty());
  EXPECT_EQ(fresh.reload_mark, 0U);
  raw.exec("DELETE FROM notes WHERE id = 'bad'");
  ASSERT_OK(second.reload(fresh));
  EXPECT_EQ(fresh.tasks, planner.tasks);
}

TEST_F(PlannerReload, APlannerFilledElsewhereIsReadWhole) {
  // Records that this connection's last reload did not produce are never trusted.
  PlannerData other = planner;
  other.reload_mark = 0;
  other.tasks[0].title = "Only in memory";
  EXPECT_TRUE(other.known_task_editions().empty());
  auto changes = db.reload(other);
  ASSERT_OK(changes);
  EXPECT_EQ(*changes, (PlannerChanges{true, true, true, true, true, true, std::nullopt}));
  EXPECT_EQ(other.tasks, planner.tasks);
  // Its records were read anew: none keeps an edition of the planner it was copied from.
  for (const std::uint64_t e : other.known_task_editions()) {
    EXPECT_FALSE(std::ranges::count(planner.task_editions, e)) << e;
  }
  EXPECT_EQ(other.known_task_editions().size(), other.tasks.size());

  // A second database on the same file has its own memory of what it read.
  Database second = open_new(dir);
  PlannerData copy = planner;
  auto second_changes = second.reload(copy);
  ASSERT_OK(second_changes);
  EXPECT_TRUE(second_changes->tasks);
  EXPECT_EQ(copy.tasks, planner.tasks);
}

// Two reloads in a row add up: lists changed by either, the tasks of both, and not known once
// either did not know them.
TEST(PlannerChangesAdded, ListsAndTaskIdsJoin) {
  using Ids = std::vector<std::string>;
  struct Case {
    const char* what;
    PlannerChanges first;
    PlannerChanges later;
    PlannerChanges expected;
  };
  const Case cases[] = {
      {"nothing twice", {}, {}, {}},
      {"tasks then notes",
       {.tasks = true, .task_ids = Ids{"t2"}},
       {.notes = true},
       {.tasks = true, .notes = true, .task_ids = Ids{"t2"}}},
      {"overlapping tasks",
       {.tasks = true, .task_ids = Ids{"a", "c"}},
       {.tasks = true, .task_ids = Ids{"b", "c"}},
       {.tasks = true, .task_ids = Ids{"a", "b", "c"}}},
      {"a whole read later",
       {.tasks = true, .task_ids = Ids{"a"}},
       {true, true, true, true, true, true, std::nullopt},
       {true, true, true, true, true, true, std::nullopt}},
      {"a whole read first",
       {.tasks = true, .task_ids = std::nullopt},
       {.grades = true, .task_ids = Ids{"a"}},
       {.tasks = true, .grades = true, .task_ids = std::nullopt}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PlannerChanges sum = c.first;
    sum.add(c.later);
    EXPECT_EQ(sum, c.expected);
  }
  const PlannerChanges some{.tasks = true, .task_ids = Ids{"a", "c"}};
  EXPECT_TRUE(some.task_may_have_changed("c"));
  EXPECT_FALSE(some.task_may_have_changed("b"));
  EXPECT_TRUE(PlannerChanges{.task_ids = std::nullopt}.task_may_have_changed("b"));
}

}  // namespace planner_reload_test
