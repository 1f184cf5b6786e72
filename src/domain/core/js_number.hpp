#pragma once
// Numbers as the web application reads and prints them (ECMAScript's conversions), so a value
// typed here is accepted or refused where the web application does and shows the same digits.
// The grading modules (gpa.hpp includes this header), the class form and the grade report use them.

#include <string>
#include <string_view>

namespace quillmark::domain {

// Text to number. Departures from the web standard: U+0085 counts as white space, a "+" directly
// after a 0x/0o/0b prefix is skipped, and a prefixed integer above 2^64 - 1 is NaN.
double js_number(std::string_view text);

// Number to text: the shortest round-trip digits, always positional (no exponent form).
std::string js_string(double value);

// Number to text with `digits` fraction digits. A value whose shortest text ends in 5 at the first
// dropped place rounds away from zero; no "-" on a result that is all zeros.
std::string js_to_fixed(double value, unsigned digits);

// The pieces js_number is made of, for readers that take decimal text only.
// Removes leading and trailing Unicode White_Space and U+FEFF.
std::string_view trim_js_space(std::string_view text);
// An optional sign, "Infinity" or digits with at most one point and an optional exponent; NaN
// for anything else, the empty text included.
double parse_decimal_number(std::string_view trimmed);

}  // namespace quillmark::domain
