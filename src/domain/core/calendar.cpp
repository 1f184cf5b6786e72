/*
 * Does day arithmetic by turning a calendar date into a serial day count and back, and builds the
 * English names and 12-hour times. Because add_days and days_between go through to_days, month
 * lengths and leap years are left to std::chrono. Nothing here reports a failure: a date that does
 * not exist has to be caught by the caller with ok().
 */
#include "domain/core/calendar.hpp"

namespace quillmark::domain {

// A day past the month's end rolls over: 30 February 2023 counts as 2 March.
std::chrono::sys_days to_days(Date d) { return std::chrono::sys_days{d}; }
Date from_days(std::chrono::sys_days d) { return Date{d}; }

Date add_days(Date d, std::int64_t n) { return Date{to_days(d) + std::chrono::days{n}}; }

std::int64_t days_between(Date from, Date to) { return (to_days(to) - to_days(from)).count(); }

DayIndex weekday_index(Date d) {
  // c_encoding: Sunday = 0; shift so Monday = 0.
  const unsigned c = std::chrono::weekday{to_days(d)}.c_encoding();
  // Adding 6 instead of subtracting 1 keeps the unsigned value from wrapping: Sunday 0 gives 6,
  // Monday 1 gives 7 % 7 = 0.
  return static_cast<DayIndex>((c + 6) % 7);
}

Date make_date(int year, unsigned month, unsigned day) {
  return Date{std::chrono::year{year}, std::chrono::month{month}, std::chrono::day{day}};
}

int minute_of_day(std::chrono::nanoseconds since_midnight) {
  return static_cast<int>(std::chrono::floor<std::chrono::minutes>(since_midnight).count());
}

namespace {
constexpr std::string_view kWeekdays[] = {"Monday", "Tuesday",  "Wednesday", "Thursday",
                                          "Friday", "Saturday", "Sunday"};
constexpr std::string_view kWeekdaysShort[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr std::string_view kMonths[] = {"January",   "February", "March",    "April",
                                        "May",       "June",     "July",     "August",
                                        "September", "October",  "November", "December"};
constexpr std::string_view kMonthsShort[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
constexpr std::string_view kMonthsUpper[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                             "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
}  // namespace

std::string_view weekday_name(DayIndex d) { return kWeekdays[d % 7]; }
std::string_view weekday_short(DayIndex d) { return kWeekdaysShort[d % 7]; }
// Month 1 gives 12 % 12 = 0 and month 12 gives 23 % 12 = 11, so the index stays inside the table.
std::string_view month_name(unsigned m) { return kMonths[(m + 11) % 12]; }
std::string_view month_short(unsigned m) { return kMonthsShort[(m + 11) % 12]; }
std::string_view month_short_upper(unsigned m) { return kMonthsUpper[(m + 11) % 12]; }

std::string short_date(Date d) {
  std::string out(month_short(static_cast<unsigned>(d.month())));
  out += ' ';
  out += std::to_string(static_cast<unsigned>(d.day()));
  return out;
}

// Expects m not negative. 785 gives hour 13 % 12 = 1 and minute 5, "1:05"; 0 and 720 both give
// hour 0, shown as 12.
std::string plain_clock(int m) {
  const int hour = (m / 60) % 12;
  const int minute = m % 60;
  std::string out = std::to_string(hour == 0 ? 12 : hour);
  out += ':';
  out += static_cast<char>('0' + minute / 10);
  out += static_cast<char>('0' + minute % 10);
  return out;
}

// Expects a minute within one day, 0 to 1439, as only the hour is reduced and 720 is the first PM
// minute.
std::string format_minutes(int m) { return plain_clock(m) + (m < 720 ? " AM" : " PM"); }

}  // namespace quillmark::domain
