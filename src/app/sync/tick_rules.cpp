#include "app/sync/tick_rules.hpp"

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
  return elapsed <= 59'999;
}

TickAction decide_run(bool recent, std::uint64_t pending, bool purges, bool pushed_since_pull) {
  if (recent) return pending == 0 ? TickAction::Idle : TickAction::Push;
  return purges && !pushed_since_pull ? TickAction::Push : TickAction::Pull;
}

WaitingChanges waiting_changes(const sync::engine::LocalPlanner& planner,
                               const sync::engine::Snapshot& snapshot, std::string_view account,
                               bool planner_in_scope, bool synced_for_account) {
  // The profile and the game state alone; the tables come from the one set of plans below.
  WaitingChanges out{.pending =
                         sync::engine::pending_count_scoped(planner, snapshot, account, false)};
  if (!planner_in_scope) return out;
  for (const sync::engine::TablePush& table :
       sync::engine::push_plans(planner, snapshot, account)) {
    out.pending += table.plan.upserts.size() + table.plan.purges.size();
    if (!table.plan.purges.empty()) out.purges = synced_for_account;
  }
  return out;
}

}  // namespace quillmark::app::sync_driver
