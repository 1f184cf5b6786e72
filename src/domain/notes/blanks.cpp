#include "domain/notes/blanks.hpp"

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::notes {

bool is_blank_char(char32_t c) { return c == 0xFEFF || is_white_space(c); }

bool is_line_break(char32_t c) { return c == U'\n' || c == U'\r' || c == 0x2028 || c == 0x2029; }

std::size_t leading_blanks(std::string_view text) {
  std::size_t i = 0;
  while (i < text.size()) {
    const Utf8Char c = next_char(text, i);
    if (!is_blank_char(c.code_point)) break;
    i += c.size;
  }
  return i;
}

std::string_view trim_blanks_start(std::string_view text) {
  return text.substr(leading_blanks(text));
}

std::string_view trim_blanks_end(std::string_view text) {
  // An ASCII byte is always a character of its own (an ill-formed sequence never takes one in),
  // so ASCII at the end is read backwards; a line's text mostly ends in it.
  for (std::size_t back = text.size(); back > 0;) {
    const auto byte = static_cast<unsigned char>(text[back - 1]);
    if (byte >= 0x80) break;
    if (!is_blank_char(byte)) return text.substr(0, back);
    --back;
  }
  std::size_t end = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    i += c.size;
    if (!is_blank_char(c.code_point)) end = i;
  }
  return text.substr(0, end);
}

std::string_view trim_blanks(std::string_view text) {
  return trim_blanks_end(trim_blanks_start(text));
}

bool contains_line_break(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    if (is_line_break(c.code_point)) return true;
    i += c.size;
  }
  return false;
}

}  // namespace quillmark::domain::notes
