/*
 * Reads a date and a time of day out of one handout line with a set of regular expressions
 * compiled once per thread. The line is lower-cased in ASCII first, and the spans handed back are
 * byte offsets that callers apply to the line they passed in. Dates are tried form by form, from
 * the most explicit to weekday names, and a form whose match is not a real date gives way to the
 * next. Numbers captured by an expression pass through the group parsers, and dates written
 * without a year are settled by their distance from today.
 */
#include "domain/notes/handout_dates.hpp"

#include <array>
#include <charconv>
#include <cstdint>
#include <string>

#include "domain/core/calendar.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::handout {

namespace {

// Holds exactly one capturing group; the endings are non-capturing. The group numbers used by
// from_named_month() depend on that, so another capture here would shift the day and year groups.
constexpr std::string_view kMonths =
    "(jan(?:uary)?|feb(?:ruary)?|mar(?:ch)?|apr(?:il)?|may|june?|july?|aug(?:ust)?|"
    "sept?(?:ember)?|oct(?:ober)?|nov(?:ember)?|dec(?:ember)?)\\.?";

std::string join(std::initializer_list<std::string_view> pieces) {
  std::string out;
  for (std::string_view p : pieces) out += p;
  return out;
}

// Gives none for a group that took no part in the match, for an empty one and for a number too
// large for the type, so callers can treat an optional part of an expression and an unreadable one
// alike.
std::optional<std::uint32_t> parse_group_u32(std::string_view text, const Match& m,
                                             std::size_t index) {
  const auto g = m.group(text, index);
  if (!g || g->empty()) return std::nullopt;
  std::uint32_t value = 0;
  const auto [end, ec] = std::from_chars(g->data(), g->data() + g->size(), value);
  if (ec != std::errc() || end != g->data() + g->size()) return std::nullopt;
  return value;
}

std::optional<int> parse_group_i32(std::string_view text, const Match& m, std::size_t index) {
  const auto g = m.group(text, index);
  if (!g || g->empty()) return std::nullopt;
  int value = 0;
  const auto [end, ec] = std::from_chars(g->data(), g->data() + g->size(), value);
  if (ec != std::errc() || end != g->data() + g->size()) return std::nullopt;
  return value;
}

// Sunday = 0 … Saturday = 6, as the weekday stems are numbered.
unsigned sunday_based(Date d) {
  return std::chrono::weekday(std::chrono::sys_days(d)).c_encoding();
}

std::optional<Date> from_iso(const std::string& text, const Match& m) {
  const auto y = parse_group_i32(text, m, 1);
  const auto mo = parse_group_u32(text, m, 2);
  const auto d = parse_group_u32(text, m, 3);
  if (!y || !mo || !d) return std::nullopt;
  const Date date{std::chrono::year(*y), std::chrono::month(*mo), std::chrono::day(*d)};
  // The expression checks only the digits, so "2025-02-30" gets this far and is turned away here.
  if (!date.ok()) return std::nullopt;
  return date;
}

std::optional<Date> from_named_month(const std::string& text, const Match& m,
                                     std::size_t month_group, std::size_t day_group, Date today) {
  const auto name = m.group(text, month_group);
  const auto month = name ? month_number(*name) : std::nullopt;
  const auto day = parse_group_u32(text, m, day_group);
  if (!month || !day) return std::nullopt;
  // Group 3 is the year whether the month or the day comes first; only the first two groups swap
  // places, which is why the caller passes their numbers.
  return infer_year(parse_group_i32(text, m, 3), *month, *day, today);
}

// Group 1 wraps the whole date, so its parts start at group 2. The month is read first: "10/12/25"
// is October 12, and the two-digit year becomes 2025. "13/5" has no month 13 and gives none.
std::optional<Date> from_numeric(const std::string& text, const Match& m, Date today) {
  const auto month = parse_group_u32(text, m, 2);
  const auto day = parse_group_u32(text, m, 3);
  if (!month || !day) return std::nullopt;
  std::optional<int> year = parse_group_i32(text, m, 4);
  if (year && m.group(text, 4)->size() == 2) *year += 2000;
  return infer_year(year, *month, *day, today);
}

std::optional<Date> from_weekday(const std::string& text, const Match& m, Date today) {
  static constexpr std::array<std::string_view, 7> kStems = {"sun", "mon", "tue", "wed",
                                                             "thu", "fri", "sat"};
  const auto stem = m.group(text, 1);
  if (!stem || stem->size() < 3) return std::nullopt;
  for (unsigned target = 0; target < kStems.size(); ++target) {
    if (stem->substr(0, 3) != kStems[target]) continue;
    // Days ahead to the named weekday, from 0 to 6. With today a Wednesday (3), Friday is (5 + 7 -
    // 3) % 7 = 2 days ahead and Monday is (1 + 7 - 3) % 7 = 5. Adding 7 first keeps the unsigned
    // subtraction from wrapping.
    unsigned offset = (target + 7 - sunday_based(today)) % 7;
    // A weekday that is today means today, unless the match begins with "next ", which moves it a
    // full week on.
    if (offset == 0 && text.compare(m.span().start, 5, "next ") == 0) offset = 7;
    return add_days(today, offset);
  }
  return std::nullopt;
}

}  // namespace

