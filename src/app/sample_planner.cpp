/*
 * Builds a fixed set of classes and tasks in memory and stores nothing itself. The two lists are
 * made by separate calls and linked only by text: a task's class_id must equal the id of one of
 * the classes. Class data is constant, while task dates move with the `today` passed in.
 */
#include "app/sample_planner.hpp"

#include "domain/core/calendar.hpp"

namespace quillmark::app {
namespace {

using domain::ClassItem;
using domain::DayIndex;
using domain::SubjectColor;
using domain::TaskItem;
using domain::TaskKind;
using domain::TimeOfDay;

ClassItem sample_class(const char* id, const char* name, const char* short_name, SubjectColor color,
                       std::vector<DayIndex> days, std::uint16_t start, std::uint16_t end,
                       const char* room) {
  ClassItem c;
  c.id = id;
  c.name = name;
  c.short_name = short_name;
  c.color = color;
  // Day indices run from 0 to 6 and larger ones are dropped: {0, 7} would leave {0}. DayIndex
  // itself does not keep them out here.
  std::erase_if(days, [](DayIndex d) { return d > 6; });
  c.days = std::move(days);
  c.start = start;
  c.end = end;
  c.room = room;
  return c;
}

// An empty `time` means a due date without a time of day, and an empty `estimate` a task without a
// planned length. Fields not set here keep TaskItem's defaults.
TaskItem sample_task(const char* id, const char* title, const char* class_id, TaskKind kind,
                     domain::Date due, std::optional<TimeOfDay> time,
                     std::optional<std::uint16_t> estimate) {
  TaskItem t;
  t.id = id;
  t.title = title;
  t.class_id = class_id;
  t.kind = kind;
  t.due = due;
  t.due_time = time;
  t.estimate_minutes = estimate;
  return t;
}

}  // namespace

// These ids are repeated as class_id in sample_tasks; renaming one here means changing it there
// too.
std::vector<ClassItem> sample_classes() {
  return {
      sample_class("sample-bio", "Cell Biology", "BIO 201", SubjectColor::Teal, {0, 2, 4}, 540, 615,
                   "Science 204"),
      sample_class("sample-calc", "Calculus II", "MAT 152", SubjectColor::Indigo, {0, 1, 3}, 660,
                   735, "Hall 3B"),
      sample_class("sample-hist", "History of Modern Art", "ART 240", SubjectColor::Coral, {1, 3},
                   840, 920, "Arts 110"),
      sample_class("sample-cos", "Intro to Programming", "COS 126", SubjectColor::Violet, {2}, 780,
                   900, "Lab 2"),
  };
}

std::vector<TaskItem> sample_tasks(domain::Date today) {
  // Counts calendar days, so month ends need no care: from 30 January, day(2) is 1 February.
  const auto day = [&](int n) { return domain::add_days(today, n); };
  // The mix covers the optional fields: sample-t3 has an estimate but no time, sample-t4 a time
  // but no estimate, sample-t6 neither. The list is not in date order, as sample-t6 is due before
  // sample-t5.
  return {
      sample_task("sample-t1", "Midterm: cell membranes", "sample-bio", TaskKind::Exam, day(1),
                  TimeOfDay{9, 0}, 120),
      sample_task("sample-t2", "Problem set 7", "sample-calc", TaskKind::Assignment, day(2),
                  TimeOfDay{23, 30}, 90),
      sample_task("sample-t3", "Gallery visit reflection", "sample-hist", TaskKind::Assignment,
                  day(3), std::nullopt, 45),
      sample_task("sample-t4", "Lab 4: loops", "sample-cos", TaskKind::Assignment, day(6),
                  TimeOfDay{17, 0}, std::nullopt),
      sample_task("sample-t5", "Quiz on integration by parts", "sample-calc", TaskKind::Quiz,
                  day(9), std::nullopt, 30),
      sample_task("sample-t6", "Bring lab goggles", "sample-bio", TaskKind::Reminder, day(2),
                  std::nullopt, std::nullopt),
  };
}

}  // namespace quillmark::app
