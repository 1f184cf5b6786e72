#pragma once
// Which notifications are due now: class alarms, after-class nudges, check-ins and the tasks'
// own reminders, each with the key that makes it fire once, and the set of keys already shown.

#include <cstdint>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::reminders {

enum class ReminderKind : std::uint8_t {
  ClassAlarm = 0,
  PostClassNudge = 1,
  CheckIn = 2,
  TaskDue = 3,
  TaskLead = 4,
  GradeFollowUp = 5,
};

struct Reminder {
  std::string key;  // one occurrence; remembered once shown
  std::string title;
  std::string body;
  std::optional<std::string> link;  // class alarms only
  ReminderKind kind = ReminderKind::TaskDue;
  friend bool operator==(const Reminder&, const Reminder&) = default;
};

// Ordered by bytes, as the stored form lists them.
using FiredKeys = std::set<std::string, std::less<>>;

inline constexpr std::uint32_t kMaxLeadMinutes = 20160;

// The lead one stored member reads as (a number or decimal text rounded half away from zero into
// 1..20160), or none.
std::optional<std::uint32_t> read_lead(const Json& member);
// Valid leads (numbers or decimal texts rounded half away from zero into 1..20160), ascending and
// unique; none when the value is missing, not an array or holds no valid lead.
std::optional<std::vector<std::uint32_t>> normalize_leads(const Json* value);
// Explicit leads, else 10080, 4320, 2880 for an exam, else none.
std::vector<std::uint32_t> effective_leads(const TaskItem& task);
// "1 week", "3 days", "2 hours", "45 min".
std::string lead_label(std::uint32_t minutes);

// "2026-03-05T2359": the due moment as keys carry it.
std::string due_moment_text(Date due, std::optional<TimeOfDay> due_time);

// The task's heads-up leads and daily nudge due at `now` (its wall-clock reading) and `now_ms`.
std::vector<Reminder> due_reminders(const TaskItem& task, const LocalDateTime& now, Instant now_ms,
                                    const FiredKeys& fired, std::string_view today);

// Everything the classes and tasks have due now and not yet shown, in a fixed order: class
// alarms, after-class nudges, check-ins, task reminders. Quiet hours hold back all but alarms.
std::vector<Reminder> due_now(std::span<const ClassItem> classes, std::span<const TaskItem> tasks,
                              const Profile& profile, const LocalDateTime& now, Instant now_ms,
                              const FiredKeys& fired);

using TaskIds = std::unordered_set<std::string_view>;

// Whether a remembered key can still come up again: day-bound keys for today (a check-in's for
// yesterday too), task keys while their task is not deleted.
bool keep_fired_key(std::string_view key, Date today, const TaskIds& live_task_ids);

// The stored setting: a JSON array of strings; anything else reads as no keys.
FiredKeys parse_fired_keys(std::string_view text);
// Compact, in byte order; "[]" when empty.
std::string fired_keys_json(const FiredKeys& keys);

}  // namespace quillmark::domain::reminders
