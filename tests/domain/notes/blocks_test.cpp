#include <gtest/gtest.h>

#include <string>

#include "domain/notes/markdown.hpp"

namespace blocks_test {

using namespace quillmark::domain::notes::markdown;

Block P(std::string t) { return Paragraph{std::move(t)}; }

TEST(ParseLine, FormsAndTheirBoundaries) {
  struct Case {
    const char* line;
    Block want;
  };
  const Case cases[] = {
      {"# Title", Heading{1, "Title"}},
      {"#\tTab", Heading{1, "Tab"}},
      {"# ", Heading{1, ""}},
      {"### Three", Heading{3, "Three"}},
      {"#### Four", P("#### Four")},
      {"#NoBlank", P("#NoBlank")},
      {"- ", Bullet{""}},
      {"-", P("-")},
      {"---", P("---")},
      {"+ plus", P("+ plus")},
      {"* star", Bullet{"star"}},
      {"- [ ] todo", Check{"todo", false, 7}},
      {"- [x]glued", Check{"glued", true, 7}},
      {"- [X] big", Check{"big", true, 7}},
      {"- [ ]", Check{"", false, 7}},
      {"- [y] other", Bullet{"[y] other"}},
      {"12. twelve", Numbered{"twelve"}},
      {"1) no", P("1) no")},
      {"1.a", P("1.a")},
      {">quote", Quote{"quote"}},
      {"> quote", Quote{"quote"}},
      {">  two", Quote{" two"}},
      {">>nested", Quote{">nested"}},
      {"# head\r", P("# head\r")},
      {"- item\r", P("- item\r")},
      {"> q\r", P("> q\r")},
      {"  - indented", P("  - indented")},
      {"", P("")},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_line(c.line, 7), c.want) << c.line;
}

TEST(ParseBlocks, LinesFencesAndEmptyText) {
  EXPECT_EQ(parse_blocks(""), (std::vector<Block>{P("")}));
  EXPECT_EQ(parse_blocks("a\n"), (std::vector<Block>{P("a"), P("")}));
  EXPECT_EQ(parse_blocks("```cpp\n- [ ] x\n:::\n```\nafter"),
            (std::vector<Block>{Code{"- [ ] x\n:::"}, P("after")}));
  EXPECT_EQ(parse_blocks("```\n```"), (std::vector<Block>{Code{""}}));
  EXPECT_EQ(parse_blocks("```\na\nb"), (std::vector<Block>{Code{"a\nb"}}));
  // Check items count every line of the note, fences included.
  EXPECT_EQ(parse_blocks("```\nx\n```\n- [ ] t"),
            (std::vector<Block>{Code{"x"}, Check{"t", false, 3}}));
}

TEST(ParseBlocks, Columns) {
  EXPECT_EQ(parse_blocks(":::columns\nA\n:::col\nB\n:::"),
            (std::vector<Block>{Columns{{{P("A")}, {P("B")}}}}));
  EXPECT_EQ(parse_blocks(":::columns\n:::"), (std::vector<Block>{Columns{}}));
  // Never closed: runs to the end; a ":::" inside a fence does not close it.
  EXPECT_EQ(parse_blocks(":::columns\n:::col\n```\n:::\n```\n- [x] done"),
            (std::vector<Block>{Columns{{{Code{":::"}, Check{"done", true, 5}}}}}));
  // An inner block runs to the end of its column.
  EXPECT_EQ(parse_blocks(":::columns\n:::col\n:::columns\nx\n:::col\ny\n:::"),
            (std::vector<Block>{Columns{{{Columns{{{P("x")}}}}, {P("y")}}}}));
}

TEST(ParseBlocks, Tables) {
  EXPECT_EQ(parse_blocks("| a | b |\n| --- | :-: |\n| 1 | 2 | 3 |"),
            (std::vector<Block>{Table{{{"a", "b"}, {"1", "2", "3"}}}}));
  EXPECT_EQ(parse_blocks("| lone"), (std::vector<Block>{P("| lone")}));
  EXPECT_EQ(parse_blocks("| a\n| b\ntext"), (std::vector<Block>{P("| a"), P("| b"), P("text")}));
  EXPECT_EQ(parse_blocks("  | a |\n|---|\n# h"),
            (std::vector<Block>{Table{{{"a"}}}, Heading{1, "h"}}));
}

TEST(SplitRow, Cells) {
  using V = std::vector<std::string>;
  EXPECT_EQ(split_row("|"), V{""});
  EXPECT_EQ(split_row(""), V{""});
  EXPECT_EQ(split_row("| a \\| b | c |"), (V{"a | b", "c"}));
  EXPECT_EQ(split_row("a | b"), (V{"a", "b"}));
  EXPECT_EQ(split_row("a | b\\|"), (V{"a", "b\\"}));
  EXPECT_EQ(split_row("||"), V{""});
  EXPECT_EQ(split_row("| a || b |"), (V{"a", "", "b"}));
}

TEST(IsTableDelimiter, Cases) {
  struct Case {
    const char* line;
    bool want;
  };
  const Case cases[] = {
      {"| --- | --- |", true}, {"|:--|--:|:-:|", true}, {"---", true},
      {"| --- | |", false},    {"| : |", false},        {"| :: |", false},
      {"| -x- |", false},      {"| ::- |", false},      {"|", false},
  };
  for (const auto& c : cases) EXPECT_EQ(is_table_delimiter(c.line), c.want) << c.line;
}

TEST(ParseBlocks, HostileInputNeverCrashes) {
  std::string nested;
  for (int i = 0; i < 20000; ++i) nested += ":::columns\n";
  nested += "x";
  const auto blocks = parse_blocks(nested);
  ASSERT_EQ(blocks.size(), 1u);
  EXPECT_NO_THROW(parse_blocks(std::string(100000, '|')));
  EXPECT_NO_THROW(parse_blocks("\xff\xfe# \xc3\n- [\xe2\x82] x\n> \xf0\x9f"));
  EXPECT_EQ(parse_line("# \xff", 0), (Block{Heading{1, "\xff"}}));
}

}  // namespace blocks_test
