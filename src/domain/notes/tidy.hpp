#pragma once
// Tidy this note: a tidier form of a note's body with one sentence on what changed, and the line
// diff the Tidy sheet shows.

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quillmark::domain::notes::tidy {

struct TidyResult {
  std::string text;
  std::string summary;
  bool changed = false;
};

enum class LineKind : std::uint8_t { Same = 0, Added = 1, Removed = 2 };

using Diff = std::vector<std::pair<LineKind, std::string>>;

bool is_structured_line(std::string_view line);
TidyResult tidy_note(std::string_view text);
// A shortest list of removed and added lines, whatever the lengths; within a change the removed
// lines come before the added ones.
Diff line_diff(std::string_view old_text, std::string_view new_text);

}  // namespace quillmark::domain::notes::tidy
