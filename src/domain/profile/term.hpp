#pragma once
// How far through the term today is.

#include <cstdint>
#include <optional>
#include <string>

#include "domain/core/model.hpp"

namespace quillmark::domain {

enum class TermPhase : std::uint8_t { Before, During, After };

struct TermProgress {
  std::int64_t total_days = 0;
  std::int64_t days_done = 0;
  std::int64_t days_left = 0;
  double fraction = 0;
  std::int64_t week = 1;
  std::int64_t weeks = 1;
  TermPhase phase = TermPhase::During;
  friend bool operator==(const TermProgress&, const TermProgress&) = default;
};

// A day is inside the term unless it lies before the start or after the end. An end before the
// start is taken as no term at all, so that a mistyped pair never hides the whole timetable.
bool inside_term(Date day, std::optional<Date> start, std::optional<Date> end);

// "Jan 12 – May 8", "from Jan 12", "until May 8"; none when neither date is set.
std::optional<std::string> term_range_label(std::optional<Date> start, std::optional<Date> end);

// None when either end is missing or the end is before the start.
std::optional<TermProgress> term_progress(std::optional<Date> start, std::optional<Date> end,
                                          Date today);

}  // namespace quillmark::domain
