#pragma once
// Day and week texts of the Today page.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// "Monday, March 5".
std::string long_today(Date d);
// The caption under a day of the week strip: "3 classes", "Free", or "–" outside the term.
std::string day_caption(std::uint64_t meetings, Date d, bool inside_term);
// Monday to Sunday of the date's week.
std::array<Date, 7> week_of(Date d);
// "MAR 2 – 8" or "MAR 30 – APR 5".
std::string week_range_label(const std::array<Date, 7>& week);
// "1d 1h", "2h 05m", "0m"; none once the target has passed.
std::optional<std::string> countdown(const LocalDateTime& now, const LocalDateTime& target);
// "This week", "Next week", "3 weeks ago", ….
std::string week_chip(Date shown, Date today);

}  // namespace quillmark::domain
