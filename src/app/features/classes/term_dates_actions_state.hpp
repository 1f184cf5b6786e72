#pragma once
// The semester-dates prompt while it is open.

#include <string>

#include "domain/core/given_line.hpp"

namespace quillmark::app {

struct TermDatesDraft {
  std::string start;  // as typed, "YYYY-MM-DD" when prefilled
  std::string end;
  domain::GivenLine message;
  bool found = false;               // opened with a detected term that has both dates
  bool back_to_class_form = false;  // the class form opens again when the prompt closes
};

}  // namespace quillmark::app
