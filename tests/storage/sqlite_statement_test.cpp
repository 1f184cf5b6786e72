#include <gtest/gtest.h>

#include <string>

#include "storage/sqlite_statement.hpp"

using quillmark::storage::sqlite::valid_utf8;

TEST(SqliteColumns, Utf8Check) {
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
      {"\xC0\xAF", false},            // overlong
      {"\xE0\x80\xAF", false},        // overlong
      {"\xED\xA0\x80", false},        // surrogate
      {"\xF4\x90\x80\x80", false},    // above U+10FFFF
      {"\xF5\x80\x80\x80", false},
      {"\xC3", false},                // cut short
      {"\xE2\x80", false},
      {"\xC3\x28", false},            // bad continuation
      {"\xFF", false},
  };
  for (const auto& c : cases) EXPECT_EQ(valid_utf8(c.text), c.valid) << c.text;

  // Every length around the eight-byte steps, with one byte spoiled or made multi-byte at each place.
  for (std::size_t n = 1; n <= 24; ++n) {
    for (std::size_t at = 0; at < n; ++at) {
      std::string s(n, 'a');
      s[at] = '\xFF';
      EXPECT_FALSE(valid_utf8(s)) << n << " " << at;
      s[at] = '\xC3';
      EXPECT_EQ(valid_utf8(s), false) << n << " " << at;  // a lead byte followed by ASCII or nothing
      if (at + 1 < n) {
        s[at + 1] = '\xA9';
        EXPECT_TRUE(valid_utf8(s)) << n << " " << at;
      }
    }
    EXPECT_TRUE(valid_utf8(std::string(n, 'a')));
  }
}
