#pragma once
// Unicode character properties and case mapping on UTF-8 texts, as the planner's typed texts
// need them: White_Space trimming, letters and numbers, full case mapping and scalar counts.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::domain {

// One character of a UTF-8 text: its scalar value (U+FFFD for a byte that starts no valid
// sequence) and the bytes it takes (at least 1).
struct Utf8Char {
  char32_t code_point;
  std::size_t size;
};
// The character starting at byte `at` (which must be below text.size()).
Utf8Char next_char(std::string_view text, std::size_t at);

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view text);

// The Unicode scalar values of a UTF-8 text; none when the bytes are not well-formed UTF-8.
std::optional<std::u32string> decode_utf8(std::string_view text);
// The same, with each ill-formed byte sequence read as U+FFFD.
std::u32string decode_utf8_lossy(std::string_view text);
void append_utf8(std::string& out, char32_t c);

bool is_white_space(char32_t c);  // the White_Space property
bool is_alphabetic(char32_t c);   // the Alphabetic property
bool is_numeric(char32_t c);      // general category Nd, Nl or No
// Only ASCII's letters and digits, where a format (an address, a date, a number) allows no others.
constexpr bool ascii_digit(char32_t c) { return c >= U'0' && c <= U'9'; }
constexpr bool ascii_alpha(char32_t c) {
  return (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}
// A byte of UTF-8: no byte of a longer character is an ASCII letter or digit.
constexpr bool ascii_digit(char c) { return c >= '0' && c <= '9'; }
constexpr bool ascii_alpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The text without White_Space at either end. Ill-formed bytes count as text, never as space.
std::string_view trim_white_space(std::string_view text);
bool contains_white_space(std::string_view text);
// True for the empty text and for text made only of White_Space.
bool is_blank(std::string_view text);
// Unicode scalar values in a well-formed UTF-8 text (ill-formed bytes count one each).
std::size_t scalar_count(std::string_view text);
// The first n scalar values of the text.
std::string_view take_scalars(std::string_view text, std::size_t n);
// The most scalar values a field limited to `limit` takes: the limit, or as many as the text
// stored before holds when that is more (a longer one from elsewhere, shown whole, which an edit
// only shortens).
std::size_t held_limit(std::size_t limit, std::string_view stored);
// Whether an edit keeps to that.
bool keeps_to_limit(std::string_view edited, std::string_view stored, std::size_t limit);
// Length in UTF-16 code units (a character outside the Basic Multilingual Plane counts 2).
std::size_t utf16_length(std::string_view text);
// ASCII letters to lower case; every other byte unchanged.
std::string ascii_lower(std::string_view text);

// Full, locale-independent case mapping ("ß" upper-cases to "SS").
std::string to_upper(std::string_view text);
std::string to_lower(std::string_view text);

}  // namespace quillmark::domain