// The order of the texts is the order of the fields in HandoutPatterns, since the set is filled by
// position at the end. The last two carry (?i) because title_of() runs them on a title in its
// original case, while the others see a lower-cased line.
std::optional<HandoutPatterns> build_handout_patterns() {
  const std::string_view b = kAsciiWordBoundary;
  const std::array<std::string, 11> texts = {
      join({b, "([0-9]{4})-([0-9]{2})-([0-9]{2})", b}),
      join({b, kMonths, "\\s+([0-9]{1,2})(?:st|nd|rd|th)?", b, "(?:,?\\s+([0-9]{4}))?"}),
      join({b, "([0-9]{1,2})(?:st|nd|rd|th)?\\s+", kMonths, "(?:,?\\s+([0-9]{4}))?"}),
      "(?:^|[^0-9/])(([0-9]{1,2})/([0-9]{1,2})(?:/([0-9]{4}|[0-9]{2}))?)(?:[^0-9/]|$)",
      join({b, "(today|tonight|tomorrow)", b}),
      join({"(?:", b, "(?:on|by|this|next)\\s+)?", b,
            "(sun|mon|tue|tues|wed|thu|thur|thurs|fri|sat)(?:day|nesday|sday|urday|r?s?day)?", b,
            "\\.?"}),
      join({b, "(noon|midnight)", b}),
      join({b, "([0-9]{1,2})(?::([0-9]{2}))?\\s*([ap])\\.?\\s?m", b, "\\.?"}),
      join({b, "([01]?[0-9]|2[0-3]):([0-5][0-9])", b}),
      join({"(?i)", b, "(?:is |are )?(?:due|deadline|submit(?:ted)?|turn in|hand in)", b,
            "(?: (?:on|by|at))?"}),
      join({"(?i)", b, "(?:at|by|on)\\s*$"}),
  };
  std::array<std::optional<Pattern>, 11> compiled;
  for (std::size_t i = 0; i < texts.size(); ++i) {
    compiled[i] = try_pattern(texts[i]);
    if (!compiled[i]) return std::nullopt;
  }
  return HandoutPatterns{*compiled[0], *compiled[1], *compiled[2], *compiled[3],
                         *compiled[4], *compiled[5], *compiled[6], *compiled[7],
                         *compiled[8], *compiled[9], *compiled[10]};
}

const HandoutPatterns* handout_patterns() {
  // The result is kept even when the build failed, so a thread does not try to compile again. The
  // pointer handed out refers to this thread's own set and must not outlive the thread.
  thread_local const std::optional<HandoutPatterns> set = build_handout_patterns();
  return set ? &*set : nullptr;
}

std::optional<unsigned> month_number(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kStems = {
      "jan", "feb", "mar", "apr", "may", "jun", "jul", "aug", "sep", "oct", "nov", "dec"};
  if (name.size() < 3) return std::nullopt;
  const std::string stem = ascii_lower(name.substr(0, 3));
  for (unsigned i = 0; i < kStems.size(); ++i) {
    if (stem == kStems[i]) return i + 1;
  }
  return std::nullopt;
}

