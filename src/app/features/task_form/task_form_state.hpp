#pragma once
// The task form's state.

#include <optional>
#include <string>

#include "domain/core/given_line.hpp"
#include "domain/tasks/task_form.hpp"

namespace quillmark::app {

// The task form: the draft as typed, its message, and the saved task it edits (none: a new task)
// with that task as the form read it, from which the save tells what the student changed.
struct TaskFormState {
  domain::TaskDraft draft;
  domain::GivenLine error;
  std::optional<std::string> editing_id;
  std::optional<domain::TaskItem> opened;
  // "No deadline" was the last shortcut chosen: the save clears the stored deadline whole, even
  // one the form showed as none because it could not read it.
  bool no_deadline_chosen = false;
  bool operator==(const TaskFormState&) const = default;
};

}  // namespace quillmark::app
