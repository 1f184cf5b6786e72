/*
 * Works out which reminders are due at one moment and which remembered keys still matter. due_now
 * goes through the meetings and check-ins of the classes, then hands each task that is not deleted
 * to due_reminders; a candidate whose key is in `fired` is skipped. keep_fired_key takes apart the
 * same key texts that these two build, so prefixes and endings must change on both sides together.
 * parse_fired_keys and fired_keys_json carry the set from and to its stored text. Nothing here
 * marks a reminder as fired; that is left to the caller.
 */
#include "domain/planning/reminders.hpp"

#include <algorithm>

#include "domain/classes/checkin.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/json_limits.hpp"
#include "domain/planning/lenient_number.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::domain::reminders {

namespace {

constexpr std::uint32_t kExamLeads[] = {10080, 4320, 2880};
constexpr std::int64_t kPostClassMinutes = 20;
constexpr std::int64_t kCheckinGraceMinutes = 120;

bool reminders_on(const TaskItem& task) {
  const Json* on = extra_member(task, "reminder");
  return on != nullptr && on->is_boolean() && on->get<bool>();
}

// Compared as doubles, so an instant stored with a fraction counts too. At exactly `now_ms` the
// snooze is over.
bool snoozed(const TaskItem& task, Instant now_ms) {
  const Json* until = extra_member(task, "snoozedUntil");
  return until != nullptr && until->is_number() &&
         until->get<double>() > static_cast<double>(now_ms);
}

std::string plural(std::int64_t n, std::string_view unit) {
  std::string out = std::to_string(n);
  out += ' ';
  out += unit;
  if (n != 1) out += 's';
  return out;
}

bool is_active(const ClassItem& c) { return !c.deleted_at && !c.archived; }

bool alarm_on(const ClassItem& c) {
  if (!c.extra.is_object()) return true;
  const auto it = c.extra.find("alarm");
  return it == c.extra.end() || !(it->is_boolean() && !it->get<bool>());
}

bool ends_with(std::string_view s, std::string_view suffix) {
  return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

// The day must be the whole last part of the key, after a colon. The size test comes first so that
// the index of that colon cannot run below zero.
bool ends_with_day(std::string_view key, std::string_view day) {
  return key.size() > day.size() && ends_with(key, day) && key[key.size() - day.size() - 1] == ':';
}

}  // namespace

std::optional<std::uint32_t> read_lead(const Json& member) {
  const auto n = planning::lenient_rounded(member);
  if (!n || *n < 1 || *n > kMaxLeadMinutes) return std::nullopt;
  return static_cast<std::uint32_t>(*n);
}

std::optional<std::vector<std::uint32_t>> normalize_leads(const Json* value) {
  if (value == nullptr || !value->is_array()) return std::nullopt;
  std::vector<std::uint32_t> leads;
  for (const auto& element : *value) {
    if (const auto lead = read_lead(element)) leads.push_back(*lead);
  }
  std::sort(leads.begin(), leads.end());
  leads.erase(std::unique(leads.begin(), leads.end()), leads.end());
  if (leads.empty()) return std::nullopt;
  return leads;
}

std::vector<std::uint32_t> effective_leads(const TaskItem& task) {
  if (auto leads = normalize_leads(extra_member(task, "remindLeads"))) return std::move(*leads);
  if (task.kind == TaskKind::Exam) return {std::begin(kExamLeads), std::end(kExamLeads)};
  return {};
}

std::string lead_label(std::uint32_t minutes) {
  if (minutes == 2880) return "2 days";
  if (minutes == 4320) return "3 days";
  // Needs its own case: the day rule below would give "7 days". 20160 has none and reads "14
  // days".
  if (minutes == 10080) return "1 week";
  if (minutes != 0 && minutes % 1440 == 0) return plural(minutes / 1440, "day");
  // Only whole units are used: 1500 becomes "25 hours" and 90 stays "90 min". The zero tests let 0
  // read "0 min" instead of "0 days".
  if (minutes != 0 && minutes % 60 == 0) return plural(minutes / 60, "hour");
  return std::to_string(minutes) + " min";
}

std::string due_moment_text(Date due, std::optional<TimeOfDay> due_time) {
  // A day without a time gives the same text as a due time of 23:59.
  const TimeOfDay t = due_time.value_or(TimeOfDay{23, 59});
  std::string out = day_text(due);
  out += 'T';
  const auto two = [&out](unsigned v) {
    out += static_cast<char>('0' + v / 10 % 10);
    out += static_cast<char>('0' + v % 10);
  };
  two(t.hour);
  two(t.minute);
  return out;
}

std::vector<Reminder> due_reminders(const TaskItem& task, const LocalDateTime& now, Instant now_ms,
                                    const FiredKeys& fired, std::string_view today) {
  std::vector<Reminder> out;
  if (!reminders_on(task) || task.done || snoozed(task, now_ms) || !task.due) return out;
  using namespace std::chrono;
  // Without a due time the task is due at the last millisecond of its day, so it does not read as
  // overdue during that day.
  const nanoseconds due_at =
      task.due_time ? nanoseconds(hours(task.due_time->hour) + minutes(task.due_time->minute))
                    : nanoseconds(hours(24) - milliseconds(1));
  const std::int64_t w = planning::wall_ms({*task.due, due_at}) - planning::wall_ms(now);
  // Part of each lead's key, so moving the due date or time gives new keys and the leads can fire
  // again.
  const std::string moment = due_moment_text(*task.due, task.due_time);
  const bool exam = task.kind == TaskKind::Exam;
  for (const std::uint32_t lead : effective_leads(task)) {
    if (lead <= 1440) continue;  // the daily nudge covers the last day
    const std::int64_t reach = static_cast<std::int64_t>(lead) * planning::kMinuteMs;
    // A lead stays open for one day after it is reached. With 3600 minutes left, 4320 fires (its
    // span is 2880 to 4320) and 2880 waits. A lead not shown within its day is passed over.
    if (w < reach - planning::kDayMs || w > reach) continue;
    std::string key = "task:" + task.id + ":lead:" + std::to_string(lead) + "@" + moment;
    if (fired.contains(key)) continue;
    out.push_back({std::move(key),
                   lead_label(lead) + (exam ? " until your exam" : " until this is due"),
                   task.title + ", worth starting now.", std::nullopt, ReminderKind::TaskLead});
  }
  // There is no lower bound, so an overdue task comes up again each day until it is done. Both
  // titles share the day's key, so a task that showed "Due in 24 hours" does not show "Overdue" on
  // the same day.
  if (w <= planning::kDayMs) {
    std::string key = "task:" + task.id + ":" + std::string(today);
    if (!fired.contains(key)) {
      out.push_back({std::move(key), w <= 0 ? "Overdue" : "Due in 24 hours",
                     task.title + ", tap \u2713 when it's done.", std::nullopt,
                     ReminderKind::TaskDue});
    }
  }
  return out;
}

std::vector<Reminder> due_now(std::span<const ClassItem> classes, std::span<const TaskItem> tasks,
                              const Profile& profile, const LocalDateTime& now, Instant now_ms,
                              const FiredKeys& fired) {
  const std::string today = day_text(now.date);
  const auto now_minute = static_cast<std::uint16_t>(std::clamp(minute_of_day(now.time), 0, 1439));
  const DayIndex weekday = weekday_index(now.date);
  const auto quiet = quiet_hours_of(profile);
  const bool quiet_now = quiet && in_quiet_hours(*quiet, now_minute);

  // Gathered once for the alarms and the after-class nudges; deleted and archived classes drop out
  // here, so neither loop tests for them.
  std::vector<Meeting> meetings;
  for (const auto& c : classes) {
    if (!is_active(c)) continue;
    for (const auto& m : class_meetings(c)) meetings.push_back(m);
  }

  std::vector<Reminder> out;
  for (const auto& m : meetings) {
    const ClassItem& c = *m.class_item;
    if (!alarm_on(c) || !m.meets_on(weekday)) continue;
    const int start = m.start;
    // For a start at 540 and a `remind_before` of 10, the alarm can fire from minute 530 through
    // 539. Once the class has started it is too late, and with 0 it never fires. Only today's
    // meetings are compared, so a class just after midnight gets no alarm the evening before.
    if (!(now_minute < start && start <= now_minute + c.remind_before)) continue;
    std::string key = "class:" + m.key() + ":" + today;
    if (fired.contains(key)) continue;
    const int left = start - now_minute;
    std::string body = "That's in " + std::to_string(left) + (left == 1 ? " minute." : " minutes.");
    if (c.meeting_url) body += " Click to join online.";
    out.push_back({std::move(key), c.name + " starts at " + clock_text(m.start), std::move(body),
                   c.meeting_url, ReminderKind::ClassAlarm});
  }

  if (post_class_nudge_on(profile) && !quiet_now) {
    for (const auto& m : meetings) {
      if (!m.meets_on(weekday)) continue;
      // A class ending at 600 is nudged from minute 600 through 619.
      if (!(m.end <= now_minute && now_minute < m.end + kPostClassMinutes)) continue;
      std::string key = "postclass:" + m.key() + ":" + today;
      if (fired.contains(key)) continue;
      out.push_back({std::move(key), m.class_item->name + " just ended",
                     "Did it come with homework? Add it before you forget.", std::nullopt,
                     ReminderKind::PostClassNudge});
    }
  }

  for (const auto& c : classes) {
    if (!is_active(c) || !c.async_online) continue;
    const auto plan = normalize_checkin(c.extra);
    if (!plan) continue;
    // The window is passed on instead of testing `quiet_now`, because checkin_due moves a moment
    // inside it to its end.
    const auto day = checkin_due(*plan, now.date, now_minute, quiet, kCheckinGraceMinutes);
    if (!day) continue;
    // Carries the planned day, not today, so a check-in shown on Monday evening is not shown again
    // after midnight while its grace lasts.
    std::string key = "checkin:" + c.id + ":" + day_text(*day);
    if (fired.contains(key)) continue;
    out.push_back({std::move(key), "Check in on " + c.name,
                   "A quick look at its assignments keeps you on track.", std::nullopt,
                   ReminderKind::CheckIn});
  }

  for (const auto& task : tasks) {
    if (task.deleted_at) continue;
    for (auto& r : due_reminders(task, now, now_ms, fired, today)) {
      // A reminder held back here is not returned, so its key is not remembered and it can still
      // come up on a later tick if it is due then.
      if (quiet_now && r.kind != ReminderKind::ClassAlarm) continue;
      out.push_back(std::move(r));
    }
  }
  return out;
}

bool keep_fired_key(std::string_view key, Date today, const TaskIds& live_task_ids) {
  const std::string day = day_text(today);
  if (key.starts_with("class:") || key.starts_with("postclass:")) return ends_with_day(key, day);
  if (key.starts_with("checkin:")) {
    const auto colon = key.rfind(':');
    const auto last = key.substr(colon + 1);
    // Yesterday's key is still needed because checkin_due can return yesterday; dropping it at
    // midnight would show that check-in twice.
    return last == day || last == day_text(add_days(today, -1));
  }
  if (!key.starts_with("task:")) return false;
  const std::string_view rest = key.substr(5);
  if (ends_with(rest, ":grade")) {
    return live_task_ids.contains(rest.substr(0, rest.size() - 6));
  }
  // A lead key ends in a due moment, not in today's date, so it must be caught before the day test
  // below. It is kept on any day while the task lives.
  if (const auto lead = rest.find(":lead:"); lead != std::string_view::npos) {
    return live_task_ids.contains(rest.substr(0, lead));
  }
  // What is left is the daily nudge: "task:a1:2026-03-05" gives the id "a1" and is dropped once
  // that day is over.
  const auto colon = rest.rfind(':');
  if (colon == std::string_view::npos || !ends_with_day(key, day)) return false;
  return live_task_ids.contains(rest.substr(0, colon));
}

FiredKeys parse_fired_keys(std::string_view text) {
  // Unreadable, too deep or NUL-bearing counts as no keys.
  const auto value = parse_json_within_limits(text);
  FiredKeys keys;
  if (!value || !value->is_array()) return keys;
  for (const auto& element : *value) {
    // One element that is not a string voids the whole list, including the keys already read.
    if (!element.is_string()) return {};
    keys.insert(element.get<std::string>());
  }
  return keys;
}

std::string fired_keys_json(const FiredKeys& keys) {
  Json array = Json::array();
  for (const auto& key : keys) array.push_back(key);
  // With `replace`, bytes that are not valid UTF-8 become the replacement character; the default
  // handler would throw.
  return array.dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace quillmark::domain::reminders
