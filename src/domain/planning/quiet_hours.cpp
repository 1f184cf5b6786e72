/*
 * Keeps the reminder settings in the profile's `extra` object and works out which moments they
 * hold back. Reading goes through normalize_quiet_hours, so a window from quiet_hours_of has two
 * different ends in 0..1439. The setters take the profile by value and return the changed copy,
 * leaving the storing to the caller. in_quiet_hours only answers whether a minute lies in the
 * window, while checkin_due uses the window to move a check-in to its end.
 */
#include "domain/planning/quiet_hours.hpp"

#include <cmath>

#include "domain/core/calendar.hpp"
#include "domain/planning/lenient_number.hpp"

namespace quillmark::domain::reminders {

namespace {

constexpr std::string_view kQuietHoursKey = "quietHours";
constexpr std::string_view kPostClassNudgeKey = "postClassNudge";

std::optional<std::uint16_t> minute_of(const Json& obj, std::string_view key) {
  const auto it = obj.find(key);
  if (it == obj.end()) return std::nullopt;
  const auto n = planning::lenient_rounded(*it);
  // Tested after rounding, so 1439.5 becomes 1440 and is refused; the range also keeps the cast
  // lossless.
  if (!n || *n < 0 || *n > 1439) return std::nullopt;
  return static_cast<std::uint16_t>(*n);
}

// An `extra` that is not an object is replaced by an empty one. The reference points into
// `profile` and must not outlive it.
Json::object_t& extra_object(Profile& profile) {
  if (!profile.extra.is_object()) profile.extra = Json::object();
  return profile.extra.get_ref<Json::object_t&>();
}

}  // namespace

std::string clock_text(std::uint16_t minute) { return format_minutes(minute); }

std::optional<QuietHours> normalize_quiet_hours(const Json* value) {
  if (value == nullptr || !value->is_object()) return std::nullopt;
  const auto start = minute_of(*value, "start");
  const auto end = minute_of(*value, "end");
  if (!start || !end || *start == *end) return std::nullopt;
  return QuietHours{*start, *end};
}

std::optional<QuietHours> quiet_hours_of(const Profile& profile) {
  if (!profile.extra.is_object()) return std::nullopt;
  const auto it = profile.extra.find(kQuietHoursKey);
  return normalize_quiet_hours(it == profile.extra.end() ? nullptr : &*it);
}

bool in_quiet_hours(QuietHours quiet, std::uint16_t minute) {
  if (quiet.start < quiet.end) return quiet.start <= minute && minute < quiet.end;
  // Over midnight, 1320 to 420: minute 1380 passes the first test, 60 the second, and 420 is
  // outside. Equal ends would make every minute quiet here.
  return minute >= quiet.start || minute < quiet.end;
}

Profile with_quiet_hours(Profile profile, std::optional<QuietHours> quiet) {
  const auto was = quiet_hours_of(profile);
  Json& slot = extra_object(profile)[std::string(kQuietHoursKey)];
  if (!quiet) {
    // Off is an explicit null under the key, which normalize_quiet_hours reads as no window.
    slot = nullptr;
    return profile;
  }
  // Written onto the stored window, end by end: its other members (another version's) stay, and
  // so does an end left as it was.
  if (!slot.is_object()) slot = Json::object();
  // Compared with the normalized old window: a stored text "1320" stays a text while the start is
  // still 1320.
  if (!was || quiet->start != was->start) slot["start"] = quiet->start;
  if (!was || quiet->end != was->end) slot["end"] = quiet->end;
  return profile;
}

Profile with_post_class_nudge(Profile profile, bool on) {
  extra_object(profile)[std::string(kPostClassNudgeKey)] = on;
  return profile;
}

bool post_class_nudge_on(const Profile& profile) {
  if (!profile.extra.is_object()) return true;
  const auto it = profile.extra.find(kPostClassNudgeKey);
  return it == profile.extra.end() || !(it->is_boolean() && !it->get<bool>());
}

std::string quiet_line(std::optional<QuietHours> quiet, std::uint16_t minute) {
  if (!quiet) return "Off, reminders can arrive at any hour.";
  if (quiet->start != quiet->end && in_quiet_hours(*quiet, minute)) {
    return "Quiet now, nudges resume at " + clock_text(quiet->end) + ".";
  }
  return "On, nothing between " + clock_text(quiet->start) + " and " + clock_text(quiet->end) +
         ", except a class alarm.";
}

std::optional<Date> checkin_due(const CheckinSettings& plan, Date today, std::uint16_t minute,
                                std::optional<QuietHours> quiet, std::int64_t grace) {
  // Also keeps the modulo below from dividing by zero.
  if (plan.every_days == 0) return std::nullopt;
  // Moments as whole minutes since the epoch day, so a moment moved past midnight compares
  // with the next day's readings.
  const auto minutes_at = [](Date d, std::int64_t m) {
    return to_days(d).time_since_epoch().count() * 1440 + m;
  };
  const std::int64_t now = minutes_at(today, minute);
  // Yesterday matters because the grace can cross midnight: a check-in at 23:30 is 75 minutes old
  // at 0:45 and still within a grace of 120.
  for (const Date d : {today, add_days(today, -1)}) {
    const auto n = days_between(plan.anchor, d);
    if (n < 0 || n % plan.every_days != 0) continue;
    Date day = d;
    std::int64_t at = plan.time_minutes;
    if (quiet) {
      const auto t = plan.time_minutes;
      if (quiet->start < quiet->end) {
        if (quiet->start <= t && t < quiet->end) at = quiet->end;
      } else if (quiet->start > quiet->end) {
        // With a window of 1320 to 420, a check-in at 1380 on Monday moves to Tuesday 7:00, while
        // one at 60 moves to 7:00 of the same day.
        if (t >= quiet->start) {
          day = add_days(d, 1);
          at = quiet->end;
        } else if (t < quiet->end) {
          at = quiet->end;
        }
      }
    }
    const auto moment = minutes_at(day, at);
    // Returns the planned day `d`, not the shifted `day`, so a check-in moved past midnight keeps
    // its own date.
    if (moment <= now && now - moment <= grace) return d;
  }
  return std::nullopt;
}

}  // namespace quillmark::domain::reminders
