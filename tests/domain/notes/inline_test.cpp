/*
 * Checks how one line of note text becomes a tree of runs and what is read back from it.
 * parse_inline() yields text, code, styled, pen and link runs, the last three with children;
 * inline_text() flattens such a tree to its visible letters, and safe_href() decides which link
 * targets are accepted. The tests compare whole trees first, then use inline_text() on long or
 * malformed input, where the text coming back unchanged shows that no byte was lost.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "domain/notes/markdown.hpp"

namespace quillmark::domain::notes::markdown {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Inline;
// elsewhere a failed comparison would print raw bytes instead of the tree.
void PrintTo(const Inline& run, std::ostream* os) {
  std::visit(
      [&](const auto& r) {
        using R = std::decay_t<decltype(r)>;
        if constexpr (std::is_same_v<R, Text>) *os << "T(" << r.text << ")";
        else if constexpr (std::is_same_v<R, InlineCode>) *os << "Code(" << r.text << ")";
        else {
          if constexpr (std::is_same_v<R, Styled>) *os << "S" << int(r.style) << "[";
          else if constexpr (std::is_same_v<R, Pen>) *os << "Pen" << int(r.colour) << "[";
          else *os << "Link(" << r.href << ")[";
          // Children are printed by the same function, so the brackets show the nesting of the
          // runs.
          for (const Inline& c : r.children) PrintTo(c, os);
          *os << "]";
        }
      },
      static_cast<const InlineVariant&>(run));
}
}  // namespace quillmark::domain::notes::markdown

namespace inline_test {

using namespace quillmark::domain::notes;
using namespace quillmark::domain::notes::markdown;

using Runs = std::vector<Inline>;
Inline T(std::string t) { return Text{std::move(t)}; }
Inline S(Style s, Runs c) { return Styled{s, std::move(c)}; }

// Every line here must come back as exactly one text run, so a mark that fails to open or close
// has to be merged with the text around it. Colour names are case-sensitive, and a target with a
// space or an unaccepted scheme leaves the whole link as text.
TEST(ParseInline, LiteralAndUnclosed) {
  struct Case {
    const char* line;
  };
  const Case literal[] = {
      {"plain text"},      {"**open"},       {"a `lone"}, {"[[red|no end"}, {"[a] b"},
      {"[a](http://x"},    {"a \\q b"},      {"``"},      {"[[Red|x]]"},    {"[[pink|x]]"},
      {"[a](http://x y)"}, {"[a](ftp://x)"}, {"a**b"},
      // No mark opens in these: each is one run of its bytes as written.
      {"a) | b] (c ~x~"},  {"caf\xc3\xa9 <b> &amp; \xff\xfe"}, {"   "},
  };
  // An empty line has no runs at all, not one empty text run.
  EXPECT_EQ(parse_inline(""), Runs{});
  for (const auto& c : literal) EXPECT_EQ(parse_inline(c.line), Runs{T(c.line)}) << c.line;
}

// Nesting depends on the kind of mark: a highlight inside a pen works, while one around a pen
// stays as literal "==". An escaped star loses its backslash but an escaped pipe keeps it. An
// empty pen disappears, and a link without a label shows its address. When bold closes inside an
// open underline, the underline is split into two runs, one within the bold and one after it, so
// that the result is still a tree.
TEST(ParseInline, Constructs) {
  struct Case {
    const char* line;
    Runs want;
  };
  const Case cases[] = {
      {"\\*not\\*", {T("*not*")}},
      {"a\\|b", {T("a\\|b")}},
      {"``word``", {T("`"), InlineCode{"word"}, T("`")}},
      {"`a\\`b`", {InlineCode{"a`b"}}},
      {"[[red|x]]", {Pen{NoteColor::Red, {T("x")}}}},
      {"[[red|]]z", {T("z")}},
      {"[[blue|[a](https://e.x)]]", {Pen{NoteColor::Blue, {Link{"https://e.x", {T("a")}}}}}},
      {"[**b**](http://x)", {Link{"http://x", {S(Style::Bold, {T("b")})}}}},
      {"**[a](http://x)**", {S(Style::Bold, {Link{"http://x", {T("a")}}})}},
      {"==[[red|x]]==", {T("=="), Pen{NoteColor::Red, {T("x")}}, T("==")}},
      {"[[red|==x==]]", {Pen{NoteColor::Red, {S(Style::Highlight, {T("x")})}}}},
      {"__[a](http://x)__", {T("__"), Link{"http://x", {T("a")}}, T("__")}},
      {"[__a__](http://x)", {Link{"http://x", {S(Style::Underline, {T("a")})}}}},
      {"[](HTTPS://X.y)", {Link{"HTTPS://X.y", {T("HTTPS://X.y")}}}},
      {"[a](mailto:me@x)", {Link{"mailto:me@x", {T("a")}}}},
      {"***w***", {S(Style::Italic, {S(Style::Bold, {T("w")})})}},
      {"2 * 3 * 4", {T("2 "), S(Style::Italic, {T(" 3 ")}), T(" 4")}},
      // A single star inside stars forms no bold; the star after the x opens italics.
      {"**x*y**", {T("**x"), S(Style::Italic, {T("y")}), T("*")}},
      {"__word__", {S(Style::Underline, {T("word")})}},
      {"a_b_c", {T("a_b_c")}},
      // Bold crossing into an underline: the underline goes on after the bold closes.
      {"**a __b** c__",
       {S(Style::Bold, {T("a "), S(Style::Underline, {T("b")})}), S(Style::Underline, {T(" c")})}},
  };
  for (const auto& c : cases) EXPECT_EQ(parse_inline(c.line), c.want) << c.line;
}

// Only what a reader sees remains: the link's address, the colour name and the marks are gone.
TEST(InlineText, LabelsAndLetters) {
  EXPECT_EQ(inline_text(parse_inline("see [docs](https://x.y) now")), "see docs now");
  EXPECT_EQ(inline_text(parse_inline("**[[red|ab]]** `c`")), "ab c");
}

// Surrounding blanks, U+FEFF included, are trimmed and the scheme is compared without regard to
// case, but the result keeps the letters as typed. Only http, https and mailto forms are accepted
// here; "http:/x" lacks a slash and gives nullopt.
TEST(SafeHref, Cases) {
  EXPECT_EQ(safe_href("  https://x.y \xef\xbb\xbf"), "https://x.y");
  EXPECT_EQ(safe_href("HtTp://A"), "HtTp://A");
  EXPECT_EQ(safe_href("MAILTO:a@b"), "MAILTO:a@b");
  EXPECT_EQ(safe_href(" "), std::nullopt);
  EXPECT_EQ(safe_href(""), std::nullopt);
  EXPECT_EQ(safe_href("javascript:alert(1)"), std::nullopt);
  EXPECT_EQ(safe_href("file:///etc/passwd"), std::nullopt);
  EXPECT_EQ(safe_href("http:/x"), std::nullopt);
}

// Ten thousand nested pen openings and twenty thousand brackets would make a parser that rescans
// the rest of the line for each opening, or recurses for each, very slow or very deep.
TEST(ParseInline, HostileInputStaysLinearAndWhole) {
  std::string pens;
  for (int i = 0; i < 10000; ++i) pens += "[[red|";
  EXPECT_EQ(inline_text(parse_inline(pens)), pens);
  std::string links(20000, '[');
  links += "a](http://" + std::string(20000, 'x');
  EXPECT_EQ(inline_text(parse_inline(links)), links);
  // Openings whose targets never close: each is plain text, and the whole line comes back.
  const auto repeated = [](std::string_view unit) {
    std::string out;
    while (out.size() < 20000) out += unit;
    // The result may pass 20000 bytes by less than one unit, because whole units are appended
    // until the size is reached.
    return out;
  };
  for (const std::string& line :
       {repeated("[a]("), repeated("[a](") + "http://x)", repeated("[a](http://x"), repeated("](x"),
        repeated("[[blue|[a](http://x ")}) {
    // Only the first 30 bytes go into the failure message, enough to tell the cases apart.
    SCOPED_TRACE(line.substr(0, 30));
    const Runs runs = parse_inline(line);
    EXPECT_EQ(inline_text(runs), line);
  }
  EXPECT_EQ(parse_inline(repeated("[a](")), Runs{T(repeated("[a]("))});
  // Closed ones are all links, however many.
  std::size_t linked = 0;
  for (const Inline& run : parse_inline(repeated("[a](https://x.y) ")))
    linked += std::holds_alternative<Link>(static_cast<const InlineVariant&>(run)) ? 1u : 0u;
  // The unit is 17 bytes long. 1176 units give 19992 bytes, still under 20000, so one more is
  // added: 1177 links. The spaces between them are text runs and are not counted.
  EXPECT_EQ(linked, 20000 / 17 + 1);
  // These bytes are not valid UTF-8, and some stand right before a closing mark, where a decoder
  // that trusts the lead byte would swallow the mark.
  const std::string bad = "**\xff\xfe** `\xc3` [\xe2](http://\xf0)";
  EXPECT_NO_THROW(parse_inline(bad));
  EXPECT_EQ(inline_text(parse_inline("\xff**")), "\xff**");
}

}  // namespace inline_test
