/*
 * Converts text to a double and back by ECMAScript's rules. js_number trims the text, then hands a
 * 0x, 0o or 0b form to prefixed_integer and anything else to parse_decimal_number, which checks
 * the grammar itself before std::from_chars computes the value. In the other direction js_string
 * lays out the shortest digits, and js_to_fixed searches that same text for ties. Unreadable text
 * comes back as NaN, so callers have to test for it.
 */
#include "domain/core/js_number.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>

#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// White_Space and the byte-order mark; an ill-formed byte reads as U+FFFD, never as space.
bool is_js_space(char32_t c) { return c == 0xFEFF || is_white_space(c); }

int digit_value(char c) {
  if (ascii_digit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  // 99 is above each radix used, so a character that is no digit fails the same test as a digit
  // too large, such as 8 in octal.
  return 99;
}

double prefixed_integer(std::string_view rest, unsigned radix) {
  // A lone "+" has to be caught before the sign is removed, or the loop would run over nothing and
  // give 0.
  if (rest.empty() || rest == "+" || rest == "-") return kNaN;
  if (rest.front() == '+') rest.remove_prefix(1);
  std::uint64_t value = 0;
  for (char c : rest) {
    const int d = digit_value(c);
    if (d >= static_cast<int>(radix)) return kNaN;
    // Tested before multiplying, since unsigned arithmetic wraps silently: value * radix + d fits
    // exactly when value <= (max - d) / radix.
    if (value > (std::numeric_limits<std::uint64_t>::max() - static_cast<unsigned>(d)) / radix) {
      return kNaN;
    }
    value = value * radix + static_cast<unsigned>(d);
  }
  return static_cast<double>(value);
}

// Which way a correctly rounded conversion left the range: the decimal exponent of the leading
// non-zero digit decides between infinity and zero.
double out_of_range(std::string_view mantissa, std::string_view exponent) {
  std::int64_t lead = 0;
  bool seen_point = false;
  bool found = false;
  std::int64_t int_digits = 0;
  std::int64_t position = 0;  // index among the digits
  for (char c : mantissa) {
    if (c == '.') {
      seen_point = true;
      continue;
    }
    if (!seen_point) ++int_digits;
    if (!found && c != '0') {
      found = true;
      lead = position;
    }
    ++position;
  }
  if (!found) return 0.0;
  std::int64_t exp = 0;
  bool negative = false;
  std::size_t i = 0;
  if (!exponent.empty() && (exponent[0] == '+' || exponent[0] == '-')) {
    negative = exponent[0] == '-';
    i = 1;
  }
  for (; i < exponent.size(); ++i) {
    // The cap keeps a very long exponent from overflowing, and still outweighs the digits of a
    // mantissa shorter than a billion characters.
    exp = std::min<std::int64_t>(exp * 10 + (exponent[i] - '0'), 1'000'000'000);
  }
  if (negative) exp = -exp;
  // "12e-400" has two integer digits and lead 0, so 2 - 1 - 0 - 400 is negative and gives zero;
  // "0.001e400" gives 1 - 1 - 3 + 400 = 397, so infinity.
  return int_digits - 1 - lead + exp >= 0 ? kInf : 0.0;
}

// `point` is how many digits stand before the decimal point: "125" gives "12500" at 5, "1.25" at 1
// and "0.0125" at -1.
std::string positional(std::string_view digits, int point) {
  const int k = static_cast<int>(digits.size());
  std::string out;
  if (point >= k) {
    out.assign(digits);
    out.append(static_cast<std::size_t>(point - k), '0');
  } else if (point > 0) {
    out.assign(digits.substr(0, static_cast<std::size_t>(point)));
    out += '.';
    out.append(digits.substr(static_cast<std::size_t>(point)));
  } else {
    out = "0.";
    out.append(static_cast<std::size_t>(-point), '0');
    out.append(digits);
  }
  return out;
}

double reciprocal_power_of_ten(unsigned d) {
  double p = 1.0;
  for (unsigned i = 0; i < d; ++i) p *= 10.0;
  return 1.0 / p;
}

}  // namespace

std::string_view trim_js_space(std::string_view s) {
  std::size_t first = s.size();
  std::size_t last_end = 0;
  for (std::size_t i = 0; i < s.size();) {
    const Utf8Char c = next_char(s, i);
    if (!is_js_space(c.code_point)) {
      if (first == s.size()) first = i;
      // Moves on only past a character that is not space, so inner spaces stay and trailing ones
      // fall away.
      last_end = i + c.size;
    }
    i += c.size;
  }
  if (first == s.size()) return {};
  return s.substr(first, last_end - first);
}

double parse_decimal_number(std::string_view t) {
  double sign = 1.0;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    // The sign is taken off here because std::from_chars refuses a leading "+". A second sign then
    // fails in the mantissa check.
    sign = t.front() == '-' ? -1.0 : 1.0;
    t.remove_prefix(1);
  }
  if (t == "Infinity") return sign * kInf;
  const std::size_t e = t.find_first_of("eE");
  const std::string_view mantissa = t.substr(0, e);
  const std::string_view exponent =
      e == std::string_view::npos ? std::string_view{} : t.substr(e + 1);
  if (mantissa.empty()) return kNaN;
  int points = 0;
  int digits = 0;
  // Letting through only digits and points keeps out words that std::from_chars would accept
  // itself, such as "inf" and "nan".
  for (char c : mantissa) {
    if (c == '.') ++points;
    else if (ascii_digit(c)) ++digits;
    else return kNaN;
  }
  if (digits == 0 || points > 1) return kNaN;
  if (e != std::string_view::npos) {
    std::string_view x = exponent;
    if (!x.empty() && (x.front() == '+' || x.front() == '-')) x.remove_prefix(1);
    if (x.empty()) return kNaN;
    for (char c : x) {
      if (!ascii_digit(c)) return kNaN;
    }
  }
  double value = 0.0;
  const auto [end, ec] =
      std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  // The same error code stands for too large and too small, and `value` is left untouched, so the
  // result is worked out from the text.
  if (ec == std::errc::result_out_of_range) {
    value = out_of_range(mantissa, exponent);
  } else if (ec != std::errc{} || end != t.data() + t.size()) {
    return kNaN;
  }
  return sign * value;
}

