/*
 * Checks how quick_task names and builds a task. Typed text wins once trimmed; blank text becomes
 * the class name plus the kind for an assignment, and plain Reminder otherwise.
 */
#include <gtest/gtest.h>

#include "domain/capture/quick_task.hpp"
#include "domain/core/calendar.hpp"

namespace quick_task_test {

using namespace quillmark::domain;

TEST(QuickTask, Titles) {
  // The bytes C2 A0 are a no-break space, which must count as blank too.
  struct Case {
    bool is_assignment;
    std::string typed;
    TaskKind kind;
    std::string title;
  } cases[] = {
      {true, "  Lab write-up ", TaskKind::Quiz, "Lab write-up"},
      {true, " \t\xC2\xA0", TaskKind::Quiz, "Cell biology quiz"},
      {true, "", TaskKind::Assignment, "Cell biology assignment"},
      {false, "   ", TaskKind::Exam, "Reminder"},
      {false, "Bring goggles", TaskKind::Exam, "Bring goggles"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(quick_task::title(c.is_assignment, c.typed, "Cell biology", c.kind), c.title)
        << c.typed;
  }
}

TEST(QuickTask, BuildFillsEveryMember) {
  const Date due = make_date(2026, 12, 18);
  // The kind passed in is Exam, but with is_assignment false the task comes out as a Reminder.
  const auto t = quick_task::build(false, "", "c1", "Cell biology", TaskKind::Exam, due,
                                   TimeOfDay{9, 30}, "id-1");
  TaskItem expected;
  expected.id = "id-1";
  expected.class_id = "c1";
  expected.title = "Reminder";
  expected.due = due;
  expected.due_time = TimeOfDay{9, 30};
  expected.kind = TaskKind::Reminder;
  expected.extra = Json::object({{"reminder", true}});
  // Comparing whole items also catches a member that was filled by mistake.
  EXPECT_EQ(t, expected);
  const auto a =
      quick_task::build(true, "", "", "Notes", TaskKind::Quiz, std::nullopt, std::nullopt, "id-2");
  EXPECT_EQ(a.title, "Notes quiz");
  EXPECT_EQ(a.kind, TaskKind::Quiz);
  EXPECT_EQ(a.extra, Json::object({{"reminder", true}}));
}

}  // namespace quick_task_test
