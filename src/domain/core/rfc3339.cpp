/*
 * Turns a date-time text into epoch milliseconds by checking fixed positions up to the seconds,
 * then walking an index over the optional fraction and the offset, which must end exactly at the
 * end of the text.
 */
#include "domain/core/rfc3339.hpp"

#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {

// Two ASCII digits at `at`, at most `max`.
std::optional<int> two_digits(std::string_view s, std::size_t at, int max) {
  if (s.size() < at + 2 || !ascii_digit(s[at]) || !ascii_digit(s[at + 1])) return std::nullopt;
  const int v = (s[at] - '0') * 10 + (s[at + 1] - '0');
  if (v > max) return std::nullopt;
  return v;
}
}  // namespace

std::optional<Instant> parse_rfc3339(std::string_view s) {
  // The shortest valid form, "YYYY-MM-DDTHH:MM:SSZ", has 20 characters; this also makes the fixed
  // indexes below readable.
  if (s.size() < 20) return std::nullopt;
  const auto date = parse_date(s.substr(0, 10));
  if (!date) return std::nullopt;
  if (s[10] != 'T' && s[10] != 't' && s[10] != ' ') return std::nullopt;
  const auto hour = two_digits(s, 11, 23);
  const auto minute = two_digits(s, 14, 59);
  const auto second = two_digits(s, 17, 60);  // a leap second runs into the next minute
  if (!hour || !minute || !second || s[13] != ':' || s[16] != ':') return std::nullopt;

  std::size_t at = 19;
  int millis = 0;
  if (at < s.size() && s[at] == '.') {
    ++at;
    const std::size_t first = at;
    while (at < s.size() && ascii_digit(s[at])) {
      // Digits past the third are skipped, and shorter fractions are padded below: ".1239" gives
      // 123, ".5" gives 500.
      if (at - first < 3) millis = millis * 10 + (s[at] - '0');
      ++at;
    }
    if (at == first) return std::nullopt;
    for (std::size_t n = at - first; n < 3; ++n) millis *= 10;
  }

  if (at >= s.size()) return std::nullopt;
  int offset_minutes = 0;
  if (s[at] == 'Z' || s[at] == 'z') {
    ++at;
  } else if (s[at] == '+' || s[at] == '-') {
    const auto oh = two_digits(s, at + 1, 23);
    const auto om = two_digits(s, at + 4, 59);
    // `om` is tested first: it exists only if the text reaches past s[at + 3].
    if (!oh || !om || s[at + 3] != ':') return std::nullopt;
    offset_minutes = (s[at] == '-' ? -1 : 1) * (*oh * 60 + *om);
    at += 6;
  } else {
    return std::nullopt;
  }
  if (at != s.size()) return std::nullopt;

  const std::int64_t days = std::chrono::sys_days{*date}.time_since_epoch().count();
  // A local time ahead of UTC is an earlier instant, hence the subtraction: 12:00+02:00 is 10:00
  // UTC.
  const std::int64_t seconds =
      days * 86400 + *hour * 3600 + *minute * 60 + *second - std::int64_t{offset_minutes} * 60;
  // Adding works before 1970 too: 1969-12-31T23:59:59.5Z is -1 * 1000 + 500 = -500.
  return seconds * 1000 + millis;
}

}  // namespace quillmark::domain
