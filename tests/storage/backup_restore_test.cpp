#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/documents/backup_file.hpp"
#include "domain/documents/restore.hpp"
#include "storage/backup_io.hpp"
#include "storage_test_support.hpp"

namespace backup_restore_test {

using namespace quillmark::domain;
using namespace quillmark::storage;
using namespace quillmark::storage::testing;

constexpr Instant kNow = 1772719629123;

void fill_planner(Database& db) {
  ClassItem physics = make_class("c1", "Physics");
  physics.days = {0, 2};
  physics.start = 540;
  physics.end = 600;
  physics.additional_meetings.push_back({"lab", {4}, 780, 900, "B12", "Lab"});
  physics.extra["instructor"] = "Dr. Rao";
  physics.extra["credits"] = 3.5;
  ASSERT_TRUE(db.classes().save(physics, kNow));
  TaskItem task = make_task("t1", "c1", "Problem set");
  task.due = make_date(2026, 3, 9);
  task.due_time = TimeOfDay{17, 0};
  task.subtasks.push_back({"s1", "Q1", true});
  task.extra["repeat"] = "weekly";
  task.extra["webOnly"] = Json::parse(R"({"nested":[1,2.5,"x"]})");
  ASSERT_TRUE(db.tasks().save(task, kNow));
  ASSERT_TRUE(db.grades().save(make_grade("g1", "c1"), kNow));
  ASSERT_TRUE(db.notes().save(make_note("n1", "c1")));
  ASSERT_TRUE(db.kept().save("taskPlans", Json::parse(R"([{"id":"p1","minutes":30}])"), kNow));
  Profile profile;
  profile.username = "Ada";
  profile.term_start = make_date(2026, 1, 5);
  ASSERT_TRUE(db.profile().save(profile, kNow));
}

std::string backup_text(Database& db) {
  auto classes = db.classes().all();
  auto tasks = db.tasks().all();
  auto profile = db.profile().get();
  auto kept = db.kept().all();
  EXPECT_TRUE(classes && tasks && profile && kept);
  return serialize_backup(
      build_backup(*classes, *tasks, *profile, *kept, export_instant_text(kNow), "0.2.3"));
}

TEST(BackupRestore, ReplaceRoundTripGivesTheSameDocument) {
  TempDir dir;
  Database db = open_new(dir);
  fill_planner(db);
  const std::string first = backup_text(db);
  const auto file = dir.file(backup_filename(make_date(2026, 3, 5)));
  ASSERT_TRUE(write_file_atomically(file, first));

  // A second planner with other work in it becomes exactly what the file holds.
  Database other = open_new(dir, "other.sqlite");
  ASSERT_TRUE(other.tasks().save(make_task("stray"), kNow));
  auto text = read_backup_text(file);
  ASSERT_TRUE(text);
  auto backup = validate_backup(*text);
  ASSERT_TRUE(backup) << backup.error();
  auto profile = other.profile().get();
  auto kept = other.kept().all();
  ASSERT_TRUE(profile && kept);
  ASSERT_TRUE(other.restore(apply_restore(*backup, *profile, *kept, true), true, kNow));
  EXPECT_EQ(backup_text(other), first);
}

TEST(BackupRestore, ADamagedFileChangesNothing) {
  TempDir dir;
  Database db = open_new(dir);
  fill_planner(db);
  const std::string before = backup_text(db);
  for (const std::string& damaged :
       {before.substr(0, before.size() / 2), std::string("{}"), std::string("not json at all")}) {
    auto backup = validate_backup(damaged);
    EXPECT_FALSE(backup);  // the handler stops here: nothing reaches the database
  }
  EXPECT_EQ(backup_text(db), before);
}

// Every stored row of the planner's tables, every column included, and the planner version.
std::string every_row(const std::filesystem::path& path) {
  RawDb raw(path);
  std::string out;
  for (const char* table : {"classes", "tasks", "grades", "notes", "study_sessions", "kept",
                            "profile", "planner_version"}) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw.handle(),
                       (std::string("SELECT * FROM ") + table + " ORDER BY rowid").c_str(), -1, &s,
                       nullptr);
    out += std::string(table) + ":\n";
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int i = 0; i < sqlite3_column_count(s); ++i) {
        const auto* t = sqlite3_column_text(s, i);
        out += t ? reinterpret_cast<const char*>(t) : "NULL";
        out += '|';
      }
      out += '\n';
    }
    sqlite3_finalize(s);
  }
  return out;
}

