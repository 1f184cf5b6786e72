/*
 * Holds the state the UI thread and the sync workers exchange, with one mutex per guarded value
 * and atomics for the flags. A failed run goes through record_failure, which raises the failure
 * count, sets the time of the next attempt and picks the status; clear_backoff undoes the first
 * two. Values read by separate calls are not one consistent snapshot.
 */
#include "app/sync/sync_shared.hpp"

#include <algorithm>
#include <limits>
#include <utility>
#include <variant>

namespace quillmark::app::sync_driver {
namespace {

std::int64_t saturating_add(std::int64_t a, std::int64_t b) {
  // Tested by subtraction before adding, since signed overflow is undefined: with a five below the
  // maximum and b = 10, max - b is less than a, so the maximum is returned.
  if (b > 0 && a > std::numeric_limits<std::int64_t>::max() - b) {
    return std::numeric_limits<std::int64_t>::max();
  }
  if (b < 0 && a < std::numeric_limits<std::int64_t>::min() - b) {
    return std::numeric_limits<std::int64_t>::min();
  }
  return a + b;
}

}  // namespace

sync::SyncStatus SyncShared::status() const {
  if (planner_read_only.load()) return sync::SyncStatus{sync::SyncStatus::NotSaving{}};
  std::lock_guard lock(status_lock_);
  return status_;
}

void SyncShared::set_status(sync::SyncStatus status) {
  std::lock_guard lock(status_lock_);
  status_ = std::move(status);
}

bool SyncShared::is_synced_for(std::string_view account) const {
  std::lock_guard lock(synced_for_lock_);
  return synced_for_ && *synced_for_ == account;
}

void SyncShared::set_synced_for(std::optional<std::string> account) {
  std::lock_guard lock(synced_for_lock_);
  synced_for_ = std::move(account);
}

std::int64_t SyncShared::next_attempt_ms() const {
  std::lock_guard lock(next_attempt_lock_);
  return next_attempt_ms_;
}

std::uint64_t SyncShared::failures() const {
  std::lock_guard lock(failures_lock_);
  return failures_;
}

void SyncShared::reset() {
  // The generation moves before in_flight is freed, so a run still going already has an outdated
  // number when a new one can start.
  generation.fetch_add(1);
  in_flight.store(false);
  set_synced_for(std::nullopt);
  set_status(sync::SyncStatus{sync::SyncStatus::LocalOnly{0}});
  clear_backoff();
  pushed_since_pull.store(false);
  last_pull_ms.store(0);
  set_held({});
}

void SyncShared::record_failure(const sync::client::SyncError& error, std::int64_t now_ms,
                                std::uint64_t pending) {
  // Lock order: failures, then next attempt, then status.
  std::lock_guard failures_guard(failures_lock_);
  // The count before this failure picks the delay: 0 gives 1000 ms, 4 gives 30000 ms, and anything
  // higher stays at the last index.
  const auto index =
      static_cast<std::size_t>(std::min<std::uint64_t>(failures_, kRetryDelaysMs.size() - 1));
  const std::int64_t delay = kRetryDelaysMs[index];
  ++failures_;
  {
    std::lock_guard next_guard(next_attempt_lock_);
    next_attempt_ms_ = saturating_add(now_ms, delay);
  }
  if (std::holds_alternative<sync::client::SyncError::Network>(error.value)) {
    set_status(sync::SyncStatus{sync::SyncStatus::Offline{pending}});
  } else {
    set_status(sync::SyncStatus{sync::SyncStatus::Failed{error.describe()}});
  }
}

void SyncShared::clear_backoff() {
  {
    // Released before the failures lock is taken: holding both in this order could deadlock with
    // record_failure, which nests them the other way round.
    std::lock_guard lock(next_attempt_lock_);
    next_attempt_ms_ = 0;
  }
  std::lock_guard lock(failures_lock_);
  failures_ = 0;
}

std::map<std::string, std::set<std::string>> SyncShared::held() const {
  std::lock_guard lock(held_lock_);
  return held_;
}

void SyncShared::set_held(std::map<std::string, std::set<std::string>> held) {
  std::lock_guard lock(held_lock_);
  held_ = std::move(held);
}

}  // namespace quillmark::app::sync_driver
