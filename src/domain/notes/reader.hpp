#pragma once
// A parsed note laid out as the reader's rows, a row's runs as styled-text markup, and the
// reader's checklist toggle.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/notes/markdown.hpp"
#include "domain/notes/markup.hpp"

namespace quillmark::domain::notes::reader {

enum class RowKind : std::uint8_t {
  H1 = 0,
  H2 = 1,
  H3 = 2,
  P = 3,
  Blank = 4,
  Quote = 5,
  Code = 6,
  Ul = 7,
  Ol = 8,
  Check = 9,
  Table = 10,
  Cols = 11,
};
// "h1", "h2", "h3", "p", "blank", "quote", "code", "ul", "ol", "check", "table", "cols".
std::string_view kind_name(RowKind kind);

struct ReaderRow {
  std::vector<markdown::Inline> runs;
  std::string code;
  std::vector<std::vector<std::vector<markdown::Inline>>> table;  // rows of cells of runs
  std::size_t number = 0;
  std::size_t line = 0;
  bool done = false;
  RowKind kind = RowKind::Blank;
  friend bool operator==(const ReaderRow&, const ReaderRow&) = default;
};

struct ReaderItem {
  ReaderRow row;
  std::vector<std::vector<ReaderRow>> columns;  // only for RowKind::Cols
  friend bool operator==(const ReaderItem&, const ReaderItem&) = default;
};

std::vector<ReaderItem> reader_view(const std::vector<markdown::Block>& blocks);
std::string styled_markup(const std::vector<markdown::Inline>& runs, const ColourTexts& colours);
// The body with that line's checklist item ticked or unticked; none when it is no such item.
std::optional<std::string> toggle_check(std::string_view body, std::size_t line);

}  // namespace quillmark::domain::notes::reader
