/*
 * Decodes UTF-8 one character at a time and builds white space trimming and the blank test on that
 * walk. The loops advance by the size next_char returns, which is at least 1 even for a bad byte,
 * so they end on any input. Nothing is copied: a trimmed result is a view into the caller's bytes
 * and is valid no longer than they are.
 */
#include "domain/utf8_text.hpp"

#include <unicode/uchar.h>

namespace quillmark::domain {

namespace {
constexpr Utf8Char kInvalid{U'\uFFFD', 1};

bool is_continuation(unsigned char b) { return (b & 0xC0) == 0x80; }
}  // namespace

Utf8Char next_char(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return {lead, 1};
  std::size_t size;
  char32_t cp;
  char32_t min;
  if (lead >= 0xC2 && lead <= 0xDF) {
    size = 2, cp = lead & 0x1F, min = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    size = 3, cp = lead & 0x0F, min = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    size = 4, cp = lead & 0x07, min = 0x10000;
  } else {
    return kInvalid;
  }
  // `at` is below text.size(), so the subtraction cannot wrap. A sequence cut off by the end of
  // the text counts as one invalid byte.
  if (text.size() - at < size) return kInvalid;
  for (std::size_t i = 1; i < size; ++i) {
    const auto b = static_cast<unsigned char>(text[at + i]);
    if (!is_continuation(b)) return kInvalid;
    // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
    cp = (cp << 6) | (b & 0x3F);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not characters.
  if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
  return {cp, size};
}

bool is_white_space(char32_t c) {
  if (c < 0x80) return c == ' ' || (c >= 0x09 && c <= 0x0D);
  return u_isUWhiteSpace(static_cast<UChar32>(c));
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0;
  std::size_t end = 0;  // just past the last character that is not white space
  bool seen_text = false;
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    if (!is_white_space(c.code_point)) {
      if (!seen_text) begin = i, seen_text = true;
      end = i + c.size;
    }
    i += c.size;
  }
  return seen_text ? text.substr(begin, end - begin) : std::string_view{};
}

bool is_blank(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Utf8Char c = next_char(text, i);
    if (!is_white_space(c.code_point)) return false;
    i += c.size;
  }
  return true;
}

}  // namespace quillmark::domain
