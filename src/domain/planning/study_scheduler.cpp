/*
 * Turns a task's open minutes into dated study blocks by arithmetic on time spans. suggest_plan
 * builds a request from the task, the classes and the days up to the deadline, and schedule
 * carries it out. There the windows are merged into free spans, busy spans and standing blocks are
 * cut out with a buffer on both sides, and the minutes are laid from the earliest free moment on.
 * The walk relies on the free spans staying sorted and disjoint, which both free_time and cut
 * preserve. Local days enter only through the LocalClock.
 */
#include "domain/planning/study_scheduler.hpp"

#include <algorithm>
#include <map>

#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::domain::study_scheduler {

namespace {

using planning::kMinuteMs;
using planning::saturating_add;
using planning::saturating_mul;

// Bounds the daily windows built for a distant deadline: today and the 90 days after it, so at
// most 91.
constexpr std::int64_t kHorizonDays = 90;

bool occupies(StudyBlockStatus s) {
  return s == StudyBlockStatus::PENDING || s == StudyBlockStatus::COMPLETED;
}

// Sorts the windows, clips them to now and the deadline, and joins those that overlap or touch.
// Windows 9-12 and 11-14 with now at 10 and the deadline at 13 become the single span 10-13.
std::vector<Span> free_time(const ScheduleRequest& r) {
  std::vector<Span> windows;
  for (const auto& w : r.windows) {
    if (w.end > w.start) windows.push_back(w);
  }
  std::stable_sort(windows.begin(), windows.end(),
                   [](const Span& a, const Span& b) { return a.start < b.start; });
  std::vector<Span> free;
  for (auto w : windows) {
    w.start = std::max(w.start, r.now);
    w.end = std::min(w.end, r.deadline);
    if (w.end <= w.start) continue;
    if (!free.empty() && w.start <= free.back().end) {
      free.back().end = std::max(free.back().end, w.end);
    } else {
      free.push_back(w);
    }
  }
  return free;
}

// Removes the busy span, widened by the buffer, from each free span. In minutes, free 540-1260
// with busy 600-660 and a buffer of 10 leaves 540-590 and 670-1260. The free spans are disjoint,
// so one cut can split only one of them, hence room for one more.
void cut(std::vector<Span>& free, Span busy, std::int64_t buffer_ms) {
  const std::int64_t lo = saturating_add(busy.start, -buffer_ms);
  const std::int64_t hi = saturating_add(busy.end, buffer_ms);
  std::vector<Span> out;
  out.reserve(free.size() + 1);
  for (const auto& f : free) {
    if (f.end <= lo || f.start >= hi) {
      out.push_back(f);
      continue;
    }
    if (lo > f.start) out.push_back({f.start, lo});
    if (hi < f.end) out.push_back({hi, f.end});
  }
  free = std::move(out);
}

}  // namespace

std::optional<Span> occupied_span(const StudyBlockPlan& block) {
  if (!occupies(block.status) || block.expected_duration_minutes <= 0) return std::nullopt;
  const auto length = saturating_mul(block.expected_duration_minutes, kMinuteMs);
  return Span{block.start_at_epoch_millis, saturating_add(block.start_at_epoch_millis, length)};
}

