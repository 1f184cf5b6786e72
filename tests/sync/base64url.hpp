#pragma once
// Bytes in the URL-safe base64 alphabet without padding, as JSON Web Tokens carry them: the
// tests' own writer, sharing no code with the client's reader.

#include <cstdint>
#include <string>
#include <string_view>

namespace quillmark::testing {

inline std::string base64url(std::string_view bytes) {
  static constexpr char kAlphabet[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t bits = 0;
  int held = 0;
  for (const char c : bytes) {
    bits = (bits << 8) | static_cast<unsigned char>(c);
    held += 8;
    while (held >= 6) {
      held -= 6;
      out.push_back(kAlphabet[(bits >> held) & 63u]);
    }
  }
  if (held > 0) out.push_back(kAlphabet[(bits << (6 - held)) & 63u]);
  return out;
}

}  // namespace quillmark::testing
