#pragma once
// Percent-decoding of address parts and query values. The result is bytes: whether they must be
// UTF-8, and what to do when they are not, is the caller's choice.

#include <string>
#include <string_view>

namespace quillmark::domain {

// The value of a hexadecimal digit (either case), or -1 for any other character.
int hex_digit_value(char32_t c);

// Every "%" followed by two hexadecimal digits becomes that byte; any other "%" stays as it is.
std::string percent_decode(std::string_view text);

// A query value as a form sends it: "+" is a blank, then as percent_decode.
std::string form_decode(std::string_view text);

}  // namespace quillmark::domain