StudyPlanSuggestion schedule(const ScheduleRequest& r, const LocalClock& clock) {
  const std::int64_t buffer_ms = saturating_mul(r.buffer_minutes, kMinuteMs);
  std::vector<Span> free = free_time(r);
  for (const auto& b : r.busy) {
    if (b.end > b.start) cut(free, b, buffer_ms);
  }
  // Standing blocks count towards the limit of the day they start on, so new blocks only fill what
  // is left of it.
  std::map<Date, std::int64_t> per_day;
  for (const auto& block : r.existing) {
    if (const auto span = occupied_span(block)) {
      cut(free, *span, buffer_ms);
      ++per_day[clock.date_of(block.start_at_epoch_millis)];
    }
  }

  StudyPlanSuggestion out;
  const std::int64_t wanted = std::max<std::int64_t>(r.minutes, 0);
  std::int64_t remaining = wanted;
  std::optional<std::int64_t> last_end;
  for (const auto& span : free) {
    std::int64_t cursor = span.start;
    // Two free spans can lie closer together than the buffer, so the gap after the last block is
    // kept across spans too.
    if (last_end) cursor = std::max(span.start, saturating_add(*last_end, buffer_ms));
    while (cursor < span.end && remaining > 0) {
      const Date day = clock.date_of(cursor);
      // The next midnight is asked of the clock, not reckoned as 24 hours, so a day with a clock
      // change ends where it should. No block runs past it.
      const std::int64_t day_end = clock.epoch_ms_of(add_days(day, 1), 0);
      std::int64_t length = (std::min(span.end, day_end) - cursor) / kMinuteMs;
      length = std::min({length, remaining, r.max_block_minutes});
      auto& count = per_day[day];
      // With the default limits, 90 minutes become 40, 40 and a rest of 10; that rest is under the
      // minimum of 15 and is planned only when a short last block is allowed.
      const bool short_ok = r.allow_short_last && length == remaining;
      if (count >= r.max_blocks_per_day || length <= 0 ||
          (length < r.min_block_minutes && !short_ok)) {
        if (day_end <= cursor) break;  // a clock that does not move forward
        // Jumping to midnight usually leaves this span. A later span of the same day still begins
        // at its own start, so a gap too short here does not cost the rest of the day.
        cursor = day_end;
        continue;
      }
      StudyBlockPlan block;
      // Made only from task, start and length, so the same suggestion gets the same id again.
      block.id = r.task_id + ":" + iso_instant(cursor) + ":" + std::to_string(length);
      block.assignment_id = r.task_id;
      block.start_at_epoch_millis = cursor;
      block.expected_duration_minutes = length;
      out.blocks.push_back(std::move(block));
      ++count;
      remaining -= length;
      // Plain arithmetic is enough here: the length was measured inside the span, so the sum
      // cannot pass its end.
      last_end = cursor + length * kMinuteMs;
      cursor = saturating_add(*last_end, buffer_ms);
    }
  }
  out.planned_minutes = wanted - remaining;
  out.unplanned_minutes = remaining;
  return out;
}

StudyPlanSuggestion suggest_plan(const TaskItem& task, std::int64_t minutes,
                                 std::span<const ClassItem> classes,
                                 std::span<const TaskItem> tasks,
                                 std::span<const StudyBlockPlan> existing, Date today,
                                 std::int64_t now, const LocalClock& clock) {
  if (!task.due) return {{}, 0, minutes};
  ScheduleRequest r;
  r.task_id = task.id;
  r.minutes = minutes;
  r.now = now;
  // Without a due time the whole due day is usable, up to the following midnight.
  r.deadline = task.due_time
                   ? clock.epoch_ms_of(*task.due, task.due_time->hour * 60 + task.due_time->minute)
                   : clock.epoch_ms_of(add_days(*task.due, 1), 0);
  r.existing = of_standing_tasks(existing, tasks);

  std::vector<Meeting> meetings;
  for (const auto& c : classes) {
    if (c.archived || c.deleted_at) continue;
    for (const auto& m : class_meetings(c)) {
      if (m.end > m.start) meetings.push_back(m);
    }
  }
  // A due day before today gives no windows at all, and every minute comes back unplanned.
  const Date last = std::min(*task.due, add_days(today, kHorizonDays));
  for (Date d = today; days_between(d, last) >= 0; d = add_days(d, 1)) {
    r.windows.push_back(
        {clock.epoch_ms_of(d, r.day_start_minute), clock.epoch_ms_of(d, r.day_end_minute)});
    const DayIndex weekday = weekday_index(d);
    for (const auto& m : meetings) {
      if (!m.meets_on(weekday)) continue;
      // Meeting minutes may run past 1440: 1380 to 1500 is 23:00 until 01:00 on the next day.
      r.busy.push_back({clock.epoch_ms_of(add_days(d, m.start / 1440), m.start % 1440),
                        clock.epoch_ms_of(add_days(d, m.end / 1440), m.end % 1440)});
    }
  }
  return schedule(r, clock);
}

}  // namespace quillmark::domain::study_scheduler
