/*
 * Changes a task's reminder settings and words them for display. The settings live as loose JSON
 * members of the task, so the readers check types and treat a wrong one as absent. set_reminder,
 * set_lead and snooze write those members; card and summary read them through the same helpers and
 * so agree on what is on or snoozed. Snooze ends are worked out in local clock time and stored as
 * an instant, with the caller's functions converting both ways.
 */
#include "domain/planning/task_reminders.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "domain/planning/reminders.hpp"
#include "domain/planning/wall_clock.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::domain::reminders {

LocalDateTime snooze_until(SnoozeChoice choice, const LocalDateTime& now) {
  using namespace std::chrono;
  // Adds on the wall clock and carries into the next date: 23:30 plus an hour is 00:30 tomorrow.
  const auto later = [&now](std::int64_t ms) {
    return planning::from_wall_ms(planning::wall_ms(now) + ms);
  };
  switch (choice) {
    case SnoozeChoice::InThreeHours: return later(10'800'000);
    case SnoozeChoice::ThisEvening:
      // At 18:00 sharp the evening has already begun, so the snooze goes to tomorrow's and never
      // ends at the moment it was taken.
      if (now.time >= hours(18)) return {add_days(now.date, 1), hours(18)};
      return {now.date, hours(18)};
    // Counts from the calendar date, so a snooze taken at 01:00 ends at 08:00 on the following
    // date, not the same morning.
    case SnoozeChoice::TomorrowMorning: return {add_days(now.date, 1), hours(8)};
    case SnoozeChoice::InAnHour: break;
  }
  // A number beyond the four choices snoozes for the hour, as the first choice does.
  return later(3'600'000);
}

}  // namespace quillmark::domain::reminders

