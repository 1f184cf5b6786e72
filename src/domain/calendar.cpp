/*
 * Counts and shifts dates through sys_days, a serial count of days, so month ends and leap years
 * need no handling here.
 */
#include "domain/calendar.hpp"

namespace quillmark::domain {

std::chrono::sys_days to_days(Date d) { return std::chrono::sys_days{d}; }
Date from_days(std::chrono::sys_days d) { return Date{d}; }

Date add_days(Date d, std::int64_t n) { return Date{to_days(d) + std::chrono::days{n}}; }

std::int64_t days_between(Date from, Date to) {
  return (to_days(to) - to_days(from)).count();
}

DayIndex weekday_index(Date d) {
  // c_encoding: Sunday = 0; shift so Monday = 0.
  const unsigned c = std::chrono::weekday{to_days(d)}.c_encoding();
  // Sunday's 0 becomes 6 and Monday's 1 becomes 0; adding 6 rather than subtracting 1 keeps the
  // unsigned value from wrapping.
  return static_cast<DayIndex>((c + 6) % 7);
}

Date make_date(int year, unsigned month, unsigned day) {
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

}  // namespace quillmark::domain
