/*
 * Builds a fixed set of classes and tasks whose ids share one key, and finds that key again in a
 * planner that already holds them. Call sample_key first and pass its result to both
 * sample_classes and sample_tasks: the tasks name their classes by ids built from the key, so two
 * different keys would leave them pointing at classes that aren't there. Nothing is stored here;
 * the caller gets plain records.
 */
#include "app/features/shell/sample_planner.hpp"

#include <random>

#include "domain/core/calendar.hpp"

namespace quillmark::app {
namespace {

using domain::ClassItem;
using domain::DayIndex;
using domain::SubjectColor;
using domain::TaskItem;
using domain::TaskKind;
using domain::TimeOfDay;

constexpr std::string_view kPrefix = "sample-";
// The first sample class's id ends so; the key lies between the prefix and it.
constexpr std::string_view kFirstClass = "-bio";

// With the key "ab12" and the name "bio" this gives "sample-ab12-bio", the shape sample_key takes
// apart again.
std::string sample_id(std::string_view key, std::string_view name) {
  return std::string(kPrefix) + std::string(key) + "-" + std::string(name);
}

ClassItem sample_class(std::string id, const char* name, const char* short_name, SubjectColor color,
                       std::vector<DayIndex> days, std::uint16_t start, std::uint16_t end,
                       const char* room) {
  ClassItem c;
  c.id = std::move(id);
  c.name = name;
  c.short_name = short_name;
  c.color = color;
  // Day indexes run from 0 to 6; a larger one is dropped rather than kept in the class.
  std::erase_if(days, [](DayIndex d) { return d > 6; });
  c.days = std::move(days);
  c.start = start;
  c.end = end;
  c.room = room;
  return c;
}

TaskItem sample_task(std::string id, const char* title, std::string class_id, TaskKind kind,
                     domain::Date due, std::optional<TimeOfDay> time,
                     std::optional<std::uint16_t> estimate) {
  TaskItem t;
  t.id = std::move(id);
  t.title = title;
  t.class_id = std::move(class_id);
  t.kind = kind;
  t.due = due;
  t.due_time = time;
  t.estimate_minutes = estimate;
  return t;
}

}  // namespace

std::string sample_key(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks) {
  // Cuts the key out of a first-class id, "sample-ab12-bio" giving "ab12", and returns an empty
  // view for other ids. The view points into the id it was given, so the callers copy it into a
  // string before returning it.
  const auto key_in = [](std::string_view id) -> std::string_view {
    if (!id.starts_with(kPrefix) || !id.ends_with(kFirstClass)) return {};
    return id.substr(kPrefix.size(), id.size() - kPrefix.size() - kFirstClass.size());
  };
  for (const ClassItem& c : classes) {
    if (const auto key = key_in(c.id); !key.empty()) return std::string(key);
  }
  // The first class may be gone while a task of it remains; the task's class id still carries the
  // key, so a second load reuses it.
  for (const TaskItem& t : tasks) {
    if (const auto key = key_in(t.class_id); !key.empty()) return std::string(key);
  }
  std::random_device random;
  std::string key;
  // Sixteen random hex digits; they contain no dash, so the key stays distinct from the parts
  // around it.
  for (int i = 0; i < 16; ++i) key.push_back("0123456789abcdef"[random() % 16]);
  return key;
}

std::vector<ClassItem> sample_classes(std::string_view key) {
  const auto id = [&](std::string_view name) { return sample_id(key, name); };
  return {
      sample_class(id("bio"), "Cell Biology", "BIO 201", SubjectColor::Teal, {0, 2, 4}, 540, 615,
                   "Science 204"),
      sample_class(id("calc"), "Calculus II", "MAT 152", SubjectColor::Indigo, {0, 1, 3}, 660, 735,
                   "Hall 3B"),
      sample_class(id("hist"), "History of Modern Art", "ART 240", SubjectColor::Coral, {1, 3}, 840,
                   920, "Arts 110"),
      sample_class(id("cos"), "Intro to Programming", "COS 126", SubjectColor::Violet, {2}, 780,
                   900, "Lab 2"),
  };
}

// Each class name used here has to be one that sample_classes also uses.
std::vector<TaskItem> sample_tasks(domain::Date today, std::string_view key) {
  const auto day = [&](int n) { return domain::add_days(today, n); };
  const auto id = [&](std::string_view name) { return sample_id(key, name); };
  return {
      sample_task(id("t1"), "Midterm: cell membranes", id("bio"), TaskKind::Exam, day(1),
                  TimeOfDay{9, 0}, 120),
      sample_task(id("t2"), "Problem set 7", id("calc"), TaskKind::Assignment, day(2),
                  TimeOfDay{23, 30}, 90),
      sample_task(id("t3"), "Gallery visit reflection", id("hist"), TaskKind::Assignment, day(3),
                  std::nullopt, 45),
      sample_task(id("t4"), "Lab 4: loops", id("cos"), TaskKind::Assignment, day(6),
                  TimeOfDay{17, 0}, std::nullopt),
      sample_task(id("t5"), "Quiz on integration by parts", id("calc"), TaskKind::Quiz, day(9),
                  std::nullopt, 30),
      sample_task(id("t6"), "Bring lab goggles", id("bio"), TaskKind::Reminder, day(2),
                  std::nullopt, std::nullopt),
  };
}

}  // namespace quillmark::app
