/*
 * Builds the dialog's task, supplying a title when none was typed.
 */
#include "domain/capture/quick_task.hpp"

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::quick_task {

// Typed text wins once trimmed. If it is blank, an assignment made from the note "Cells" is called
// "Cells", a space and the kind's text.
std::string title(bool is_assignment, std::string_view title_text, std::string_view note_title,
                  TaskKind kind) {
  const std::string_view typed = trim_white_space(title_text);
  if (!typed.empty()) return std::string(typed);
  if (is_assignment) return std::string(note_title) + " " + std::string(text(kind));
  return "Reminder";
}

TaskItem build(bool is_assignment, std::string_view title_text, std::string_view class_id,
               std::string_view note_title, TaskKind kind, std::optional<Date> due,
               std::optional<TimeOfDay> due_time, std::string id) {
  // A reminder overrides whatever kind was passed in.
  const TaskKind stored = is_assignment ? kind : TaskKind::Reminder;
  TaskItem task;
  task.id = std::move(id);
  task.class_id = std::string(class_id);
  task.title = title(is_assignment, title_text, note_title, stored);
  task.due = due;
  task.due_time = due_time;
  task.kind = stored;
  // Replaces the whole extra object, so any other member has to be added after this line.
  task.extra = Json::object({{"reminder", true}});
  return task;
}

}  // namespace quillmark::domain::quick_task
