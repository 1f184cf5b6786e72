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

}  // namespace backup_restore_test
