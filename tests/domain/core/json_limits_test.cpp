/*
 * Checks the limits on nesting depth and NUL bytes, first on the checker alone and then through
 * the strict parser, which has to refuse the same kinds of text. The helpers build arrays and
 * objects of an exact depth, so cases can sit right at the limit and one past it.
 */
#include "domain/core/json_limits.hpp"

#include <gtest/gtest.h>

#include <string>

#include "domain/core/strict_json.hpp"

namespace quillmark::domain {
namespace json_limits_test {

std::string nested(std::size_t levels, const std::string& inner = "") {
  return std::string(levels, '[') + inner + std::string(levels, ']');
}

std::string nested_objects(std::size_t levels) {
  std::string out;
  for (std::size_t i = 0; i < levels; ++i) out += "{\"k\":";
  return out + "1" + std::string(levels, '}');
}

TEST(JsonLimits, DepthAndNulBytes) {
  // Depth is what is open at once, not the number of brackets: the two siblings reach 1 + 255 =
  // 256 and pass. Strings holding a NUL are given an explicit length, since construction from a
  // plain literal would stop at the NUL and lose the part under test.
  const struct {
    std::string text;
    bool accepted;
  } cases[] = {
      {nested(kMaxJsonDepth), true},
      {nested(kMaxJsonDepth + 1), false},
      {nested_objects(kMaxJsonDepth), true},
      {nested_objects(kMaxJsonDepth + 1), false},
      {"[" + nested(kMaxJsonDepth - 1) + "," + nested(kMaxJsonDepth - 1) + "]", true},  // siblings
      // Brackets and escaped quotes inside strings do not nest.
      {"[\"" + std::string(1000, '[') + "\"]", true},
      {"[\"\\\"" + std::string(1000, '{') + "\"]", true},
      {"[\"\\\\\"," + nested(kMaxJsonDepth) + "]", false},  // the escape ends with the string
      {std::string("{}\0garbage", 10), false},
      {std::string("[\"a\0b\"]", 7), false},
      {std::string(1, '\0'), false},
      {"", true},  // left to the parser
  };
  for (const auto& c : cases) {
    EXPECT_EQ(check_json_limits(c.text).has_value(), c.accepted) << c.text.substr(0, 40);
  }
  EXPECT_EQ(check_json_limits(nested(kMaxJsonDepth + 1)).error(),
            "JSON nested deeper than 256 levels");
  EXPECT_EQ(check_json_limits(std::string("1\0", 2)).error(), "the JSON text holds a NUL byte");
}

TEST(JsonLimits, StrictReaderHoldsToThem) {
  EXPECT_TRUE(strict::parse_strict(nested(kMaxJsonDepth)));
  // Refusal has to arrive as an error value even at 100,000 levels. In the two NUL cases the text
  // before the NUL is valid JSON by itself, so stopping there would wrongly accept it.
  const std::string refused[] = {nested(kMaxJsonDepth + 1), nested(100'000),
                                 std::string("{\"a\":1}\0{\"a\":2}", 15), std::string("[1]\0", 4)};
  for (const std::string& text : refused) {
    auto v = strict::parse_strict(text);
    EXPECT_FALSE(v) << text.substr(0, 40);
  }
  EXPECT_EQ(strict::parse_strict(nested(300)).error(), "JSON nested deeper than 256 levels");
}

}  // namespace json_limits_test
}  // namespace quillmark::domain
