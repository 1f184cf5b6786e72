#pragma once
// What a user types into date and time fields.

#include <cstdint>
#include <optional>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// "23:30", "11:30 pm", "7pm", "12am" → minutes after midnight; anything else none.
std::optional<int> parse_clock(std::string_view typed);
// The same as a stored minute of the day. parse_clock never gives a whole day or more, but a
// caller's text must not become an impossible time if it ever did.
std::optional<std::uint16_t> parse_clock_minute(std::string_view typed);
// Whether the text reads as a time that no further typing, anywhere in it, can turn into another
// time: "11:30 pm" and "23:30" are settled, "11:30" is not (it may yet become 11:30 PM), nor is
// "1:30 pm" (11:30 PM), nor a text that reads as no time.
bool clock_is_settled(std::string_view typed);
// "today", "tomorrow" (any case, trimmed) or an exact "YYYY-MM-DD" date.
std::optional<Date> parse_day(std::string_view typed, Date today);

}  // namespace quillmark::domain
