#pragma once
// A task's repeat rule ("repeat", "repeatUntil" in its extra-field map) and the next occurrence
// made when a repeating task is completed.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

enum class Repeat : std::uint8_t { Weekly, Monthly };

std::string_view text(Repeat rule);

// "weekly" or "monthly" exactly; anything else is no rule.
std::optional<Repeat> repeat_of(const TaskItem& task);
// "repeatUntil" as an exact "YYYY-MM-DD" naming a real date; not trimmed.
std::optional<Date> repeat_until_of(const TaskItem& task);
// Whether the two hold the same repeat members ("repeat" and "repeatUntil"), read or not.
bool same_repeat(const TaskItem& a, const TaskItem& b);
// Gives `to` the repeat members of `from` as they stand, unread: a merge judges them after.
// `rule` and `until` say which of the two ("repeat", "repeatUntil") to give.
void copy_repeat(const TaskItem& from, TaskItem& to, bool rule = true, bool until = true);
// Keeps a rule only on a dated task that is not a reminder, and an end date only on or after the
// due date; otherwise removes what does not apply.
void set_repeat(TaskItem& task, std::optional<Repeat> rule, std::optional<Date> until);
// Seven days on, or the same day next month (that month's last day when it is shorter). None
// when the result falls outside the dates the planner can write.
std::optional<Date> next_repeat_date(Date from, Repeat rule);
// The task that completing `completed` brings, or none: no rule, no due date, an occurrence
// already made (by a task of `tasks` that is not deleted), or past the end date.
std::optional<TaskItem> next_occurrence(const TaskItem& completed, std::span<const TaskItem> tasks,
                                        std::string new_id);

}  // namespace quillmark::domain
