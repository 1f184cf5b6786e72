#pragma once
// UTF-8 checks for texts that arrive as raw bytes (environment, paths, account ids).

#include <cstddef>
#include <string_view>

namespace quillmark::app {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool is_valid_utf8(std::string_view bytes);

// Length in bytes of the character starting at `at`: the length of a well-formed sequence, else
// 1, so that every invalid byte counts as one character of its own.
std::size_t utf8_char_length(std::string_view bytes, std::size_t at);

}  // namespace quillmark::app
