#pragma once
// Reading RFC 3339 date-times with a time-zone offset.

#include <optional>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::domain {

// "YYYY-MM-DDTHH:MM:SS[.fraction](Z|±HH:MM)" ("T" and "Z" in either case, or a blank between date
// and time) as epoch milliseconds; fractions of a millisecond are dropped toward the earlier
// instant. Anything else gives none.
std::optional<Instant> parse_rfc3339(std::string_view text);

}  // namespace quillmark::domain
