/*
 * Reads UTF-8 text one scalar value at a time and answers questions about it: validity, white
 * space, lengths, limits and case. Nearly all the readers go through next_scalar, which moves a
 * byte index forward and reports ill-formed input as a negative value, so each caller decides
 * whether that means failure, U+FFFD or just one more character. is_valid_utf8 checks the bytes by
 * itself for speed. Case mapping goes through UTF-16, since ICU's string functions work on that,
 * and comes back through append_utf8.
 */
#include "domain/text/unicode_text.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include <unicode/uchar.h>
#include <unicode/ustring.h>
#include <unicode/utf8.h>

namespace quillmark::domain {

namespace {

// Next scalar value at byte i, advancing i; a negative value for an ill-formed byte sequence.
UChar32 next_scalar(std::string_view text, std::size_t& i) {
  // The bytes must be unsigned for U8_NEXT, which also counts in signed 32-bit offsets; `i` must
  // be below the text's size, as the macro reads a byte before it tests anything else.
  const auto* s = reinterpret_cast<const std::uint8_t*>(text.data());
  const auto length = static_cast<std::int32_t>(text.size());
  auto at = static_cast<std::int32_t>(i);
  UChar32 c = 0;
  U8_NEXT(s, at, length, c);
  i = static_cast<std::size_t>(at);
  return c;
}

// `next` is set even when the answer is no, and also past ill-formed bytes, so loops that continue
// from it always move on.
bool white_at(std::string_view text, std::size_t i, std::size_t& next) {
  next = i;
  const UChar32 c = next_scalar(text, next);
  return c >= 0 && is_white_space(static_cast<char32_t>(c));
}

using CaseMap = int32_t (*)(UChar*, int32_t, const UChar*, int32_t, const char*, UErrorCode*);

// Decodes to UTF-16, lets ICU map the whole string at once, and encodes the result. Mapping the
// string as a whole matters because one character can become several and because some mappings
// depend on their neighbours, such as the Greek final sigma.
std::string map_case(std::string_view text, CaseMap map) {
  std::u16string source;
  source.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    UChar32 c = next_scalar(text, i);
    // Ill-formed input does not stop the mapping; it comes out as U+FFFD.
    if (c < 0) c = 0xFFFD;
    if (U_IS_BMP(c)) {
      source.push_back(static_cast<char16_t>(c));
    } else {
      source.push_back(static_cast<char16_t>(U16_LEAD(c)));
      source.push_back(static_cast<char16_t>(U16_TRAIL(c)));
    }
  }
  // Mapped text may be longer than its source, so there is a little spare room. If that is too
  // small, ICU reports the length it needs, and the second attempt runs with a buffer of exactly
  // that size.
  std::u16string mapped(source.size() + 8, u'\0');
  for (int attempt = 0; attempt < 2; ++attempt) {
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n =
        map(reinterpret_cast<UChar*>(mapped.data()), static_cast<int32_t>(mapped.size()),
            reinterpret_cast<const UChar*>(source.data()), static_cast<int32_t>(source.size()), "",
            &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
      mapped.assign(static_cast<std::size_t>(n), u'\0');
      continue;
    }
    // On any other ICU error the text is handed back with its case unchanged.
    if (U_FAILURE(status)) return std::string(text);
    // The buffer was larger than the result; without this cut the unused zero units would be
    // encoded too.
    mapped.resize(static_cast<std::size_t>(n));
    break;
  }
  std::string out;
  out.reserve(mapped.size());
  for (std::size_t i = 0; i < mapped.size();) {
    // ICU's U16_NEXT mixes signed and unsigned arithmetic; the pairing is spelled out instead.
    // A lone surrogate passes through as it was, as U16_NEXT leaves it.
    char32_t c = mapped[i++];
    if (U16_IS_LEAD(c) && i < mapped.size() && U16_IS_TRAIL(mapped[i])) {
      // For the pair D83D DE00 this is 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      c = 0x10000u + ((c - 0xD800u) << 10) + (char32_t{mapped[i++]} - 0xDC00u);
    }
    append_utf8(out, c);
  }
  return out;
}

}  // namespace

// The size is 1 for ill-formed input even where next_scalar has moved further, so a broken
// sequence of two bytes gives two U+FFFD here but may give a single one in decode_utf8_lossy.
Utf8Char next_char(std::string_view text, std::size_t at) {
  std::size_t next = at;
  const UChar32 c = next_scalar(text, next);
  if (c < 0) return {U'\uFFFD', 1};  // one ill-formed byte at a time: nothing is skipped
  return {static_cast<char32_t>(c), next - at};
}