// A planner as a first run with the sample leaves it: records without switches of their own,
// no profile row, nothing kept.
void fill_bare_planner(Database& db) {
  ASSERT_TRUE(db.classes().save(make_class("c1", "History"), kNow - 5000));
  ASSERT_TRUE(db.classes().save(make_class("c2", "Art"), kNow - 5000));
  TaskItem essay = make_task("t1", "c1", "Essay");
  essay.due = make_date(2026, 3, 12);
  ASSERT_TRUE(db.tasks().save(essay, kNow - 4000));
  TaskItem on = make_task("t2", "c2", "Sketches");
  on.extra["reminder"] = true;
  ASSERT_TRUE(db.tasks().save(on, kNow - 4000));
  ASSERT_TRUE(db.tasks().save(make_task("t3", "", "Inbox"), kNow - 4000));
  ASSERT_TRUE(db.grades().save(make_grade("g1", "c1"), kNow - 3000));
  ASSERT_TRUE(db.notes().save(make_note("n1", "c1", kNow - 3000)));
  StudySession session;
  session.id = "s1";
  session.minutes = 25;
  session.completed_at = kNow - 2000;
  ASSERT_TRUE(db.study_sessions().add(session));
}

// What the restore handler does: plan, apply, write. Returns the rows written and the plan's
// lines.
std::pair<std::size_t, std::vector<std::string>> restore_as_the_dialog_does(Database& db,
                                                                            const std::string& text,
                                                                            bool replace,
                                                                            Instant now) {
  auto backup = validate_backup(text);
  EXPECT_TRUE(backup) << backup.error();
  auto classes = db.classes().all();
  auto tasks = db.tasks().all();
  auto profile = db.profile().get();
  auto kept = db.kept().all();
  EXPECT_TRUE(classes && tasks && profile && kept);
  const auto plan = plan_restore(*backup, *classes, *tasks, *kept, replace);
  auto written = db.restore(apply_restore(*backup, *profile, *kept, replace), replace, now);
  EXPECT_TRUE(written) << written.error().message();
  return {written ? *written : 99, describe_plan(plan)};
}

// A backup of this very planner, restored either way, finds nothing to change and writes
// nothing: every stored row stays as it was, update times and extra fields included.
TEST(BackupRestore, AnIdenticalBackupWritesNothing) {
  struct Case {
    const char* name;
    void (*fill)(Database&);
    bool replace;
  };
  const Case cases[] = {
      {"bare planner, merge", fill_bare_planner, false},
      {"bare planner, replace", fill_bare_planner, true},
      {"full planner, merge", fill_planner, false},
      {"full planner, replace", fill_planner, true},
  };
  for (const auto& c : cases) {
    TempDir dir;
    Database db = open_new(dir);
    c.fill(db);
    const std::string text = backup_text(db);
    const std::string before = every_row(dir.file("quillmark.sqlite"));
    const auto [written, lines] = restore_as_the_dialog_does(db, text, c.replace, kNow + 60000);
    // Every line says its records are already here; none is new, updated or removed.
    ASSERT_FALSE(lines.empty()) << c.name;
    for (const std::string& line : lines) {
      EXPECT_TRUE(line.ends_with(" already here") ||
                  line == "Nothing in this file differs from what's here.")
          << c.name << ": " << line;
    }
    EXPECT_EQ(written, 0u) << c.name;
    EXPECT_EQ(every_row(dir.file("quillmark.sqlite")), before) << c.name;
  }
}

