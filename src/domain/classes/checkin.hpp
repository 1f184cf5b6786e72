#pragma once
// The after-class check-in habit of an online class, as its extra fields hold it.

#include <cstdint>
#include <optional>

#include "domain/core/model.hpp"

namespace quillmark::domain {

struct CheckinSettings {
  std::uint8_t every_days = 1;        // 1, 2 or 3
  std::uint16_t time_minutes = 1080;  // minutes after midnight
  Date anchor;                        // the day the rhythm counts from
  friend bool operator==(const CheckinSettings&, const CheckinSettings&) = default;
};

// Settings only when "checkinEvery" is a whole JSON number from 1 to 3; "checkinTime" a whole
// number below 1440 (else 18:00) and "checkinAnchor" a real "YYYY-MM-DD" date (else 1970-01-01).
std::optional<CheckinSettings> normalize_checkin(const Json& extra);

}  // namespace quillmark::domain
