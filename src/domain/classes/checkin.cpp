/*
 * Reads the check-in settings from a class's extra JSON; a bad frequency refuses them all, while a
 * bad time or anchor falls back to its default.
 */
#include "domain/classes/checkin.hpp"

#include "domain/core/calendar.hpp"
#include "domain/core/json_numbers.hpp"
#include "domain/tasks/deadline.hpp"

namespace quillmark::domain {

namespace {

// A whole, non-negative JSON number (not a real, even an integral one).
std::optional<std::uint64_t> whole_member(const Json& extra, std::string_view key) {
  const auto it = extra.find(key);
  if (it == extra.end()) return std::nullopt;
  return whole_non_negative(*it);
}

}  // namespace

std::optional<CheckinSettings> normalize_checkin(const Json& extra) {
  if (!extra.is_object()) return std::nullopt;
  const auto every = whole_member(extra, "checkinEvery");
  // Checked before the cast to eight bits, where 257 would turn into 1.
  if (!every || *every < 1 || *every > 3) return std::nullopt;
  CheckinSettings s;
  s.every_days = static_cast<std::uint8_t>(*every);
  if (const auto time = whole_member(extra, "checkinTime"); time && *time < 1440) {
    s.time_minutes = static_cast<std::uint16_t>(*time);
  }
  // Set first, so a missing, non-string or unparsable anchor leaves this date standing.
  s.anchor = make_date(1970, 1, 1);
  if (const auto it = extra.find("checkinAnchor"); it != extra.end() && it->is_string()) {
    if (const auto d = parse_date(it->get_ref<const std::string&>())) s.anchor = *d;
  }
  return s;
}

}  // namespace quillmark::domain
