/*
 * Checks number parsing and printing that follow JavaScript's rules, with some deliberate
 * differences. Large included tables are compared first, then short tables spell out the edge
 * cases. Parsed values go through same_number, because ordinary equality cannot tell the two zeros
 * apart and never matches NaN; printed values are compared as text.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "domain/core/js_number.hpp"

namespace js_number_test {

using namespace quillmark::domain;

// The case structs are declared ahead of the included tables that are built from them. Doubles are
// held as bit patterns, which keeps the sign of zero and the last digit exact.
struct JsNumberCase {
  const char* text;
  std::uint64_t bits;
};
struct JsStringCase {
  std::uint64_t bits;
  const char* text;
};
struct JsToFixedCase {
  std::uint64_t bits;
  unsigned digits;
  const char* text;
};

#include "domain/core/js_number_cases.inc"

double from_bits(std::uint64_t b) { return std::bit_cast<double>(b); }

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Same value, telling -0 from +0 and every NaN equal.
::testing::AssertionResult same_number(double expected, double actual) {
  // NaN has many bit patterns, so it is matched before the bits are compared.
  if (std::isnan(expected) && std::isnan(actual)) return ::testing::AssertionSuccess();
  if (std::bit_cast<std::uint64_t>(expected) == std::bit_cast<std::uint64_t>(actual)) {
    return ::testing::AssertionSuccess();
  }
  // js_string prints -0 as "0", so the sign bit is printed too; without it a wrong zero would read
  // as expected 0, got 0.
  return ::testing::AssertionFailure()
         << "expected " << js_string(expected) << " (signbit " << std::signbit(expected)
         << "), got " << js_string(actual) << " (signbit " << std::signbit(actual) << ")";
}

// The generated tables hold thousands of inputs whose results a JavaScript engine computed.
TEST(JsNumberTable, TextToNumberMatchesTheEngine) {
  for (const auto& c : kJsNumberCases) {
    EXPECT_TRUE(same_number(from_bits(c.bits), js_number(c.text))) << "input: [" << c.text << "]";
  }
}

TEST(JsNumberTable, NumberToTextMatchesTheEngine) {
  for (const auto& c : kJsStringCases) {
    EXPECT_EQ(js_string(from_bits(c.bits)), c.text);
  }
}

TEST(JsNumberTable, FixedDigitsMatchTheReference) {
  for (const auto& c : kJsToFixedCases) {
    EXPECT_EQ(js_to_fixed(from_bits(c.bits), c.digits), c.text)
        << js_string(from_bits(c.bits)) << " with " << c.digits << " digits";
  }
}

TEST(JsNumber, DeparturesAndEdgeCases) {
  struct Case {
    const char* text;
    double expected;
  };
  // Some literals are split so that the digits after a \x escape do not become part of it. Hex
  // input is limited to 64 bits: sixteen f digits round to 2^64 as a double, and one more digit
  // gives NaN. Values too small for a double become zero but keep their sign.
  const Case cases[] = {
      {"", 0.0},
      {" \t\n", 0.0},
      {"\xC2\x85"
       "12\xC2\xA0",
       12.0},
      {"\xEF\xBB\xBF"
       "7",
       7.0},
      {"0x1F", 31.0},
      {"0X1f", 31.0},
      {"0x+1F", 31.0},
      {"0x", kNaN},
      {"0x+", kNaN},
      {"0xG", kNaN},
      {"0b102", kNaN},
      {"-0x1F", kNaN},
      {"0x10000000000000000", kNaN},
      {"0xffffffffffffffff", 18446744073709551616.0},
      {"Infinity", kInf},
      {"+Infinity", kInf},
      {"-Infinity", -kInf},
      {"infinity", kNaN},
      {"INFINITY", kNaN},
      {"5.", 5.0},
      {".5", 0.5},
      {"1.e3", 1000.0},
      {".", kNaN},
      {"+", kNaN},
      {"-", kNaN},
      {"e5", kNaN},
      {"1e", kNaN},
      {"1e+", kNaN},
      {"1e5.5", kNaN},
      {"1.2.3", kNaN},
      {"1,5", kNaN},
      {"+-1", kNaN},
      {"1e400", kInf},
      {"-0", -0.0},
      {"1e-400", 0.0},
      {"-1e-400", -0.0},
  };
  for (const auto& c : cases) EXPECT_TRUE(same_number(c.expected, js_number(c.text))) << c.text;
}

TEST(JsString, PositionalAtEveryMagnitude) {
  struct Case {
    double value;
    const char* text;
  };
  // No exponent is used at either end of the range, unlike JavaScript, which prints 1e21 as 1e+21.
  // Digits stop once they identify the double, so 2^64 ends in zeros.
  const Case cases[] = {
      {kNaN, "NaN"},
      {kInf, "Infinity"},
      {-kInf, "-Infinity"},
      {-0.0, "0"},
      {0.1, "0.1"},
      {100, "100"},
      {2.5, "2.5"},
      {-3.75, "-3.75"},
      {1e21, "1000000000000000000000"},
      {1e-7, "0.0000001"},
      {18446744073709551616.0, "18446744073709552000"},
  };
  for (const auto& c : cases) EXPECT_EQ(js_string(c.value), c.text);
}

TEST(JsToFixed, TieRuleAndSign) {
  struct Case {
    double value;
    unsigned digits;
    const char* text;
  };
  // Ties go away from zero as judged on the printed decimal: 1.005 gives 1.01 although the stored
  // double lies slightly below the tie. A result that rounds to zero loses its minus sign.
  const Case cases[] = {
      {2.5, 0, "3"},           {0.5, 0, "1"},       {1.25, 1, "1.3"},
      {0.125, 2, "0.13"},      {1.005, 2, "1.01"},  {1.45, 1, "1.5"},
      {89.95, 1, "90.0"},      {99.95, 1, "100.0"}, {-1.005, 2, "-1.01"},
      {-0.001, 2, "0.00"},     {-0.0, 1, "0.0"},    {3, 2, "3.00"},
      {kNaN, 1, "NaN"},        {88.25, 1, "88.3"},  {1e21, 2, "1000000000000000000000.00"},
      {-kInf, 0, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(js_to_fixed(c.value, c.digits), c.text) << c.value;
}

}  // namespace js_number_test
