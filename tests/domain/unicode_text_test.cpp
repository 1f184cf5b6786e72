/*
 * Checks the helpers for UTF-8 text, from trimming and counting to case, character classes and
 * decoding, with many characters beyond ASCII, where working byte by byte would give wrong
 * answers.
 */
#include <gtest/gtest.h>

#include "domain/unicode_text.hpp"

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
  // Counts code points and not bytes: these two characters take two and four bytes in UTF-8.
  EXPECT_EQ(scalar_count("é😀"), 2u);
  EXPECT_EQ(scalar_count(""), 0u);
}

TEST(UnicodeText, MapsCaseFully) {
  // Case mapping can change the length: one ß becomes two letters, and İ below becomes i plus a
  // combining dot.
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
  // The byte c3 opens a two-byte sequence that is cut short here. The strict decoder returns no
  // value, the lossy one puts U+FFFD in its place.
  EXPECT_FALSE(decode_utf8("a\xc3"));
  EXPECT_EQ(decode_utf8_lossy("a\xc3"), std::u32string(U"a\uFFFD"));
}
