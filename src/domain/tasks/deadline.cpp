/*
 * Converts due dates and times between stored text and calendar values, and words a deadline
 * relative to a given moment. The wording functions take the signed day count from now to the due
 * date and let deadline_passed settle whether the deadline is behind, so the long and the coarse
 * form agree on what is overdue. The current time is always passed in, never read from a clock,
 * which keeps each result a pure function of its arguments.
 */
#include "domain/tasks/deadline.hpp"

#include <array>

#include "domain/core/calendar.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {
// Does no checking of its own: the caller must have confirmed that the range lies inside the text
// and holds only ASCII digits.
int digits(std::string_view s, std::size_t from, std::size_t n) {
  int v = 0;
  for (std::size_t i = from; i < from + n; ++i) v = v * 10 + (s[i] - '0');
  return v;
}
// Fills from the right, so short values get leading zeros (7 at width 2 gives "07"). The value
// must not be negative, and the width must not exceed the 12-byte buffer.
void put_digits(std::string& out, int value, int width) {
  std::array<char, 12> buf{};
  for (int i = width - 1; i >= 0; --i) {
    buf[static_cast<std::size_t>(i)] = static_cast<char>('0' + value % 10);
    value /= 10;
  }
  out.append(buf.data(), static_cast<std::size_t>(width));
}
}  // namespace

std::optional<Date> parse_date(std::string_view s) {
  if (s.size() != 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  for (const std::size_t i : std::array<std::size_t, 8>{0, 1, 2, 3, 5, 6, 8, 9}) {
    if (!ascii_digit(s[i])) return std::nullopt;
  }
  const Date d = make_date(digits(s, 0, 4), static_cast<unsigned>(digits(s, 5, 2)),
                           static_cast<unsigned>(digits(s, 8, 2)));
  // Digits alone do not make a date: 2026-02-30 gets this far and is refused here.
  if (!d.ok()) return std::nullopt;
  return d;
}

std::optional<TimeOfDay> parse_time(std::string_view s) {
  // The size test comes first because the indexing after it relies on five bytes being there.
  if (s.size() < 5 || !ascii_digit(s[0]) || !ascii_digit(s[1]) || s[2] != ':' ||
      !ascii_digit(s[3]) || !ascii_digit(s[4])) {
    return std::nullopt;
  }
  const int h = digits(s, 0, 2);
  const int m = digits(s, 3, 2);
  if (h > 23 || m > 59) return std::nullopt;
  return TimeOfDay{static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m)};
}

std::string day_text(Date d) {
  std::string out;
  out.reserve(10);
  put_digits(out, static_cast<int>(d.year()), 4);
  out.push_back('-');
  put_digits(out, static_cast<int>(static_cast<unsigned>(d.month())), 2);
  out.push_back('-');
  put_digits(out, static_cast<int>(static_cast<unsigned>(d.day())), 2);
  return out;
}

std::string time_text(TimeOfDay t) {
  std::string out;
  put_digits(out, t.hour, 2);
  out.push_back(':');
  put_digits(out, t.minute, 2);
  return out;
}

// The due time has no influence on the count, so a task due earlier today still gives 0.
std::optional<std::int64_t> days_until(std::optional<Date> due, std::optional<TimeOfDay>,
                                       Date today) {
  if (!due) return std::nullopt;
  return days_between(today, *due);
}

bool deadline_passed(Date due, std::optional<TimeOfDay> due_time, const LocalDateTime& now) {
  using namespace std::chrono;
  const nanoseconds at =
      due_time ? nanoseconds{hours{due_time->hour} + minutes{due_time->minute}}
               : nanoseconds{hours{23} + minutes{59} + seconds{59} + milliseconds{999}};
  const std::int64_t d = days_between(now.date, due);
  // A different day decides alone; the clock matters only on the due date itself.
  if (d != 0) return d < 0;
  // Strictly later: a task due at 15:05 has not passed at exactly 15:05:00, but has any fraction
  // of a second after.
  return now.time > at;
}

namespace {

std::string time_suffix(std::optional<TimeOfDay> t) {
  if (!t) return {};
  return kMiddleDot + format_minutes(t->hour * 60 + t->minute);
}
}  // namespace

std::string format_deadline(std::optional<Date> due, std::optional<TimeOfDay> due_time,
                            const LocalDateTime& now) {
  if (!due) return "No deadline";
  const std::int64_t d = days_between(now.date, *due);
  const std::string suffix = time_suffix(due_time);
  // Once this branch is done, the day count is 0 or more, so the tests below need no case for past
  // dates.
  if (deadline_passed(*due, due_time, now)) {
    if (d == 0) return "Overdue" + suffix;
    // A passed deadline that is not today has a negative count, so -2 reads as "2 days overdue".
    const std::int64_t n = -d;
    return std::to_string(n) + " day" + (n == 1 ? "" : "s") + " overdue";
  }
  if (d == 0) return "Today" + suffix;
  if (d == 1) return "Tomorrow" + suffix;
  if (d <= 6) return "In " + std::to_string(d) + " days" + suffix;
  if (due->year() == now.date.year()) return short_date(*due) + suffix;
  return short_date(*due) + ", " + std::to_string(static_cast<int>(due->year())) + suffix;
}

DueLabel due_label(std::optional<Date> due, std::optional<TimeOfDay> due_time,
                   const LocalDateTime& now) {
  if (!due) return {"No deadline", false};
  const std::int64_t d = days_between(now.date, *due);
  if (d < 0 || (d == 0 && deadline_passed(*due, due_time, now))) return {"Overdue", true};
  if (d == 0) return {"Due today", true};
  if (d == 1) return {"Due tomorrow", true};
  if (d <= 6) return {"In " + std::to_string(d) + " days", false};
  if (d <= 10) return {"In 1 week", false};
  // Rounds to the nearest week from 11 days on: 17 gives 20 / 7 = 2 weeks, 18 gives 21 / 7 = 3.
  return {"In " + std::to_string((d + 3) / 7) + " weeks", false};
}

std::string short_due(std::optional<Date> due, std::optional<TimeOfDay> due_time) {
  if (!due) return "No deadline";
  std::string out = std::string(weekday_short(weekday_index(*due))) + ", " + short_date(*due);
  return out + time_suffix(due_time);
}

}  // namespace quillmark::domain