std::optional<Date> infer_year(std::optional<int> year, unsigned month, unsigned day, Date today) {
  // Checked before the chrono types are built, because they store month and day in a byte-sized
  // value and a large number could come out as a valid one. Zero passes here and is refused by
  // ok().
  if (month > 12 || day > 31) return std::nullopt;
  const auto make = [&](int y) -> std::optional<Date> {
    const Date d{std::chrono::year(y), std::chrono::month(month), std::chrono::day(day)};
    return d.ok() ? std::optional<Date>(d) : std::nullopt;
  };
  if (year) return make(*year);
  const int this_year = static_cast<int>(today.year());
  std::optional<Date> best;
  std::int64_t best_distance = 0;
  // On 2025-12-20, "Jan 5" lies 349 days back in 2025 but 16 days ahead in 2026, so 2026 is taken.
  // February 29 is considered only in the leap years among the three, and gives none when there is
  // no such year.
  for (int y = this_year - 1; y <= this_year + 1; ++y) {
    const auto candidate = make(y);
    if (!candidate) continue;
    const std::int64_t between = days_between(today, *candidate);
    const std::int64_t distance = between < 0 ? -between : between;
    if (!best || distance < best_distance) {
      best = candidate;
      best_distance = distance;
    }
  }
  return best;
}

// The form of a date counts for more than its place in the line: "Due Friday, Oct 10" yields
// October 10, because named months are tried before weekdays. Each form looks only at its first
// match, and if that does not read as a date the search moves on to the next form.
std::optional<FoundDate> find_date(std::string_view line, Date today) {
  const HandoutPatterns* p = handout_patterns();
  if (p == nullptr) return std::nullopt;
  const std::string text = ascii_lower(line);
  const auto first = [&](const Pattern& pattern, auto read) -> std::optional<FoundDate> {
    const auto m = pattern.find(text);
    if (!m) return std::nullopt;
    const std::optional<Date> date = read(*m);
    if (!date) return std::nullopt;
    return FoundDate{*date, m->span()};
  };
  if (auto f = first(p->iso_date, [&](const Match& m) { return from_iso(text, m); })) return f;
  if (auto f = first(p->month_day,
                     [&](const Match& m) { return from_named_month(text, m, 1, 2, today); })) {
    return f;
  }
  if (auto f = first(p->day_month,
                     [&](const Match& m) { return from_named_month(text, m, 2, 1, today); })) {
    return f;
  }
  if (const auto m = p->numeric_date.find(text)) {
    // The delimiting characters on either side are not part of the date.
    if (const auto date = from_numeric(text, *m, today)) return FoundDate{*date, *m->groups[1]};
  }
  if (auto f = first(p->relative_day, [&](const Match& m) -> std::optional<Date> {
        // "tonight" shares the result of "today"; the word sets no time.
        return *m.group(text, 1) == "tomorrow" ? add_days(today, 1) : today;
      })) {
    return f;
  }
  return first(p->weekday, [&](const Match& m) { return from_weekday(text, m, today); });
}

std::optional<FoundTime> find_time(std::string_view line) {
  const HandoutPatterns* p = handout_patterns();
  if (p == nullptr) return std::nullopt;
  const std::string text = ascii_lower(line);
  if (const auto m = p->noon_midnight.find(text)) {
    // Midnight is read as 23:59, the last minute of the named date, and not as 0:00, which would
    // be its beginning.
    const TimeOfDay t = *m->group(text, 1) == "noon" ? TimeOfDay{12, 0} : TimeOfDay{23, 59};
    return FoundTime{t, m->span()};
  }
  // Tried before the 24-hour form, which would also match the "5:30" in "5:30 pm" and lose the
  // half of the day. A match with an impossible hour or minute, such as "13 pm", ends the search
  // with no time.
  if (const auto m = p->clock_12h.find(text)) {
    const auto hour = parse_group_u32(text, *m, 1);
    const std::uint32_t minutes = parse_group_u32(text, *m, 2).value_or(0);
    if (!hour || *hour < 1 || *hour > 12 || minutes >= 60) return std::nullopt;
    // The remainder turns 12 into 0 before the afternoon is added: 12 am gives 0, 12 pm gives 12
    // and 5 pm gives 17.
    std::uint32_t h = *hour % 12;
    if (*m->group(text, 3) == "p") h += 12;
    return FoundTime{TimeOfDay{static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(minutes)},
                     m->span()};
  }
  // No range check is needed here, since the expression itself admits only hours 0 to 23 and
  // minutes 00 to 59.
  if (const auto m = p->clock_24h.find(text)) {
    const auto hour = parse_group_u32(text, *m, 1);
    const auto minutes = parse_group_u32(text, *m, 2);
    if (!hour || !minutes) return std::nullopt;
    return FoundTime{
        TimeOfDay{static_cast<std::uint8_t>(*hour), static_cast<std::uint8_t>(*minutes)},
        m->span()};
  }
  return std::nullopt;
}

}  // namespace quillmark::domain::handout
