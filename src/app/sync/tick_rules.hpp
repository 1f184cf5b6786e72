#pragma once
// When the sync tick starts a run, and which kind: a pull whenever none was applied in the last
// minute, a push as soon as changes wait after a recent pull, and deletions pushed before
// anything is pulled so that they cannot come back. Neither shortcut can overwrite another
// device's newer edit: the push checks every row against the server just before writing it.

#include <cstdint>
#include <string_view>

#include "sync/engine.hpp"

namespace quillmark::app::sync_driver {

enum class TickAction {
  // Nothing waits after a recent pull: the status becomes "Synced" and no run starts.
  Idle,
  Push,
  Pull,
};

// A pull applied for the account under a minute ago with no push since.
bool pull_is_recent(bool synced_for_account, bool pushed_since_pull, std::int64_t now_ms,
                    std::int64_t last_pull_ms);

// Deletions go out before a pull only once: a deletion the push's check held back (another
// device changed the record) waits for the pull that follows every push.
TickAction decide_run(bool recent, std::uint64_t pending, bool purges, bool pushed_since_pull);

struct WaitingChanges {
  std::uint64_t pending = 0;
  // Deletions wait for a planner that syncs and has had a pull applied for the account.
  bool purges = false;
};

// What the tick counts: every row is hashed once for both figures.
WaitingChanges waiting_changes(const sync::engine::LocalPlanner& planner,
                               const sync::engine::Snapshot& snapshot, std::string_view account,
                               bool planner_in_scope, bool synced_for_account);

}  // namespace quillmark::app::sync_driver
