#pragma once
// The little state the UI thread and the sync workers share: the run generation, the account
// whose pull was last applied, the status, the back-off and the flags that pace the runs. One
// object for the process; signing out resets it, never replaces it.

#include <array>
#include <atomic>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "sync/sync_error.hpp"
#include "sync/sync_status.hpp"

namespace quillmark::app::sync_driver {

// Delay before the next run, by the number of failures before the new one; capped at the last.
inline constexpr std::array<std::int64_t, 5> kRetryDelaysMs{1'000, 3'000, 8'000, 20'000, 30'000};

class SyncShared {
 public:
  std::atomic<std::uint64_t> generation{1};
  std::atomic<std::int64_t> last_pull_ms{0};
  std::atomic<bool> in_flight{false};
  std::atomic<bool> reload_requested{false};
  std::atomic<bool> pushed_since_pull{false};
  // The open planner takes no changes: the status says so whatever the runs set; a reset keeps it.
  std::atomic<bool> planner_read_only{false};

  sync::SyncStatus status() const;
  void set_status(sync::SyncStatus status);
  bool is_synced_for(std::string_view account) const;
  void set_synced_for(std::optional<std::string> account);
  std::int64_t next_attempt_ms() const;
  std::uint64_t failures() const;

  void reset();
  void record_failure(const sync::client::SyncError& error, std::int64_t now_ms,
                      std::uint64_t pending);
  void clear_backoff();

  // Ids per table that the last pull kept as they were (records changed on both sides outside
  // notes, server rows that did not read); the push leaves them alone until a pull resolves them.
  std::map<std::string, std::set<std::string>> held() const;
  void set_held(std::map<std::string, std::set<std::string>> held);

 private:
  mutable std::mutex synced_for_lock_;
  std::optional<std::string> synced_for_;
  mutable std::mutex status_lock_;
  sync::SyncStatus status_;
  mutable std::mutex next_attempt_lock_;
  std::int64_t next_attempt_ms_ = 0;
  mutable std::mutex failures_lock_;
  std::uint64_t failures_ = 0;
  mutable std::mutex held_lock_;
  std::map<std::string, std::set<std::string>> held_;
};

}  // namespace quillmark::app::sync_driver
