#pragma once
// The lower-case hexadecimal SHA-256 of some bytes, as an update manifest states it.

#include <sodium.h>

#include <array>
#include <string>
#include <string_view>

namespace quillmark::testing {

inline std::string sha256_hex(std::string_view bytes) {
  std::array<unsigned char, crypto_hash_sha256_BYTES> sum{};
  crypto_hash_sha256(sum.data(), reinterpret_cast<const unsigned char*>(bytes.data()),
                     bytes.size());
  std::string out;
  for (const auto b : sum) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += kDigits[b >> 4];
    out += kDigits[b & 0xF];
  }
  return out;
}

}  // namespace quillmark::testing
