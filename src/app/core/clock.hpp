#pragma once
// The application's view of time: the current instant and the conversions between local
// wall-clock time and epoch milliseconds that the domain layer takes as arguments. The local zone
// is looked up anew on every call, so a zone change takes effect at once. The instant comes from
// the installed clock, the device's unless a test installed another (beside the scheduler, so
// that tests own time).

#include <functional>
#include <optional>
#include <string_view>

#include "domain/core/model.hpp"

namespace quillmark::app {

class Clock {
 public:
  virtual ~Clock() = default;
  // Epoch milliseconds of the current instant; read from any thread.
  virtual domain::Instant now_ms() const = 0;
};

// Installs `replacement` for as long as the returned guard lives (tests only).
class ScopedClock {
 public:
  explicit ScopedClock(const Clock& replacement);
  ~ScopedClock();
  ScopedClock(const ScopedClock&) = delete;
  ScopedClock& operator=(const ScopedClock&) = delete;

 private:
  const Clock* previous_;
};

// Epoch milliseconds of the current instant, from the installed clock.
domain::Instant now_ms();
// The current local date and time of day.
domain::LocalDateTime local_now();
// Today's date in the local zone.
domain::Date local_today();

namespace clock {

// Wall-clock time in the local zone to epoch milliseconds. In the repeated hour the earlier
// instant wins; a time in a skipped hour is read one hour later, and 0 when even that is skipped.
domain::Instant local_to_ms(const domain::LocalDateTime& local);
// Epoch milliseconds to wall-clock time in the local zone.
domain::LocalDateTime local_from_ms(domain::Instant ms);

// Epoch milliseconds to wall-clock time in the named zone of the time-zone database, or in the
// local zone for an empty name; none for a name the database does not know.
std::optional<domain::LocalDateTime> zone_from_ms(domain::Instant ms, std::string_view zone);

// The two conversions as the function values the domain functions take.
using ToMs = std::function<domain::Instant(const domain::LocalDateTime&)>;
using FromMs = std::function<domain::LocalDateTime(domain::Instant)>;
ToMs to_ms_fn();
FromMs from_ms_fn();

}  // namespace clock
}  // namespace quillmark::app
