#pragma once
// The sheet that creates and edits a task: its draft as typed, the due-date shortcuts, the due
// line under the date, and the step that turns the draft into a task or one message.

#include <array>
#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/tasks/recurrence.hpp"

namespace quillmark::domain {

// The open task sheet. Texts are kept exactly as typed, untrimmed.
struct TaskDraft {
  std::string title;
  std::string class_id;  // empty: the Inbox
  TaskKind kind = TaskKind::Assignment;
  std::string due;   // a date or a word parse_day reads; empty: no deadline
  std::string time;  // empty: all day
  std::optional<std::uint16_t> estimate;
  std::string notes;
  std::vector<Subtask> subtasks;
  std::optional<Repeat> repeat;
  std::string repeat_until;  // empty: no end
  // The stored date the read could not read, which `due` shows as stored: while `due` still
  // holds it, it is no day, however it reads (a word "tomorrow" kept from another writer).
  std::string unread_due;

  // Due three days from today.
  static TaskDraft blank(TaskKind kind, std::string class_id, Date today);
  static TaskDraft from_task(const TaskItem& task);
  // An index past the last shortcut changes nothing; "No deadline" empties the time too.
  void choose_preset(std::size_t index, Date today);
  // The shortcut the due text matches, if any.
  std::optional<std::size_t> preset_selected(Date today) const;
  // The day the due text reads as, if any.
  std::optional<Date> due_day(Date today) const;

  friend bool operator==(const TaskDraft&, const TaskDraft&) = default;
};

struct DuePreset {
  std::string_view label;
  std::optional<int> days;  // after today; none: no deadline
};

inline constexpr std::array<DuePreset, 7> kDuePresets = {{
    {"No deadline", std::nullopt},
    {"Today", 0},
    {"Tomorrow", 1},
    {"2 days", 2},
    {"3 days", 3},
    {"1 week", 7},
    {"2 weeks", 14},
}};

namespace task_form {

// The task, or the message of the first failed check. `editing` is the task being edited, or
// null for a new task, which gets `new_id`.
std::expected<TaskItem, std::string> build(const TaskDraft& draft, const TaskItem* editing,
                                           std::string_view new_id, Date today);
// Whether saving `draft` clears the deadline of `editing` whole, a stored date or time the form
// could not read included: the student emptied the date or chose "No deadline", or emptied the
// time beside no date.
bool clears_deadline(const TaskDraft& draft, const TaskItem& editing, bool no_deadline_chosen);
// What every task `build` makes holds, so that a task written elsewhere can be held to it: its
// deadline (a time only with a date; a repeat only on a dated task, ending on or after it) and
// its kind (a reminder has no estimate and does not repeat).
bool deadline_holds(const TaskItem& task);
bool kind_holds(const TaskItem& task);
// The field a refusal of `build` names ("title", "due", "due-time", "repeat-until"), or empty
// for any other message.
std::string_view refused_field(std::string_view refusal);

// "Due Mon, Mar 5 · 3:05 PM", with ", already past" once that moment is behind now; empty when
// the due or time text does not read.
std::string due_words(std::string_view due, std::string_view time, const LocalDateTime& now);
// The same of the draft's due and time texts; empty while its date is no day.
std::string due_words(const TaskDraft& draft, const LocalDateTime& now);

// The most characters (Unicode scalar values) of a checklist step's title.
inline constexpr std::size_t kMaxStepTitle = 200;
// A typed checklist step's title: trimmed and cut to its limit; empty when nothing is left.
std::string step_title(std::string_view typed);

}  // namespace task_form

}  // namespace quillmark::domain
