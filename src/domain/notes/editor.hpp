#pragma once
// The note editor's toolbar commands and table keys, as pure edits of the body text. Positions are
// byte offsets into the UTF-8 text; a position past the end is the end, one inside a character is
// that character's start.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "domain/notes/note_color.hpp"

namespace quillmark::domain::notes::editor {

struct Format {
  enum class Kind : std::uint8_t {
    Heading,
    Body,
    Bold,
    Italic,
    Underline,
    Highlight,
    Pen,
    Ink,
    Bullet,
    Numbered,
    Checklist,
    Quote,
    Code,
    CodeBlock,
    Columns,
    Table,
    Link,
  };
  Kind kind = Kind::Body;
  int level = 0;                     // Heading only
  NoteColor color = NoteColor::Red;  // Pen only

  // Keys match exactly; an unknown key, or a pen with an unknown colour, gives none.
  static std::optional<Format> parse(std::string_view key);
  bool operator==(const Format&) const = default;
};

struct EditorChange {
  std::string text;
  std::size_t selection_start = 0;
  std::size_t selection_end = 0;
  bool operator==(const EditorChange&) const = default;
};

struct NoteBudget {
  std::uint64_t length = 0;  // UTF-16 code units
  bool near_limit = false;
  bool over_limit = false;
};

inline constexpr std::uint64_t kNoteLimitUnits = 20'000;
inline constexpr std::uint64_t kNoteNearLimitUnits = 18'000;

// The budget of a body: its UTF-16 length, near the limit above 18,000, over it above 20,000.
NoteBudget note_budget(std::string_view body);

EditorChange apply(std::string_view text, std::size_t start, std::size_t end, const Format& format);
// Empty unless near or over the limit; then "18,500 / 20,000".
std::string budget_label(const NoteBudget& budget);

bool in_table(std::string_view text, std::size_t position);
// Tab (or Shift+Tab) inside a table; none outside one or when the table gives nothing to move to.
std::optional<EditorChange> table_tab(std::string_view text, std::size_t position, bool backwards);

// The position taken to the text's end and back to the start of the character it falls inside.
std::size_t normalize_position(std::string_view text, std::size_t position);

}  // namespace quillmark::domain::notes::editor
