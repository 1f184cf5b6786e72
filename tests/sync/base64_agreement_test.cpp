// Signatures, keys and inline pictures were once read by libsodium's strict base64; the
// program's own reader must accept and refuse exactly the same texts.

#include <sodium.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/text/base64.hpp"

namespace base64_agreement_test {

std::optional<std::string> sodium_reading(const std::string& text) {
  std::string out(text.size() + 3, '\0');
  std::size_t length = 0;
  const char* end = nullptr;
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(),
                        text.size(), nullptr, &length, &end, sodium_base64_VARIANT_ORIGINAL) != 0 ||
      end != text.data() + text.size()) {
    return std::nullopt;
  }
  out.resize(length);
  return out;
}

TEST(Base64Agreement, EveryShortTextReadsAsLibsodiumReadsIt) {
  ASSERT_GE(sodium_init(), 0);
  // Zero and non-zero low bits, a high bit, the standard and url-safe pairs, padding, a stray.
  constexpr std::string_view kLetters = "ABg/+=_.";
  for (std::size_t length = 0; length <= 6; ++length) {
    std::size_t combinations = 1;
    for (std::size_t i = 0; i < length; ++i) combinations *= kLetters.size();
    for (std::size_t n = 0; n < combinations; ++n) {
      std::string text;
      for (std::size_t i = 0, rest = n; i < length; ++i, rest /= kLetters.size()) {
        text.push_back(kLetters[rest % kLetters.size()]);
      }
      ASSERT_EQ(quillmark::domain::decode_base64(text), sodium_reading(text)) << '"' << text << '"';
    }
  }
}

}  // namespace base64_agreement_test
