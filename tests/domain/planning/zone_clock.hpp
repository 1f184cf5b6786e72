#pragma once
// A named zone's conversions in the form the planning rules take them, with the device clock's
// rules (the earlier instant in a repeated hour, a skipped hour read one hour later), so tests
// can walk over DST days whatever TZ the test runs under.

#include <date/tz.h>

#include <chrono>
#include <string_view>

#include "domain/core/calendar.hpp"
#include "domain/core/model.hpp"

namespace zone_clock {

using namespace quillmark::domain;

struct ZoneClock {
  const date::time_zone* zone;

  explicit ZoneClock(std::string_view name) : zone(date::locate_zone(name)) {}

  // Instants outside the years 0000-9999 read as the epoch, as the device clock reads them.
  LocalDateTime to_local(Instant ms) const {
    if (ms < -62167219200000 || ms > 253402300799999) ms = 0;
    const date::sys_time<std::chrono::milliseconds> t{std::chrono::milliseconds{ms}};
    const auto local = zone->to_local(t);
    const auto day = std::chrono::floor<date::days>(local);
    return {from_days(std::chrono::sys_days{day.time_since_epoch()}),
            std::chrono::nanoseconds{local - day}};
  }

  Instant to_ms(const LocalDateTime& t) const {
    const auto day = date::local_days{to_days(t.date).time_since_epoch()};
    const auto wall = date::local_time<std::chrono::nanoseconds>{day.time_since_epoch()} + t.time;
    for (int attempt = 0; attempt < 2; ++attempt) {
      const auto w = wall + std::chrono::hours{attempt};
      const auto info = zone->get_info(std::chrono::floor<std::chrono::seconds>(w));
      if (info.result == date::local_info::nonexistent) continue;
      auto utc = w.time_since_epoch() - info.first.offset;
      if (info.result == date::local_info::ambiguous) {
        utc = std::min(utc, w.time_since_epoch() - info.second.offset);
      }
      return std::chrono::floor<std::chrono::milliseconds>(utc).count();
    }
    return 0;
  }
};

}  // namespace zone_clock
