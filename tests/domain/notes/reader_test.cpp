/*
 * Checks the reading view of a note: parse_blocks() and reader_view() turn a body into items with
 * rows, numbers, tables and columns, and inline runs become markup with colours filled in.
 * toggle_check() goes the other way and edits the body itself when a box is ticked.
 */
#include <gtest/gtest.h>

#include "domain/notes/markup.hpp"
#include "domain/notes/reader.hpp"

namespace reader_test {

using namespace quillmark::domain::notes;
using namespace quillmark::domain::notes::markdown;
using namespace quillmark::domain::notes::reader;

// Each value is different, so the expected markup shows which slot was used; the last one is the
// highlight.
const ColourTexts kColours{"#r", "#o", "#g", "#b", "#p", "#hl"};
std::string markup(std::string_view line) { return styled_markup(parse_inline(line), kColours); }
std::vector<ReaderItem> view(std::string_view body) { return reader_view(parse_blocks(body)); }

// Code is fenced with more backticks than it contains, two inside giving three outside, and padded
// when it starts with one. Blanks move outside the bold marks, and link targets escape angle
// brackets and backslashes.
TEST(InlineMarkup, EscapesCodeFencesAndMarkers) {
  struct Case {
    Inline run;
    const char* want;
  };
  const Case cases[] = {
      {Text{"snake_case 1 é!"}, "snake\\_case 1 é\\!"},
      {InlineCode{"a*b"}, "`a*b`"},
      {InlineCode{"a``b"}, "```a``b```"},
      {InlineCode{"`x"}, "`` `x ``"},
      {Styled{Style::Bold, {Text{" word "}}}, " **word** "},
      {Styled{Style::Bold, {Text{"  "}}}, "  "},
      {Styled{Style::Underline, {Text{"u"}}}, "<u>u</u>"},
      {Styled{Style::Highlight, {Text{"h"}}}, "<font color=\"#hl\">h</font>"},
      {Pen{NoteColor::Green, {Text{"g"}}}, "<font color=\"#g\">g</font>"},
      {Link{"http://x/<a>\\", {Text{"l"}}}, "[l](<http://x/\\<a\\>\\\\>)"},
  };
  for (const auto& c : cases) EXPECT_EQ(inline_markup(c.run, kColours), c.want) << c.want;
  EXPECT_EQ(markup(""), "");
  EXPECT_EQ(markup("**a** [[red|b]]"), "**a** <font color=\"#r\">b</font>");
}

// Tab and line feed are kept, but other control characters, surrogates and U+FFFF give an empty
// string.
TEST(EscapeMarkupChar, Table) {
  struct Case {
    char32_t c;
    const char* want;
  };
  const Case cases[] = {
      {U'"', "&quot;"}, {U'&', "&amp;"},
      {U'\'', "&#39;"}, {U'<', "&lt;"},
      {U'>', "&gt;"},   {U'\t', "\t"},
      {U'\n', "\n"},    {U'\r', ""},
      {0, ""},          {0x85, ""},
      {0x7F, ""},       {0xA0, "\xc2\xa0"},
      {U'a', "a"},      {0x1F600, "\xf0\x9f\x98\x80"},
      {0xFFFF, ""},     {0xD800, ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(escape_markup_char(c.c), c.want) << std::hex << unsigned(c.c);
}

TEST(ReaderView, KindsNumbersAndTables) {
  EXPECT_EQ(view("").size(), 1u);
  EXPECT_EQ(view("")[0].row.kind, RowKind::Blank);
  // List numbers are counted, not copied: the blank line restarts the count, so "3. c" gets number
  // 1.
  const auto items = view("# *i*\n1. a\n2. b\n\n3. c\n| a | b |\n|---|---|\n| 1 | 2 | 3 |");
  ASSERT_EQ(items.size(), 6u);
  EXPECT_EQ(kind_name(items[0].row.kind), "h1");
  EXPECT_EQ(items[0].row.runs,
            (std::vector<Inline>{Styled{Style::Bold, {Styled{Style::Italic, {Text{"i"}}}}}}));
  EXPECT_EQ(items[1].row.number, 1u);
  EXPECT_EQ(items[2].row.number, 2u);
  EXPECT_EQ(items[3].row.kind, RowKind::Blank);
  EXPECT_EQ(items[4].row.number, 1u);
  const auto& table = items[5].row.table;
  ASSERT_EQ(table.size(), 2u);
  // The first table row is padded with an empty cell to the width of the longest row, and the
  // separator line is no row.
  EXPECT_EQ(table[0].size(), 3u);
  EXPECT_TRUE(table[0][2].empty());
  EXPECT_EQ(table[1][2], (std::vector<Inline>{Text{"3"}}));
}

// A nested columns block is flattened into the column that holds it. The list after the block also
// starts again at 1.
TEST(ReaderView, ColumnsFlattenAndRestartCounts) {
  const auto items =
      view("1. a\n:::columns\n1. x\n1. y\n:::columns\n1. n\n:::col\nz\n:::\n1. after");
  ASSERT_EQ(items.size(), 3u);
  EXPECT_EQ(items[1].row.kind, RowKind::Cols);
  ASSERT_EQ(items[1].columns.size(), 2u);  // the outer block takes the ":::col"
  const auto& col = items[1].columns[0];
  ASSERT_EQ(col.size(), 3u);
  EXPECT_EQ(col[0].number, 1u);
  EXPECT_EQ(col[1].number, 2u);
  EXPECT_EQ(col[2].number, 1u);  // the nested block counts on its own
  EXPECT_EQ(items[2].row.number, 1u);
}

// Lines count from 0. Only the box character changes and carriage returns elsewhere survive; a
// line that is no checklist item, or does not exist, gives nullopt.
TEST(ToggleCheck, TicksOneLineByteForByte) {
  struct Case {
    const char* body;
    std::size_t line;
    std::optional<std::string> want;
  };
  const Case cases[] = {
      {"a\r\n- [ ] t\r\nb", 1, std::nullopt},  // a CR-ended line is a paragraph
      {"a\r\n- [ ] t\nb\r", 1, "a\r\n- [x] t\nb\r"},
      {"- [x] t", 0, "- [ ] t"},
      {"- [X] t", 0, "- [ ] t"},
      {"- b", 0, std::nullopt},
      {"1. n", 0, std::nullopt},
      {"- [ ] t", 1, std::nullopt},
      {"x\n", 1, std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(toggle_check(c.body, c.line), c.want) << c.body;
}

}  // namespace reader_test
