#pragma once
// The schema's history: the script of each migration step, in order from version 1 to 9, and
// the reload marks, which every open makes when they are missing.

#include <array>
#include <span>
#include <string_view>

namespace quillmark::storage::schema {

struct Step {
  int version;
  std::string_view script;
  std::span<const std::string_view> tables;  // the tables the step creates
};

extern const std::array<Step, 9> kSteps;

struct ReloadMarks {
  std::string_view script;                    // makes what is missing, keeps what exists
  std::span<const std::string_view> tables;   // what a file numbered for the marks holds
  std::span<const std::string_view> objects;  // every table, index and trigger of the marks
  std::span<const std::string_view> rows;     // the names in table_marks
};

extern const ReloadMarks kReloadMarks;

}  // namespace quillmark::storage::schema
