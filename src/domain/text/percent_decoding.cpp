/*
 * Turns escapes in address text back into bytes in one left-to-right pass, which the two public
 * decoders share and which differs between them only in how "+" is read.
 */
#include "domain/text/percent_decoding.hpp"

namespace quillmark::domain {
namespace {

std::string decode_percent_escapes(std::string_view text, bool plus_is_blank) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The cast to unsigned char keeps bytes from 0x80 up from turning into huge character values
    // through sign extension.
    const auto digit = [&](std::size_t at) {
      return hex_digit_value(static_cast<unsigned char>(text[at]));
    };
    if (c == '+' && plus_is_blank) {
      out.push_back(' ');
    } else if (c == '%' && i + 2 < text.size() && digit(i + 1) >= 0 && digit(i + 2) >= 0) {
      // "%41" gives 4 * 16 + 1 = 65, the byte of "A". Decoded output is not scanned again, so
      // "%2541" becomes "%41".
      out.push_back(static_cast<char>(digit(i + 1) * 16 + digit(i + 2)));
      i += 2;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

}  // namespace

int hex_digit_value(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return -1;
}

std::string percent_decode(std::string_view text) { return decode_percent_escapes(text, false); }

std::string form_decode(std::string_view text) { return decode_percent_escapes(text, true); }

}  // namespace quillmark::domain
