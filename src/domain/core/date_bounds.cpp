#include "domain/core/date_bounds.hpp"

namespace quillmark::domain {

std::optional<Date> bounded_date(std::chrono::sys_days day) {
  if (day < kFirstDay || day > kLastDay) return std::nullopt;
  return Date{day};
}

std::optional<Date> add_days_bounded(Date d, std::int64_t n) {
  if (!d.ok()) return std::nullopt;
  const std::int64_t from = std::chrono::sys_days{d}.time_since_epoch().count();
  // Both ends are a few million days from the epoch, so a bigger step is always out of bounds.
  constexpr std::int64_t kSpan = 10'000'000;
  if (n > kSpan || n < -kSpan) return std::nullopt;
  return bounded_date(std::chrono::sys_days{std::chrono::days{from + n}});
}

}  // namespace quillmark::domain
