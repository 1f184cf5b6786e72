/*
 * Pins down three text functions for notes: tidy_note(), is_structured_line() and line_diff(). The
 * tidy cases run from a table and compare the new text, the changed flag and the one-line summary.
 * The diff tests check the exact order of entries on short texts, then generate long ones and
 * rebuild both sides from the result. The rebuilding tests also count unchanged lines, since a
 * diff that removed and re-added everything would rebuild correctly too.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/notes/tidy.hpp"

namespace tidy_test {

using namespace quillmark::domain::notes::tidy;

constexpr std::string_view kTidy = "## Plan\n\n- one\n- two";

// Because an empty text stands for "unchanged", a case here cannot expect a tidy that leaves
// nothing. The loop does not read summary for unchanged cases, so those may leave it null.
struct Case {
  const char* name;
  std::string input;
  std::string text;  // empty: unchanged
  const char* summary;
};

TEST(TidyNote, Cases) {
  // The rules show best in pairs of cases. A label ending in a colon becomes a heading only when
  // something follows it, and capitals are refused with a full stop or with just two letters. Two
  // loose lines make a list, but one alone does not, and a trailing comma keeps lines loose. In
  // "heading and lists", SHOPPING is taken as the heading first, which leaves eggs and milk as the
  // pair to list.
  const Case cases[] = {
      {"empty", "", "", "This note already looks tidy."},
      {"blank", " \n\t\n", "", "This note already looks tidy."},
      {"already tidy", std::string(kTidy), "", "This note already looks tidy."},
      {"trailing line feed", std::string(kTidy) + "\n", std::string(kTidy), "Tidied the spacing."},
      {"crlf", "## Plan\r\n\r\n- one\r\n- two", std::string(kTidy), "Tidied the layout."},
      {"bullet glyphs", "Intro text here that is long enough, really,\n  * eggs\n\xe2\x80\xa2 milk",
       "Intro text here that is long enough, really,\n  - eggs\n- milk", "Tidied the layout."},
      {"glyph without space and bold", "para,\n\xe2\x80\xa2milk,\n**bold**,", "", nullptr},
      {"capitals", "KEY TERMS\n\n- a", "## KEY TERMS\n\n- a", "Added a heading."},
      {"capitals with stop", "KEY TERMS.", "", nullptr},
      {"two letters", "AB 12", "", nullptr},
      {"label", "Key terms:\n\n- a", "## Key terms\n\n- a", "Added a heading."},
      {"label without text below", "- a\nKey terms:\n\n", "- a\nKey terms:", "Tidied the spacing."},
      {"label with full stop", "Step 1. Mix:\n- a", "", nullptr},
      {"two loose lines", "eggs\nmilk", "- eggs\n- milk", "Grouped loose lines into lists."},
      {"single loose line", "- a\n\neggs\n\n- b", "", nullptr},
      {"comma ends list", "eggs,\nmilk", "", nullptr},
      {"heading and lists", "SHOPPING\neggs\nmilk", "## SHOPPING\n- eggs\n- milk",
       "Added a heading and grouped loose lines into lists."},
      {"headings", "ONE TWO\n\nTHREE FOUR", "## ONE TWO\n\n## THREE FOUR", "Added 2 headings."},
      {"blank before heading", "some text here,\n## Head", "some text here,\n\n## Head",
       "Tidied the spacing."},
      {"heading inside fence", "```\ncode\n# not\n```", "```\ncode\n\n# not\n```",
       "Tidied the spacing."},
      {"blank runs and tabs", "  a long sentence.\n\n\n\nanother one. \t\n```\nx \t\n```",
       "a long sentence.\n\nanother one.\n```\nx\n```", "Tidied the spacing."},
      {"table", "text,\n| a |  \n  | b | \t", "text,\n| a |\n  | b |", "Tidied the layout."},
      {"unclosed fence", "```\nKEY TERMS\neggs\nmilk", "", nullptr},
      {"columns", ":::columns\n:::col\neggs\nmilk\n:::\nx,", "", nullptr},
  };
  for (const Case& c : cases) {
    const TidyResult r = tidy_note(c.input);
    if (c.text.empty()) {
      EXPECT_FALSE(r.changed) << c.name;
      // An unchanged note must come back byte for byte, even when it holds nothing but blanks and
      // line feeds.
      EXPECT_EQ(r.text, c.input) << c.name;
      EXPECT_EQ(r.summary, "This note already looks tidy.") << c.name;
    } else {
      EXPECT_TRUE(r.changed) << c.name;
      EXPECT_EQ(r.text, c.text) << c.name;
      EXPECT_EQ(r.summary, c.summary) << c.name;
    }
  }
}

TEST(TidyNote, LongLinesNeverListedAndOverLimitIsUnchanged) {
  const std::string long_line(91, 'x');
  // Two adjacent loose lines would normally be listed; at 91 characters each they are left alone.
  EXPECT_FALSE(tidy_note(long_line + "\n" + long_line).changed);
  std::string big;
  for (int i = 0; i < 11'000; ++i) big += "ab\n";  // 11,000 loose lines, tidied to 33,000 units
  // Short loose lines like these are grouped in the case table, so it is the size of the whole
  // note that makes tidy_note() hand it back untouched.
  const TidyResult r = tidy_note(big);
  EXPECT_FALSE(r.changed);
  EXPECT_EQ(r.text, big);
}

TEST(TidyNote, InvalidUtf8AndControlBytesNeverBreak) {
  // Mixes bytes that cannot occur in UTF-8, sequences cut short (\xe2\x80 is the bullet glyph
  // without its last byte) and doubled carriage returns. The exact output is left open; only a
  // change and some remaining text are required.
  const TidyResult r = tidy_note("\xff\xfe\r\r\n\xc3\n\xe2\x80\n* \xf0\x9f");
  EXPECT_TRUE(r.changed);
  EXPECT_FALSE(r.text.empty());
}

TEST(StructuredLine, Markers) {
  for (const char* yes : {"- a", "* a", "12. a", "# a", "### a", ">", "  > q"})
    EXPECT_TRUE(is_structured_line(yes)) << yes;
  // A list or heading marker needs a space after it, so a bare marker and one followed by a tab
  // both fail, and four hashes are too many for a heading. The quote mark above is accepted on its
  // own.
  for (const char* no : {"#", "-", "1.", "#### a", "#a", "-a", "1.a", "a", "-\t"})
    EXPECT_FALSE(is_structured_line(no)) << no;
}

TEST(LineDiff, WalkOrder) {
  using K = LineKind;
  // The parentheses around the expected value are needed: braces do not stop the preprocessor from
  // splitting macro arguments at commas.
  EXPECT_EQ(line_diff("a\nb", "a\nc"), (Diff{{K::Same, "a"}, {K::Removed, "b"}, {K::Added, "c"}}));
  EXPECT_EQ(line_diff("a\nb", "a\nb"), (Diff{{K::Same, "a"}, {K::Same, "b"}}));
  // An empty text counts as one empty line, so that line shows up as removed.
  EXPECT_EQ(line_diff("", "x"), (Diff{{K::Removed, ""}, {K::Added, "x"}}));
  EXPECT_EQ(line_diff("x\na\nb", "a\nb\ny"),
            (Diff{{K::Removed, "x"}, {K::Same, "a"}, {K::Same, "b"}, {K::Added, "y"}}));
  // Only one of two swapped lines can stay in place. Keeping a puts the removal of b before it and
  // the addition of b after it.
  EXPECT_EQ(line_diff("b\na", "a\nb"), (Diff{{K::Removed, "b"}, {K::Same, "a"}, {K::Added, "b"}}));
  // Blanks a tidy drops after a changed list go with the list's change, not a change of their own.
  EXPECT_EQ(line_diff("# C\n* g\n* s\n\n\n\n- r", "# C\n- g\n- s\n\n- r"),
            (Diff{{K::Same, "# C"},
                  {K::Removed, "* g"},
                  {K::Removed, "* s"},
                  {K::Removed, ""},
                  {K::Removed, ""},
                  {K::Added, "- g"},
                  {K::Added, "- s"},
                  {K::Same, ""},
                  {K::Same, "- r"}}));
}

// Long notes: only the lines that changed are listed, at every length a note can hold.
TEST(LineDiff, LongNotesListOnlyTheirChangedLines) {
  struct LongCase {
    const char* label;
    int lines;
    std::function<std::string(int)> old_line;
    std::function<std::optional<std::string>(int)> new_line;  // nothing: the line is gone
    // The number of Same entries expected: 6,000 lines without the 2,000 multiples of three leave
    // 4,000.
    std::size_t same;
  };
  const auto number = [](int i) { return std::to_string(i); };
  const LongCase cases[] = {
      {"every other line of 5,600 changed", 5'600, number,
       [](int i) -> std::optional<std::string> {
         return i % 2 == 1 ? std::to_string(i) + "x" : std::to_string(i);
       },
       2'800},
      {"every other line of 400 changed", 400, number,
       [](int i) -> std::optional<std::string> {
         return i % 2 == 1 ? std::to_string(i) + "x" : std::to_string(i);
       },
       200},
      {"first and last of 10,000 changed", 10'000, number,
       [](int i) -> std::optional<std::string> {
         return i == 0 || i == 9'999 ? "new" : std::to_string(i);
       },
       9'998},
      {"every third of 6,000 gone", 6'000, number,
       [](int i) -> std::optional<std::string> {
         if (i % 3 == 0) return std::nullopt;
         return std::to_string(i);
       },
       4'000},
      {"20,000 blank lines, one typed in the middle", 20'000, [](int) { return std::string(); },
       [](int i) -> std::optional<std::string> { return i == 10'000 ? "x" : ""; }, 19'999},
  };
  for (const LongCase& c : cases) {
    SCOPED_TRACE(c.label);
    std::string old_text, new_text;
    std::vector<std::string> kept_new;
    for (int i = 0; i < c.lines; ++i) {
      if (i > 0) old_text += '\n';
      old_text += c.old_line(i);
      if (const auto line = c.new_line(i)) kept_new.push_back(*line);
    }
    for (std::size_t i = 0; i < kept_new.size(); ++i) {
      if (i > 0) new_text += '\n';
      new_text += kept_new[i];
    }
    const Diff d = line_diff(old_text, new_text);
    std::string rebuilt_old, rebuilt_new;
    std::size_t same = 0;
    bool first_old = true, first_new = true;
    // A flag marks the first line, since to.empty() would not do: with blank lines the text is
    // still empty after the first one, and a line feed would be lost.
    const auto put = [](std::string& to, bool& first, const std::string& line) {
      if (!first) to += '\n';
      to += line;
      first = false;
    };
    // Leaving out the Added entries gives back the old text, and leaving out the Removed ones
    // gives the new text; Same entries go to both.
    for (const auto& [kind, line] : d) {
      if (kind != LineKind::Added) put(rebuilt_old, first_old, line);
      if (kind != LineKind::Removed) put(rebuilt_new, first_new, line);
      if (kind == LineKind::Same) ++same;
    }
    EXPECT_EQ(rebuilt_old, old_text);
    EXPECT_EQ(rebuilt_new, new_text);
    EXPECT_EQ(same, c.same);
  }
}

// A changed line's removal stands just before its new form.
TEST(LineDiff, EachChangeIsRemovedThenAdded) {
  std::string old_text, new_text;
  for (int i = 0; i < 5'600; ++i) {
    if (i > 0) old_text += '\n', new_text += '\n';
    old_text += std::to_string(i);
    new_text += i % 2 == 1 ? std::to_string(i) + "x" : std::to_string(i);
  }
  const Diff d = line_diff(old_text, new_text);
  // The 5,600 lines form 2,800 pairs of one kept and one changed line, and each pair yields three
  // entries, 8,400 in all.
  ASSERT_EQ(d.size(), 8'400u);
  // Each step covers one such pair. At k = 3, i is 2, so the entries are Same 2, Removed 3 and
  // Added 3x.
  for (std::size_t k = 0; k + 2 < d.size(); k += 3) {
    const int i = static_cast<int>(k / 3) * 2;
    EXPECT_EQ(d[k], (std::pair{LineKind::Same, std::to_string(i)}));
    EXPECT_EQ(d[k + 1], (std::pair{LineKind::Removed, std::to_string(i + 1)}));
    EXPECT_EQ(d[k + 2], (std::pair{LineKind::Added, std::to_string(i + 1) + "x"}));
  }
}

}  // namespace tidy_test
