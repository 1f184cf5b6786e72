/*
 * Checks the two halves of restoring a backup: plan_restore counts what would change and
 * describe_plan words it, while apply_restore builds the resulting contents. Both match records by
 * id and take the same replace flag: a merge keeps what is only on the device, a replace removes
 * it. The plan also reports classes deleted in the file that stay because live records still
 * belong to them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "domain/documents/record_documents.hpp"
#include "domain/documents/restore.hpp"

namespace restore_test {

using namespace quillmark::domain;

// Other fields stay at their defaults, so two classes with the same id and name compare equal.
ClassItem klass(std::string id, std::string name) {
  ClassItem c;
  c.id = std::move(id);
  c.name = std::move(name);
  return c;
}
ValidatedBackup backup_with(Json kept, std::vector<ClassItem> classes = {}) {
  ValidatedBackup b;
  b.kept = std::move(kept);
  b.classes = std::move(classes);
  return b;
}

TEST(PlanRestore, CountsAndTotalsByMode) {
  const auto b = backup_with(Json::parse(R"({"grades":[{"id":"g1","s":2},{"id":"g3"}]})"),
                             {klass("a", "Art"), klass("b", "Bio"), klass("c", "Chem")});
  const std::vector<ClassItem> device = {klass("a", "Art"), klass("b", "Biology"),
                                         klass("z", "Zoo")};
  const Json kept = Json::parse(R"({"grades":[{"id":"g1","s":1},{"id":"g2"}]})");

  auto merge = plan_restore(b, device, {}, kept, false);
  // The four counts are new, already here, updated and only on this device. Chem is new, Art is
  // the same, Bio differs from Biology by name, and Zoo is only here.
  EXPECT_EQ(merge.classes, (RestoreCounts{1, 1, 1, 1}));
  EXPECT_EQ(merge.grades, (RestoreCounts{1, 0, 1, 1}));
  // The total counts changes only: one new and one updated class, plus one new and one updated
  // grade. Unchanged and device-only records add nothing in a merge.
  EXPECT_EQ(merge.total, 4u);
  EXPECT_EQ(describe_plan(merge),
            (std::vector<std::string>{"classes: 1 new, 1 updated, 1 already here",
                                      "grades: 1 new, 1 updated"}));

  auto replace = plan_restore(b, device, {}, kept, true);
  // Replacing also removes Zoo and grade g2, which raises the total from 4 to 6.
  EXPECT_EQ(replace.total, 6u);
  EXPECT_EQ(describe_plan(replace),
            (std::vector<std::string>{"classes: 1 new, 1 updated, 1 already here, 1 removed",
                                      "grades: 1 new, 1 updated, 1 removed"}));
}

// A record read back from the document written for it holds the members the writer adds, yet
// it is the same record: the backup of an unchanged planner changes nothing.
TEST(PlanRestore, RecordsReadBackFromTheirOwnDocumentsAreAlreadyHere) {
  ClassItem bio = klass("b", "Bio");
  bio.days = {0, 2};
  bio.start = 540;
  bio.end = 615;
  TaskItem essay;
  essay.id = "t1";
  essay.title = "Essay";
  essay.notes = "two pages";
  essay.subtasks = {{"s1", "Outline", false}};
  ValidatedBackup b = backup_with(Json::object());
  // The copy read back has alarm set in extra and bio has none, so comparing the two records
  // directly would report an update.
  b.classes = {class_from_json(class_to_json(bio)).value()};
  b.tasks = {task_from_json(task_to_json(essay))};
  for (const bool replace : {false, true}) {
    const auto plan = plan_restore(b, {bio}, {essay}, Json::object(), replace);
    EXPECT_EQ(plan.classes, (RestoreCounts{0, 1, 0, 0}));
    EXPECT_EQ(plan.tasks, (RestoreCounts{0, 1, 0, 0}));
    EXPECT_EQ(plan.total, 0u);
  }
  // One field really changed is still an update.
  ClassItem moved = bio;
  moved.room = "Lab 2";
  EXPECT_EQ(plan_restore(b, {moved}, {essay}, Json::object(), false).classes,
            (RestoreCounts{0, 0, 1, 0}));
}

// A class the file holds as deleted stays live where live records stand in it once the file is
// in, and the plan says so: in a merge a class live here under what was written since, in both
// modes a class under a live note or grade.
TEST(PlanRestore, SaysWhichDeletedClassesStayForTheRecordsInThem) {
  ClassItem gone = klass("c", "Chem");
  gone.deleted_at = 5;
  TaskItem lab;
  lab.id = "t1";
  lab.class_id = "c";
  TaskItem deleted_lab = lab;
  deleted_lab.deleted_at = 5;
  // The device holds class c live and the file holds it deleted in each case. The last member is
  // the number of classes expected to stay for the records in them.
  struct Case {
    const char* what;
    bool replace;
    std::vector<TaskItem> file_tasks;
    const char* file_kept;
    std::vector<TaskItem> tasks_here;
    const char* kept_here;
    std::size_t kept;
  };
  // What matters is which records are live after the restore. In a merge, a device record keeps
  // the class unless the file holds the same id as deleted. In a replace, device records are gone
  // and only the file's count: its live note keeps the class, but its live task moves to the Inbox
  // and does not.
  const Case cases[] = {
      {"a task written here since", false, {}, "{}", {lab}, "{}", 1},
      {"a grade written here since",
       false,
       {},
       "{}",
       {},
       R"({"grades":[{"id":"g","classId":"c"}]})",
       1},
      {"nothing in it", false, {}, "{}", {}, "{}", 0},
      {"its task deleted by the file", false, {deleted_lab}, "{}", {lab}, "{}", 0},
      {"its grade deleted by the file",
       false,
       {},
       R"({"grades":[{"id":"g","classId":"c","deletedAt":5}]})",
       {},
       R"({"grades":[{"id":"g","classId":"c"}]})",
       0},
      {"replaced: the file's live note",
       true,
       {},
       R"({"notes":[{"id":"n","classId":"c"}]})",
       {},
       "{}",
       1},
      {"replaced: the file's live task, which goes to the Inbox", true, {lab}, "{}", {}, "{}", 0},
      {"replaced: what was written here goes",
       true,
       {},
       "{}",
       {lab},
       R"({"grades":[{"id":"g","classId":"c"}]})",
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ValidatedBackup b = backup_with(Json::parse(c.file_kept), {gone});
    b.tasks = c.file_tasks;
    const auto plan =
        plan_restore(b, {klass("c", "Chem")}, c.tasks_here, Json::parse(c.kept_here), c.replace);
    EXPECT_EQ(plan.classes_kept, c.kept);
    const auto lines = describe_plan(plan);
    // Counting the exact line also proves that it is missing when no class stays.
    EXPECT_EQ(std::ranges::count(
                  lines, "1 class deleted in the file stays, as it holds records that stay"),
              c.kept == 1 ? 1 : 0);
  }
  RestorePlan two;
  two.classes_kept = 2;
  // A plan with nothing but kept classes gives this line alone, not the message that nothing
  // differs.
  EXPECT_EQ(describe_plan(two),
            (std::vector<std::string>{"2 classes deleted in the file stay, as they hold records "
                                      "that stay"}));
}

TEST(DescribePlan, NounsAndEmptyPlans) {
  RestorePlan p;
  // The noun follows the sum of the counts on its line: one item gives "class", while the three in
  // the first test give "classes".
  p.classes.added = 1;
  p.tasks.only_here = 3;  // merge: device-only items are never described
  p.study_sessions.unchanged = 2;
  EXPECT_EQ(describe_plan(p),
            (std::vector<std::string>{"class: 1 new", "focus sessions: 2 already here"}));
  p.replace = true;
  // The same three device-only tasks now get a line, as replacing removes them. It comes second
  // because tasks follow classes.
  EXPECT_EQ(describe_plan(p)[1], "assignments: 3 removed");
  // Only a plan with no line of its own says that nothing differs; what is already here is a
  // line like any other.
  const std::vector<std::string> nothing{"Nothing in this file differs from what's here."};
  EXPECT_EQ(describe_plan(RestorePlan{}), nothing);
  RestorePlan kept_only;
  kept_only.notes.only_here = 2;  // kept by a merge
  EXPECT_EQ(describe_plan(kept_only), nothing);
  RestorePlan same;
  same.classes.unchanged = 4;
  same.tasks.unchanged = 6;
  same.notes.only_here = 2;
  EXPECT_EQ(describe_plan(same), (std::vector<std::string>{"classes: 4 already here",
                                                           "assignments: 6 already here"}));
  same.replace = true;
  EXPECT_EQ(describe_plan(same), (std::vector<std::string>{"classes: 4 already here",
                                                           "assignments: 6 already here",
                                                           "notes: 2 removed"}));
}

TEST(ApplyRestore, MergeAndReplaceCollections) {
  const auto b = backup_with(Json::parse(R"({"grades":[{"id":"g1","v":"file"},{"id":"g3"}],
      "notes":[],"plannedStudyBlocks":[{"id":"x","v":"file"},{"id":"y"},{"id":"y","v":"dup"}],
      "xp":5})"));
  const Json kept = Json::parse(R"({"grades":[{"id":"g1","v":"device"},{"id":"g2"}],
      "notes":[{"id":"n"}],"plannedStudyBlocks":[{"id":"x","v":"device"}],"pet":{"hp":3},"other":1})");

  auto merged = apply_restore(b, Profile{}, kept, false).kept;
  // The file's g1 takes the device's place in the list, g2 stays, and the new g3 goes to the end.
  EXPECT_EQ(merged["grades"], Json::parse(R"([{"id":"g1","v":"file"},{"id":"g2"},{"id":"g3"}])"));
  // An empty list in the file does not clear the device's notes in a merge.
  EXPECT_EQ(merged["notes"], Json::parse(R"([{"id":"n"}])"));
  // Planned blocks merge the other way round from grades: the device's x wins over the file's. Of
  // the two blocks with id y, the first is kept.
  EXPECT_EQ(merged["plannedStudyBlocks"], Json::parse(R"([{"id":"x","v":"device"},{"id":"y"}])"));
  EXPECT_EQ(merged["pet"], Json::parse(R"({"hp":3})"));
  EXPECT_EQ(merged["xp"], 5);
  EXPECT_EQ(merged["other"], 1);

  auto replaced = apply_restore(b, Profile{}, kept, true).kept;
  EXPECT_EQ(replaced["grades"], Json::parse(R"([{"id":"g1","v":"file"},{"id":"g3"}])"));
  EXPECT_EQ(replaced["notes"], Json::array());
  // With the device's blocks gone, the file's x is used, but the repeated y is still reduced to
  // its first copy.
  EXPECT_EQ(replaced["plannedStudyBlocks"], Json::parse(R"([{"id":"x","v":"file"},{"id":"y"}])"));
  EXPECT_FALSE(replaced.contains("pet"));
  EXPECT_FALSE(replaced.contains("other"));
}

TEST(ApplyRestore, ProfileMembersComeBack) {
  ValidatedBackup b;
  b.profile = Json::parse(R"({"username":"Ada","theme":"dark"})");
  Profile current;
  current.username = "Someone";
  const auto contents = apply_restore(b, current, Json::object(), false);
  ASSERT_TRUE(contents.profile);
  // The file's profile overrides the current one even in a merge.
  EXPECT_EQ(contents.profile->username, "Ada");
  EXPECT_EQ(contents.profile->theme, ProfileTheme::Dark);
  EXPECT_TRUE(plan_restore(b, {}, {}, Json::object(), false).has_profile);
}

}  // namespace restore_test
