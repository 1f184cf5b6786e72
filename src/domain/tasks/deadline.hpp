#pragma once
// Due dates of tasks: reading the stored texts and telling deadlines in words.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// Exactly "YYYY-MM-DD" (ASCII digits, hyphens at 4 and 7) naming a real calendar date.
std::optional<Date> parse_date(std::string_view text);
// The first five bytes "HH:MM" (00-23, 00-59); anything after them is ignored.
std::optional<TimeOfDay> parse_time(std::string_view text);
// "YYYY-MM-DD".
std::string day_text(Date d);
// "HH:MM".
std::string time_text(TimeOfDay t);

// Calendar days from today to the due date (negative when past); none without a due date.
std::optional<std::int64_t> days_until(std::optional<Date> due, std::optional<TimeOfDay> due_time,
                                       Date today);
// Whether now is later than the deadline: the due date at its time, or 23:59:59.999 without one.
bool deadline_passed(Date due, std::optional<TimeOfDay> due_time, const LocalDateTime& now);
// The long form: "Today · 9:00 AM", "In 3 days", "Mar 12", "2 days overdue", "No deadline".
std::string format_deadline(std::optional<Date> due, std::optional<TimeOfDay> due_time,
                            const LocalDateTime& now);

struct DueLabel {
  std::string text;
  bool urgent = false;
  friend bool operator==(const DueLabel&, const DueLabel&) = default;
};
// The coarse label of task rows: "Due today", "Overdue", "In 2 weeks", ….
DueLabel due_label(std::optional<Date> due, std::optional<TimeOfDay> due_time,
                   const LocalDateTime& now);
// "Mon, Mar 5" or "Mon, Mar 5 · 3:05 PM"; never relative to today.
std::string short_due(std::optional<Date> due, std::optional<TimeOfDay> due_time);

}  // namespace quillmark::domain
