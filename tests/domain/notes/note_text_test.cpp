/*
 * Checks the helpers that turn a note's markdown into plain text for lists and search: titles,
 * previews, search matching, day labels and the small line functions they are made of. Most take
 * text and return text, so the cases are tables of input and expected output. Limits, blanks and
 * markers are tested at their edges, with multi-byte characters where a byte-wise method would go
 * wrong.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/notes/blanks.hpp"
#include "domain/notes/note_text.hpp"
#include "domain/planner_fixture.hpp"

namespace note_text_test {

using namespace quillmark::domain;
using namespace quillmark::domain::notes;

Note note(std::string title, std::string body) {
  return planner_fixture::titled_note(std::move(title), std::move(body));
}

// The limit counts UTF-16 units, in which the emoji takes two. "ab" plus the emoji is 4 units, so
// a limit of 3 would cut the pair and the whole emoji is dropped instead.
TEST(TruncateJs, NeverSplitsASurrogatePair) {
  EXPECT_EQ(truncate_js("ab\xf0\x9f\x98\x80", 3), "ab");
  EXPECT_EQ(truncate_js("ab\xf0\x9f\x98\x80", 4), "ab\xf0\x9f\x98\x80");
  EXPECT_EQ(truncate_js("abc", 0), "");
}

// A title of blanks counts as missing, and the body's first line that still has text without its
// markers is used. Only such a derived title is capped, at 80 characters; a typed one of 100 stays
// whole.
TEST(NoteTitle, FromTitleOrFirstLineWithText) {
  EXPECT_EQ(note_title(note(" \t", "```\n\n- [ ] buy milk")), "buy milk");
  EXPECT_EQ(note_title(note("", "## Heading\nx")), "Heading");
  EXPECT_EQ(note_title(note("", " \n```\n\xef\xbb\xbf")), "Untitled note");
  const std::string long_title(100, 'a');
  EXPECT_EQ(note_title(note(long_title, "")), long_title);
  EXPECT_EQ(note_title(note("", long_title)), std::string(80, 'a'));
}

// The ellipsis counts towards the limit: 200 characters cut to 120 are 119 and the mark. Text of
// exactly the limit is left alone, and a limit of 0 still gives the ellipsis.
TEST(NotePreview, JoinsCapsAndEllipsis) {
  EXPECT_EQ(note_preview("# A\n\n- b\n  c  ", 120), "A b c");
  EXPECT_EQ(note_preview("```\n:::columns\n|---|", 120), "");
  const std::string p = note_preview(std::string(200, 'x'), 120);
  EXPECT_EQ(p, std::string(119, 'x') + "\u2026");
  EXPECT_EQ(note_preview("abc", 0), "\u2026");
  EXPECT_EQ(note_preview("abc", 3), "abc");
}

// The trimming has to recognise whole characters from the end, since blanks such as U+00A0 are
// several bytes long. Blanks before the last other character stay.
TEST(TrimBlanksEnd, KeepsThroughTheLastCharacterThatIsNoBlank) {
  struct Case {
    std::string_view text;
    std::string_view want;
  };
  const Case cases[] = {
      {"", ""},
      {"abc", "abc"},
      {"abc \t\r\n", "abc"},
      {" \t", ""},
      {"a\xc2\xa0", "a"},                  // no-break space
      {"a\xef\xbb\xbf \xe3\x80\x80 ", "a"},  // U+FEFF and the ideographic space
      {"a\xc2\xa0" "b ", "a\xc2\xa0" "b"},
      {"\xc3\xa9", "\xc3\xa9"},
      {"a\xe2\x82", "a\xe2\x82"},  // a sequence cut short is no blank
      {"a\x80 ", "a\x80"},
  };
  for (const auto& c : cases) EXPECT_EQ(trim_blanks_end(c.text), c.want) << c.text;
}

// In a table row the cells are split before pens are read. An escaped pipe survives the split and
// then separates the colour from the text, while a plain one cuts the pen in two and leaves its
// brackets as text.
TEST(StripMarkers, Cases) {
  struct Case {
    const char* line;
    const char* want;
  };
  const Case cases[] = {
      {"| **a** | [[red\\|b]] |", "**a** b"},
      {"| [[red|b]] |", "[[red b]]"},  // an unescaped pipe ends the cell first
      {"| --- | --- |", ""},
      {"- [**bold label**](http://x y)", "bold label"},
      {"__word__ snake_case", "word snake_case"},
      {"\\* star", "\\ star"},
      {"===x", "=x"},
      {"\\[not link\\]", "[not link]"},
      {"[[Red|x]]", "[[Red|x]]"},
      {"[[[red|x]]", "[x"},
      {"```js", ""},
      {":::col  ", ""},
      {"> quoted", "quoted"},
      {"  1. one", "one"},
      {"# ", ""},
      // Text runs between several marks of each kind.
      {"a *b* c [x](y) d \\* e [[red|f]] g __h__ i `j`", "a b c x d \\ e f g h i j"},
      {"[[red|a]][[blue|b]] [c] [[d", "ab [c] [[d"},
      {"x = y _ z \\q \\", "x = y _ z \\q \\"},
  };
  for (const auto& c : cases) EXPECT_EQ(strip_markers(c.line), c.want) << c.line;
}

// A note searched at once and through its search text made ahead answer alike.
TEST(MatchesSearch, TitleAndMarkerFreeBody) {
  const Note n = note("Biology", "see [[green|mitochondria]] and [site](http://hidden.example)");
  struct Case {
    Note note;
    const char* query;
    bool found;
  };
  const Case cases[] = {
      {n, "  ", true},           {n, " BIO", true},           {n, "Mitochondria", true},
      {n, "hidden", false},      {n, "green", false},         {note("ÉTÉ", ""), "été", true},
      {note("", "x"), "", true}, {note("Lab", "y"), "lab y", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(matches_search(c.note, c.query), c.found) << c.query;
    EXPECT_EQ(matches_search(search_text(c.note), search_query(c.query)), c.found) << c.query;
  }
}

// Dates out of range roll over: 30 February 2025 is two days past the 28th, so 2 March, and month
// 0, day 0 of 2025 is 30 November 2024. Year 0024 is read as 1924, whose first day was a Tuesday;
// year 24 itself would give Monday. Text in another form comes back unchanged.
TEST(DayLabel, Cases) {
  // A fixed day keeps "Today" and "Yesterday" independent of the clock.
  const Date today = make_date(2025, 3, 10);
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"2025-03-10", "Today"},      {"2025-03-09", "Yesterday"},
      {"2025-03-01", "Sat, Mar 1"}, {"2025-02-30", "Sun, Mar 2"},
      {"2024-13-01", "Wed, Jan 1"}, {"2025-00-00", "Sat, Nov 30"},
      {"0024-01-01", "Tue, Jan 1"}, {"Monday", "Monday"},
      {"2025/03/10", "2025/03/10"}, {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(day_label(c.text, today), c.want) << c.text;
}

// The length covers indentation, marker, checkbox and the blanks after them, so "- [ ] x" gives 6.
// Up to three spaces of indentation and three hashes are allowed; "1." without a blank is no
// marker.
TEST(MarkerLen, Cases) {
  struct Case {
    const char* line;
    std::size_t want;
  };
  const Case cases[] = {
      {"# h", 2},    {"###  h", 5},  {"#### h", 0},  {"#h", 0},     {">q", 1},    {"> q", 2},
      {"- x", 2},    {"-   ", 4},    {"- [ ] x", 6}, {"* [X]x", 5}, {"12. x", 4}, {"1.", 0},
      {"   - x", 5}, {"    - x", 0}, {"plain", 0},   {"", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(marker_len(c.line), c.want) << c.line;
}

// The marks must touch the word to work as markdown, so outer blanks stay outside, and a blank
// line gets no marks.
TEST(WrapLine, KeepsBlanksOutside) {
  EXPECT_EQ(wrap_line("   ", "**", "**"), "   ");
  EXPECT_EQ(wrap_line("  word  ", "**", "**"), "  **word**  ");
}

// Length is judged after blanks are trimmed and collapsed: "  a   b  " becomes "a b", three
// characters, and is skipped like "abc".
TEST(FirstMeaningfulLine, SkipsShortLines) {
  EXPECT_EQ(first_meaningful_line({"abc", "  a   b  ", "  Intro   to\tbio "}), "Intro to bio");
  EXPECT_EQ(first_meaningful_line({"a b", "", "xyz"}), std::nullopt);
}

}  // namespace note_text_test
