/*
 * Decodes base64 strictly or leniently over one shared bit-gathering loop. decode_base64 checks
 * length, padding and left-over bits around that loop, while decode_lenient_base64 takes its bytes
 * as they come.
 */
#include "domain/text/base64.hpp"

#include <cstdint>

namespace quillmark::domain {
namespace {

// The six bits a character stands for, or -1.
int base64_sextet(char c, Base64Alphabet alphabet) {
  if (c >= 'A' && c <= 'Z') return c - 'A';
  if (c >= 'a' && c <= 'z') return c - 'a' + 26;
  if (c >= '0' && c <= '9') return c - '0' + 52;
  const bool standard = alphabet != Base64Alphabet::UrlSafe;
  const bool url_safe = alphabet != Base64Alphabet::Standard;
  if ((c == '+' && standard) || (c == '-' && url_safe)) return 62;
  if ((c == '/' && standard) || (c == '_' && url_safe)) return 63;
  return -1;
}

struct Base64Groups {
  std::string bytes;
  std::uint32_t left_over = 0;  // the bits that made no whole byte
  int left_over_bits = 0;
};

// Every character of `text` must be of the alphabet, except "=" when `skip_padding`.
std::optional<Base64Groups> decode_base64_groups(std::string_view text, Base64Alphabet alphabet,
                                                 bool skip_padding) {
  Base64Groups out;
  // Two or three characters past the last whole group add at most two bytes.
  out.bytes.reserve(text.size() / 4 * 3 + 2);
  std::uint32_t bits = 0;
  for (const char c : text) {
    if (c == '=' && skip_padding) continue;
    const int value = base64_sextet(c, alphabet);
    if (value < 0) return std::nullopt;
    // At most 6 bits wait from earlier characters, so 12 are in use here and the mask drops only
    // bits already written out.
    bits = ((bits << 6) | static_cast<std::uint32_t>(value)) & 0xFFFFU;
    out.left_over_bits += 6;
    if (out.left_over_bits >= 8) {
      out.left_over_bits -= 8;
      out.bytes.push_back(static_cast<char>((bits >> out.left_over_bits) & 0xFFU));
    }
  }
  // "TWE" carries 18 bits: the bytes "Ma" and two left-over zero bits. "TWF" gives the same bytes
  // but leaves 01.
  out.left_over = bits & ((1U << out.left_over_bits) - 1U);
  return out;
}

}  // namespace

std::optional<std::string> decode_base64(std::string_view text) {
  std::size_t data = 0;
  while (data < text.size() && base64_sextet(text[data], Base64Alphabet::Standard) >= 0) ++data;
  // One character past a whole group holds too few bits for a byte.
  if (data % 4 == 1) return std::nullopt;
  // Remainders 0, 2 and 3 call for 0, 2 and 1 "=" signs.
  const std::size_t padding = (4 - data % 4) % 4;
  if (text.substr(data) != std::string_view("==").substr(0, padding)) return std::nullopt;
  auto decoded = decode_base64_groups(text.substr(0, data), Base64Alphabet::Standard, false);
  // Non-zero left-over bits would let several texts decode to the same bytes, so "TWF=" is
  // refused.
  if (!decoded || decoded->left_over != 0) return std::nullopt;
  return std::move(decoded->bytes);
}

// A lone "T" succeeds with no bytes, its six bits dropped.
std::optional<std::string> decode_lenient_base64(std::string_view text, Base64Alphabet alphabet) {
  auto decoded = decode_base64_groups(text, alphabet, true);
  if (!decoded) return std::nullopt;
  return std::move(decoded->bytes);
}

}  // namespace quillmark::domain
