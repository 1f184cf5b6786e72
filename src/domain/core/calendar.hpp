#pragma once
// Calendar arithmetic on the planner's dates; every module that counts days uses these.

#include <cstdint>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

std::chrono::sys_days to_days(Date d);
Date from_days(std::chrono::sys_days d);
Date add_days(Date d, std::int64_t n);
// to − from, in calendar days.
std::int64_t days_between(Date from, Date to);
// Monday = 0 … Sunday = 6.
DayIndex weekday_index(Date d);
Date make_date(int year, unsigned month, unsigned day);

// The minute of the day a time since midnight falls in (hours × 60 + minutes, seconds dropped).
int minute_of_day(std::chrono::nanoseconds since_midnight);

// English name tables: "Monday"/"Mon" by weekday index, "January"/"Jan"/"JAN" by month 1-12.
std::string_view weekday_name(DayIndex d);
std::string_view weekday_short(DayIndex d);
std::string_view month_name(unsigned month);
std::string_view month_short(unsigned month);
std::string_view month_short_upper(unsigned month);
// "Mar 5": the short month name and the day without a leading zero.
std::string short_date(Date d);

// The 12-hour clock text of minutes after midnight: "9:05 AM", 0 → "12:00 AM".
std::string format_minutes(int minutes);
// The same without its " AM" or " PM": "9:05", 0 → "12:00".
std::string plain_clock(int minutes);
// Between a line's time and what follows it: "9:05 AM · Room 4".
inline constexpr char kMiddleDot[] = " \u00b7 ";

}  // namespace quillmark::domain
