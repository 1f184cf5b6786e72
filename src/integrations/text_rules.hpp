#pragma once
// Byte-level text rules shared by the adapters: UTF-8 well-formedness, Unicode white space,
// control characters, and the comparisons and tokens used where a secret is checked.

#include <cstddef>
#include <expected>
#include <optional>
#include <string>
#include <string_view>

namespace quillmark::integrations {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// The code point starting at `at` of well-formed UTF-8, and its length in bytes.
struct CodePoint {
  char32_t value;
  std::size_t length;
};
std::optional<CodePoint> decode_utf8_at(std::string_view bytes, std::size_t at);

// Unicode White_Space (the property, not only ASCII blanks).
bool is_unicode_white_space(char32_t c);
// Control characters: below U+0020, and U+007F to U+009F.
bool is_control_character(char32_t c);

// `text` without Unicode white space at both ends; `text` must be valid UTF-8.
std::string_view trim_unicode(std::string_view text);

// Equal length and equal bytes, examined in full whatever the first difference, so that the
// time taken says nothing about where a guess went wrong.
bool constant_time_equal(std::string_view a, std::string_view b);

// 32 bytes from the system's random source as 64 lower-case hexadecimal digits, or the
// description of why the source could not be used.
std::expected<std::string, std::string> random_hex_token();

// ASCII lower-casing, used for schemes and host names.
std::string ascii_lower(std::string_view text);

}  // namespace quillmark::integrations
