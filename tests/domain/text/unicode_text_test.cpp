#include <gtest/gtest.h>

#include "domain/text/unicode_text.hpp"

namespace unicode_text_test {

using namespace quillmark::domain;

TEST(UnicodeText, TrimsWhiteSpaceOfEveryKind) {
  struct Case {
    const char* in;
    const char* out;
  };
  const Case cases[] = {
      {"  a b  ", "a b"},
      {"\u00a0\u2003x\u3000\u2029", "x"},  // no-break, em and ideographic spaces
      {"\t\n\r\v\fx\u0085", "x"},
      {"\u200bx\u200b", "\u200bx\u200b"},  // zero-width space is not White_Space
      {"   ", ""},
      {"\xff ", "\xff"},  // a stray byte is text, never space
  };
  for (const auto& c : cases) EXPECT_EQ(trim_white_space(c.in), c.out) << c.in;
}

TEST(UnicodeText, FindsWhiteSpaceInside) {
  EXPECT_TRUE(contains_white_space("a\u00a0b"));
  EXPECT_TRUE(contains_white_space("a\u2028"));
  EXPECT_FALSE(contains_white_space("a\u200bb"));
  EXPECT_FALSE(contains_white_space(""));
}

TEST(UnicodeText, CountsScalarValues) {
  EXPECT_EQ(scalar_count("abc"), 3u);
  EXPECT_EQ(scalar_count("é😀"), 2u);
  EXPECT_EQ(scalar_count(""), 0u);
}

TEST(UnicodeText, MapsCaseFully) {
  EXPECT_EQ(to_upper("straße"), "STRASSE");
  EXPECT_EQ(to_upper("ǆ"), "Ǆ");
  EXPECT_EQ(to_lower("İNTRO"), "i\u0307ntro");
  EXPECT_EQ(to_lower("ΣΑΣ"), "σας");  // final sigma
}

TEST(UnicodeText, ClassifiesLettersAndNumbers) {
  EXPECT_TRUE(is_alphabetic(U'é'));
  EXPECT_TRUE(is_alphabetic(U'中'));
  EXPECT_FALSE(is_alphabetic(U'1'));
  EXPECT_TRUE(is_numeric(U'1'));
  EXPECT_TRUE(is_numeric(U'Ⅻ'));  // a letter number
  EXPECT_TRUE(is_numeric(U'½'));
  EXPECT_FALSE(is_numeric(U'&'));
}

TEST(UnicodeText, DecodesStrictlyOrLossily) {
  EXPECT_EQ(decode_utf8("a€"), std::u32string(U"a€"));
  EXPECT_FALSE(decode_utf8("a\xc3"));
  EXPECT_EQ(decode_utf8_lossy("a\xc3"), std::u32string(U"a\uFFFD"));
}

TEST(UnicodeText, ValidatesUtf8AsTheDecoderDoes) {
  struct Case {
    std::string text;
    bool valid;
  };
  const Case cases[] = {
      {"", true},
      {"plain ascii text", true},
      {"\x7F", true},
      {"caf\xC3\xA9", true},
      {"\xE2\x80\x99quoted\xE2\x80\x99", true},
      {"\xF0\x9F\x98\x80", true},
      {"\xF4\x8F\xBF\xBF", true},
      {"\x80", false},
      {"\xC0\xAF", false},          // overlong
      {"\xE0\x80\xAF", false},      // overlong
      {"\xED\xA0\x80", false},      // surrogate
      {"\xF4\x90\x80\x80", false},  // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xC3", false},  // cut short
      {"\xE2\x80", false},
      {"\xC3\x28", false},  // bad continuation
      {"\xFF", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(is_valid_utf8(c.text), c.valid) << c.text;
    EXPECT_EQ(decode_utf8(c.text).has_value(), c.valid) << c.text;
  }

  // Every length around the eight-byte steps, with one byte spoiled or made multi-byte at each
  // place.
  for (std::size_t n = 1; n <= 24; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::string s(n, 'a');
      s[at] = '\xFF';
      EXPECT_FALSE(is_valid_utf8(s)) << n << " " << at;
      s[at] = '\xC3';
      EXPECT_EQ(is_valid_utf8(s), false)
          << n << " " << at;  // a lead byte followed by ASCII or nothing
      if (at + 1 < n) {
        s[at + 1] = '\xA9';
        EXPECT_TRUE(is_valid_utf8(s)) << n << " " << at;
      }
    }
    EXPECT_TRUE(is_valid_utf8(std::string(n, 'a')));
  }
}

}  // namespace unicode_text_test
