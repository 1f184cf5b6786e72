/*
 * Folds the line, then tries its readings in a fixed order, and the first that applies ends the
 * search. A vague phrase gives Unclear, and a study line that names an exam and a weekday gives
 * Absent. Otherwise five patterns collect mentions, which are sorted by position and reduced to
 * distinct days. Two or more days give Conflicting; an unreadable date, or a hedge word beside a
 * single day, gives Unclear; no mention gives Absent and one day gives Exact. The patterns are
 * static locals, built on first use and reused by later calls.
 */
#include "domain/capture/date.hpp"

#include <algorithm>
#include <string>

#include "domain/capture/time.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::domain::capture::date {

namespace {

using time::group_number;

// Expects digits alone, since each character is taken as an offset from '0'. The groups passed
// here are two or four digits long, so the sum cannot overflow.
std::uint64_t number(std::string_view digits) {
  std::uint64_t v = 0;
  for (char c : digits) v = v * 10 + static_cast<std::uint64_t>(c - '0');
  return v;
}

const std::string kW(text::kWs);
constexpr std::string_view kDuePrefixes[] = {"due", "by", "on", "for"};
constexpr std::string_view kVague[] = {"next week", "later this week", "sometime", "soon"};
constexpr std::string_view kDayWords[] = {"tomorrow", "tmrw", "today", "tonight"};
// Runs parallel to kDayWords: the entry at the same index is the number of days to add to today,
// so both arrays must change together.
constexpr int kDayWordOffsets[] = {1, 1, 0, 0};
constexpr std::string_view kDateExamWords[] = {"exam", "midterm", "final", "test"};
constexpr std::string_view kWeekdays[] = {"mon", "tue", "wed", "thu", "fri", "sat", "sun"};

// The lead-in is optional and non-capturing: a match's span takes in "due " or "by ", while group
// 1 stays the date itself. It must follow kW, because constants in one file are initialised in
// order.
const std::string kDue = "(?:(?:" + text::alternation(kDuePrefixes) + ")" + kW + "+)?";
const std::string kWd =
    "(?:mon(?:day)?|tue(?:sday)?|wed(?:nesday)?|thu(?:rsday)?|fri(?:day)?|sat(?:urday)?|"
    "sun(?:day)?)";

struct Mention {
  Span span;
  Date day;
};

Date add(Date today, long long n) { return add_days(today, n); }

}  // namespace

// Only the first three letters are compared, so "fri" and "Friday" agree.
int days_until_weekday(std::string_view name, Date today, bool count_today) {
  int target = 0;
  const std::string first = text::fold(name.substr(0, 3));
  for (int i = 0; i < 7; ++i) {
    if (first == kWeekdays[i]) target = i;
  }
  // Adding 7 keeps the remainder from going negative. On a Thursday (3), "mon" (0) gives (0 - 3 +
  // 7) % 7 = 4. This relies on weekday_index counting from Monday as 0, like kWeekdays.
  const int n = (target - static_cast<int>(weekday_index(today)) + 7) % 7;
  return n == 0 && !count_today ? 7 : n;
}

