#include "integrations/text_rules.hpp"

#include <sodium.h>

#include <array>
#include <cstdint>

namespace quillmark::integrations {

bool is_control_character(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

bool constant_time_equal(std::string_view a, std::string_view b) {
  return a.size() == b.size() && sodium_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::expected<std::string, std::string> random_hex_token() {
  if (sodium_init() < 0)
    return std::unexpected(std::string("the system's random source is unavailable"));
  std::array<unsigned char, 32> bytes{};
  randombytes_buf(bytes.data(), bytes.size());
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(64);
  for (unsigned char b : bytes) {
    out.push_back(kDigits[b >> 4]);
    out.push_back(kDigits[b & 0x0F]);
  }
  sodium_memzero(bytes.data(), bytes.size());
  return out;
}

}  // namespace quillmark::integrations
