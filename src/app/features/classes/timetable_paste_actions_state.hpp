#pragma once
// The paste-your-timetable sheet while it is open: the text, its review rows and the message.

#include <string>
#include <vector>

#include "domain/core/given_line.hpp"
#include "domain/imports/paste_schedule.hpp"

namespace quillmark::app {

struct TimetablePaste {
  std::string text;
  std::vector<domain::paste_schedule::PastedRow> rows;  // none in the paste step
  domain::GivenLine message;                            // a stored notice; usually empty
  bool group_by_course = true;
};

}  // namespace quillmark::app