DateFinding find_date(std::string_view typed, Date today, bool month_first) {
  std::string storage;
  const std::string_view s = text::folded(typed, storage);
  DateFinding f;

  // 1. "next friday" and vague phrases need the user's choice.
  static const Pattern vague =
      text::bounded(kDue + "(?:next" + kW + "+" + kWd + "|" + text::alternation(kVague) + ")");
  static const Pattern next_weekday = text::bounded("next" + kW + "+(" + kWd + ")");
  const auto a = vague.find(s);
  if (a) {
    // A named weekday offers its next two occurrences: on a Thursday, "next friday" offers
    // tomorrow and the day eight days on. Phrases such as "next week" leave the candidates empty,
    // so the day has to be typed.
    for (const auto& m : next_weekday.find_all(s)) {
      const int n = days_until_weekday(*m.group(s, 1), today, false);
      for (const Date d : {add(today, n), add(today, n + 7)}) {
        if (std::find(f.candidates.begin(), f.candidates.end(), d) == f.candidates.end()) {
          f.candidates.push_back(d);
        }
      }
    }
    f.kind = Reading::Unclear;
    f.span = a->span();
    return f;
  }

  // 2. The weekday of "study for the exam friday" names the exam, not the study task's day.
  static const Pattern study = text::phrases(text::kStudyPhrase);
  static const Pattern exam = text::phrases(kDateExamWords);
  static const Pattern weekday = text::bounded(kWd);
  // A near day word keeps the line out of the early return below, because "study for the exam
  // friday tomorrow" does state the study day.
  static const Pattern near_day = text::bounded("today|tonight|tomorrow|tmrw");
  if (study.is_match(s) && exam.is_match(s) && weekday.is_match(s) && !near_day.is_match(s)) {
    return f;
  }

  // 3. Mentions, pattern by pattern.
  std::vector<Mention> mentions;
  // Takes the place of a pattern's matches when the line lacks a character that pattern needs, so
  // the search is skipped.
  const std::vector<Match> none;
  std::optional<Span> unreadable;
  const auto remember_unreadable = [&](Span span) {
    if (!unreadable) unreadable = span;
  };
  static const Pattern iso_date = text::bounded(kDue + "([0-9]{4}-[0-9]{2}-[0-9]{2})");
  static const Pattern slash_date =
      text::bounded(kDue + "([0-9]{1,2})/([0-9]{1,2})(?:/([0-9]{4}))?");
  static const Pattern day_word = text::bounded(kDue + "(" + text::alternation(kDayWords) + ")");
  static const Pattern in_days = text::bounded("in" + kW + "+([0-9]{1,3})" + kW + "+days?");
  static const Pattern on_weekday = text::bounded(kDue + "(" + kWd + ")");
  const bool has_digits = text::holds_digit(s);
  for (const auto& m : (has_digits && text::holds_any_of(s, "-")) ? iso_date.find_all(s) : none) {
    const std::string_view iso = *m.group(s, 1);
    const Date d{std::chrono::year{static_cast<int>(number(iso.substr(0, 4)))},
                 std::chrono::month{static_cast<unsigned>(number(iso.substr(5, 2)))},
                 std::chrono::day{static_cast<unsigned>(number(iso.substr(8, 2)))}};
    // The pattern checks the shape alone; ok() turns down days that don't exist, such as
    // 2025-02-30.
    if (d.ok()) {
      mentions.push_back({m.span(), d});
    } else {
      remember_unreadable(m.span());
    }
  }
  for (const auto& m : (has_digits && text::holds_any_of(s, "/")) ? slash_date.find_all(s) : none) {
    // Without month-first order the numbers are not interpreted at all, and the user is asked
    // instead.
    if (!month_first) {
      remember_unreadable(m.span());
      continue;
    }
    const std::uint64_t month = group_number(s, m, 1);
    const std::uint64_t day = group_number(s, m, 2);
    std::optional<Date> found;
    if (month <= 12 && day <= 31) {
      const std::chrono::month mm{static_cast<unsigned>(month)};
      const std::chrono::day dd{static_cast<unsigned>(day)};
      if (m.group(s, 3)) {
        const Date d{std::chrono::year{static_cast<int>(group_number(s, m, 3))}, mm, dd};
        if (d.ok()) found = d;
      } else {
        // With no year given, the first valid date from today on wins. On 10 March 2025, "3/5"
        // becomes 5 March 2026, and "2/29" passes over 2025 to 2027 and lands in 2028. A typed
        // year is used as it is, even if the date has passed.
        for (int k = 0; k <= 4 && !found; ++k) {
          const Date d{today.year() + std::chrono::years{k}, mm, dd};
          if (d.ok() && d >= today) found = d;
        }
      }
    }
    if (found) {
      mentions.push_back({m.span(), *found});
    } else {
      remember_unreadable(m.span());
    }
  }
  for (const auto& m : day_word.find_all(s)) {
    const std::string_view word = *m.group(s, 1);
    for (std::size_t i = 0; i < std::size(kDayWords); ++i) {
      if (word == kDayWords[i]) mentions.push_back({m.span(), add(today, kDayWordOffsets[i])});
    }
  }
  for (const auto& m : (has_digits && s.find("day") != s.npos) ? in_days.find_all(s) : none) {
    mentions.push_back({m.span(), add(today, static_cast<long long>(group_number(s, m, 1)))});
  }
  // Today counts here, so "friday" typed on a Friday means today, unlike in "next friday".
  for (const auto& m : on_weekday.find_all(s)) {
    mentions.push_back({m.span(), add(today, days_until_weekday(*m.group(s, 1), today, true))});
  }

  // 4. Decide. Options are offered in the order the line mentions them, not pattern order.
  std::ranges::stable_sort(mentions, {}, [](const Mention& m) { return m.span.start; });
  std::vector<Date> distinct;
  std::optional<Span> earliest;
  for (const auto& m : mentions) {
    if (std::find(distinct.begin(), distinct.end(), m.day) == distinct.end()) {
      distinct.push_back(m.day);
    }
    if (!earliest || m.span.start < earliest->start) earliest = m.span;
  }
  if (distinct.size() > 1) {
    f.kind = Reading::Conflicting;
    f.span = earliest;
    f.candidates = std::move(distinct);
    return f;
  }
  static const Pattern hedge = text::phrases(text::kHedgeWords);
  const bool hedged = hedge.is_match(s);
  // An unreadable date outranks a readable one: the single readable day, if there is one, becomes
  // a candidate rather than the answer.
  if (unreadable) {
    f.kind = Reading::Unclear;
    f.candidates = std::move(distinct);
    f.span = earliest ? earliest : unreadable;
    return f;
  }
  if (distinct.size() == 1 && hedged) {
    f.kind = Reading::Unclear;
    f.candidates = std::move(distinct);
    f.span = earliest;
    return f;
  }
  if (mentions.empty()) return f;
  f.kind = Reading::Exact;
  f.day = distinct.front();
  f.span = earliest;
  // Different words may name the same day, as "tomorrow" and "friday" do on a Thursday, so the
  // spans of all mentions are reported.
  for (const auto& m : mentions) f.spans.push_back(m.span);
  return f;
}

}  // namespace quillmark::domain::capture::date
