#pragma once
// Calendar arithmetic on the planner's dates; every module that counts days uses these.

#include <cstdint>

#include "domain/model.hpp"

namespace quillmark::domain {

std::chrono::sys_days to_days(Date d);
Date from_days(std::chrono::sys_days d);
Date add_days(Date d, std::int64_t n);
// to − from, in calendar days.
std::int64_t days_between(Date from, Date to);
// Monday = 0 … Sunday = 6.
DayIndex weekday_index(Date d);
Date make_date(int year, unsigned month, unsigned day);

}  // namespace quillmark::domain
