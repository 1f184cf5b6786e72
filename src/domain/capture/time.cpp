/*
 * Finds the clock times in a line and decides whether they settle on one. A range such as "3-5pm"
 * is tried first and ends the search, readable or not. Otherwise the matches are sorted into exact
 * times, one-digit clock times without am or pm, and bare hours, with out-of-range ones noted as
 * unreadable. Anything but exact mentions makes the result ambiguous, as do differing times or a
 * hedge word. A part of the day is looked for only when no time was mentioned.
 */
#include "domain/capture/time.hpp"

#include <algorithm>
#include <charconv>

namespace quillmark::domain::capture::time {

namespace {

using text::Match;

// Has to stay above the strings below: they are built from it at start-up, in order of definition.
const std::string kW(text::kWs);
const std::string kAp = "(a\\.?m\\.?|p\\.?m\\.?)";
const std::string kAtOrBy = "(?:at" + kW + "+|by" + kW + "+)?";

// Groups 1 and 2 are the start's hour and minute, 3 and 4 the end's, and 5 the am or pm, which
// must follow the end.
const std::string kRange = "(?:at" + kW + "+)?([0-9]{1,2})(?::([0-9]{2}))?" + kW + "*(?:-|\u2013)" +
                           kW + "*([0-9]{1,2})(?::([0-9]{2}))?" + kW + "*" + kAp;
const std::string kOtherTime =
    "at" + kW + "+[0-9]{1,2}|[0-9]{1,2}(?::[0-9]{2})?" + kW + "*(?:a\\.?m\\.?|p\\.?m\\.?)";
const std::string kWithAp = kAtOrBy + "([0-9]{1,2})(?::([0-9]{2}))?" + kW + "*" + kAp;
const std::string kColon = kAtOrBy + "([0-9]{1,2}):([0-9]{2})";
// Group 1 takes part only for "by", which is how find_time tells "by midnight" from "at midnight".
const std::string kMidnight = "(?:(by)" + kW + "+|at" + kW + "+)?midnight";
const std::string kNoon = "(?:by" + kW + "+|at" + kW + "+)?noon";
// Has no closing boundary; find_time checks the next byte itself, against a set that also holds
// "-", "/" and ":".
const std::string kBareHour = std::string(text::kWordBefore) + "(?:at|by)" + kW + "+([0-9]{1,2})";
const std::string kPartOfDay = "morning|morn|afternoon|evening|tonight";

// Half-open spans that merely touch do not overlap.
bool overlaps(Span a, Span b) { return a.start < b.end && b.start < a.end; }

struct Mention {
  Span span;
  TimeOfDay time;
};

// An hour still open between morning and evening, from "5:30" or from "at 5" with minute 0.
struct ClockMention {
  Span span;
  std::uint64_t hour;
  std::uint64_t minute;
};

TimeOfDay at(std::uint64_t hour, std::uint64_t minute) {
  return {static_cast<std::uint8_t>(hour), static_cast<std::uint8_t>(minute)};
}

// An hour of 1-12 with am or pm; none when out of range.
std::optional<TimeOfDay> with_ap(std::uint64_t hour, std::uint64_t minute, std::string_view ap) {
  if (hour < 1 || hour > 12 || minute > 59) return std::nullopt;
  // The remainder turns 12 into 0 before the afternoon is added: 12am is 0:00, 12pm is 12:00 and
  // 5pm is 17:00.
  return at(hour % 12 + (ap.starts_with('p') ? 12 : 0), minute);
}

bool is_bare_hour_follower(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
         c == '/' || c == ':' || c == '_';
}

// No result means the line holds no range and the other patterns get their turn; a range that
// can't be settled comes back as ambiguous instead.
std::optional<TimeFinding> read_range(std::string_view s) {
  static const Pattern range_bounded = text::bounded(kRange);
  if (!text::holds_any_of(s, "-\xE2")) return std::nullopt;  // "-" or the first byte of "\u2013"
  const auto m = range_bounded.find(s);
  if (!m) return std::nullopt;
  const Span range = m->span();
  // Group 5 is not optional in kRange, so a match always has it.
  const std::string_view ap = *m->group(s, 5);
  // The one am or pm counts for both ends: "3-5pm" runs from 15:00 to 17:00, while "11-1pm" would
  // run from 23:00 to 13:00 and is refused below.
  const auto start = with_ap(group_number(s, *m, 1), group_number(s, *m, 2), ap);
  const auto end = with_ap(group_number(s, *m, 3), group_number(s, *m, 4), ap);
  // The range is taken out before looking for a second time, as its own "5pm" would match too.
  std::string rest(s.substr(0, range.start));
  rest += s.substr(range.end);
  static const Pattern other_time_bounded = text::bounded(kOtherTime);
  const bool other = other_time_bounded.is_match(rest);
  TimeFinding f;
  f.span = range;
  if (!start || !end || !(*start < *end) || other) {
    f.kind = Reading::Ambiguous;
    return f;
  }
  f.kind = Reading::Exact;
  f.time = start;
  f.spans = {range};
  // Squashing first turns any blanks after "at" into one space, so the prefix test below finds it:
  // "at  3-5pm" is labelled "3-5pm".
  std::string label = text::squash(s.substr(range.start, range.end - range.start));
  if (label.starts_with("at ")) label.erase(0, 3);
  f.label = std::move(label);
  return f;
}

}  // namespace

std::uint64_t group_number(std::string_view s, const Match& match, std::size_t index) {
  const auto g = match.group(s, index);
  // A missing minute group counts as 0, which is why "5pm" reads as 17:00.
  if (!g || g->empty()) return 0;
  std::uint64_t value = 0;
  const auto [ptr, ec] = std::from_chars(g->data(), g->data() + g->size(), value);
  if (ec != std::errc{} || ptr != g->data() + g->size()) return 0;
  return value;
}

std::vector<TimeOfDay> hour_choices(std::uint64_t hour, std::uint64_t minute) {
  if (minute > 59) return {};
  // The first choice is the daytime reading: 5 gives 17:00 then 5:00, 9 gives 9:00 then 21:00.
  // From 13 on there is one reading, and 0 or anything above 23 has none.
  if (hour >= 1 && hour <= 6) return {at(hour + 12, minute), at(hour, minute)};
  if (hour >= 7 && hour <= 11) return {at(hour, minute), at(hour + 12, minute)};
  if (hour == 12) return {at(12, minute), at(0, minute)};
  if (hour >= 13 && hour <= 23) return {at(hour, minute)};
  return {};
}

TimeFinding find_time(std::string_view typed) {
  std::string storage;
  // Folding changes no offsets, so the spans found here fit the typed line. The storage has to
  // live as long as s.
  const std::string_view s = text::folded(typed, storage);
  if (auto range = read_range(s)) return *range;

  std::vector<Mention> exact;
  std::vector<ClockMention> clocks;
  std::vector<ClockMention> bare;
  std::optional<Span> unreadable;
  const auto remember_unreadable = [&](Span span) {
    if (!unreadable) unreadable = span;
  };

  const std::vector<Match> none;
  const bool has_digits = text::holds_digit(s);
  static const Pattern with_ap_bounded = text::bounded(kWithAp);
  for (const auto& m :
       (has_digits && text::holds_any_of(s, "m")) ? with_ap_bounded.find_all(s) : none) {
    if (auto t = with_ap(group_number(s, m, 1), group_number(s, m, 2), *m.group(s, 3))) {
      exact.push_back({m.span(), *t});
    } else {
      remember_unreadable(m.span());
    }
  }
  // The colon loop appends to the same list, so this marks where the am/pm mentions end. "5:30 pm"
  // matches both patterns and must count once.
  const std::size_t with_ap_count = exact.size();
  static const Pattern colon_bounded = text::bounded(kColon);
  for (const auto& m :
       (has_digits && text::holds_any_of(s, ":")) ? colon_bounded.find_all(s) : none) {
    const Span span = m.span();
    const bool skip = std::any_of(exact.begin(), exact.begin() + static_cast<long>(with_ap_count),
                                  [&](const Mention& e) { return overlaps(span, e.span); });
    if (skip) continue;
    const std::size_t digits = m.group(s, 1)->size();
    const std::uint64_t hour = group_number(s, m, 1);
    const std::uint64_t minute = group_number(s, m, 2);
    // Two digits are read as a 24-hour time, so "05:30" is exact, while "5:30" could be morning or
    // evening. "24:00", "0:30" and "5:75" are unreadable.
    if (digits == 2 && hour <= 23 && minute <= 59) {
      exact.push_back({span, at(hour, minute)});
    } else if (digits == 1 && hour >= 1 && hour <= 9 && minute <= 59) {
      clocks.push_back({span, hour, minute});
    } else {
      remember_unreadable(span);
    }
  }
  static const Pattern midnight_bounded = text::bounded(kMidnight);
  for (const auto& m : s.find("midnight") != s.npos ? midnight_bounded.find_all(s) : none) {
    // "By midnight" becomes 23:59, which stays at the end of the day, while midnight otherwise is
    // 0:00.
    exact.push_back({m.span(), m.group(s, 1) ? at(23, 59) : at(0, 0)});
  }
  static const Pattern noon_bounded = text::bounded(kNoon);
  for (const auto& m : s.find("noon") != s.npos ? noon_bounded.find_all(s) : none) {
    exact.push_back({m.span(), at(12, 0)});
  }
  static const Pattern bare_hour_pattern = text::pattern(kBareHour);
  for (const auto& m : has_digits ? bare_hour_pattern.find_all(s) : none) {
    const Span span = m.span();
    // Leaves "at 5:30" and "at 5pm" to the patterns above and keeps "at 5/12" from being read as
    // an hour. "At 5 pm" passes this test and is dropped by the overlap check.
    if (span.end < s.size() && is_bare_hour_follower(s[span.end])) continue;
    const bool skip = std::any_of(exact.begin(), exact.end(),
                                  [&](const Mention& e) { return overlaps(span, e.span); }) ||
                      std::any_of(clocks.begin(), clocks.end(),
                                  [&](const ClockMention& c) { return overlaps(span, c.span); });
    if (!skip) bare.push_back({span, group_number(s, m, 1), 0});
  }

  TimeFinding f;
  // The earliest mention; on a tie exact mentions come first, then clock mentions, then bare
  // hours, each in the order found.
  std::optional<Span> earliest;
  const auto consider = [&](Span span) {
    if (!earliest || span.start < earliest->start) earliest = span;
  };
  for (const auto& e : exact) consider(e.span);
  for (const auto& c : clocks) consider(c.span);
  for (const auto& b : bare) consider(b.span);
  f.span = earliest;
  if (unreadable && (!earliest || unreadable->start < earliest->start)) f.span = unreadable;

  // One unreadable mention outweighs any exact ones, and no candidates are offered.
  if (unreadable) {
    f.kind = Reading::Ambiguous;
    return f;
  }
  if (!clocks.empty() || !bare.empty()) {
    f.kind = Reading::Ambiguous;
    // Choices are offered only for a single open hour with no other time beside it: "at 5" offers
    // 17:00 and 5:00.
    if (exact.empty() && clocks.size() + bare.size() == 1) {
      const ClockMention& only = clocks.empty() ? bare.front() : clocks.front();
      f.candidates = hour_choices(only.hour, only.minute);
    }
    return f;
  }
  // Offered in the order the line mentions them, not pattern order.
  std::ranges::stable_sort(exact, {}, [](const Mention& m) { return m.span.start; });
  std::vector<TimeOfDay> distinct;
  // The same time mentioned twice, as in "5pm" and "17:00", counts once and stays exact.
  for (const auto& e : exact) {
    if (std::find(distinct.begin(), distinct.end(), e.time) == distinct.end()) {
      distinct.push_back(e.time);
    }
  }
  static const Pattern hedge = text::phrases(text::kHedgeWords);
  // A hedge word makes even a single time a question, so "maybe 5pm" offers just 17:00.
  if (distinct.size() >= 2 || (distinct.size() == 1 && hedge.is_match(s))) {
    f.kind = Reading::Ambiguous;
    f.candidates = std::move(distinct);
    return f;
  }
  if (distinct.size() == 1) {
    f.kind = Reading::Exact;
    f.time = distinct.front();
    // Repeated mentions are all listed, so each one is cut from the title.
    for (const auto& e : exact) f.spans.push_back(e.span);
    return f;
  }
  static const Pattern part_of_day_bounded = text::bounded(kPartOfDay);
  if (const auto m = part_of_day_bounded.find(s)) {
    f.kind = Reading::Unclear;
    f.label = std::string(*m->group(s, 0));
    f.span = m->span();
    f.spans = {m->span()};
    return f;
  }
  return TimeFinding{};
}

}  // namespace quillmark::domain::capture::time
