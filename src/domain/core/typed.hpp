#pragma once
// What a user types into date and time fields.

#include <optional>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// "23:30", "11:30 pm", "7pm", "12am" → minutes after midnight; anything else none.
std::optional<int> parse_clock(std::string_view typed);
// "today", "tomorrow" (any case, trimmed) or an exact "YYYY-MM-DD" date.
std::optional<Date> parse_day(std::string_view typed, Date today);

}  // namespace quillmark::domain
