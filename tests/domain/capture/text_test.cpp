#include <gtest/gtest.h>

#include "domain/capture/text.hpp"

namespace text_test {

using namespace quillmark::domain::capture;
using namespace quillmark::domain::capture::text;

std::vector<std::string> word_texts(std::string_view s) {
  std::vector<std::string> out;
  for (const auto& w : words(s)) out.push_back(w.text);
  return out;
}

TEST(CaptureWords, SplitsOnEveryNonAsciiWordByte) {
  const auto w = words("CS101 lab, Jos\xC3\xA9");
  ASSERT_EQ(w.size(), 3u);
  EXPECT_EQ(w[0], (Word{"cs101", 0, 5}));
  EXPECT_EQ(w[1], (Word{"lab", 6, 9}));
  EXPECT_EQ(w[2], (Word{"jos", 11, 14}));
  EXPECT_EQ(word_texts("\xC3\x9Cn\xC3\xAF"
                       "code 2nd"),
            (std::vector<std::string>{"n", "code", "2nd"}));
  EXPECT_TRUE(words("").empty());
}

TEST(CaptureText, BlankAndKeepKeepEveryOffset) {
  const std::vector<Span> e_acute{{1, 2}};
  EXPECT_EQ(blank("h\xC3\xA9llo", e_acute), "h  llo");
  EXPECT_EQ(keep("h\xC3\xA9llo", e_acute), " \xC3\xA9   ");
  EXPECT_EQ(keep("abc", {}), "   ");
  const std::vector<Span> outside{{10, 20}, {2, 1}};
  EXPECT_EQ(blank("abc", outside), "abc");
  // A stray continuation byte is a character of its own and keeps the length.
  EXPECT_EQ(blank("a\x80z", std::vector<Span>{{1, 2}}), "a z");
  EXPECT_EQ(blank("a\xE2\x80", std::vector<Span>{{1, 2}}).size(), 3u);
}

// Plain ASCII takes a quicker road than text with other characters; both must treat
// overlapping, reversed and overlong spans alike.
TEST(CaptureText, BlankAndKeepAgreeOnAsciiAndOtherText) {
  struct Case {
    std::string text;
    std::vector<Span> spans;
    std::string blanked;
    std::string kept;
  } cases[] = {
      {"abcdef", {{1, 3}, {2, 4}}, "a   ef", " bcd  "},
      {"abcdef", {{4, 100}, {3, 1}}, "abcd  ", "    ef"},
      {"abcdef", {{0, 0}, {6, 9}}, "abcdef", "      "},
      {"ab\xC3\xA9"
       "def",
       {{1, 3}, {2, 4}},
       "a   def",
       " b\xC3\xA9   "},
      // A span starting inside a character does not take it.
      {"ab\xC3\xA9"
       "def",
       {{3, 100}},
       "ab\xC3\xA9   ",
       "    def"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(blank(c.text, c.spans), c.blanked) << c.text;
    EXPECT_EQ(keep(c.text, c.spans), c.kept) << c.text;
  }
}

TEST(CaptureText, FoldedViewsTheTextUnlessItHasCapitals) {
  struct Case {
    std::string text;
    std::string folded_text;
    bool copied;
  } cases[] = {
      {"due friday 5pm", "due friday 5pm", false},
      {"", "", false},
      {"Due FRIDAY \xC3\x89t\xC3\xA9", "due friday \xC3\x89t\xC3\xA9", true},
      {"caf\xC3\xA9 Z", "caf\xC3\xA9 z", true},
  };
  for (const auto& c : cases) {
    std::string storage;
    const std::string_view v = folded(c.text, storage);
    EXPECT_EQ(v, c.folded_text) << c.text;
    EXPECT_EQ(v.data() == c.text.data(), !c.copied) << c.text;
  }
}

TEST(CaptureText, HoldsAnyOfAndHoldsDigit) {
  struct Case {
    std::string_view text;
    std::string_view bytes;
    bool any;
    bool digit;
  } cases[] = {
      {"due 12/20", "/", true, true},
      {"due friday", "/:", false, false},
      {"", "-", false, false},
      {"a\xE2\x80\x93"
       "b",
       "-\xE2", true, false},
      {"at 9", "", false, true},
      {"x0", "x", true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(holds_any_of(c.text, c.bytes), c.any) << c.text;
    EXPECT_EQ(holds_digit(c.text), c.digit) << c.text;
  }
}

TEST(CaptureText, SquashAndCleanTitle) {
  EXPECT_EQ(squash(" a \t\r\n b  "), "a b");
  // A no-break space is trimmed at the ends but does not separate words inside.
  EXPECT_EQ(squash("\xC2\xA0x\xC2\xA0y "), "x\xC2\xA0y");
  struct Case {
    std::string line;
    std::vector<Span> cuts;
    std::string title;
  } cases[] = {
      {"physics lab   , ", {}, "physics lab"},
      {"x , ;", {}, "x ,"},
      {"  read ch 3 ;;", {}, "read ch 3"},
      {"essay due friday", {{6, 16}}, "essay"},
      {"", {}, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(clean_title(c.cuts, c.line), c.title) << c.line;
}

TEST(CaptureText, AlternationEscapesAndJoinsWithWhitespace) {
  const std::string_view phrases[] = {"problem set", "a.b", "don't"};
  EXPECT_EQ(alternation(phrases), "problem[ \\t\\r\\n]+set|a\\.b|don't");
  EXPECT_EQ(alternation(std::span<const std::string_view>{}), "");
}

TEST(CaptureText, WordListPhrasesRespectHalfBoundaries) {
  struct Case {
    std::span<const std::string_view> list;
    std::string text;
    std::optional<Span> found;
  } cases[] = {
      {kNegations, "no reminder", Span{0, 2}},
      {kNegations, "nothing", std::nullopt},
      {kNegations, "piano", std::nullopt},
      {kNegations, "don\u2019t", Span{0, 7}},
      {kExamWords, "exam's", Span{0, 4}},
      {kExamWords, "exams", std::nullopt},
      {kExamWords, "_exam", std::nullopt},
      {kExamWords, "\xC3\xA9xam exam", Span{6, 10}},
      {kAssignmentWords, "problem  set", Span{0, 12}},
      {kAssignmentWords, "problem\tset", Span{0, 11}},
      {kAssignmentWords, "problemset", std::nullopt},
      {kReminderWords, "remind me", Span{0, 6}},
      {kErrandWords, "pick\nup eggs", Span{0, 7}},
  };
  for (const auto& c : cases) EXPECT_EQ(find_phrase(c.list, c.text), c.found) << c.text;
}

TEST(CaptureText, PatternsCompileOnceAndSurviveInvalidUtf8) {
  const Pattern p = bounded("exam");
  EXPECT_TRUE(p.is_match("bad \xFF\xFE exam"));
  EXPECT_TRUE(p.is_match("\xC3 exam"));
  EXPECT_FALSE(p.is_match("\xFF"));
  const auto all = pattern("a").find_all("banana");
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[2].span(), (Span{5, 6}));
  // Empty matches advance one character at a time, over multi-byte characters too.
  EXPECT_EQ(pattern("x*").find_all("\xC3\xA9y").size(), 3u);
  EXPECT_EQ(pattern("b").find_at("ab", 0), std::nullopt);
  EXPECT_TRUE(pattern("b").find_at("ab", 1));
  EXPECT_EQ(pattern("b").find("ab", 3), std::nullopt);
  // More groups than a search's shared match block holds.
  std::string many;
  for (int i = 0; i < 30; ++i) many += "(a)";
  const std::string thirty(30, 'a');
  EXPECT_TRUE(pattern(many).is_match(thirty));
  EXPECT_FALSE(pattern(many).is_match(thirty.substr(1)));
  EXPECT_EQ(pattern(many).find(thirty)->groups.size(), 31u);
}

// A search at one place matches only there, sees the text before it and skips bad UTF-8 as the
// search from a place does; groups come back as they would from there.
TEST(CaptureText, SearchAtOnePlace) {
  struct Case {
    const char* pattern;
    std::string text;
    std::size_t at;
    std::optional<Span> found;
  };
  const Case cases[] = {
      {"b", "ab", 1, Span{1, 2}},
      {"b", "ab", 0, std::nullopt},
      {"b", "abb", 0, std::nullopt},  // not the next one along
      {"(?<=a)b", "ab", 1, Span{1, 2}},
      {"(?<![a-z])b", "ab", 1, std::nullopt},
      {"\\s+(and)", "x  and", 1, Span{1, 6}},
      {"b", "\xFF\xFE" "b", 2, Span{2, 3}},
      {"\\p{L}+", "\xC3\xA9t\xC3\xA9", 0, Span{0, 5}},
      {"b", "ab", 3, std::nullopt},  // past the end
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.pattern);
    const auto m = pattern(c.pattern).find_at(c.text, c.at);
    EXPECT_EQ(m ? std::optional(m->span()) : std::nullopt, c.found);
  }
  const auto groups = pattern("\\s+(and)(x)?").find_at("a and", 1);
  ASSERT_TRUE(groups);
  EXPECT_EQ(groups->groups[1], (Span{2, 5}));
  EXPECT_EQ(groups->groups[2], std::nullopt);
}

// Only a fault in the engine's own pattern texts gets here; the program stops and says why.
TEST(CaptureTextDeathTest, APatternThatDoesNotCompileStopsWithTheCompilersWords) {
  EXPECT_DEATH(pattern("(unclosed"), "^capture pattern: missing closing parenthesis\n");
  EXPECT_DEATH(pattern("[a-"), "^capture pattern: missing terminating \\] for character class\n");
  EXPECT_TRUE(quillmark::domain::try_pattern("(unclosed") == std::nullopt);
  EXPECT_EQ(quillmark::domain::pattern_error("(unclosed"), "missing closing parenthesis");
  EXPECT_EQ(quillmark::domain::pattern_error("(closed)"), "");
}

TEST(CaptureText, HugeInputDoesNotCrash) {
  const std::string huge(200'000, 'a');
  EXPECT_EQ(words(huge).size(), 1u);
  EXPECT_FALSE(bounded(alternation(kExamWords)).is_match(huge));
  // A pattern that backtracks badly gives up instead of hanging.
  EXPECT_FALSE(pattern("(a+)+b").is_match(std::string(40, 'a')));
}

}  // namespace text_test
