#include "domain/core/json_numbers.hpp"

#include <cmath>
#include <limits>

namespace quillmark::domain {

std::int64_t saturating_i64(double value) {
  constexpr double kTwoTo63 = 9223372036854775808.0;
  if (std::isnan(value)) return 0;
  if (value >= kTwoTo63) return std::numeric_limits<std::int64_t>::max();
  if (value < -kTwoTo63) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(value);
}

std::optional<std::int64_t> rounded_number(const Json& value) {
  if (!value.is_number()) return std::nullopt;
  return saturating_i64(std::round(value.get<double>()));
}

std::optional<std::uint64_t> whole_non_negative(const Json& value) {
  // The parser keeps a number without fraction or exponent as an integer, so a real here was
  // written with one even when its value is whole.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>();
  if (value.is_number_integer()) {
    const auto n = value.get<std::int64_t>();
    if (n >= 0) return static_cast<std::uint64_t>(n);
  }
  return std::nullopt;
}

Json number_json(double value, double whole_below) {
  if (!std::isfinite(value)) return nullptr;
  if (std::fabs(value) < whole_below && std::trunc(value) == value) {
    return static_cast<std::int64_t>(value);
  }
  return value;
}

}  // namespace quillmark::domain
