#pragma once
// The schema's history: the script of each migration step, in order from version 1 to 10.

#include <array>
#include <string_view>

namespace quillmark::storage::schema {

struct Step {
  int version;
  std::string_view script;
};

extern const std::array<Step, 10> kSteps;

}  // namespace quillmark::storage::schema
