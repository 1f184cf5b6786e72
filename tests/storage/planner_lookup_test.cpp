/*
 * Fills one PlannerData with records in all five lists and checks that each find function returns
 * the address of the matching record, or null when its own list has none.
 */
#include <gtest/gtest.h>

#include "storage/database.hpp"

namespace planner_lookup_test {

using namespace quillmark;

TEST(PlannerLookup, FindsEachListsRecordsByIdDeletedOnesIncluded) {
  storage::PlannerData planner;
  // Lists get their final size before cases takes addresses of their elements, because growing a
  // list later could move them.
  planner.tasks.resize(3);
  planner.tasks[0].id = "t1";
  planner.tasks[1].id = "t2";
  planner.tasks[1].deleted_at = 5;
  // t10 begins with t1, so a lookup that compared only the start of an id could return the wrong
  // task.
  planner.tasks[2].id = "t10";
  planner.classes.resize(1);
  planner.classes[0].id = "c1";
  planner.notes.resize(1);
  planner.notes[0].id = "n1";
  planner.grades.resize(1);
  planner.grades[0].id = "g1";
  planner.study_sessions.resize(1);
  planner.study_sessions[0].id = "s1";

  struct Case {
    std::string_view id;
    const domain::TaskItem* task;
  };
  const Case cases[] = {
      {"t1", &planner.tasks[0]},
      {"t2", &planner.tasks[1]},
      {"t10", &planner.tasks[2]},
      {"t", nullptr},   // a prefix of an id is no match
      {"T1", nullptr},  // nor a different case
      {"", nullptr},
      {"c1", nullptr},  // an id from another list
  };
  // Pointers are compared, so an equal copy of the task would not pass.
  for (const auto& c : cases) EXPECT_EQ(planner.find_task(c.id), c.task) << c.id;

  EXPECT_EQ(planner.find_class("c1"), &planner.classes[0]);
  EXPECT_EQ(planner.find_note("n1"), &planner.notes[0]);
  EXPECT_EQ(planner.find_grade("g1"), &planner.grades[0]);
  EXPECT_EQ(planner.find_study_session("s1"), &planner.study_sessions[0]);
  EXPECT_EQ(planner.find_class("t1"), nullptr);
  EXPECT_EQ(storage::PlannerData{}.find_note("n1"), nullptr);
}

}  // namespace planner_lookup_test
