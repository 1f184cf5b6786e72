#pragma once
// Walking UTF-8 text one character at a time, and trimming Unicode white space. Invalid bytes
// count as one character each, so nothing here fails and no byte is ever dropped or changed.

#include <cstddef>
#include <string_view>

namespace quillmark::domain {

struct Utf8Char {
  char32_t code_point;  // U+FFFD for a byte that starts no valid sequence
  std::size_t size;     // bytes taken, at least 1
};

// The character starting at byte `at` (which must be below text.size()).
Utf8Char next_char(std::string_view text, std::size_t at);

// Unicode White_Space.
bool is_white_space(char32_t c);

// The text without the Unicode white space at both ends.
std::string_view trim_white_space(std::string_view text);

// True for the empty text and for text made only of Unicode white space.
bool is_blank(std::string_view text);

}  // namespace quillmark::domain
