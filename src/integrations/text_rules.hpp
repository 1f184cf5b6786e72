#pragma once
// Text rules of the adapters: control characters, and the comparisons and tokens used where a
// secret is checked.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::integrations {

// UTF-8 checks, trimming and case rules are the domain's (domain/text/unicode_text.hpp).

// Control characters: below U+0020, and U+007F to U+009F.
bool is_control_character(char32_t c);

// Equal length and equal bytes, examined in full whatever the first difference, so that the
// time taken says nothing about where a guess went wrong.
bool constant_time_equal(std::string_view a, std::string_view b);

// 32 bytes from the system's random source as 64 lower-case hexadecimal digits, or the
// description of why the source could not be used.
std::expected<std::string, std::string> random_hex_token();

}  // namespace quillmark::integrations
