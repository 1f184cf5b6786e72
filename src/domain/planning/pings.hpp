#pragma once
// Which pings are unread (one stored instant, merged across devices) and their short ages.

#include <optional>
#include <span>
#include <string>

#include "domain/core/model.hpp"

namespace quillmark::domain::pings {

// The stored instant, at most five minutes ahead of now; 0 when nothing was read yet.
Instant effective_pings_read_at(const Json* value, Instant now);
// The latest of the values that count, each at most five minutes ahead of now (a device whose
// clock runs ahead must not mark every later ping read); none when none counts.
std::optional<Instant> merge_pings_read_at(std::span<const Json* const> values, Instant now);
// "now", "5m", "3h", "Yday" or a weekday such as "Mon".
std::string ping_age(const LocalDateTime& ping, const LocalDateTime& now);

}  // namespace quillmark::domain::pings
