#pragma once
// Wall-clock arithmetic for the reminder and planning rules: local date-times compared and
// subtracted as naive clock readings (a DST change does not stretch or shrink a day), and
// millisecond sums that saturate, since stored instants come from other devices and backups.

#include <cstdint>
#include <limits>

#include "domain/core/calendar.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain::planning {

inline constexpr std::int64_t kMinuteMs = 60'000;
inline constexpr std::int64_t kDayMs = 86'400'000;

// Milliseconds of a local reading since 1970-01-01 00:00 of the same clock.
inline std::int64_t wall_ms(const LocalDateTime& t) {
  return to_days(t.date).time_since_epoch().count() * kDayMs +
         std::chrono::floor<std::chrono::milliseconds>(t.time).count();
}

// The local reading `wall_ms` gives back.
inline LocalDateTime from_wall_ms(std::int64_t ms) {
  const auto day = std::chrono::floor<std::chrono::days>(std::chrono::milliseconds{ms});
  return {from_days(std::chrono::sys_days{day}), std::chrono::milliseconds{ms} - day};
}

inline std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_add_overflow(a, b, &out)) {
    return b > 0 ? std::numeric_limits<std::int64_t>::max()
                 : std::numeric_limits<std::int64_t>::min();
  }
  return out;
}

inline std::int64_t saturating_mul(std::int64_t a, std::int64_t b) {
  std::int64_t out = 0;
  if (__builtin_mul_overflow(a, b, &out)) {
    return (a < 0) != (b < 0) ? std::numeric_limits<std::int64_t>::min()
                              : std::numeric_limits<std::int64_t>::max();
  }
  return out;
}

}  // namespace quillmark::domain::planning
