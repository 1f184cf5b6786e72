/*
 * Runs each text through both percent decoders, which differ in these rows just in reading a bare
 * "+" as a space or as itself, then checks the hex digit lookup on its own.
 */
#include <gtest/gtest.h>

#include <string>

#include "domain/text/percent_decoding.hpp"

namespace percent_decoding_test {

using namespace quillmark::domain;

struct Case {
  const char* text;
  std::string percent;  // percent_decode
  std::string form;     // form_decode
};

// A percent sign without two hex digits after it is kept, and reading resumes at the very next
// character: in "%%41" the first sign stays and "%41" still becomes "A".
const Case kCases[] = {
    {"", "", ""},
    {"plain", "plain", "plain"},
    {"a%20b", "a b", "a b"},
    {"a+b", "a+b", "a b"},
    {"%2B", "+", "+"},  // an encoded plus is a plus in both
    {"%2b%7e", "+~", "+~"},
    {"%C3%A9", "\xC3\xA9", "\xC3\xA9"},
    {"%00", std::string("\0", 1), std::string("\0", 1)},
    {"%FF", "\xFF", "\xFF"},  // bytes, UTF-8 or not
    {"%zz", "%zz", "%zz"},
    {"%4", "%4", "%4"},
    {"%", "%", "%"},
    {"%%41", "%A", "%A"},
    {"%4g1", "%4g1", "%4g1"},
    {"%41%", "A%", "A%"},
    {"%2541", "%41", "%41"},  // decoded once, not twice
    {"++%2", "++%2", "  %2"},
};

TEST(PercentDecoding, DecodesEscapesAndLeavesStrayPercentSigns) {
  for (const auto& c : kCases) {
    EXPECT_EQ(percent_decode(c.text), c.percent) << c.text;
    EXPECT_EQ(form_decode(c.text), c.form) << c.text;
  }
}

TEST(PercentDecoding, HexDigitsOfEitherCase) {
  // Includes the characters just outside the digit and letter ranges. Wide values must not be cut
  // to a byte: 0x130 would become 0x30, the digit "0".
  const std::pair<char32_t, int> cases[] = {
      {'0', 0},    {'9', 9},    {'a', 10}, {'f', 15},   {'A', 10},       {'F', 15},
      {'g', -1},   {'G', -1},   {'/', -1}, {':', -1},   {'@', -1},       {'`', -1},
      {U'０', -1}, {U'ａ', -1}, {0, -1},   {0x130, -1}, {0xFFFFFFFF, -1}};
  for (const auto& [c, value] : cases) {
    EXPECT_EQ(hex_digit_value(c), value) << static_cast<unsigned>(c);
  }
}

}  // namespace percent_decoding_test
