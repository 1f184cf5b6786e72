/*
 * Computes a 53-bit cyrb53 digest of a text and writes it as a short base 36 string.
 */
#include "domain/imports/row_hash.hpp"

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::hash {

std::uint64_t cyrb53(std::string_view text) {
  std::uint32_t h1 = 0xdeadbeefU;
  std::uint32_t h2 = 0x41c6ce57U;
  // The multiplications wrap at 32 bits by design; wider arithmetic would change the digest.
  auto feed = [&](std::uint32_t unit) {
    h1 = (h1 ^ unit) * 2654435761U;
    h2 = (h2 ^ unit) * 1597334677U;
  };
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Char c = next_char(text, at);
    at += c.size;
    const std::uint32_t cp = c.code_point;
    // Characters beyond U+FFFF are fed as a surrogate pair: U+1F600 becomes 0xD83D, then 0xDE00.
    if (cp > 0xFFFF) {
      feed(0xD800U + ((cp - 0x10000U) >> 10));
      feed(0xDC00U + ((cp - 0x10000U) & 0x3FFU));
    } else {
      feed(cp);
    }
  }
  const std::uint32_t f1 = ((h1 ^ (h1 >> 16)) * 2246822507U) ^ ((h2 ^ (h2 >> 13)) * 3266489909U);
  // f2 mixes in the finished f1, not h1, so the order matters.
  const std::uint32_t f2 = ((h2 ^ (h2 >> 16)) * 2246822507U) ^ ((f1 ^ (f1 >> 13)) * 3266489909U);
  return (static_cast<std::uint64_t>(f2 & 0x1FFFFFU) << 32) + f1;
}

std::string hash_row(std::string_view text) {
  static constexpr char kDigits[] = "0123456789abcdefghijklmnopqrstuvwxyz";
  std::uint64_t v = cyrb53(text);
  std::string out;
  // Testing after the first digit makes a zero digest "0" instead of an empty string.
  do {
    out.insert(out.begin(), kDigits[v % 36]);
    v /= 36;
  } while (v != 0);
  return out;
}

}  // namespace quillmark::domain::hash
