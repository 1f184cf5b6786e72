/*
 * Checks the note editor's formatting commands as pure text changes: text, two byte positions and
 * a format go in, and new text with a new selection comes out. Most cases go through run, which
 * turns a key into a Format by way of fmt and calls apply; some feed one change's text and
 * selection into the next call to show that a command toggles. The last cases cover the label that
 * warns of a note nearing its length limit. Positions are byte offsets, whereas the limit counts
 * UTF-16 units.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/notes/editor.hpp"

namespace editor_test {

using namespace quillmark::domain::notes;
using namespace quillmark::domain::notes::editor;

// An unknown key is recorded as a failure, and the default Format returned in its place lets the
// test carry on without reading an empty optional.
Format fmt(std::string_view key) {
  const auto f = Format::parse(key);
  EXPECT_TRUE(f.has_value()) << key;
  return f.value_or(Format{});
}

EditorChange run(std::string_view text, std::size_t lo, std::size_t hi, std::string_view key) {
  return apply(text, lo, hi, fmt(key));
}

// The selected text of a change, to state what the editor will show highlighted.
std::string selected(const EditorChange& c) {
  // Needs start no greater than end: the subtraction is unsigned and would wrap, making the slice
  // run to the end of the text.
  return c.text.substr(c.selection_start, c.selection_end - c.selection_start);
}

TEST(EditorFormatParse, KeysMatchExactly) {
  EXPECT_EQ(Format::parse("pen-red"), (Format{Format::Kind::Pen, 0, NoteColor::Red}));
  EXPECT_EQ(Format::parse("pen-purple"), (Format{Format::Kind::Pen, 0, NoteColor::Purple}));
  EXPECT_EQ(Format::parse("h3")->level, 3);
  EXPECT_EQ(Format::parse("h1")->level, 1);
  EXPECT_EQ(Format::parse("code-block")->kind, Format::Kind::CodeBlock);
  // Keys are case-sensitive and need their whole name; heading levels stop at 3.
  for (const char* key : {"pen-Red", "pen-RED", "pen-pink", "pen-", "Bold", "date", "h4", "", "h"})
    EXPECT_FALSE(Format::parse(key).has_value()) << key;
}

TEST(EditorInline, BoldCaretWrapAndUnwrap) {
  // The caret lands between the two marker pairs: one letter and two asterisks put it at 3, ready
  // for typing.
  const auto caret = run("ab", 1, 1, "bold");
  EXPECT_EQ(caret, (EditorChange{"a****b", 3, 3}));

  const auto wrapped = run("say word now", 4, 8, "bold");
  EXPECT_EQ(wrapped.text, "say **word** now");
  EXPECT_EQ(selected(wrapped), "**word**");

  // Bold comes off whether the selection includes the markers, as here, or lies just inside them,
  // as in the next case. Both end with the bare word selected at 4 to 8.
  const auto again =
      apply(wrapped.text, wrapped.selection_start, wrapped.selection_end, fmt("bold"));
  EXPECT_EQ(again, (EditorChange{"say word now", 4, 8}));

  const auto outside = run("say **word** now", 6, 10, "bold");
  EXPECT_EQ(outside, (EditorChange{"say word now", 4, 8}));
}

TEST(EditorInline, ItalicOnBoldWithMarkersLeavesItalic) {
  // One asterisk goes from each side, so the 8 selected bytes become 6 and bold turns into italic.
  const auto c = run("**word**", 0, 8, "italic");
  EXPECT_EQ(c, (EditorChange{"*word*", 0, 6}));
}

TEST(EditorInline, MultiLineWrapSkipsBlankLinesAndKeepsIndent) {
  // Each line is wrapped by itself, with the indent and the trailing blank left outside the
  // markers.
  const std::string text = "  one\n\nthree ";
  const auto c = run(text, 0, text.size(), "bold");
  EXPECT_EQ(c.text, "  **one**\n\n**three** ");
  EXPECT_EQ(selected(c), c.text);
}

TEST(EditorInline, EachMarker) {
  struct Case {
    const char* key;
    const char* out;
  };
  for (const Case& k : {Case{"underline", "__x__"}, Case{"highlight", "==x=="}, Case{"code", "`x`"},
                        Case{"italic", "*x*"}}) {
    EXPECT_EQ(run("x", 0, 1, k.key).text, k.out) << k.key;
  }
}

TEST(EditorLines, BulletToggles) {
  const std::string plain = "a\nb\nc";
  const auto on = run(plain, 0, plain.size(), "bullet");
  EXPECT_EQ(on.text, "- a\n- b\n- c");
  EXPECT_EQ(selected(on), on.text);
  const auto off = run(on.text, 0, on.text.size(), "bullet");
  EXPECT_EQ(off.text, plain);

  // A mixed selection turns bullets on for all its lines, and the line that already has one does
  // not get a second.
  EXPECT_EQ(run("- a\nb", 0, 5, "bullet").text, "- a\n- b");
  // Two blanks after the dash are not a bullet of this format; rewritten with one.
  EXPECT_EQ(run("-  a", 0, 0, "bullet").text, "- a");
}

TEST(EditorLines, CaretEndsAtRewrittenRange) {
  // The caret does not keep its place between a and b. It moves to the end of the rewritten line:
  // 2 bytes before the line plus the 4 of the quoted text make 6.
  const auto c = run("x\nab\ny", 3, 3, "quote");
  EXPECT_EQ(c, (EditorChange{"x\n> ab\ny", 6, 6}));
}

TEST(EditorLines, NumberedCountsBlankLines) {
  // The blank line takes number 2, so the count follows lines and not just those with text.
  EXPECT_EQ(run("a\n\nc", 0, 4, "numbered").text, "1. a\n2. \n3. c");
  EXPECT_EQ(run("1. a\n2. b", 0, 9, "numbered").text, "a\nb");
}

TEST(EditorLines, ChecklistOnAndOff) {
  // Turning the list on keeps a tick that is already set. Turning it off leaves plain bullets,
  // with the ticks gone.
  EXPECT_EQ(run("a\n- [x] b", 0, 9, "checklist").text, "- [ ] a\n- [x] b");
  EXPECT_EQ(run("- [ ] a\n- [x] b", 0, 15, "checklist").text, "- a\n- b");
}

TEST(EditorLines, HeadingsReplaceOrRemove) {
  // Choosing another level replaces the heading, and choosing the current one removes it.
  EXPECT_EQ(run("# T", 0, 0, "h2").text, "## T");
  EXPECT_EQ(run("## T", 0, 0, "h2").text, "T");
  EXPECT_EQ(run("- item", 0, 0, "h1").text, "# item");
  // Levels outside 1 to 3 are brought to the nearest one: 0 gives one hash, 9 gives three.
  EXPECT_EQ(apply("T", 0, 0, Format{Format::Kind::Heading, 0, NoteColor::Red}).text, "# T");
  EXPECT_EQ(apply("T", 0, 0, Format{Format::Kind::Heading, 9, NoteColor::Red}).text, "### T");
  EXPECT_EQ(run("> q\n## h\n3. n", 0, 13, "body").text, "q\nh\nn");
}

TEST(EditorLines, LineRangeBoundaries) {
  // A selection ending at the very start of a line takes that line in.
  EXPECT_EQ(run("a\nb\nc", 0, 2, "bullet").text, "- a\n- b\nc");
  // Up to three leading blanks still carry the marker; four do not.
  EXPECT_EQ(run("   > q", 0, 0, "body").text, "q");
  EXPECT_EQ(run("    > q", 0, 0, "body").text, "    > q");
}

TEST(EditorPen, ColourSwapAndInk) {
  const auto red = run("a word", 2, 6, "pen-red");
  EXPECT_EQ(red.text, "a [[red|word]]");
  EXPECT_EQ(selected(red), "[[red|word]]");

  const auto blue = apply(red.text, red.selection_start, red.selection_end, fmt("pen-blue"));
  EXPECT_EQ(blue.text, "a [[blue|word]]");
  EXPECT_EQ(selected(blue), "[[blue|word]]");

  // With just the inner word selected, the colour around it is swapped and the word stays
  // selected, though green is two letters longer and moves it from 8 to 10.
  const auto inner = run("a [[red|word]]", 8, 12, "pen-green");
  EXPECT_EQ(inner.text, "a [[green|word]]");
  EXPECT_EQ(selected(inner), "word");

  // Choosing the same pen again changes nothing, unlike bold, which toggles. Ink is what takes a
  // colour off.
  const auto same = run("a [[red|word]]", 2, 14, "pen-red");
  EXPECT_EQ(same.text, "a [[red|word]]");

  EXPECT_EQ(run("a [[red|word]]", 8, 12, "ink"), (EditorChange{"a word", 2, 6}));
  EXPECT_EQ(run("a [[red|word]]", 2, 14, "ink"), (EditorChange{"a word", 2, 6}));
  EXPECT_EQ(run("plain", 1, 3, "ink"), (EditorChange{"plain", 1, 3}));
  // Pink is not a pen colour, so this is ordinary text and ink leaves it alone.
  EXPECT_EQ(run("[[pink|x]]", 0, 10, "ink"), (EditorChange{"[[pink|x]]", 0, 10}));
}

TEST(EditorBlocks, CodeBlockFences) {
  EXPECT_EQ(run("a\nb", 2, 2, "code-block"), (EditorChange{"a\n```\nb\n```", 7, 7}));
  // The selection starts and ends inside lines and is widened to whole ones. Afterwards the code
  // is selected without its fences.
  const auto sel = run("ab\ncd", 1, 4, "code-block");
  EXPECT_EQ(sel.text, "```\nab\ncd\n```");
  EXPECT_EQ(selected(sel), "ab\ncd");
}

TEST(EditorBlocks, Templates) {
  // The blank line under the caret is replaced. The template ends with a newline of its own, so an
  // empty line is left before y.
  const auto empty = run("x\n  \ny", 3, 3, "table");
  EXPECT_EQ(empty.text, "x\n|  |  |  |\n| --- | --- | --- |\n|  |  |  |\n|  |  |  |\n\ny");
  EXPECT_EQ(empty.selection_start, 4u);

  const auto below = run("text", 1, 1, "table");
  EXPECT_EQ(below.text, "text\n|  |  |  |\n| --- | --- | --- |\n|  |  |  |\n|  |  |  |\n");
  // The caret at 1 does not split the word; the table goes below the line. Five bytes for the
  // line, then a bar and a space, put the caret at 7, in the first cell.
  EXPECT_EQ(below.selection_start, 7u);
  EXPECT_EQ(below.selection_end, 7u);

  const auto cols = run("", 0, 0, "columns");
  EXPECT_EQ(cols.text, ":::columns\n:::col\n\n:::col\n\n:::\n");
  EXPECT_EQ(cols.selection_start, 18u);
  EXPECT_EQ(cols.text.substr(17, 2), "\n\n");
}

TEST(EditorLink, LabelFromSelectionOrDefault) {
  const auto empty = run("ab", 1, 1, "link");
  EXPECT_EQ(empty.text, "a[link](https://)b");
  EXPECT_EQ(selected(empty), "https://");

  // A selection across lines cannot be a label, so the default word replaces it.
  const auto two_lines = run("x\ny", 0, 3, "link");
  EXPECT_EQ(two_lines.text, "[link](https://)");
  EXPECT_EQ(selected(two_lines), "https://");

  // The blanks around the word are inside the selection and are not put back.
  const auto word = run("see  docs ", 3, 10, "link");
  EXPECT_EQ(word.text, "see[docs](https://)");
  EXPECT_EQ(selected(word), "https://");
}

TEST(EditorPositions, PastEndAndInsideCharacters) {
  // "é" is two bytes; a bound inside it is taken to its start, bounds are ordered.
  const std::string text = "\xc3\xa9x";
  EXPECT_EQ(normalize_position(text, 1), 0u);
  EXPECT_EQ(normalize_position(text, 99), 3u);
  EXPECT_EQ(normalize_position("\x80\x80", 1), 1u);  // stray continuation bytes stand alone
  // The bounds come in reversed: 99 becomes 3 and 1 becomes 0, so the whole text is wrapped.
  const auto c = apply(text, 99, 1, fmt("bold"));
  EXPECT_EQ(c.text, "**\xc3\xa9x**");
  EXPECT_EQ(apply("", 5, 7, fmt("bold")), (EditorChange{"****", 2, 2}));
}

TEST(EditorPositions, HostileInputNeverBreaks) {
  const std::string invalid = "\xff\xfe|\xc3\n\xe2\x82|";
  for (const char* key : {"bold", "pen-red", "ink", "bullet", "numbered", "checklist", "h2",
                          "code-block", "table", "columns", "link", "body"}) {
    for (std::size_t lo = 0; lo <= invalid.size() + 1; ++lo) {
      // The second bound mirrors the first in 8 bytes, so from lo 5 on the bounds are reversed,
      // and lo 9 lies past the end.
      const auto c = apply(invalid, lo, invalid.size() - std::min(lo, invalid.size()), fmt(key));
      EXPECT_LE(c.selection_start, c.selection_end);
      EXPECT_LE(c.selection_end, c.text.size());
    }
  }
  const std::string many(200'000, '\n');
  // 200,000 newlines make 200,001 lines, and each gains the two bytes of a bullet.
  EXPECT_EQ(run(many, 0, many.size(), "bullet").text.size(), many.size() + 2 * 200'001);
}

TEST(EditorBudget, LabelNearAndOverLimit) {
  auto label = [](std::uint64_t length) {
    return budget_label({length, length > 18'000, length > 20'000});
  };
  EXPECT_EQ(label(18'000), "");
  EXPECT_EQ(label(18'001), "18,001 / 20,000");
  EXPECT_EQ(label(20'001), "20,001 / 20,000");
  // Either flag is enough to show the label. The length is just printed and is not checked against
  // the flags, as 999 shows next.
  EXPECT_EQ(budget_label({1'234'567, false, true}), "1,234,567 / 20,000");
  EXPECT_EQ(budget_label({999, true, false}), "999 / 20,000");
}

TEST(EditorBudget, FromBodyCountsUtf16Units) {
  const std::string emoji = "\xf0\x9f\x98\x80";  // two UTF-16 units
  EXPECT_EQ(budget_label(note_budget(std::string(18'000, 'a'))), "");
  // 17,999 letters and one emoji make 18,001 units. Counting characters would give 18,000 and no
  // label; counting bytes would give 18,003.
  EXPECT_EQ(budget_label(note_budget(std::string(17'999, 'a') + emoji)), "18,001 / 20,000");
  const NoteBudget over = note_budget(std::string(20'001, 'a'));
  EXPECT_TRUE(over.over_limit);
  EXPECT_EQ(budget_label(over), "20,001 / 20,000");
  EXPECT_FALSE(note_budget(std::string(20'000, 'a')).over_limit);
}

}  // namespace editor_test
