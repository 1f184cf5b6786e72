/*
 * Reads typed times and days into minutes and dates. parse_clock holds the rules for a time, and
 * parse_clock_minute only narrows its result to the stored type. clock_is_settled looks for a
 * longer accepted text with another meaning, in a table that parse_clock itself filters, so a
 * change to the rules reaches both.
 */
#include "domain/core/typed.hpp"

#include <string>
#include <utility>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain {

namespace {
// An empty text passes, so callers check the length themselves.
bool all_digits(std::string_view s) {
  for (char c : s) {
    if (c < '0' || c > '9') return false;
  }
  return true;
}
// Has no overflow or character check; parse_clock passes at most two characters that all_digits
// has accepted.
int to_int(std::string_view s) {
  int v = 0;
  for (char c : s) v = v * 10 + (c - '0');
  return v;
}

// The text as parse_clock reads it: lower case, without blanks.
std::string clock_letters(std::string_view typed) {
  std::string s;
  for (char c : ascii_lower(trim_white_space(typed))) {
    if (c != ' ') s.push_back(c);
  }
  return s;
}

// Whether `whole` can be reached from `part` by inserting characters anywhere: "1:30pm" lies
// within "11:30pm", but "23:30" does not lie within "13:30".
bool in_order_within(std::string_view part, std::string_view whole) {
  std::size_t at = 0;
  for (char c : whole) {
    if (at < part.size() && part[at] == c) ++at;
  }
  return at == part.size();
}

// Every text parse_clock reads, blanks left out, with its minute: one or two hour digits,
// optionally a colon and two minute digits, optionally am or pm.
const std::vector<std::pair<std::string, int>>& every_clock_text() {
  // Built on the first call and kept. The loops offer more than is valid, such as "99:00", and
  // parse_clock drops those.
  static const auto texts = [] {
    std::vector<std::pair<std::string, int>> out;
    std::vector<std::string> hours;
    for (int h = 0; h < 10; ++h) hours.push_back(std::to_string(h));
    for (int h = 0; h < 100; ++h) hours.push_back(std::string{char('0' + h / 10), char('0' + h % 10)});
    for (const auto& hour : hours) {
      // -1 stands for a text without minutes, as in "7pm".
      for (int m = -1; m < 60; ++m) {
        const std::string minutes =
            m < 0 ? std::string() : std::string{':', char('0' + m / 10), char('0' + m % 10)};
        for (const char* half : {"", "am", "pm"}) {
          std::string text = hour + minutes + half;
          if (const auto minute = parse_clock(text)) out.emplace_back(std::move(text), *minute);
        }
      }
    }
    return out;
  }();
  return texts;
}

}  // namespace

std::optional<int> parse_clock(std::string_view typed) {
  std::string s = clock_letters(typed);
  std::optional<bool> pm;
  if (s.ends_with("am") || s.ends_with("pm")) {
    pm = s.ends_with("pm");
    s.resize(s.size() - 2);
  }
  // Both parts are views into `s`, so it must not change from here on.
  std::string_view hour_part = s;
  std::optional<std::string_view> minute_part;
  const auto colon = s.find(':');
  if (colon != std::string::npos) {
    hour_part = std::string_view(s).substr(0, colon);
    minute_part = std::string_view(s).substr(colon + 1);
  } else if (!pm) {
    return std::nullopt;  // a 24-hour time needs its colon
  }
  int minute = 0;
  if (minute_part) {
    if (minute_part->size() != 2 || !all_digits(*minute_part)) return std::nullopt;
    minute = to_int(*minute_part);
    if (minute > 59) return std::nullopt;
  }
  // A bare "pm" ends here, since cutting the suffix left no hour.
  if (hour_part.empty() || hour_part.size() > 2 || !all_digits(hour_part)) return std::nullopt;
  int hour = to_int(hour_part);
  if (!pm) {
    if (hour > 23) return std::nullopt;
    return hour * 60 + minute;
  }
  // Twelve starts each half day: "12am" gives 0, "12pm" 720 and "7pm" 19 * 60 = 1140.
  if (hour < 1 || hour > 12) return std::nullopt;
  if (*pm) {
    if (hour != 12) hour += 12;
  } else if (hour == 12) {
    hour = 0;
  }
  return hour * 60 + minute;
}

bool clock_is_settled(std::string_view typed) {
  const auto minute = parse_clock(typed);
  if (!minute) return false;
  const std::string letters = clock_letters(typed);
  for (const auto& [text, other] : every_clock_text()) {
    // Other spellings of the same minute do no harm. "7pm" is not settled, because "7:30pm"
    // contains it and means 1170, not 1140.
    if (other != *minute && in_order_within(letters, text)) return false;
  }
  return true;
}

std::optional<std::uint16_t> parse_clock_minute(std::string_view typed) {
  const auto minutes = parse_clock(typed);
  if (!minutes || *minutes < 0 || *minutes >= 24 * 60) return std::nullopt;
  return static_cast<std::uint16_t>(*minutes);
}

std::optional<Date> parse_day(std::string_view typed, Date today) {
  const std::string s = ascii_lower(trim_white_space(typed));
  if (s == "today") return today;
  if (s == "tomorrow") return add_days(today, 1);
  return parse_date(s);
}

}  // namespace quillmark::domain
