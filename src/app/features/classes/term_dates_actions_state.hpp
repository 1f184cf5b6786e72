#pragma once
// The semester-dates prompt while it is open.

#include <string>

namespace quillmark::app {

struct TermDatesDraft {
  std::string start;  // as typed, "YYYY-MM-DD" when prefilled
  std::string end;
  std::string message;
  bool found = false;               // opened with a detected term that has both dates
  bool back_to_class_form = false;  // the class form opens again when the prompt closes
};

}  // namespace quillmark::app
