/*
 * Checks two base64 readers against tables of text and expected bytes. The strict one accepts a
 * single spelling for each byte string, so padding, left-over bits and alphabet must all be exact.
 * The lenient one skips padding and drops left-over bits, yet still refuses a character outside
 * the alphabet it is told to use.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "domain/text/base64.hpp"

namespace base64_test {

using namespace quillmark::domain;

struct StrictCase {
  const char* text;
  std::optional<std::string> bytes;  // none: refused
};

// A result with zero bytes needs an explicit length, as in the "AAAA" row: a plain literal would
// end at the first zero and expect an empty string.
const StrictCase kStrictCases[] = {
    {"", ""},
    {"aGk=", "hi"},
    {"aGVsbG8=", "hello"},
    {"Zm9vYmFy", "foobar"},
    {"Zg==", "f"},
    {"++//", "\xfb\xef\xff"},
    {"AAAA", std::string("\0\0\0", 3)},
    {"aGk", std::nullopt},    // padding missing
    {"Zg=", std::nullopt},    // padding short
    {"aGk==", std::nullopt},  // padding too long
    {"Zg===", std::nullopt},
    {"=", std::nullopt},
    {"====", std::nullopt},
    {"a===", std::nullopt},  // one character holds no byte
    {"a", std::nullopt},
    {"Zh==", std::nullopt},  // left-over bits not zero
    {"aGl=", std::nullopt},
    {"aGk=aGk=", std::nullopt},  // padding inside
    {"aGk=\n", std::nullopt},
    {" aGk=", std::nullopt},
    {"aG k", std::nullopt},
    {"-_-_", std::nullopt},  // the url-safe alphabet
    {"aGk*", std::nullopt},
    {"aGk\xC3\xA9", std::nullopt},
};

TEST(Base64, StrictReadingTakesOnlyCanonicalStandardText) {
  for (const auto& c : kStrictCases) {
    EXPECT_EQ(decode_base64(c.text), c.bytes) << '"' << c.text << '"';
  }
  // Four characters with an explicit length, so the zero byte itself is the reason for refusal.
  // Passed as a plain literal, the text would end at "aG" and be refused for its missing padding
  // instead.
  EXPECT_FALSE(decode_base64(std::string_view("aG\0k", 4)).has_value());
}

struct LenientCase {
  const char* text;
  Base64Alphabet alphabet;
  std::optional<std::string> bytes;
};

constexpr auto kUrl = Base64Alphabet::UrlSafe;
constexpr auto kEither = Base64Alphabet::Either;
constexpr auto kStandard = Base64Alphabet::Standard;

// An empty result and a refusal differ: "a" carries just six bits, too few for a byte, and reads
// as "", while a foreign character gives nullopt.
const LenientCase kLenientCases[] = {
    {"aGk", kUrl, "hi"},
    {"aGk=", kUrl, "hi"},
    {"a=G=k=", kUrl, "hi"},  // "=" skipped wherever it stands
    {"===", kUrl, ""},
    {"", kUrl, ""},
    {"-_-_", kUrl, "\xfb\xff\xbf"},
    {"a", kUrl, ""},      // left-over bits are dropped
    {"aGl", kUrl, "hi"},  // and need not be zero
    {"aG+k", kUrl, std::nullopt},
    {"aG/k", kUrl, std::nullopt},
    {"aG k", kUrl, std::nullopt},
    {"aGk.", kUrl, std::nullopt},
    {"aGk\n", kUrl, std::nullopt},
    {"-_-_", kEither, "\xfb\xff\xbf"},
    {"+/+/", kEither, "\xfb\xff\xbf"},
    {"+_-/", kEither, "\xfb\xff\xbf"},
    {"aG k", kEither, std::nullopt},
    {"aG%k", kEither, std::nullopt},
    {"+/+/", kStandard, "\xfb\xff\xbf"},
    {"-_", kStandard, std::nullopt},
};

TEST(Base64, LenientReadingSkipsPaddingAndKeepsToItsAlphabet) {
  for (const auto& c : kLenientCases) {
    EXPECT_EQ(decode_lenient_base64(c.text, c.alphabet), c.bytes)
        << '"' << c.text << "\" alphabet " << static_cast<int>(c.alphabet);
  }
  // Long text: the bits held never grow past what one byte needs.
  const std::string long_text(4000, '/');
  EXPECT_EQ(decode_lenient_base64(long_text, kEither), std::string(3000, '\xff'));
  EXPECT_EQ(decode_base64(long_text), std::string(3000, '\xff'));
}

}  // namespace base64_test
