/*
 * Checks where the caret goes when Tab is pressed in a Markdown pipe table, forwards or backwards,
 * and when a new row is added instead. Several tests share kTable and look up offsets with at(),
 * so editing that string also moves the positions they expect. caret() reduces a result to one
 * position for plain moves, while tests of added rows call table_tab() directly to see the new
 * text.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/notes/editor.hpp"

namespace table_tab_test {

using namespace quillmark::domain::notes::editor;

constexpr std::string_view kTable =
    "before\n"
    "| a | b | c |\n"  // 7..20
    "| --- | --- | --- |\n"
    "| 1 | 2 | 3 |\n"  // 41..54
    "after";

std::size_t at(std::string_view needle, std::size_t from = 0) { return kTable.find(needle, from); }

// Gives a position only for a pure move. No result and a changed text both come back as nullopt,
// so a nullopt alone does not tell them apart.
std::optional<std::size_t> caret(std::string_view text, std::size_t pos, bool backwards) {
  const auto c = table_tab(text, pos, backwards);
  if (!c) return std::nullopt;
  EXPECT_EQ(c->selection_start, c->selection_end);
  if (c->text != text) return std::nullopt;
  return c->selection_start;
}

TEST(InTable, LineStartsWithPipeAfterBlanks) {
  EXPECT_TRUE(in_table("  | a |", 3));
  EXPECT_TRUE(in_table("\xef\xbb\xbf| a |", 0));
  EXPECT_FALSE(in_table("a | b |", 0));
  EXPECT_FALSE(in_table("", 0));
  // Offset 99 is past the end of this 7-byte text and counts as being on its last line.
  EXPECT_TRUE(in_table("x\n| a |", 99));
  // A caret before a line feed is on the line that the line feed ends.
  EXPECT_TRUE(in_table("| a |\nx", 5));
  EXPECT_FALSE(in_table("| a |\nx", 6));
}

TEST(TableTab, ForwardVisitsCellsAndSkipsDelimiterRow) {
  struct Case {
    std::size_t from;
    std::size_t to;
  };
  const std::size_t a = at("a "), b = at("b "), c = at("c "), one = at("1 "), two = at("2 ");
  // c + 2 is the closing pipe at 19 and still leads to the next data row; 7 is the opening pipe,
  // whose next stop is the cell at 9.
  for (const Case& k : {Case{a, b}, Case{a + 1, b}, Case{b, c}, Case{c, one}, Case{c + 2, one},
                        Case{one, two}, Case{7, a}}) {
    EXPECT_EQ(caret(kTable, k.from, false), k.to) << k.from;
  }
}

TEST(TableTab, ForwardFromLastCellAddsRow) {
  const auto c = table_tab(kTable, at("3 "), false);
  ASSERT_TRUE(c.has_value());
  const std::string expected =
      "before\n| a | b | c |\n| --- | --- | --- |\n| 1 | 2 | 3 |\n|  |  |  |\nafter";
  EXPECT_EQ(c->text, expected);
  // "3 |" starts at 51, so + 3 is the row's end at 54. The new row's line feed, pipe and first
  // blank take 54 to 56, which puts the caret at 57, between the two blanks.
  EXPECT_EQ(c->selection_start, at("3 |") + 3 + 3);
  EXPECT_EQ(c->text.substr(c->selection_start - 2, 3), "|  ");
}

TEST(TableTab, BackwardMovesToCellStartOrPreviousCell) {
  const std::size_t a = at("a "), b = at("b "), one = at("1 ");
  EXPECT_EQ(caret(kTable, b + 1, true), b);
  EXPECT_EQ(caret(kTable, b, true), a);
  EXPECT_EQ(caret(kTable, one, true), at("c "));
  EXPECT_EQ(caret(kTable, a, true), a);   // first cell's start: nothing earlier
  EXPECT_EQ(caret(kTable, 7, true), 7u);  // before the first stop: stays
}

TEST(TableTab, EscapedPipeAndTrailingPipeMakeNoStop) {
  const std::string text = "| a \\| b | c |";
  // The escaped pipe at 5 is cell text, so Tab from 2 passes over b and lands on c at 11.
  EXPECT_EQ(caret(text, 2, false), text.find("c "));
  // The final pipe makes no stop, so the last cell is the last stop and Tab adds a row.
  const auto added = table_tab(text, text.find("c "), false);
  ASSERT_TRUE(added.has_value());
  EXPECT_EQ(added->text, text + "\n|  |  |");
}

TEST(TableTab, IndentedTableAndNoRows) {
  EXPECT_EQ(caret("  |x|y|", 0, false), 3u);
  EXPECT_EQ(caret("  |x|y|", 3, false), 5u);
  EXPECT_FALSE(table_tab("| --- | --- |", 0, false).has_value());
  EXPECT_FALSE(table_tab("plain | text", 0, false).has_value());
  // The row's only stop is the table's last: Tab adds a row, with at least one cell.
  const auto c = table_tab("||", 1, false);
  ASSERT_TRUE(c.has_value());
  EXPECT_EQ(c->text, "||\n|  |");
  EXPECT_EQ(c->selection_start, 5u);
}

TEST(TableTab, HostileInputNeverBreaks) {
  std::string big;
  for (int i = 0; i < 20'000; ++i) big += "| \xff | \xc3 |\n";
  const auto c = table_tab(big, big.size() - 3, false);
  ASSERT_TRUE(c.has_value());
  EXPECT_LE(c->selection_end, c->text.size());
  EXPECT_TRUE(table_tab(big, 5, true).has_value());
}

}  // namespace table_tab_test
