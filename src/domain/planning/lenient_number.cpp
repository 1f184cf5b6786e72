/*
 * Turns a settings value into a whole number by bringing numbers and texts alike to one double.
 */
#include "domain/planning/lenient_number.hpp"

#include <cmath>

#include "domain/core/js_number.hpp"
#include "domain/core/json_numbers.hpp"

namespace quillmark::domain::planning {

std::optional<std::int64_t> lenient_rounded(const Json& value) {
  double x = 0;
  if (value.is_number()) {
    x = value.get<double>();
  } else if (value.is_string()) {
    x = parse_decimal_number(trim_js_space(value.get_ref<const std::string&>()));
  } else {
    return std::nullopt;
  }
  // Checked before rounding, so NaN or an infinity gives none instead of reaching the integer
  // conversion.
  if (!std::isfinite(x)) return std::nullopt;
  return saturating_i64(std::round(x));
}

}  // namespace quillmark::domain::planning
