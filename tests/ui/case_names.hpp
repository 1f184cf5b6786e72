#pragma once
// A table case's name as GoogleTest takes it: its words joined by underscores, the rest dropped
// ("completed, dismissed" is "completed_dismissed").

#include <cctype>
#include <string>

namespace quillmark::app::testing {

inline std::string case_name(const char* words) {
  std::string name;
  for (const char* c = words; *c != '\0'; ++c) {
    if (std::isalnum(static_cast<unsigned char>(*c)) != 0) name += *c;
    else if (*c == ' ') name += '_';
  }
  return name;
}

}  // namespace quillmark::app::testing