// Called on every text column a planner load reads, so ASCII goes eight bytes at a time.
bool is_valid_utf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
  {
    // First pass: all bytes are OR-ed together and tested once at the end, so a text of pure
    // ASCII, the empty one included, is accepted without a branch for each chunk.
    std::uint64_t any = 0;
    const unsigned char* q = p;
    for (; end - q >= 8; q += 8) {
      std::uint64_t chunk;
      // memcpy is the way to load eight bytes from an address that need not be aligned.
      std::memcpy(&chunk, q, 8);
      any |= chunk;
    }
    for (; q < end; ++q) any |= *q;
    if ((any & kHighBits) == 0) return true;
  }
  while (p < end) {
    while (end - p >= 8) {
      std::uint64_t chunk;
      std::memcpy(&chunk, p, 8);
      // Some byte in this chunk is not ASCII. The code below then takes single characters until
      // the next run of eight ASCII bytes.
      if (chunk & kHighBits) break;
      p += 8;
    }
    if (p == end) break;
    const unsigned char b = *p;
    if (b < 0x80) {
      ++p;
      continue;
    }
    int n;
    std::uint32_t cp;
    // Lead bytes start at C2 because C0 and C1 could only begin overlong forms. `n` is the number
    // of continuation bytes, and `cp` starts with the payload bits of the lead byte.
    if (b >= 0xC2 && b <= 0xDF) {
      n = 1;
      cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      n = 2;
      cp = b & 0x0F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      n = 3;
      cp = b & 0x07;
    } else return false;
    // The last continuation byte is p[n], so more than n bytes must be left before the loop may
    // read it.
    if (end - p <= n) return false;
    for (int k = 1; k <= n; ++k) {
      if ((p[k] & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: C3 A9 gives (3 << 6) | 0x29 = 0xE9.
      cp = (cp << 6) | (p[k] & 0x3F);
    }
    // Overlong forms, surrogates and scalars past U+10FFFF.
    if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF)) {
      return false;
    }
    p += n + 1;
  }
  return true;
}

std::optional<std::u32string> decode_utf8(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const UChar32 c = next_scalar(text, i);
    if (c < 0) return std::nullopt;
    out.push_back(static_cast<char32_t>(c));
  }
  return out;
}

std::u32string decode_utf8_lossy(std::string_view text) {
  std::u32string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const UChar32 c = next_scalar(text, i);
    out.push_back(c < 0 ? U'\uFFFD' : static_cast<char32_t>(c));
  }
  return out;
}

// Writes the shortest form for the value: U+20AC falls in the three-byte range and becomes E2 82
// AC. The value is not tested here, so callers must pass nothing above U+10FFFF.
void append_utf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

bool is_white_space(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_WHITE_SPACE);
}

bool is_alphabetic(char32_t c) {
  return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC);
}

bool is_numeric(char32_t c) {
  const auto type = u_charType(static_cast<UChar32>(c));
  return type == U_DECIMAL_DIGIT_NUMBER || type == U_LETTER_NUMBER || type == U_OTHER_NUMBER;
}

std::string_view trim_white_space(std::string_view text) {
  std::size_t begin = 0;
  std::size_t next = 0;
  while (begin < text.size() && white_at(text, begin, next)) begin = next;
  // `end` follows the last character that is not white space, so blanks inside the text are kept
  // while a trailing run never moves it. For text of white space alone it stays at `begin`, and
  // the result is empty.
  std::size_t end = begin;
  for (std::size_t i = begin; i < text.size();) {
    const bool white = white_at(text, i, next);
    i = next;
    if (!white) end = i;
  }
  // The result is a view into the caller's text and must not outlive it.
  return text.substr(begin, end - begin);
}

bool contains_white_space(std::string_view text) {
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); i = next) {
    if (white_at(text, i, next)) return true;
  }
  return false;
}

std::size_t scalar_count(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size(); ++n) next_scalar(text, i);
  return n;
}

bool is_blank(std::string_view text) {
  // Read only to the first character that is not white space: a long note's body is asked
  // whether it is blank at every edit and every opening.
  std::size_t at = 0;
  std::size_t next = 0;
  while (at < text.size() && white_at(text, at, next)) at = next;
  return at == text.size();
}

std::string_view take_scalars(std::string_view text, std::size_t n) {
  std::size_t i = 0;
  // Stops at whichever comes first, the count or the end, so a text with fewer than n characters
  // is returned whole and a cut never falls inside a character.
  for (std::size_t taken = 0; i < text.size() && taken < n; ++taken) next_scalar(text, i);
  return text.substr(0, i);
}

std::size_t held_limit(std::size_t limit, std::string_view stored) {
  // With a limit of 100 and a stored text of 120 characters the result is 120; with 80 stored it
  // is 100.
  return std::max(limit, scalar_count(stored));
}

bool keeps_to_limit(std::string_view edited, std::string_view stored, std::size_t limit) {
  // The bound depends on the stored text, so once a shortened text has been stored, the next edit
  // is held to that shorter length or to the limit, whichever is greater.
  return scalar_count(edited) <= held_limit(limit, stored);
}

std::size_t utf16_length(std::string_view text) {
  std::size_t n = 0;
  for (std::size_t i = 0; i < text.size();) {
    // An ASCII byte is one unit of its own (a note's body is mostly ASCII, and measured at
    // every edit).
    if (static_cast<unsigned char>(text[i]) < 0x80) {
      ++n;
      ++i;
      continue;
    }
    const UChar32 c = next_scalar(text, i);
    // An ill-formed sequence gives a negative value here and so counts as one unit, the length of
    // the U+FFFD that would replace it.
    n += (c > 0xFFFF) ? 2 : 1;
  }
  return n;
}

std::string ascii_lower(std::string_view text) {
  std::string out(text);
  // Bytes of longer characters are all 0x80 or above and never fall between "A" and "Z", so the
  // text can be changed byte by byte.
  for (char& ch : out) {
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  }
  return out;
}

std::string to_upper(std::string_view text) { return map_case(text, u_strToUpper); }
std::string to_lower(std::string_view text) { return map_case(text, u_strToLower); }

}  // namespace quillmark::domain
