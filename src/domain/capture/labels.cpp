/*
 * Builds short labels from the calendar helpers; a reminder request with neither day nor time
 * gives an empty string.
 */
#include "domain/capture/labels.hpp"

#include "domain/core/calendar.hpp"

namespace quillmark::domain::capture {

std::string day_label(Date day) {
  std::string out(weekday_short(weekday_index(day)));
  out += ' ';
  out += std::to_string(static_cast<unsigned>(day.day()));
  out += ' ';
  out += month_short(static_cast<unsigned>(day.month()));
  return out;
}

// The formatter is given minutes since midnight: 17:05 becomes 17 * 60 + 5 = 1025.
std::string clock_label(TimeOfDay time) { return format_minutes(time.hour * 60 + time.minute); }

std::string reminder_label(const ReminderSpec& request) {
  std::string out;
  if (request.day) out = day_label(*request.day);
  if (request.time) {
    if (!out.empty()) out += ", ";
    out += clock_label(*request.time);
  }
  return out;
}

}  // namespace quillmark::domain::capture
