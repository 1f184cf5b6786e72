#pragma once
// How far through the term today is.

#include <cstdint>
#include <optional>

#include "domain/model.hpp"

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

// None when either end is missing or the end is before the start.
std::optional<TermProgress> term_progress(std::optional<Date> start, std::optional<Date> end,
                                          Date today);

}  // namespace quillmark::domain
