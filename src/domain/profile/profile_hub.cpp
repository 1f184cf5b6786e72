/*
 * Turns term dates, a finals date, quiet hours and a grade text into the finished wording of the
 * hub. No state is kept: the functions that depend on the day take `today` from the caller, so
 * passing the same day to each keeps the hero, timeline and finals tile in agreement. The hero's
 * phase, week and bar come from term_progress, while the other counts come from days_between after
 * past dates are sorted out, so no negative count is ever worded.
 */
#include "domain/profile/profile_hub.hpp"

#include "domain/core/calendar.hpp"
#include "domain/profile/term.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::profile_hub {

namespace {

constexpr std::string_view kDot = " \u00b7 ";
constexpr std::string_view kEmDash = "\u2014";

// Only 1 takes the singular, so zero reads "0 days".
std::string day_count(std::int64_t days) {
  return days == 1 ? std::string("1 day") : std::to_string(days) + " days";
}

std::string class_count_text(std::size_t count) {
  if (count == 0) return "No classes yet";
  if (count == 1) return "1 class";
  return std::to_string(count) + " classes";
}

}  // namespace

std::string hero_line(std::string_view label, std::size_t class_count) {
  const std::string_view lead = trim_white_space(label);
  std::string count = class_count_text(class_count);
  if (lead.empty()) return count;
  return std::string(lead) + std::string(kDot) + count;
}

HeroTerm hero_term(std::string_view term_name, std::optional<Date> term_start,
                   std::optional<Date> term_end, Date today) {
  const auto progress = term_progress(term_start, term_end, today);
  HeroTerm hero;
  const std::string_view term = trim_white_space(term_name);
  if (!term.empty()) {
    hero.title = std::string(term);
  } else {
    hero.title = progress ? "This term" : "Set your term dates";
  }
  // A missing date or an end before the start gives no progress; the title is then the only field
  // set, and the defaults keep the bar hidden and the detail empty.
  if (!progress) return hero;
  hero.shown = true;
  hero.fraction = progress->fraction;
  switch (progress->phase) {
    case TermPhase::During:
      hero.detail =
          "Week " + std::to_string(progress->week) + " of " + std::to_string(progress->weeks);
      break;
    case TermPhase::After: hero.detail = "Term ended"; break;
    case TermPhase::Before:
      // `term_start` needs no check here, since progress exists only when both dates are set; in
      // this phase today lies before it, so the count is at least 1.
      hero.detail = "Starts in " + day_count(days_between(today, *term_start));
      break;
  }
  return hero;
}

SemesterSummary semester(std::optional<Date> term_start, std::optional<Date> finals,
                         std::optional<Date> term_end, Date today) {
  SemesterSummary s;
  s.start = term_start ? short_date(*term_start) : "Start date";
  s.finals = finals ? "Finals " + short_date(*finals) : "Finals date";
  s.end = term_end ? short_date(*term_end) : "End date";
  if (term_end) {
    // The end date still belongs to the semester: on that day this gives "0 days left", and
    // "Semester ended" appears from the next day.
    s.summary =
        *term_end < today ? "Semester ended" : day_count(days_between(today, *term_end)) + " left";
  }
  if (finals) {
    std::string part;
    if (*finals < today) {
      part = "finals started";
    } else if (*finals == today) {
      part = "finals start today";
    } else {
      part = "finals in " + day_count(days_between(today, *finals));
    }
    // The dot is added only after a term-end part. With the end 30 days away and finals 23, the
    // summary is "30 days left · finals in 23 days".
    if (!s.summary.empty()) s.summary += kDot;
    s.summary += part;
  }
  if (s.summary.empty()) s.summary = "Add dates to see your semester timeline";
  return s;
}

HubTile finals_tile(std::optional<Date> finals, Date today) {
  if (!finals) return {std::string(kEmDash), "Pick a date"};
  if (*finals < today) return {"Done", "Finals are over"};
  const std::string caption = "Finals " + short_date(*finals);
  if (*finals == today) return {"Today", caption};
  return {day_count(days_between(today, *finals)), caption};
}

HubTile reminders_tile(std::optional<std::pair<int, int>> quiet_hours) {
  if (!quiet_hours) return {"Always", "No quiet hours"};
  return {"Quiet",
          format_minutes(quiet_hours->first) + " \u2013 " + format_minutes(quiet_hours->second)};
}

HubTile gpa_tile(std::optional<std::string_view> gpa) {
  if (!gpa) return {std::string(kEmDash), "No grades yet"};
  return {std::string(*gpa), "This term's GPA"};
}

}  // namespace quillmark::domain::profile_hub
