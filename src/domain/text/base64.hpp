#pragma once
// Base64 as the program meets it: canonical standard base64 in signatures, keys and inline
// pictures, and the lenient reading of the encoded parts of sign-in keys and tokens.

#include <optional>
#include <string>
#include <string_view>

namespace quillmark::domain {

// Which characters give the values 62 and 63.
enum class Base64Alphabet {
  Standard,  // "+" and "/"
  UrlSafe,   // "-" and "_"
  Either,    // both pairs
};

// Canonical base64 of the standard alphabet: "=" padding up to a whole group of four, zero
// left-over bits, nothing before, inside or after it. Empty text decodes to no bytes.
std::optional<std::string> decode_base64(std::string_view text);

// Lenient base64: "=" is skipped wherever it stands and left-over bits are dropped; any other
// character outside `alphabet` makes the decoding fail.
std::optional<std::string> decode_lenient_base64(std::string_view text, Base64Alphabet alphabet);

}  // namespace quillmark::domain
