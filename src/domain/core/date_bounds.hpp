#pragma once
// The dates the planner can write: those of the four-digit "YYYY-MM-DD" form, 0000-01-01 to
// 9999-12-31. Arithmetic that lands outside gives none instead of a text no reader takes back.

#include <cstdint>
#include <optional>

#include "domain/core/model.hpp"

namespace quillmark::domain {

inline constexpr std::chrono::sys_days kFirstDay{std::chrono::year{0} / 1 / 1};
inline constexpr std::chrono::sys_days kLastDay{std::chrono::year{9999} / 12 / 31};

// The day as a date, or none outside the bounds.
std::optional<Date> bounded_date(std::chrono::sys_days day);
// d + n days, or none outside the bounds.
std::optional<Date> add_days_bounded(Date d, std::int64_t n);

}  // namespace quillmark::domain
