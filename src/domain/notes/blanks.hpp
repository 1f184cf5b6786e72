#pragma once
// Blanks of the note format: Unicode White_Space plus U+FEFF, which editors and pasted web text
// leave at the start of lines and which must not stop a marker from being read.

#include <cstddef>
#include <string_view>

namespace quillmark::domain::notes {

bool is_blank_char(char32_t c);
bool is_line_break(char32_t c);  // U+000A, U+000D, U+2028, U+2029

std::string_view trim_blanks(std::string_view text);
std::string_view trim_blanks_start(std::string_view text);
std::string_view trim_blanks_end(std::string_view text);
bool contains_line_break(std::string_view text);
// The byte length of the blank characters at the start of the text.
std::size_t leading_blanks(std::string_view text);

}  // namespace quillmark::domain::notes
