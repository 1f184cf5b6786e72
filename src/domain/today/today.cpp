/*
 * Builds the page's day and week texts from dates by calculation alone, with no stored state.
 * week_of sets the Monday-based week that the rest builds on: week_range_label expects its array
 * in that order, and week_chip measures the distance between two such Mondays.
 */
#include "domain/today/today.hpp"

#include "domain/core/calendar.hpp"

namespace quillmark::domain {

namespace {
const char kEnDash[] = "\u2013";

// Integer division rounds toward zero, so -30 / 60 would be 0; this gives -1. countdown needs that
// to tell a target 30 seconds past from one due within the minute.
std::int64_t floor_div(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}
}  // namespace

std::string long_today(Date d) {
  return std::string(weekday_name(weekday_index(d))) + ", " +
         std::string(month_name(static_cast<unsigned>(d.month()))) + " " +
         std::to_string(static_cast<unsigned>(d.day()));
}

std::string day_caption(std::uint64_t meetings, Date d, bool inside_term) {
  if (!inside_term) return kEnDash;
  // Indexes 5 and 6 are Saturday and Sunday, where having no classes is shown as a dash instead of
  // "Free".
  if (meetings == 0) return weekday_index(d) >= 5 ? kEnDash : "Free";
  return std::to_string(meetings) + " class" + (meetings == 1 ? "" : "es");
}

std::array<Date, 7> week_of(Date d) {
  // Monday has index 0, so a Sunday goes back six days and stays in the week that began before it.
  const Date monday = add_days(d, -static_cast<std::int64_t>(weekday_index(d)));
  std::array<Date, 7> week;
  for (int i = 0; i < 7; ++i) week[static_cast<std::size_t>(i)] = add_days(monday, i);
  return week;
}

std::string week_range_label(const std::array<Date, 7>& week) {
  const Date first = week.front();
  const Date last = week.back();
  std::string out = std::string(month_short_upper(static_cast<unsigned>(first.month()))) + " " +
                    std::to_string(static_cast<unsigned>(first.day())) + " " + kEnDash + " ";
  if (first.month() != last.month() || first.year() != last.year()) {
    out += std::string(month_short_upper(static_cast<unsigned>(last.month()))) + " ";
  }
  return out + std::to_string(static_cast<unsigned>(last.day()));
}

std::optional<std::string> countdown(const LocalDateTime& now, const LocalDateTime& target) {
  using namespace std::chrono;
  // Whole days plus the difference in time of day, so midnight needs no special case: 23:30 to
  // 00:30 the next day is 24 h - 23 h, or "1h 00m".
  const nanoseconds diff = days{days_between(now.date, target.date)} + target.time - now.time;
  const std::int64_t secs = duration_cast<seconds>(diff).count();  // truncates toward zero
  const std::int64_t m = floor_div(secs, 60);
  if (m < 0) return std::nullopt;
  // Minutes are dropped from a day up: 1500 minutes read "1d 1h".
  if (m >= 1440) return std::to_string(m / 1440) + "d " + std::to_string(m % 1440 / 60) + "h";
  if (m >= 60) {
    const std::int64_t mm = m % 60;
    return std::to_string(m / 60) + "h " + (mm < 10 ? "0" : "") + std::to_string(mm) + "m";
  }
  return std::to_string(m) + "m";
}

std::string week_chip(Date shown, Date today) {
  // Mondays lie a multiple of seven days apart, so the division is exact for past weeks too. On a
  // Sunday, the next day already counts as "Next week".
  const std::int64_t k = days_between(week_of(today).front(), week_of(shown).front()) / 7;
  if (k == -1) return "Last week";
  if (k == 0) return "This week";
  if (k == 1) return "Next week";
  if (k <= -2) return std::to_string(-k) + " weeks ago";
  return "In " + std::to_string(k) + " weeks";
}

}  // namespace quillmark::domain
