/*
 * Trims, measures and cuts UTF-8 text by code point, using ICU's macros to step through the bytes.
 * The views returned point into the caller's text.
 */
#include "domain/text.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace quillmark::domain {

namespace {
// Decodes the code point starting at i; invalid sequences yield a negative value.
UChar32 next_code_point(std::string_view s, std::size_t& i) {
  UChar32 c;
  int32_t pos = static_cast<int32_t>(i);
  // Moves at least one byte on even when the sequence is invalid, so the loops below end. The
  // index must be below the size on entry.
  U8_NEXT(reinterpret_cast<const uint8_t*>(s.data()), pos, static_cast<int32_t>(s.size()), c);
  i = static_cast<std::size_t>(pos);
  return c;
}
}  // namespace

std::string_view trim_unicode(std::string_view s) {
  std::size_t begin = 0;
  while (begin < s.size()) {
    std::size_t next = begin;
    const UChar32 c = next_code_point(s, next);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    begin = next;
  }
  std::size_t end = s.size();
  while (end > begin) {
    int32_t pos = static_cast<int32_t>(end);
    UChar32 c;
    // Bounded by `begin`, so the backward walk cannot enter what the front loop removed.
    U8_PREV(reinterpret_cast<const uint8_t*>(s.data()), static_cast<int32_t>(begin), pos, c);
    if (c < 0 || !u_isUWhiteSpace(c)) break;
    end = static_cast<std::size_t>(pos);
  }
  return s.substr(begin, end - begin);
}

std::string ascii_lower(std::string_view s) {
  std::string out(s);
  for (char& ch : out) {
    // Bytes of multi-byte UTF-8 characters fall outside A to Z, so they pass through whole.
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

std::size_t utf16_length(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    const UChar32 c = next_code_point(s, i);
    // Code points above 0xFFFF take a surrogate pair; an invalid sequence is negative and counts
    // 1.
    n += (c > 0xFFFF) ? 2 : 1;
  }
  return n;
}

std::size_t scalar_count(std::string_view s) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < s.size();) {
    next_code_point(s, i);
    ++n;
  }
  return n;
}

// Cuts only between sequences; a larger n gives the whole text.
std::string_view take_scalars(std::string_view s, std::size_t n) {
  std::size_t i = 0;
  for (std::size_t taken = 0; i < s.size() && taken < n; ++taken) next_code_point(s, i);
  return s.substr(0, i);
}

}  // namespace quillmark::domain