// A record the file changes is written as the file holds it and nothing more: its switches as
// the file wrote them (on, where the record held none) and no other member, and the records the
// file leaves as they are keep their rows, switches or none.
TEST(BackupRestore, ARestoredRecordIsWrittenAsTheFileHoldsIt) {
  for (const bool replace : {false, true}) {
    TempDir dir;
    Database db = open_new(dir);
    fill_bare_planner(db);
    const std::string text = backup_text(db);
    TaskItem essay = make_task("t1", "c1", "Essay, second draft");
    essay.due = make_date(2026, 3, 12);
    ASSERT_TRUE(db.tasks().save(essay, kNow));
    ClassItem history = make_class("c1", "Modern history");
    ASSERT_TRUE(db.classes().save(history, kNow));
    RawDb raw(dir.file("quillmark.sqlite"));
    const auto untouched = raw.text(
        "SELECT group_concat(id || updated_at || extra) FROM (SELECT id, updated_at, extra FROM "
        "tasks WHERE id <> 't1' UNION ALL SELECT id, updated_at, extra FROM classes WHERE id <> "
        "'c1')");
    const auto [written, lines] = restore_as_the_dialog_does(db, text, replace, kNow + 60000);
    EXPECT_EQ(written, 2u) << replace;
    EXPECT_EQ(raw.text("SELECT title || extra || updated_at FROM tasks WHERE id = 't1'"),
              R"(Essay{"reminder":true})" + std::to_string(kNow + 60000));
    EXPECT_EQ(raw.text("SELECT name || extra FROM classes WHERE id = 'c1'"),
              R"(History{"alarm":true})");
    EXPECT_EQ(raw.text("SELECT extra FROM tasks WHERE id = 't3'"), "{}");
    EXPECT_EQ(raw.text("SELECT extra FROM classes WHERE id = 'c2'"), "{}");
    EXPECT_EQ(raw.text("SELECT extra FROM tasks WHERE id = 't2'"), R"({"reminder":true})");
    EXPECT_EQ(
        raw.text("SELECT group_concat(id || updated_at || extra) FROM (SELECT id, updated_at, "
                 "extra FROM tasks WHERE id <> 't1' UNION ALL SELECT id, updated_at, extra FROM "
                 "classes WHERE id <> 'c1')"),
        untouched);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM profile"), 0);
    EXPECT_EQ(raw.integer("SELECT count(*) FROM kept"), 0);
  }
}

// Values another program stored that this program cannot read go into the file as stored and
// come back from it so, by a merge or a replace into another planner.
TEST(BackupRestore, ValuesTheReadCannotReadComeBackFromTheFile) {
  for (const bool replace : {false, true}) {
    TempDir dir;
    Database db = open_new(dir);
    fill_planner(db);
    {
      RawDb raw(dir.file("quillmark.sqlite"));
      raw.exec("UPDATE classes SET color = 'magenta' WHERE id = 'c1'");
      raw.exec("UPDATE tasks SET due_time = '24:30', subtasks = "
               "'[{\"id\":\"s1\",\"title\":\"Q1\",\"done\":true,\"dueDate\":\"2026-03-08\"}]' "
               "WHERE id = 't1'");
      raw.exec("UPDATE grades SET kind = 'lab' WHERE id = 'g1'");
    }
    const std::string text = backup_text(db);
    TempDir other;
    Database into = open_new(other);
    restore_as_the_dialog_does(into, text, replace, kNow + 60000);
    RawDb raw(other.file("quillmark.sqlite"));
    EXPECT_EQ(raw.text("SELECT color FROM classes WHERE id = 'c1'"), "magenta") << replace;
    EXPECT_EQ(raw.text("SELECT due_time || ' ' || json_extract(subtasks, '$[0].dueDate') FROM "
                       "tasks WHERE id = 't1'"),
              "24:30 2026-03-08")
        << replace;
    EXPECT_EQ(raw.text("SELECT kind FROM grades WHERE id = 'g1'"), "lab") << replace;
  }
}

// Replace makes the planner what the file holds, whatever it writes or leaves: rows only here
// go, kept keys only here go, and a record the file holds twice ends as its later copy.
TEST(BackupRestore, ReplaceRemovesWhatTheFileLacksAndTheLaterDuplicateWins) {
  TempDir dir;
  Database db = open_new(dir);
  fill_bare_planner(db);
  const std::string text = backup_text(db);
  ASSERT_TRUE(db.tasks().save(make_task("only-here"), kNow));
  ASSERT_TRUE(db.grades().save(make_grade("g-here"), kNow));
  ASSERT_TRUE(db.kept().save("xp", Json(40), kNow));
  auto [written, lines] = restore_as_the_dialog_does(db, text, true, kNow + 1);
  EXPECT_EQ(written, 3u);
  RawDb raw(dir.file("quillmark.sqlite"));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks WHERE id = 'only-here'"), 0);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM grades WHERE id = 'g-here'"), 0);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept"), 0);

  // The same task twice: the second copy is the one kept, even when it is what is stored.
  PlannerContents twice;
  TaskItem first = make_task("t3", "", "First copy");
  TaskItem second = make_task("t3", "", "Inbox");
  twice.tasks = {first, second};
  auto r = db.restore(twice, false, kNow + 2);
  ASSERT_TRUE(r) << r.error().message();
  EXPECT_EQ(*r, 0u);
  EXPECT_EQ(raw.text("SELECT title FROM tasks WHERE id = 't3'"), "Inbox");
}

