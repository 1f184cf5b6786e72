/*
 * Checks repeating tasks: reading and setting the rule kept in a task's extra map, finding the
 * next date, and making the next task once one is completed. next_occurrence brings these
 * together: it needs a due date, a rule, a next date not past the end, and no live occurrence
 * already made from the same task. If one of these is lacking it returns nothing. The caller
 * passes the current tasks and the id for the new one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/tasks/recurrence.hpp"

namespace recurrence_test {

using namespace quillmark::domain;

TaskItem repeating(const char* id, Date due, Json extra) {
  TaskItem t;
  t.id = id;
  t.due = due;
  t.extra = std::move(extra);
  return t;
}

TEST(RepeatRule, ReadsExactTextsOnly) {
  struct Case {
    Json repeat;
    std::optional<Repeat> want;
  };
  // No trimming and no change of case: a value other than the two exact texts means the task does
  // not repeat.
  const Case cases[] = {
      {"weekly", Repeat::Weekly}, {"monthly", Repeat::Monthly}, {"Weekly", std::nullopt},
      {true, std::nullopt},       {" weekly", std::nullopt},    {"daily", std::nullopt},
  };
  for (const auto& c : cases) {
    TaskItem t;
    t.extra = Json{{"repeat", c.repeat}};
    EXPECT_EQ(repeat_of(t), c.want) << c.repeat.dump();
  }
  EXPECT_EQ(repeat_of(TaskItem{}), std::nullopt);
}

TEST(RepeatRule, EndDateMustBeAnExactRealDate) {
  struct Case {
    Json until;
    std::optional<Date> want;
  };
  // 2026-06-31 has the right shape but June has 30 days, and a number is not read as a date.
  const Case cases[] = {
      {"2026-06-01", make_date(2026, 6, 1)},
      {"2026-6-01", std::nullopt},
      {"2026-06-31", std::nullopt},
      {" 2026-06-01", std::nullopt},
      {20260601, std::nullopt},
  };
  for (const auto& c : cases) {
    TaskItem t;
    t.extra = Json{{"repeatUntil", c.until}};
    EXPECT_EQ(repeat_until_of(t), c.want) << c.until.dump();
  }
}

TEST(RepeatRule, SetRepeat) {
  const Date due = make_date(2026, 5, 25);
  struct Case {
    const char* name;
    std::optional<Date> due;
    TaskKind kind;
    std::optional<Repeat> rule;
    std::optional<Date> until;
    Json want;  // the extra-field map afterwards
  };
  // Starting from an older rule with an end shows that both are replaced or removed, not left
  // behind, while keep survives.
  const Json before = {{"repeat", "monthly"}, {"repeatUntil", "2030-01-01"}, {"keep", 1}};
  // An end before the due date is dropped but the rule stays; an end on the due date is kept.
  // Without a due date, without a rule, or on a reminder, both members go.
  const Case cases[] = {
      {"end before due",
       due,
       TaskKind::Assignment,
       Repeat::Weekly,
       add_days(due, -1),
       {{"repeat", "weekly"}, {"keep", 1}}},
      {"end on due",
       due,
       TaskKind::Quiz,
       Repeat::Weekly,
       due,
       {{"repeat", "weekly"}, {"repeatUntil", "2026-05-25"}, {"keep", 1}}},
      {"no end",
       due,
       TaskKind::Exam,
       Repeat::Monthly,
       std::nullopt,
       {{"repeat", "monthly"}, {"keep", 1}}},
      {"undated", std::nullopt, TaskKind::Assignment, Repeat::Weekly, due, {{"keep", 1}}},
      {"reminder", due, TaskKind::Reminder, Repeat::Weekly, due, {{"keep", 1}}},
      {"no rule", due, TaskKind::Assignment, std::nullopt, due, {{"keep", 1}}},
  };
  for (const auto& c : cases) {
    TaskItem t;
    t.due = c.due;
    t.kind = c.kind;
    t.extra = before;
    set_repeat(t, c.rule, c.until);
    EXPECT_EQ(t.extra, c.want) << c.name;
  }
}

TEST(NextRepeatDate, WeeklyAndMonthEnds) {
  struct Case {
    Date from;
    Repeat rule;
    std::optional<Date> want;
  };
  // A monthly step that lands past the month's end takes its last day: 31 January gives 28
  // February, or 29 in 2028. Just the given date counts, so 28 February gives 28 March and not the
  // 31st again. Dates end with the year 9999: 24 December plus 7 days is its last day, and 25
  // December gives nothing. 30 February is no real date and gives nothing either.
  const Case cases[] = {
      {make_date(2027, 1, 31), Repeat::Monthly, make_date(2027, 2, 28)},
      {make_date(2028, 1, 31), Repeat::Monthly, make_date(2028, 2, 29)},
      {make_date(2027, 2, 28), Repeat::Monthly, make_date(2027, 3, 28)},
      {make_date(2026, 3, 31), Repeat::Monthly, make_date(2026, 4, 30)},
      {make_date(2026, 12, 15), Repeat::Monthly, make_date(2027, 1, 15)},
      {make_date(2026, 12, 31), Repeat::Monthly, make_date(2027, 1, 31)},
      {make_date(2026, 12, 28), Repeat::Weekly, make_date(2027, 1, 4)},
      {make_date(1, 1, 1), Repeat::Weekly, make_date(1, 1, 8)},
      {make_date(9999, 11, 30), Repeat::Monthly, make_date(9999, 12, 30)},
      {make_date(9999, 12, 24), Repeat::Weekly, make_date(9999, 12, 31)},
      {make_date(9999, 12, 25), Repeat::Weekly, std::nullopt},
      {make_date(9999, 12, 1), Repeat::Monthly, std::nullopt},
      {make_date(2026, 2, 30), Repeat::Weekly, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(next_repeat_date(c.from, c.rule), c.want)
        << static_cast<int>(c.from.year()) << "-" << static_cast<unsigned>(c.from.month()) << "-"
        << static_cast<unsigned>(c.from.day());
  }
}

TEST(NextOccurrence, CopiesTheTaskForTheNextDate) {
  TaskItem done = repeating("t1", make_date(2026, 5, 25),
                            {{"repeat", "weekly"},
                             {"repeatUntil", "2026-06-30"},
                             {"remindLeads", {15}},
                             {"createdAt", "2026-05-01T00:00:00Z"},
                             {"completedAt", "2026-05-25T10:00:00Z"},
                             {"planningOverrideMinutes", 30},
                             {"gradeFollowUpSkippedAt", 1},
                             {"recurrenceParentId", "t0"}});
  done.title = "Lab";
  done.class_id = "c1";
  done.due_time = TimeOfDay{9, 0};
  done.done = true;
  done.kind = TaskKind::Quiz;
  done.estimate_minutes = 30;
  done.notes = "bring goggles";
  done.deleted_at = 5;
  done.subtasks = {{"s1", "Read", true}, {"s2", "Write", false}};

  // The completed task itself is in the list and must not count as its own occurrence.
  const auto next = next_occurrence(done, std::vector<TaskItem>{done}, "t2");
  ASSERT_TRUE(next);
  // Copying done first means class, time, notes and estimate must carry over untouched. The parent
  // becomes t1, the task just completed, not the older t0, and the device-only members are gone.
  TaskItem want = done;
  want.id = "t2";
  want.due = make_date(2026, 6, 1);
  want.done = false;
  want.deleted_at.reset();
  want.subtasks = {{"s1", "Read", false}, {"s2", "Write", false}};
  want.extra = {{"repeat", "weekly"},
                {"repeatUntil", "2026-06-30"},
                {"remindLeads", {15}},
                {"recurrenceParentId", "t1"}};
  EXPECT_EQ(*next, want);
  EXPECT_TRUE(done.subtasks[0].done);  // the completed task is left as it was
}

TEST(NextOccurrence, WhenNoneIsMade) {
  const Date may25 = make_date(2026, 5, 25);
  const Json weekly_to_june1 = {{"repeat", "weekly"}, {"repeatUntil", "2026-06-01"}};

  // The occurrence on the end date itself is made; the one after it is not.
  const TaskItem first = repeating("a", may25, weekly_to_june1);
  const auto on_end = next_occurrence(first, {}, "b");
  ASSERT_TRUE(on_end);
  EXPECT_EQ(on_end->due, make_date(2026, 6, 1));
  // From 1 June the next weekly date is 8 June, past the end.
  EXPECT_FALSE(next_occurrence(*on_end, {}, "c"));

  EXPECT_FALSE(next_occurrence(repeating("a", may25, Json::object()), {}, "b"));
  TaskItem undated = repeating("a", may25, {{"repeat", "weekly"}});
  undated.due.reset();
  EXPECT_FALSE(next_occurrence(undated, {}, "b"));
  // 30 December 9999 plus 7 days falls outside the dates that can be stored.
  EXPECT_FALSE(
      next_occurrence(repeating("a", make_date(9999, 12, 30), {{"repeat", "weekly"}}), {}, "b"));
}

TEST(NextOccurrence, OnlyOneLiveOccurrencePerParent) {
  const TaskItem parent = repeating("p", make_date(2026, 5, 25), {{"repeat", "monthly"}});
  auto made = next_occurrence(parent, std::vector<TaskItem>{parent}, "o1");
  ASSERT_TRUE(made);
  std::vector<TaskItem> tasks = {parent, *made};
  // The live o1 names p as its parent, so completing p again does not make a second one.
  EXPECT_FALSE(next_occurrence(parent, tasks, "o2"));  // completed again after undoing

  tasks[1].deleted_at = 1;  // deleting the occurrence lets a new one be made
  EXPECT_TRUE(next_occurrence(parent, tasks, "o2"));

  // A parent id that is a list is no match for the text p.
  TaskItem other =
      repeating("x", make_date(2026, 1, 1), {{"recurrenceParentId", Json::array({"p"})}});
  EXPECT_TRUE(next_occurrence(parent, std::vector<TaskItem>{other}, "o3"));
}

}  // namespace recurrence_test
