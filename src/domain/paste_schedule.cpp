/*
 * Writes whole credits under 1e15 in size as JSON integers, other finite values as doubles, the
 * rest as null.
 */
#include "domain/paste_schedule.hpp"

#include <cmath>
#include <cstdint>

namespace quillmark::domain {

Json credits_json(double credits) {
  if (!std::isfinite(credits)) return nullptr;
  if (std::fabs(credits) < 1e15 && std::trunc(credits) == credits) {
    return static_cast<std::int64_t>(credits);
  }
  return credits;
}

}  // namespace quillmark::domain
