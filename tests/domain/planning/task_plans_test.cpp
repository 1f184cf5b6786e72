/*
 * Checks how stored task plans are read and how they are edited. Reading turns loose JSON elements
 * into typed plans, at most one per task, and works out the ranks within each date afresh. Editing
 * works on the raw JSON instead, so elements that don't read and members the code doesn't know
 * survive a change.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planning/task_plans.hpp"

namespace task_plans_test {

using namespace quillmark::domain;
using namespace quillmark::domain::planning;

std::vector<std::string> ids(const std::vector<TaskPlan>& plans) {
  std::vector<std::string> out;
  for (const auto& p : plans) out.push_back(p.id);
  return out;
}

// p2 goes because t1 already has a plan, p3 because its date isn't zero-padded, p4 because
// February has no 30th, and p5 because its taskId is a number. A bad priority or updatedAt doesn't
// cost the plan: p6 and p7 stay, with no rank and a time of 0.
TEST(TaskPlans, ReadsOnePlanPerTaskAndDropsBadElements) {
  const Json stored = Json::parse(R"([
    {"id":"p1","taskId":"t1","date":"2026-03-02","priority":2,"updatedAt":-7,"extra":1},
    {"id":"p2","taskId":"t1","date":"2026-03-03"},
    {"id":"p3","taskId":"t2","date":"2026-2-5"},
    {"id":"p4","taskId":"t3","date":"2026-02-30"},
    {"id":"p5","taskId":5,"date":"2026-03-02"},
    {"id":"p6","taskId":"t4","date":"2026-03-04","priority":2.0,"updatedAt":1.5},
    {"id":"p7","taskId":"t5","date":"2026-03-04","priority":"1","updatedAt":18446744073709551615},
    "x", null
  ])");
  const auto plans = normalize_task_plans(stored);
  ASSERT_EQ(ids(plans), (std::vector<std::string>{"p1", "p6", "p7"}));
  EXPECT_EQ(plans[0], (TaskPlan{"p1", "t1", make_date(2026, 3, 2), 1, -7}));  // alone: rank 1
  EXPECT_EQ(plans[1].priority, std::nullopt);
  EXPECT_EQ(plans[1].updated_at, 0);
  EXPECT_EQ(plans[2].priority, std::nullopt);
  EXPECT_EQ(plans[2].updated_at, 0);
  EXPECT_TRUE(normalize_task_plans(Json("x")).empty());
}

// A day holds three ranks. The four plans claiming rank 1 line up by updatedAt, then by id: a (3),
// c (3), b (5), d (9), so d ends with none. f is alone on its day and moves from 3 to 1.
TEST(TaskPlans, RanksOnADayRenumberedWithoutGaps) {
  const Json stored = Json::parse(R"([
    {"id":"b","taskId":"t1","date":"2026-03-02","priority":1,"updatedAt":5},
    {"id":"c","taskId":"t2","date":"2026-03-02","priority":1,"updatedAt":3},
    {"id":"a","taskId":"t3","date":"2026-03-02","priority":1,"updatedAt":3},
    {"id":"d","taskId":"t4","date":"2026-03-02","priority":1,"updatedAt":9},
    {"id":"e","taskId":"t5","date":"2026-03-02"},
    {"id":"f","taskId":"t6","date":"2026-03-03","priority":3}
  ])");
  std::vector<std::optional<std::uint8_t>> ranks;
  for (const auto& p : normalize_task_plans(stored)) ranks.push_back(p.priority);
  EXPECT_EQ(ranks,
            (std::vector<std::optional<std::uint8_t>>{3, 2, 1, std::nullopt, std::nullopt, 1}));
}

TEST(TaskPlans, PlanningMovesTheFirstPlanAndRemovingDropsThemAll) {
  const Json stored = Json::parse(R"([
    {"id":"p1","taskId":"t1","date":"2026-03-02","priority":2,"updatedAt":1,"note":"keep"},
    "other",
    {"id":"p2","taskId":"t1","date":"2026-03-03"},
    {"id":"p3","date":"2026-03-03"}
  ])");
  // The moved plan keeps its id p1, so "new" is used only when the task has no plan yet. Its rank
  // is cleared.
  const Json moved = plan_task(stored, "t1", make_date(2026, 3, 9), "new", 42);
  EXPECT_EQ(moved[0], Json::parse(R"({"id":"p1","taskId":"t1","date":"2026-03-09",
    "priority":null,"updatedAt":42,"note":"keep"})"));
  EXPECT_EQ(moved[2], stored[2]);
  EXPECT_EQ(moved.size(), stored.size());

  const Json added = plan_task(stored, "t9", make_date(2026, 3, 9), "new", 42);
  EXPECT_EQ(added.back(), Json::parse(R"({"id":"new","taskId":"t9","date":"2026-03-09",
    "priority":null,"updatedAt":42})"));
  EXPECT_EQ(plan_task(Json("x"), "t1", make_date(2026, 3, 9), "n", 1).size(), 1u);

  // Both t1 plans go; p3, which has no taskId, stays.
  EXPECT_EQ(remove_task_plan(stored, "t1"),
            Json::parse(R"(["other",{"id":"p3","date":"2026-03-03"}])"));
  EXPECT_EQ(remove_task_plan(Json(3), "t1"), Json::array());
}

}  // namespace task_plans_test
