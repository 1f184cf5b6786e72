#pragma once
// Turning JSON numbers into whole numbers without undefined behaviour: a real outside the 64-bit
// range cannot be cast, so every conversion saturates explicitly.

#include <cstdint>
#include <optional>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// Truncates toward zero; beyond the 64-bit range gives the nearest limit, NaN gives 0.
std::int64_t saturating_i64(double value);

// A JSON number (whole or real) taken as a 64-bit real, rounded half away from zero and
// saturated to 64 bits. Anything that is not a number gives none.
std::optional<std::int64_t> rounded_number(const Json& value);

// The value of a JSON number written as a non-negative whole number (no fraction, no exponent).
std::optional<std::uint64_t> whole_non_negative(const Json& value);

// A number as the web documents store it: a whole value below `whole_below` (10^15 unless
// given) in magnitude as a JSON integer (-0.0 as 0), any other finite value as a real, NaN and
// infinities as null.
Json number_json(double value, double whole_below = 1e15);

}  // namespace quillmark::domain
