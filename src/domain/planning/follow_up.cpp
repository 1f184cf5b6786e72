#include "domain/planning/follow_up.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::domain::follow_up {

namespace {

constexpr std::int64_t kStartDays = 5;
constexpr std::int64_t kOpenMs = 1'209'600'000;
constexpr std::int64_t kNotifyMs = 86'400'000;
// More than any zone's distance from UTC (at most 14 hours), with its daylight saving.
constexpr std::int64_t kZoneSlackMs = 2 * planning::kDayMs;

}  // namespace

GradedTaskIds graded_task_ids(std::span<const GradeItem> grades) {
  GradedTaskIds ids;
  for (const auto& g : grades) {
    if (!g.deleted_at && g.task_id) ids.insert(*g.task_id);
  }
  return ids;
}

std::optional<LocalDateTime> starts_at(const TaskItem& task, const GradedTaskIds& graded,
                                       const ToLocal& to_local) {
  if (!task.done || task.deleted_at || task.kind == TaskKind::Reminder) return std::nullopt;
  // The completion time first: a task without one has no follow-up whatever else it holds.
  const auto completed = instant_ms(task, kCompletedAt);
  if (!completed) return std::nullopt;
  if (instant_ms(task, kGradeFollowUpSkippedAt)) return std::nullopt;
  if (graded.contains(task.id)) return std::nullopt;
  // The five days are added to the local reading, not to the instant, so a synced or restored
  // completion near the end of the 64-bit range cannot overflow.
  LocalDateTime start = to_local(*completed);
  start.date = add_days(start.date, kStartDays);
  return start;
}

std::optional<LocalDateTime> starts_at(const TaskItem& task, std::span<const GradeItem> grades,
                                       const ToLocal& to_local) {
  return starts_at(task, graded_task_ids(grades), to_local);
}

bool is_open(const TaskItem& task, std::span<const GradeItem> grades, const LocalDateTime& now,
             const ToLocal& to_local) {
  return is_open(task, graded_task_ids(grades), now, to_local);
}

bool is_open(const TaskItem& task, const GradedTaskIds& graded, const LocalDateTime& now,
             const ToLocal& to_local) {
  if (!task.done || task.deleted_at) return false;
  // Without a completion time there is no follow-up (see starts_at).
  const auto completed = instant_ms(task, kCompletedAt);
  if (!completed) return false;
  // The local reading of an instant lies within a day of it in every zone, so a completion far
  // outside the open fortnight cannot open it: most finished work is passed over without reading
  // the zone, which a planner of thousands of finished tasks would do for each.
  const auto at = planning::wall_ms(now);
  const auto earliest =
      planning::saturating_add(at, -(kStartDays * planning::kDayMs + kOpenMs + kZoneSlackMs));
  const auto latest = planning::saturating_add(at, kZoneSlackMs - kStartDays * planning::kDayMs);
  if (*completed < earliest || *completed > latest) return false;
  const auto s = starts_at(task, graded, to_local);
  if (!s) return false;
  const auto start = planning::wall_ms(*s);
  return start <= at && at < planning::saturating_add(start, kOpenMs);
}

std::vector<reminders::Reminder> due(std::span<const TaskItem> tasks,
                                     std::span<const GradeItem> grades, const Profile& profile,
                                     const LocalDateTime& now, const reminders::FiredKeys& fired,
                                     const ToLocal& to_local) {
  std::vector<reminders::Reminder> out;
  if (const auto quiet = reminders::quiet_hours_of(profile)) {
    const auto minute = static_cast<std::uint16_t>(std::clamp(minute_of_day(now.time), 0, 1439));
    if (reminders::in_quiet_hours(*quiet, minute)) return out;
  }
  const auto graded = graded_task_ids(grades);
  const auto at = planning::wall_ms(now);
  for (const auto& task : tasks) {
    const auto s = starts_at(task, graded, to_local);
    if (!s) continue;
    const auto start = planning::wall_ms(*s);
    if (at < start || at > planning::saturating_add(start, kNotifyMs)) continue;
    std::string key = "task:" + task.id + ":grade";
    if (fired.contains(key)) continue;
    out.push_back({std::move(key), "How did it go?", "Add your grade for " + task.title + ".",
                   std::nullopt, reminders::ReminderKind::GradeFollowUp});
  }
  return out;
}

}  // namespace quillmark::domain::follow_up
