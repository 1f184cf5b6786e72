/*
 * Formats an instant by splitting it into a UTC day and the seconds since that day's midnight.
 */
#include "domain/device_fields.hpp"

#include "domain/calendar.hpp"
#include "domain/deadline.hpp"

namespace quillmark::domain {

std::string iso_instant(Instant ms) {
  const auto tp = std::chrono::sys_time<std::chrono::milliseconds>{std::chrono::milliseconds{ms}};
  // Flooring keeps instants before 1970 right: -1 gives 1969-12-31T23:59:59Z, and `s` stays within
  // 0 to 86399.
  const auto secs = std::chrono::floor<std::chrono::seconds>(tp);
  const auto day = std::chrono::floor<std::chrono::days>(secs);
  const std::int64_t s = (secs - day).count();
  std::string out = day_text(from_days(day));
  out += 'T';
  out += time_text({static_cast<std::uint8_t>(s / 3600), static_cast<std::uint8_t>(s / 60 % 60)});
  const int sec = static_cast<int>(s % 60);
  out += ':';
  out += static_cast<char>('0' + sec / 10);
  out += static_cast<char>('0' + sec % 10);
  out += 'Z';
  return out;
}

}  // namespace quillmark::domain