double js_number(std::string_view text) {
  const std::string_view t = trim_js_space(text);
  if (t.empty()) return 0.0;
  // Only an unsigned prefix is seen here: "-0x10" goes on to the decimal reader, where the "x"
  // makes it NaN.
  if (t.size() >= 2 && t[0] == '0') {
    switch (t[1]) {
      case 'x':
      case 'X': return prefixed_integer(t.substr(2), 16);
      case 'o':
      case 'O': return prefixed_integer(t.substr(2), 8);
      case 'b':
      case 'B': return prefixed_integer(t.substr(2), 2);
      default: break;
    }
  }
  return parse_decimal_number(t);
}

std::string js_string(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  // Catches -0.0 too, which compares equal to 0.0 and so prints without a sign.
  if (value == 0.0) return "0";
  char buf[40];
  const auto r =
      std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
  const std::size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  int exp = 0;
  std::string_view exp_text = sci.substr(e + 1);
  if (!exp_text.empty() && exp_text.front() == '+') exp_text.remove_prefix(1);
  std::from_chars(exp_text.data(), exp_text.data() + exp_text.size(), exp);
  std::string out = value < 0 ? "-" : "";
  // The exponent counts from the first digit, hence the + 1: 0.0015 is 1.5e-03, so digits "15" and
  // point -2 give "0.0015".
  out += positional(digits, exp + 1);
  return out;
}

std::string js_to_fixed(double value, unsigned digits) {
  if (!std::isfinite(value)) return js_string(value);
  const double m = std::fabs(value);
  const std::string s = js_string(m);
  double x = m;
  if (const std::size_t point = s.find('.'); point != std::string::npos) {
    const std::size_t at = point + digits + 1;
    if (at < s.size() && s[at] == '5' && s.find_first_not_of('0', at + 1) == std::string::npos) {
      // std::to_chars rounds the exact binary value, and 1.005 is stored slightly below its text.
      // With 2 digits the "5" is at the first dropped place, so half a unit, 0.005, is added and
      // the result is "1.01" rather than "1.00".
      x = m + 0.5 * reciprocal_power_of_ten(digits);
    }
  }
  // A binary64 has at most 1074 fraction digits; further places are zeros.
  const unsigned exact = std::min(digits, 1100u);
  // The largest double has 309 digits before the point, so 330 leaves room for those and the
  // point.
  std::string out(330 + exact, '\0');
  const auto r = std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::fixed,
                               static_cast<int>(exact));
  out.resize(static_cast<std::size_t>(r.ptr - out.data()));
  out.append(digits - exact, '0');
  if (std::signbit(value) && out.find_first_of("123456789") != std::string::npos) {
    out.insert(out.begin(), '-');
  }
  return out;
}

}  // namespace quillmark::domain
