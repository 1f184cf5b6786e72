// Reloading a planner in place: the result always equals a whole read, a failure leaves the
// planner as it was, and only what a commit changed is reported as changed.

#include <functional>

#include "storage_test_support.hpp"

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

namespace {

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
  // The planner as a whole read gives it, beside the reloaded one.
  void expect_whole() {
    auto whole = db.load_all();
    ASSERT_OK(whole);
    EXPECT_EQ(planner.classes, whole->classes);
    EXPECT_EQ(planner.tasks, whole->tasks);
    EXPECT_EQ(planner.notes, whole->notes);
    EXPECT_EQ(planner.grades, whole->grades);
    EXPECT_EQ(planner.study_sessions, whole->study_sessions);
    EXPECT_EQ(planner.profile, whole->profile);
  }
  PlannerData planner;
};

TEST_F(PlannerReload, EachChangeIsReadAndReportedAndNothingElse) {
  struct Case {
    const char* what;
    std::function<void(Database&, RawDb&)> change;
    PlannerChanges expected;
  };
  const Case cases[] = {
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.change(db, raw);
    auto changes = db.reload(planner);
    ASSERT_OK(changes);
    EXPECT_EQ(*changes, c.expected);
    expect_whole();
  }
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

TEST_F(PlannerReload, AFailedReadLeavesThePlannerAsItWasAndTheNextReloadMendsIt) {
  const PlannerData before = planner;
  raw.exec("UPDATE tasks SET title = 'New' WHERE id = 't1'");
  raw.exec("UPDATE notes SET title = CAST(x'ff' AS TEXT) WHERE id = 'n1'");
  EXPECT_FALSE(db.reload(planner).has_value());
  EXPECT_EQ(planner.tasks, before.tasks);
  EXPECT_EQ(planner.notes, before.notes);
  EXPECT_EQ(planner.classes, before.classes);

  raw.exec("UPDATE notes SET title = 'Mended' WHERE id = 'n1'");
  auto mended = db.reload(planner);
  ASSERT_OK(mended);
  EXPECT_TRUE(mended->tasks);
  EXPECT_TRUE(mended->notes);
  expect_whole();
}

TEST_F(PlannerReload, APlannerFilledElsewhereIsReadWhole) {
  // Records that this connection's last reload did not produce are never trusted.
  PlannerData other = planner;
  other.reload_mark = 0;
  other.tasks[0].title = "Only in memory";
  auto changes = db.reload(other);
  ASSERT_OK(changes);
  EXPECT_EQ(*changes, (PlannerChanges{true, true, true, true, true, true}));
  EXPECT_EQ(other.tasks, planner.tasks);

  // A second database on the same file has its own memory of what it read.
  Database second = open_new(dir);
  PlannerData copy = planner;
  auto second_changes = second.reload(copy);
  ASSERT_OK(second_changes);
  EXPECT_TRUE(second_changes->tasks);
  EXPECT_EQ(copy.tasks, planner.tasks);
}

}  // namespace
