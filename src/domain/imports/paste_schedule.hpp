#pragma once
// Turning pasted timetables into classes.

#include "domain/core/model.hpp"

namespace quillmark::domain {

// The JSON stored under a class's "credits": a whole number below 10^15 in magnitude as an
// integer (-0.0 as 0), any other finite number as a real, NaN and infinities as null.
Json credits_json(double credits);

}  // namespace quillmark::domain
