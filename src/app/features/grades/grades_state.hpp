#pragma once
// The grade form's state.

#include <optional>
#include <string>

#include "domain/core/given_line.hpp"
#include "domain/grades/grade_form.hpp"

namespace quillmark::app {

// The grade form: the draft as typed, the grade it edits (none for a new grade), the task the
// grade answers, how many grades "Save & add another" saved since it opened, and the save error.
struct GradeFormState {
  domain::GradeDraft draft;
  std::optional<std::string> editing_id;
  std::optional<std::string> linked_task_id;
  unsigned saved_in_row = 0;
  domain::GivenLine error;
  // The grade as the form read it (or last wrote it): the save tells what the student changed.
  std::optional<domain::GradeItem> opened;
};

}  // namespace quillmark::app
