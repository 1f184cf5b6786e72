#pragma once
// The task made by the quick assignment and quick reminder dialog of a note.

#include <optional>
#include <string>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain::quick_task {

std::string title(bool is_assignment, std::string_view title_text, std::string_view note_title,
                  TaskKind kind);
TaskItem build(bool is_assignment, std::string_view title_text, std::string_view class_id,
               std::string_view note_title, TaskKind kind, std::optional<Date> due,
               std::optional<TimeOfDay> due_time, std::string id);

}  // namespace quillmark::domain::quick_task
