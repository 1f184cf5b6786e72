/*
 * Works out up to when pings count as read, from stored JSON values, and words a ping's age for
 * display. Read times are capped slightly ahead of now, so a value far in the future cannot mark
 * pings yet to come as read.
 */
#include "domain/planning/pings.hpp"

#include <algorithm>
#include <cmath>

#include "domain/core/calendar.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/planning/wall_clock.hpp"

namespace quillmark::domain::pings {

namespace {

constexpr Instant kAheadMs = 300'000;

std::optional<Instant> positive_ms(const Json* value) {
  if (value == nullptr || !value->is_number()) return std::nullopt;
  const double v = value->get<double>();
  // Written as a negation so that NaN is refused too.
  if (!(v > 0)) return std::nullopt;
  return saturating_i64(std::floor(v));
}

}  // namespace

Instant effective_pings_read_at(const Json* value, Instant now) {
  return std::min(positive_ms(value).value_or(0), planning::saturating_add(now, kAheadMs));
}

std::optional<Instant> merge_pings_read_at(std::span<const Json* const> values, Instant now) {
  std::optional<Instant> out;
  for (const Json* value : values) {
    const auto ms = positive_ms(value);
    if (!ms) continue;
    const Instant capped = std::min(*ms, planning::saturating_add(now, kAheadMs));
    // A fraction below 1 floors to 0 and is dropped here.
    if (capped > 0 && (!out || capped > *out)) out = capped;
  }
  return out;
}

std::string ping_age(const LocalDateTime& ping, const LocalDateTime& now) {
  // Whole seconds toward zero, from wall-clock readings.
  const std::int64_t d = (planning::wall_ms(now) - planning::wall_ms(ping)) / 1000;
  // A ping ahead of now has a negative age and also reads "now".
  if (d < 60) return "now";
  if (d < 3600) return std::to_string(d / 60) + "m";
  // Hours continue past midnight for under six hours: 23:00 seen at 02:00 is "3h", but at 06:00 it
  // is "Yday".
  if (ping.date == now.date || d < 21'600) return std::to_string(d / 3600) + "h";
  if (add_days(ping.date, 1) == now.date) return "Yday";
  return std::string(weekday_short(weekday_index(ping.date)));
}

}  // namespace quillmark::domain::pings
