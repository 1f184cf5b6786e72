#pragma once
// When nudges may arrive: the profile's quiet hours, the after-class nudge switch and the
// check-in rhythm of fully online classes.

#include <cstdint>
#include <optional>
#include <string>

#include "domain/classes/checkin.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain::reminders {

// A daily window in minutes after midnight, `end` excluded; start > end runs over midnight.
struct QuietHours {
  std::uint16_t start = 0;
  std::uint16_t end = 0;
  friend bool operator==(const QuietHours&, const QuietHours&) = default;
};

// "9:05 PM": the clock text every reminder uses.
std::string clock_text(std::uint16_t minute);

// Both ends numbers or decimal texts, rounded half away from zero into 0..1439 and different;
// anything else turns quiet hours off.
std::optional<QuietHours> normalize_quiet_hours(const Json* value);
std::optional<QuietHours> quiet_hours_of(const Profile& profile);
bool in_quiet_hours(QuietHours quiet, std::uint16_t minute);

Profile with_quiet_hours(Profile profile, std::optional<QuietHours> quiet);
Profile with_post_class_nudge(Profile profile, bool on);
// Only the boolean false turns the after-class nudge off.
bool post_class_nudge_on(const Profile& profile);

std::string quiet_line(std::optional<QuietHours> quiet, std::uint16_t minute);

// The day whose check-in is due at (today, minute): today tried before yesterday, a moment in the
// quiet window moved to its end, due from the moment through `grace` minutes after it.
std::optional<Date> checkin_due(const CheckinSettings& plan, Date today, std::uint16_t minute,
                                std::optional<QuietHours> quiet, std::int64_t grace);

}  // namespace quillmark::domain::reminders
