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

// Above this many table cells the diff gives every old line as removed, then every new line as
// added, instead of holding a table the size of the product of the line counts.
inline constexpr std::size_t kMaxDiffCells = std::size_t{16} << 20;

bool is_structured_line(std::string_view line);
TidyResult tidy_note(std::string_view text);
Diff line_diff(std::string_view old_text, std::string_view new_text);

}  // namespace quillmark::domain::notes::tidy
