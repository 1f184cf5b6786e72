/*
 * Checks how long a task is expected to take and how that guess learns from finished work.
 * duration_estimate takes a typical time from history, the task's own estimate or its kind, sets a
 * larger reserve beside it, and plans the reserve unless the task carries an override.
 * completion_example turns logged focus into a training example, which later estimates prefer to
 * raw sessions. The tests grow the fixture's lists step by step, so the order of statements inside
 * a test matters.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/personal_planning.hpp"

namespace personal_planning_test {

using namespace quillmark::domain;
using namespace quillmark::domain::personal_planning;
using planning::TrainingExample;

const Date kToday = make_date(2026, 3, 2);
constexpr Instant kNow = 1'772'400'000'000;

struct Estimates : ::testing::Test {
  std::vector<TaskItem> tasks;
  std::vector<StudySession> sessions;
  std::vector<TrainingExample> examples;

  TaskItem make(std::string id, TaskKind kind, std::string class_id = "c1") {
    auto t = planner_fixture::task(std::move(id), "Lab report");
    t.kind = kind;
    t.class_id = std::move(class_id);
    return t;
  }
  // A finished task of the class with `minutes` of focus logged.
  void done_with(std::int64_t minutes, TaskKind kind = TaskKind::Assignment,
                 std::string class_id = "c1") {
    // Ids come from the list's size, so they start at d0 again after a clear. Sessions must be
    // cleared along with the tasks, or old minutes would be linked to new tasks of the same id.
    auto t = make("d" + std::to_string(tasks.size()), kind, std::move(class_id));
    t.done = true;
    sessions.push_back({"s" + t.id, t.id, std::nullopt, static_cast<std::uint32_t>(minutes),
                        kNow - 1000, StudyMode::Timer});
    tasks.push_back(t);
  }
  DurationEstimate estimate(const TaskItem& t) const {
    return duration_estimate(t, tasks, sessions, examples, kToday, kNow);
  }
};

TEST_F(Estimates, ByKindWithoutHistoryOrOwnEstimate) {
  struct Case {
    TaskKind kind;
    std::int64_t typical, reserve;
  };
  const Case cases[] = {
      {TaskKind::Quiz, 45, 60}, {TaskKind::Reminder, 15, 20}, {TaskKind::Assignment, 60, 75}};
  for (const auto& c : cases) {
    const auto e = estimate(make("t", c.kind));
    EXPECT_EQ(e.typical_minutes, c.typical);
    EXPECT_EQ(e.reserve_minutes, c.reserve);
    EXPECT_EQ(e.planned_minutes, c.reserve);
    EXPECT_EQ(e.explanation,
              "Based on the task type; this will improve with linked study sessions.");
  }
  auto exam = make("e", TaskKind::Exam);
  // Three open subtasks at 45 minutes each give 135, and the reserve is a quarter more: 168.75,
  // kept as 169. With no open subtask, or with neither subtasks nor a due date, the exam falls to
  // the 10-minute floor.
  exam.subtasks = {{"1", "a", false}, {"2", "b", false}, {"3", "c", false}, {"4", "d", true}};
  EXPECT_EQ(estimate(exam).typical_minutes, 135);
  EXPECT_EQ(estimate(exam).reserve_minutes, 169);
  for (auto& s : exam.subtasks) s.done = true;
  EXPECT_EQ(estimate(exam).typical_minutes, 10);
  exam.subtasks.clear();
  exam.due = add_days(kToday, 3);  // three ladder steps ahead
  EXPECT_EQ(estimate(exam).typical_minutes, 135);
  exam.due.reset();
  EXPECT_EQ(estimate(exam).typical_minutes, 10);
}

TEST_F(Estimates, OwnEstimateUntilThreeSamples) {
  auto t = make("t", TaskKind::Assignment);
  t.estimate_minutes = 30;
  done_with(100);
  done_with(200);
  auto e = estimate(t);
  EXPECT_EQ(e.typical_minutes, 30);
  EXPECT_EQ(e.reserve_minutes, 38);
  EXPECT_EQ(e.explanation, "Based on your own estimate.");
  t.estimate_minutes = 5;
  EXPECT_EQ(estimate(t).typical_minutes, 10);
  EXPECT_EQ(estimate(t).reserve_minutes, 13);
  // The third sample makes history outrank the task's own estimate: the median of 100, 200 and 300
  // is 200.
  done_with(300);
  e = estimate(t);
  EXPECT_EQ(e.typical_minutes, 200);
  EXPECT_EQ(e.explanation, "Based on 3 previous assignment tasks in this class.");
}

TEST_F(Estimates, MedianUpperSampleAndWhichTasksCount) {
  const auto t = make("t", TaskKind::Assignment);
  for (int m : {20, 30, 40, 50}) done_with(m);
  // An even number of samples takes the mean of the middle two: (30 + 40) / 2.
  EXPECT_EQ(estimate(t).typical_minutes, 35);
  done_with(40, TaskKind::Quiz);              // another kind
  done_with(40, TaskKind::Assignment, "c2");  // another class
  tasks.push_back(tasks[0]);
  tasks.back().id = "t";  // the task itself
  EXPECT_EQ(estimate(t).explanation, "Based on 4 previous assignment tasks in this class.");

  tasks.clear();
  sessions.clear();
  for (int m : {10, 20, 30, 40, 200}) done_with(m);
  const auto e = estimate(t);
  EXPECT_EQ(e.typical_minutes, 30);
  // The reserve follows the high end of the samples, here the 200, where a quarter above the
  // median of 30 would give only 38.
  EXPECT_EQ(e.reserve_minutes, 200);

  tasks.clear();
  sessions.clear();
  for (int m : {5, 6, 7}) done_with(m);
  EXPECT_EQ(estimate(t).typical_minutes, 10);

  // The Inbox has no history.
  tasks.clear();
  sessions.clear();
  for (int m : {100, 100, 100}) done_with(m, TaskKind::Assignment, "");
  EXPECT_EQ(estimate(make("i", TaskKind::Assignment, "")).typical_minutes, 60);
}

TEST_F(Estimates, ExamplesOutrankSessionsUnlessEmpty) {
  const auto t = make("t", TaskKind::Assignment);
  for (int m : {50, 50, 50}) done_with(m);
  examples.push_back({"d0", std::nullopt, {}, 200, 0});
  examples.push_back({"d0", std::nullopt, {}, 10, 0});  // the first example of an id wins
  examples.push_back({"d1", std::nullopt, {}, 0, 0});   // zero: its sessions are used
  EXPECT_EQ(estimate(t).typical_minutes, 50);
  // The samples were 200, 50 and 50; with d1 at 300 they are 200, 300 and 50, so the median moves
  // to 200. Had the second d0 example won, they would be 10, 300 and 50, with a median of 50.
  examples[2].actual_focused_minutes = 300;
  EXPECT_EQ(estimate(t).typical_minutes, 200);
}

TEST_F(Estimates, OverrideAndRemaining) {
  auto t = make("t", TaskKind::Assignment);
  struct Case {
    Json value;
    std::optional<std::int64_t> planned_override;
  };
  // Numbers outside 10 to 480 are pulled to the nearer bound and 44.5 is rounded up, while a text
  // is ignored and the plan falls back to the 75-minute reserve. parse_planning_minutes refuses
  // out-of-range input instead of pulling it in.
  const Case cases[] = {{7, 10},      {600, 480},           {44.5, 45},
                        {1e300, 480}, {"90", std::nullopt}, {-3, 10}};
  for (const auto& c : cases) {
    t.extra["planningOverrideMinutes"] = c.value;
    EXPECT_EQ(estimate(t).override_minutes, c.planned_override) << c.value.dump();
    EXPECT_EQ(estimate(t).planned_minutes, c.planned_override.value_or(75)) << c.value.dump();
  }
  t.extra["planningOverrideMinutes"] = 90;
  sessions.push_back({"x", "t", std::nullopt, 30, kNow, StudyMode::Timer});
  sessions.push_back({"x", "t", std::nullopt, 30, kNow, StudyMode::Timer});      // same id: once
  sessions.push_back({"y", "t", std::nullopt, 30, kNow + 1, StudyMode::Timer});  // after now
  EXPECT_EQ(estimate(t).remaining_minutes, 60);
  sessions.push_back({"z", "t", std::nullopt, 90, kNow - 5, StudyMode::Timer});
  // 30 + 90 = 120 logged minutes exceed the planned 90, and the remainder stops at zero instead of
  // going negative.
  EXPECT_EQ(estimate(t).remaining_minutes, 0);
}

TEST_F(Estimates, CompletionExampleOncePerTaskWithFocusedMinutes) {
  auto t = make("t", TaskKind::Quiz);
  t.title = "  Chapter\u00a03   review ";
  t.due = add_days(kToday, 10);
  t.subtasks = {{"1", "a", true}, {"2", "b", false}};
  t.extra["createdAt"] = kNow;
  const auto date_of = [](Instant) { return make_date(2026, 2, 28); };
  EXPECT_EQ(completion_example(t, tasks, sessions, examples, kToday, kNow, date_of), std::nullopt);
  sessions.push_back({"s", "t", std::nullopt, 25, kNow, StudyMode::Timer});
  const auto e = completion_example(t, tasks, sessions, examples, kToday, kNow, date_of);
  ASSERT_TRUE(e);
  // The features include 2 subtasks, done or not, 3 title words, since the no-break space
  // separates words and repeated spaces add none, 12 days from creation on 28 February to the due
  // date on 12 March, and the quiz's typical 45 minutes.
  EXPECT_EQ(*e, (TrainingExample{"t", "c1", {2, 3, 12, 45, TaskKind::Quiz, 1}, 25, kNow}));
  examples.push_back(*e);
  EXPECT_EQ(completion_example(t, tasks, sessions, examples, kToday, kNow, date_of), std::nullopt);
}

TEST(PlanningMinutes, WholeMinutesFromTenToFourEighty) {
  struct Case {
    const char* text;
    std::optional<std::int64_t> minutes;
  };
  // Outer spaces and a single plus are accepted, and both bounds are included. The last text does
  // not fit in 64 bits and must be refused, not wrapped into the range.
  const Case cases[] = {{" 45 ", 45},
                        {"+30", 30},
                        {"480", 480},
                        {"10", 10},
                        {"9", std::nullopt},
                        {"481", std::nullopt},
                        {"", std::nullopt},
                        {"+", std::nullopt},
                        {"-", std::nullopt},
                        {"45.0", std::nullopt},
                        {"45 min", std::nullopt},
                        {"++45", std::nullopt},
                        {"-45", std::nullopt},
                        {"99999999999999999999", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(parse_planning_minutes(c.text), c.minutes) << c.text;
}

}  // namespace personal_planning_test