// A planner put back only while its version is the one expected: once any write moved it, even
// one made just before, nothing is written and the planner stays as it is.
TEST(BackupRestore, PuttingAPlannerBackAtAVersionWritesOnlyWhileItHolds) {
  struct Case {
    bool written_since;
    bool put_back;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    SCOPED_TRACE(c.written_since);
    TempDir dir;
    Database db = open_new(dir);
    fill_planner(db);
    auto version = db.sync().planner_version();
    ASSERT_TRUE(version);
    if (c.written_since) {
      ASSERT_TRUE(db.tasks().save(make_task("late"), kNow + 1));
    }
    const std::string before = backup_text(db);
    PlannerContents earlier;
    earlier.tasks = {make_task("t-earlier", "", "From before")};
    auto r = db.restore_at_version(earlier, true, *version, kNow + 2);
    ASSERT_TRUE(r) << r.error().message();
    EXPECT_EQ(r->has_value(), c.put_back);
    RawDb raw(dir.file("quillmark.sqlite"));
    if (c.put_back) {
      EXPECT_GT(**r, 0u);
      EXPECT_EQ(raw.integer("SELECT count(*) FROM tasks"), 1);
      EXPECT_EQ(raw.integer("SELECT count(*) FROM classes"), 0);
    } else {
      EXPECT_EQ(backup_text(db), before);
    }
  }
}

// Members another writer stored where this program keeps what it cannot read (texts under a
// task's kind, due and dueTime beside the columns' defaults; members of the set-aside member it
// would not set aside there) stay where and as they stand through a restore that writes the row
// for a member the file changes.
TEST(BackupRestore, ARestoreKeepsTheMembersItDidNotChangeWhereTheyStand) {
  struct Case {
    const char* name;
    const char* table;
    const char* stored;     // the row's extra members as the file holds them
    const char* meanwhile;  // the member changed here after the backup
  };
  const Case cases[] = {
      {"texts named as the task's columns", "tasks",
       R"({"kind":"lab","due":"tomorrow","dueTime":"9am","reminder":true})",
       "json_set(extra, '$.reminder', json('false'))"},
      {"a task's set-aside members it would not set aside", "tasks",
       R"({"keptUnread":{"kind":7,"x":1},"reminder":true})",
       "json_set(extra, '$.reminder', json('false'))"},
      {"a class's days it would not set aside", "classes",
       R"({"alarm":true,"instructor":"Dr. Rao","keptUnread":{"days":[1,2]}})",
       "json_set(extra, '$.instructor', 'Dr. Chen')"},
  };
  for (const Case& c : cases) {
    for (const bool replace : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (replace ? ", replace" : ", merge"));
      TempDir dir;
      Database db = open_new(dir);
      ASSERT_TRUE(db.classes().save(make_class("c1", "Calculus II"), kNow - 5000));
      ASSERT_TRUE(db.tasks().save(make_task("t1", "c1", "Problem set 7"), kNow - 4000));
      RawDb raw(dir.file("quillmark.sqlite"));
      const std::string table = c.table;
      raw.exec("UPDATE " + table + " SET extra = '" + c.stored + "'");
      const std::string text = backup_text(db);
      raw.exec("UPDATE " + table + " SET extra = " + c.meanwhile);
      const auto [written, lines] = restore_as_the_dialog_does(db, text, replace, kNow + 60000);
      EXPECT_EQ(written, 1u);
      EXPECT_EQ(raw.text("SELECT extra FROM " + table), std::string(c.stored));
    }
  }
}

}  // namespace backup_restore_test
