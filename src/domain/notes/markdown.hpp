#pragma once
// The note body format: a Markdown dialect read into blocks, and each block's text into a tree
// of inline runs. Parsing never fails; whatever forms no construct stays literal text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/notes/note_color.hpp"

namespace quillmark::domain::notes::markdown {

// ---- blocks ----

struct Block;

struct Heading {
  std::uint8_t level = 1;  // 1 to 3
  std::string text;
  friend bool operator==(const Heading&, const Heading&) = default;
};
struct Paragraph {
  std::string text;
  friend bool operator==(const Paragraph&, const Paragraph&) = default;
};
struct Quote {
  std::string text;
  friend bool operator==(const Quote&, const Quote&) = default;
};
struct Code {
  std::string text;
  friend bool operator==(const Code&, const Code&) = default;
};
struct Bullet {
  std::string text;
  friend bool operator==(const Bullet&, const Bullet&) = default;
};
struct Numbered {
  std::string text;
  friend bool operator==(const Numbered&, const Numbered&) = default;
};
struct Check {
  std::string text;
  bool done = false;
  std::size_t line = 0;  // 0-based line number in the whole note, for toggling
  friend bool operator==(const Check&, const Check&) = default;
};
struct Columns {
  std::vector<std::vector<Block>> columns;
  friend bool operator==(const Columns&, const Columns&);
};
struct Table {
  std::vector<std::vector<std::string>> rows;  // the header first
  friend bool operator==(const Table&, const Table&) = default;
};

using BlockVariant =
    std::variant<Heading, Paragraph, Quote, Code, Bullet, Numbered, Check, Columns, Table>;
struct Block : BlockVariant {
  using BlockVariant::BlockVariant;
  friend bool operator==(const Block& a, const Block& b) {
    return static_cast<const BlockVariant&>(a) == static_cast<const BlockVariant&>(b);
  }
};
inline bool operator==(const Columns& a, const Columns& b) { return a.columns == b.columns; }

// Two-column blocks nested deeper than this inside one another are read as text: every level
// is a recursion of the parser and of everything that walks the blocks.
inline constexpr std::size_t kMaxColumnDepth = 16;

std::vector<Block> parse_blocks(std::string_view text);
// One line on its own; never gives Code, Columns or Table.
Block parse_line(std::string_view line, std::size_t line_number);
std::vector<std::string> split_row(std::string_view line);
bool is_table_delimiter(std::string_view line);
// A fence line: its trimmed form starts with three backticks.
bool is_fence_line(std::string_view line);

// ---- inline runs ----

enum class Style : std::uint8_t { Bold = 0, Italic = 1, Underline = 2, Highlight = 3 };

struct Inline;
struct Text {
  std::string text;
  friend bool operator==(const Text&, const Text&) = default;
};
struct InlineCode {
  std::string text;
  friend bool operator==(const InlineCode&, const InlineCode&) = default;
};
struct Styled {
  Style style = Style::Bold;
  std::vector<Inline> children;
  friend bool operator==(const Styled&, const Styled&);
};
struct Pen {
  NoteColor colour = NoteColor::Red;
  std::vector<Inline> children;
  friend bool operator==(const Pen&, const Pen&);
};
struct Link {
  std::string href;
  std::vector<Inline> children;  // the label
  friend bool operator==(const Link&, const Link&);
};

using InlineVariant = std::variant<Text, InlineCode, Styled, Pen, Link>;
struct Inline : InlineVariant {
  using InlineVariant::InlineVariant;
  friend bool operator==(const Inline& a, const Inline& b) {
    return static_cast<const InlineVariant&>(a) == static_cast<const InlineVariant&>(b);
  }
};
inline bool operator==(const Styled& a, const Styled& b) {
  return a.style == b.style && a.children == b.children;
}
inline bool operator==(const Pen& a, const Pen& b) {
  return a.colour == b.colour && a.children == b.children;
}
inline bool operator==(const Link& a, const Link& b) {
  return a.href == b.href && a.children == b.children;
}

std::vector<Inline> parse_inline(std::string_view line);
// The plain text of runs: a link gives its label, never its target.
std::string inline_text(const std::vector<Inline>& runs);
// The trimmed target when it is an http, https or mailto address; nothing otherwise.
std::optional<std::string> safe_href(std::string_view target);

}  // namespace quillmark::domain::notes::markdown