namespace quillmark::domain::task_reminders {

namespace {

// The leads the card offers, in minutes: seven, three and two days. Any other lead in force gets
// no option but still appears in the card's line of leads.
constexpr std::uint32_t kOptions[] = {10080, 4320, 2880};

// Only a JSON true turns the reminder on; a missing member, a number or a text reads as off.
bool is_on(const TaskItem& task) {
  const Json* on = extra_member(task, "reminder");
  return on != nullptr && on->is_boolean() && on->get<bool>();
}

// The snooze end while it lies after `now_ms`.
std::optional<double> snoozed_until(const TaskItem& task, Instant now_ms) {
  const Json* until = extra_member(task, "snoozedUntil");
  if (until == nullptr || !until->is_number()) return std::nullopt;
  const double value = until->get<double>();
  // A snooze ending exactly now is over. The negated comparison turns away NaN as well.
  if (!(value > static_cast<double>(now_ms))) return std::nullopt;
  return value;
}

std::string joined_labels(const std::vector<std::uint32_t>& leads) {
  std::string out;
  for (const auto lead : leads) {
    if (!out.empty()) out += ", ";
    out += reminders::lead_label(lead);
  }
  return out;
}

}  // namespace

void set_reminder(TaskItem& task, bool on) {
  auto& extra = extra_members(task);
  extra["reminder"] = on;
  // The snooze goes with the reminder, so switching it on again does not bring an old snooze back.
  if (!on) extra.erase("snoozedUntil");
}

void set_lead(TaskItem& task, std::uint32_t minutes, bool on) {
  const auto in_force = reminders::effective_leads(task);
  if ((std::find(in_force.begin(), in_force.end(), minutes) != in_force.end()) == on) return;
  // The stored list is changed in place: a member no chip shows (a lead out of range, a word
  // another writer put there) stays where it is, as it is.
  const Json* stored = extra_member(task, "remindLeads");
  Json leads = stored != nullptr && stored->is_array() ? *stored : Json::array();
  // When the stored list gives no leads of its own, those in force are written out first.
  // Otherwise a press on one chip would replace a default instead of editing it: with 10080 and
  // 2880 in force by default, removing 2880 stores 10080.
  if (!reminders::normalize_leads(&leads)) {
    for (const auto lead : in_force) leads.push_back(lead);
  }
  // A member that does not read as a lead passes neither test, so it is not erased and never
  // decides where a new lead goes.
  const auto reads_as = [](const Json& member, auto&& test) {
    const auto lead = reminders::read_lead(member);
    return lead && test(*lead);
  };
  const auto pressed = [minutes](std::uint32_t lead) { return lead == minutes; };
  const auto smaller = [minutes](std::uint32_t lead) { return lead < minutes; };
  if (!on) {
    // Removes every copy of the lead, since a list from elsewhere may hold it twice.
    std::erase_if(leads.get_ref<Json::array_t&>(),
                  [&](const Json& m) { return reads_as(m, pressed); });
  } else {
    // Largest first: before the first lead it is larger than.
    const auto at = std::find_if(leads.begin(), leads.end(),
                                 [&](const Json& m) { return reads_as(m, smaller); });
    // 4320 pressed into 10080, 2880 lands before 2880; with no smaller lead it goes to the end.
    leads.insert(at, minutes);
  }
  auto& extra = extra_members(task);
  if (leads.empty()) {
    extra.erase("remindLeads");
  } else {
    extra["remindLeads"] = std::move(leads);
  }
}

void snooze(TaskItem& task, reminders::SnoozeChoice choice, const LocalDateTime& now,
            const ToMs& to_ms) {
  // Neither the switch nor the deadline is checked here; `can_snooze` on the card tells when a
  // snooze applies.
  extra_members(task)["snoozedUntil"] = to_ms(reminders::snooze_until(choice, now));
}

// Goes by calendar dates, not hours: at 23:30, an end one hour later already reads as tomorrow.
std::string snooze_label(const LocalDateTime& end, Date today) {
  const auto time = reminders::clock_text(static_cast<std::uint16_t>(minute_of_day(end.time)));
  const auto days = days_between(today, end.date);
  if (days == 0) return time;
  if (days == 1) return "tomorrow " + time;
  return std::string(month_short(static_cast<unsigned>(end.date.month()))) + " " +
         std::to_string(static_cast<unsigned>(end.date.day())) + " " + time;
}

ReminderCard card(const TaskItem& task, Date today, Instant now_ms, const ToLocal& to_local) {
  ReminderCard c;
  c.on = is_on(task);
  const auto leads = reminders::effective_leads(task);
  if (!task.due) {
    c.explanation = "Give this a deadline and we can nudge you about it.";
  } else if (c.on) {
    c.explanation = "A nudge each day from 24 hours out, until it's ticked off.";
  } else {
    c.explanation = "No nudges for this one.";
  }
  for (const auto minutes : kOptions) {
    c.options.push_back({reminders::lead_label(minutes), minutes,
                         std::find(leads.begin(), leads.end(), minutes) != leads.end()});
  }
  if (leads.empty()) {
    c.leads_line = "Just the daily nudge.";
  } else if (reminders::normalize_leads(extra_member(task, "remindLeads"))) {
    c.leads_line = "One heads-up at " + joined_labels(leads) + " before.";
  } else {
    c.leads_line = "Exams get " + joined_labels(leads) + " by default, tap to change.";
  }
  if (const auto until = snoozed_until(task, now_ms)) {
    // The stored number is read as a double and may exceed the integer range, so it is saturated
    // before the conversion.
    c.snoozed = "Snoozed until " + snooze_label(to_local(saturating_i64(*until)), today);
  }
  c.can_snooze = task.due.has_value() && c.on;
  return c;
}

// The order decides what wins: off hides a snooze, and a snooze hides a missing deadline.
std::string summary(const TaskItem& task, Instant now_ms) {
  if (!is_on(task)) return "Off";
  if (snoozed_until(task, now_ms)) return "Snoozed";
  if (!task.due) return "On once it has a deadline";
  const auto leads = reminders::effective_leads(task);
  if (!leads.empty()) return "Nudging, from " + reminders::lead_label(leads.front()) + " before";
  return "Nudging until it's done";
}

}  // namespace quillmark::domain::task_reminders
