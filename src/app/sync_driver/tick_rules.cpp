/*
 * Turns the time of the last pull and the changes waiting into the next action: nothing, a push or
 * a pull.
 */
#include "app/sync_driver/tick_rules.hpp"

#include <limits>

namespace quillmark::app::sync_driver {

bool pull_is_recent(bool synced_for_account, bool pushed_since_pull, std::int64_t now_ms,
                    std::int64_t last_pull_ms) {
  if (!synced_for_account || pushed_since_pull) return false;
  // Saturating: a clock that went back counts as recent, one far ahead as long ago.
  std::int64_t elapsed = 0;
  if (last_pull_ms < 0 && now_ms > std::numeric_limits<std::int64_t>::max() + last_pull_ms) {
    elapsed = std::numeric_limits<std::int64_t>::max();
  } else if (last_pull_ms > 0 && now_ms < std::numeric_limits<std::int64_t>::min() + last_pull_ms) {
    elapsed = std::numeric_limits<std::int64_t>::min();
  } else {
    elapsed = now_ms - last_pull_ms;
  }
  // After a pull at 100,000 a tick at 159,999 still counts as recent, and one at 160,000 does not.
  return elapsed <= 59'999;
}

// After a recent pull only the pending count decides; purges matters once it is no longer recent.
TickAction decide_run(bool recent, std::uint64_t pending, bool purges) {
  if (recent) return pending == 0 ? TickAction::Idle : TickAction::Push;
  return purges ? TickAction::Push : TickAction::Pull;
}

}  // namespace quillmark::app::sync_driver
