#pragma once
// The class form's state.

#include <optional>
#include <string>

#include "domain/core/given_line.hpp"
#include "domain/classes/class_form.hpp"

namespace quillmark::app {

// The class form: the draft as typed, its one error sentence, the class it edits (none for a new
// class) and the name of the class saved last with "Save & add another". The class as the form
// read it tells the save what the student changed.
struct ClassFormState {
  domain::ClassDraft draft = domain::ClassDraft::blank();
  domain::GivenLine error;
  std::optional<std::string> editing_id;
  std::optional<std::string> added_name;
  std::optional<domain::ClassItem> opened;
};

}  // namespace quillmark::app
