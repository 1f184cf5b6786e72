#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domain/core/json_numbers.hpp"
#include "domain/text/unicode_text.hpp"

namespace text_helpers_test {

using namespace quillmark::domain;

TEST(TrimWhiteSpace, UnicodeWhiteSpaceOnly) {
  struct Case {
    const char* text;
    const char* want;
  };
  const Case cases[] = {
      {"  a b \t", "a b"},
      {"\xc2\xa0x\xe3\x80\x80", "x"},      // no-break space, ideographic space
      {"\xe2\x80\xa8x\xc2\x85", "x"},      // line separator, next line
      {"\xef\xbb\xbfx", "\xef\xbb\xbfx"},  // U+FEFF is not white space
      {"\xe2\x80\x8bx", "\xe2\x80\x8bx"},  // nor is the zero-width space
      {" \n\r\v\f ", ""},
      {"", ""},
      {" \xff ", "\xff"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(trim_white_space(c.text), c.want) << c.text;
    EXPECT_EQ(is_blank(c.text), *c.want == 0) << c.text;
  }
  EXPECT_TRUE(is_blank(" \xe2\x80\x83\n"));
  EXPECT_FALSE(is_blank(" . "));
}

TEST(JsonNumbers, SaturatingConversions) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
  constexpr double kInf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::int64_t want;
  };
  const Case cases[] = {
      {2.9, 2},
      {-2.9, -2},
      {9223372036854775808.0, kMax},
      {-9223372036854775808.0, kMin},
      {-1e19, kMin},
      {kInf, kMax},
      {-kInf, kMin},
      {std::nan(""), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(saturating_i64(c.value), c.want) << c.value;

  struct Rounded {
    Json value;
    std::optional<std::int64_t> want;
  };
  const Rounded rounded[] = {
      {2.5, 3},
      {-2.5, -3},
      {0.49999999999999994, 0},
      {Json(kInf), kMax},
      {Json(std::nan("")), 0},
      {"2", std::nullopt},
      {true, std::nullopt},
  };
  for (const auto& c : rounded) EXPECT_EQ(rounded_number(c.value), c.want) << c.value.dump();
}

}  // namespace text_helpers_test
