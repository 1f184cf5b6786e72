/*
 * Cuts a text to a budget of UTF-16 units while walking its UTF-8 bytes.
 */
#include "domain/text/truncate.hpp"

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

std::string truncate_js(std::string_view text, std::size_t max_units) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    units += c.code_point > 0xFFFF ? 2 : 1;
    // The cut falls before the character that overflows: one ASCII letter and one emoji with a
    // limit of 2 leave only the letter.
    if (units > max_units) return std::string(text.substr(0, i));
    i += c.size;
  }
  return std::string(text);
}

}  // namespace quillmark::domain
