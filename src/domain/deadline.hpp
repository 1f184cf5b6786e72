#pragma once
// Due dates of tasks: reading the stored texts and telling deadlines in words.

#include <optional>
#include <string>
#include <string_view>

#include "domain/model.hpp"

namespace quillmark::domain {

// Exactly "YYYY-MM-DD" (ASCII digits, hyphens at 4 and 7) naming a real calendar date.
std::optional<Date> parse_date(std::string_view text);
// The first five bytes "HH:MM" (00-23, 00-59); anything after them is ignored.
std::optional<TimeOfDay> parse_time(std::string_view text);
// "YYYY-MM-DD".
std::string day_text(Date d);
// "HH:MM".
std::string time_text(TimeOfDay t);

}  // namespace quillmark::domain
