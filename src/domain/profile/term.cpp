/*
 * Places a day within a term whose first and last days both count, and words the term's dates.
 */
#include "domain/profile/term.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"

namespace quillmark::domain {

bool inside_term(Date day, std::optional<Date> start, std::optional<Date> end) {
  if (start && end && *end < *start) return true;
  return (!start || *start <= day) && (!end || day <= *end);
}

std::optional<std::string> term_range_label(std::optional<Date> start, std::optional<Date> end) {
  if (start && end) return short_date(*start) + " \u2013 " + short_date(*end);
  if (start) return "from " + short_date(*start);
  if (end) return "until " + short_date(*end);
  return std::nullopt;
}

std::optional<TermProgress> term_progress(std::optional<Date> start, std::optional<Date> end,
                                          Date today) {
  if (!start || !end) return std::nullopt;
  const std::int64_t span = days_between(*start, *end);
  if (span < 0) return std::nullopt;
  TermProgress p;
  p.total_days = span + 1;
  // Rounds up to whole weeks: 7 days (span 6) give 13 / 7 = 1, 8 days give 14 / 7 = 2.
  p.weeks = (span + 7) / 7;
  const std::int64_t since_start = days_between(*start, today);
  // Today counts as done and as left, so during the term the two add up to total_days + 1.
  p.days_done = std::clamp<std::int64_t>(since_start + 1, 0, p.total_days);
  p.days_left = std::clamp<std::int64_t>(days_between(today, *end) + 1, 0, p.total_days);
  p.fraction = static_cast<double>(p.days_done) / static_cast<double>(p.total_days);
  // Division truncates toward zero, so negative days are floored by hand: -1 gives -1, not 0. The
  // clamp then shows week 1 before the start and the last week after the end.
  const std::int64_t floor_weeks = since_start >= 0 ? since_start / 7 : -((-since_start + 6) / 7);
  p.week = std::clamp<std::int64_t>(floor_weeks + 1, 1, p.weeks);
  p.phase =
      today < *start ? TermPhase::Before : (today > *end ? TermPhase::After : TermPhase::During);
  return p;
}

}  // namespace quillmark::domain
