#include "app/core/clock.hpp"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <string_view>

#include <date/tz.h>

#include "domain/core/calendar.hpp"

namespace quillmark::app {
namespace {

using std::chrono::milliseconds;
using std::chrono::nanoseconds;
using std::chrono::seconds;

// TZ when set (with or without the leading ':'), else the system zone; date's current_zone()
// ignores TZ. Null when no zone can be found: the local time is then UTC.
const date::time_zone* local_zone() {
  try {
    if (const char* tz = std::getenv("TZ"); tz != nullptr && *tz != '\0') {
      std::string_view name = tz;
      if (name.front() == ':') name.remove_prefix(1);
      try {
        return date::locate_zone(name);
      } catch (const std::exception&) {
        // An unknown TZ falls back to the system zone below.
      }
    }
    return date::current_zone();
  } catch (const std::exception&) {
    return nullptr;
  }
}

seconds offset_at(const date::time_zone* zone, date::sys_seconds t) {
  if (zone == nullptr) return seconds{0};
  return zone->get_info(t).offset;
}

domain::LocalDateTime split_local(date::local_time<nanoseconds> t) {
  const auto day = std::chrono::floor<date::days>(t);
  domain::LocalDateTime out;
  out.date = domain::from_days(std::chrono::sys_days{day.time_since_epoch()});
  out.time = t - day;
  return out;
}

// Instants whose local date stays inside the calendar's range (years -32767 to 32767) whatever
// the zone's offset: one day short of either end.
constexpr std::int64_t kMinSeconds = -1096193865600LL + 86400LL;  // -32767-01-02 00:00:00 UTC
constexpr std::int64_t kMaxSeconds = 971890963199LL - 86400LL;    //  32767-12-30 23:59:59 UTC

class DeviceClock : public Clock {
 public:
  domain::Instant now_ms() const override {
    const auto now = std::chrono::system_clock::now();
    return std::chrono::duration_cast<milliseconds>(now.time_since_epoch()).count();
  }
};

// Atomic: workers read the time while a test installs its clock on the UI thread.
std::atomic<const Clock*>& installed_clock() {
  static const DeviceClock device;
  static std::atomic<const Clock*> current{&device};
  return current;
}

}  // namespace

ScopedClock::ScopedClock(const Clock& replacement)
    : previous_(installed_clock().exchange(&replacement)) {}

ScopedClock::~ScopedClock() { installed_clock().store(previous_); }

domain::Instant now_ms() { return installed_clock().load()->now_ms(); }

domain::LocalDateTime local_now() { return clock::local_from_ms(now_ms()); }

domain::Date local_today() { return local_now().date; }

namespace clock {

domain::Instant local_to_ms(const domain::LocalDateTime& local) {
  const auto zone = local_zone();
  const auto day = date::local_days{domain::to_days(local.date).time_since_epoch()};
  const auto wall = date::local_time<nanoseconds>{day.time_since_epoch()} + local.time;
  for (int attempt = 0; attempt < 2; ++attempt) {
    const auto t = wall + std::chrono::hours{attempt};
    if (zone == nullptr) {
      return std::chrono::floor<milliseconds>(t.time_since_epoch()).count();
    }
    const auto info = zone->get_info(std::chrono::floor<seconds>(t));
    if (info.result == date::local_info::nonexistent) continue;
    auto utc = t.time_since_epoch() - info.first.offset;
    if (info.result == date::local_info::ambiguous) {
      utc = std::min(utc, t.time_since_epoch() - info.second.offset);
    }
    return std::chrono::floor<milliseconds>(utc).count();
  }
  return 0;
}

domain::LocalDateTime local_from_ms(domain::Instant ms) {
  // Whole seconds rounded towards minus infinity and a 0-999 ms remainder.
  std::int64_t secs = ms / 1000;
  std::int64_t rem = ms % 1000;
  if (rem < 0) {
    secs -= 1;
    rem += 1000;
  }
  if (secs < kMinSeconds || secs > kMaxSeconds) secs = rem = 0;
  const seconds whole{secs};
  const milliseconds rest{rem};
  const date::sys_seconds instant{whole};
  const auto offset = offset_at(local_zone(), instant);
  const auto wall = date::local_time<nanoseconds>{whole + offset + rest};
  return split_local(wall);
}

std::optional<domain::LocalDateTime> zone_from_ms(domain::Instant ms, std::string_view zone) {
  if (zone.empty()) return local_from_ms(ms);
  const date::time_zone* named = nullptr;
  try {
    named = date::locate_zone(zone);
  } catch (const std::exception&) {
    return std::nullopt;
  }
  const auto secs = std::clamp<std::int64_t>(ms / 1000, kMinSeconds, kMaxSeconds);
  const date::sys_seconds instant{seconds{secs}};
  return split_local(date::local_time<nanoseconds>{seconds{secs} + offset_at(named, instant)});
}

ToMs to_ms_fn() {
  return [](const domain::LocalDateTime& t) { return local_to_ms(t); };
}
FromMs from_ms_fn() {
  return [](domain::Instant ms) { return local_from_ms(ms); };
}

}  // namespace clock
}  // namespace quillmark::app
