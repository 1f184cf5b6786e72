#include <gtest/gtest.h>

#include "domain/text/truncate.hpp"

namespace truncate_test {

using namespace quillmark::domain;

TEST(TruncateJs, CountsUtf16UnitsAndKeepsWholeCharacters) {
  struct Case {
    const char* text;
    std::size_t max;
    const char* want;
  };
  const Case cases[] = {
      {"Biology", 7, "Biology"},
      {"Biology", 3, "Bio"},
      {"Biology", 0, ""},
      {"", 5, ""},
      {"  A+  ", 4, "  A+"},
      {"caf\xc3\xa9!", 4, "caf\xc3\xa9"},               // é is one unit, two bytes
      {"\xe2\x82\xac\xe2\x82\xac", 1, "\xe2\x82\xac"},  // € is one unit, three bytes
      {"A\xf0\x9f\x98\x80", 2, "A"},                    // the emoji needs two units
      {"A\xf0\x9f\x98\x80", 3, "A\xf0\x9f\x98\x80"},
      {"\xf0\x9f\x98\x80", 1, ""},
      {"\xf0\x9f\x98\x80x", 2, "\xf0\x9f\x98\x80"},
      {"ab\xff\xfe"
       "cd",
       3, "ab\xff"},  // a stray byte counts as one character
  };
  for (const auto& c : cases)
    EXPECT_EQ(truncate_js(c.text, c.max), c.want) << c.text << " " << c.max;
}

}  // namespace truncate_test
