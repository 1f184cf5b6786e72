#pragma once
// The first date and the first time of day a handout line names, with where they stand in the
// line so the title can be cut around them. An undated "Dec 3" means the nearest such day.

#include <optional>
#include <string_view>

#include "domain/core/model.hpp"
#include "domain/text/pattern.hpp"

namespace quillmark::domain::handout {

// The line's expressions, compiled together; all or nothing.
struct HandoutPatterns {
  Pattern iso_date;
  Pattern month_day;
  Pattern day_month;
  Pattern numeric_date;
  Pattern relative_day;
  Pattern weekday;
  Pattern noon_midnight;
  Pattern clock_12h;
  Pattern clock_24h;
  Pattern due_phrase;
  Pattern trailing_preposition;
};

// None when one of the expressions does not compile.
std::optional<HandoutPatterns> build_handout_patterns();
// The set of this thread, built on first use; none when it could not be built.
const HandoutPatterns* handout_patterns();

struct FoundDate {
  Date date;
  Span span;
};
struct FoundTime {
  TimeOfDay time;
  Span span;
};

std::optional<FoundDate> find_date(std::string_view line, Date today);
std::optional<FoundTime> find_time(std::string_view line);

// 1-12 from the first three letters of a month name ("sept" is September); none otherwise.
std::optional<unsigned> month_number(std::string_view name);
// The date of that month and day in the given year, or without one in whichever of last year,
// this year and next year lies nearest to today (the earlier on a tie).
std::optional<Date> infer_year(std::optional<int> year, unsigned month, unsigned day, Date today);

}  // namespace quillmark::domain::handout
