/*
 * Reads, compares, copies and sets a task's repeat members, and builds the task that follows a
 * completed repeating one. The rule and end date live as JSON in the extra-field map; the readers
 * treat a value they do not recognise as absent, while comparing and copying work on the raw
 * values so that such a value is not lost. next_occurrence ties these together: it reads the rule,
 * looks for an existing successor, computes the next date, checks it against the end and only then
 * copies the task.
 */
#include "domain/tasks/recurrence.hpp"

#include <algorithm>

#include "domain/core/date_bounds.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::domain {

namespace {
constexpr std::string_view kRepeat = "repeat";
constexpr std::string_view kRepeatUntil = "repeatUntil";
constexpr std::string_view kRecurrenceParentId = "recurrenceParentId";

bool is_occurrence_of(const TaskItem& task, const std::string& parent_id) {
  const Json* parent = extra_member(task, kRecurrenceParentId);
  return parent && parent->is_string() && parent->get_ref<const std::string&>() == parent_id;
}
}  // namespace

std::string_view text(Repeat rule) { return rule == Repeat::Weekly ? "weekly" : "monthly"; }

std::optional<Repeat> repeat_of(const TaskItem& task) {
  const Json* v = extra_member(task, kRepeat);
  if (!v || !v->is_string()) return std::nullopt;
  const auto& s = v->get_ref<const std::string&>();
  if (s == "weekly") return Repeat::Weekly;
  if (s == "monthly") return Repeat::Monthly;
  return std::nullopt;
}

std::optional<Date> repeat_until_of(const TaskItem& task) {
  const Json* v = extra_member(task, kRepeatUntil);
  if (!v || !v->is_string()) return std::nullopt;
  return parse_date(v->get_ref<const std::string&>());
}

bool same_repeat(const TaskItem& a, const TaskItem& b) {
  for (const std::string_view key : {kRepeat, kRepeatUntil}) {
    const Json* x = extra_member(a, key);
    const Json* y = extra_member(b, key);
    // Presence counts as well as value: a stored null differs from a missing member.
    if ((x == nullptr) != (y == nullptr) || (x != nullptr && !(*x == *y))) return false;
  }
  return true;
}

void copy_repeat(const TaskItem& from, TaskItem& to, bool rule, bool until) {
  auto& members = extra_members(to);
  for (const auto& [key, given] : {std::pair{kRepeat, rule}, std::pair{kRepeatUntil, until}}) {
    if (!given) continue;
    if (const Json* value = extra_member(from, key)) {
      members.insert_or_assign(std::string(key), *value);
    } else {
      // Absence is copied too, so a member that the source lacks disappears from the target.
      members.erase(std::string(key));
    }
  }
}

void set_repeat(TaskItem& task, std::optional<Repeat> rule, std::optional<Date> until) {
  auto& members = extra_members(task);
  // Looks at the task's current due date and kind, so set those before calling this.
  if (rule && task.due && task.kind != TaskKind::Reminder) {
    members.insert_or_assign(std::string(kRepeat), text(*rule));
    if (until && *until >= *task.due) {
      members.insert_or_assign(std::string(kRepeatUntil), day_text(*until));
    } else {
      members.erase(std::string(kRepeatUntil));
    }
    return;
  }
  members.erase(std::string(kRepeat));
  members.erase(std::string(kRepeatUntil));
}

std::optional<Date> next_repeat_date(Date from, Repeat rule) {
  // The validity test has to come first, as an impossible date has no dependable day number to
  // check against the bounds.
  if (!from.ok() || !bounded_date(std::chrono::sys_days{from})) return std::nullopt;
  if (rule == Repeat::Weekly) return add_days_bounded(from, 7);
  // Adding to a year and month carries over the year end: December 2026 becomes January 2027.
  const std::chrono::year_month next =
      std::chrono::year_month{from.year(), from.month()} + std::chrono::months{1};
  const std::chrono::day last = std::chrono::year_month_day_last{
      next.year(),
      std::chrono::month_day_last{
          next.month()}}.day();
  // January 31 gives February 28, or 29 in a leap year. The next step starts from that shortened
  // date, so the following one is March 28, not March 31.
  const Date date{next.year(), next.month(), std::min(from.day(), last)};
  return bounded_date(std::chrono::sys_days{date});
}

std::optional<TaskItem> next_occurrence(const TaskItem& completed, std::span<const TaskItem> tasks,
                                        std::string new_id) {
  const auto rule = repeat_of(completed);
  if (!rule || !completed.due) return std::nullopt;
  for (const TaskItem& t : tasks) {
    // Completing the same task twice therefore yields one successor, provided the first is in the
    // list; deleting that successor allows a new one.
    if (!t.deleted_at && is_occurrence_of(t, completed.id)) return std::nullopt;
  }
  const auto next = next_repeat_date(*completed.due, *rule);
  if (!next) return std::nullopt;
  // The end date is inclusive, and an end that does not parse sets no limit.
  if (const auto until = repeat_until_of(completed); until && *next > *until) return std::nullopt;

  // Starting from a full copy carries the repeat rule and its end along, which lets the series
  // continue; the lines below reset what belonged to the completed task.
  TaskItem occurrence = completed;
  occurrence.id = std::move(new_id);
  occurrence.due = next;
  occurrence.done = false;
  occurrence.deleted_at.reset();
  for (Subtask& item : occurrence.subtasks) item.done = false;
  reset_for_next_occurrence(occurrence);
  // Replaces any parent id inherited through the copy, so each occurrence points to the task
  // directly before it, which is what the duplicate check above matches on.
  extra_members(occurrence).insert_or_assign(std::string(kRecurrenceParentId), completed.id);
  return occurrence;
}

}  // namespace quillmark::domain
