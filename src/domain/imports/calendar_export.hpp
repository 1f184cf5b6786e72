#pragma once
// The planner as one iCalendar file: weekly events for class meetings, short events for open
// dated tasks, display alarms where the planner would remind.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::calendar_export {

inline constexpr std::string_view kFileName = "quillmark.ics";

// A text value with iCalendar escapes; line breaks (CR LF, LF, and a lone CR) become "\n", and
// every other control character but tab is dropped.
std::string escape_text(std::string_view text);
// One content line folded at 74 UTF-16 units (73 after the leading space of a continuation),
// never inside a character, each physical line ended by CR LF.
std::string fold_line(std::string_view line);
// "10 minutes", "1 hour", "2 days", "0 days".
std::string minutes_in_words(std::uint32_t minutes);

// `now_utc` is epoch milliseconds; `now` gives today. Never fails.
std::string build_calendar(const std::vector<ClassItem>& classes,
                           const std::vector<TaskItem>& tasks, const LocalDateTime& now,
                           Instant now_utc, std::optional<Date> term_start,
                           std::optional<Date> term_end);

}  // namespace quillmark::domain::calendar_export
