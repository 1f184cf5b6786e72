/*
 * Checks the state a sync run shares: the growing wait after failures, the status an error leads
 * to, what a reset clears and which account counts as synced. Times are passed in as plain
 * millisecond values, so no test waits on a real clock. Failures add up inside one object, so each
 * test builds its own.
 */
#include "app/sync/sync_shared.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quillmark::app::sync_driver {
namespace sync_shared_test {

using sync::SyncStatus;
using sync::client::SyncError;

const SyncError kOffline{SyncError::Network{"connection refused"}};

TEST(SyncShared, BackOffGrowsPerFailureAndASuccessStartsItAgain) {
  SyncShared shared;
  const std::int64_t expected[] = {1'000, 3'000, 8'000, 20'000, 30'000, 30'000, 30'000};
  std::int64_t now = 100'000;
  for (const std::int64_t delay : expected) {
    shared.record_failure(kOffline, now, 0);
    EXPECT_EQ(shared.next_attempt_ms(), now + delay);
    // The step is longer than the longest delay, so each failure comes after the previous wait has
    // run out.
    now += 50'000;
  }
  shared.clear_backoff();
  EXPECT_EQ(shared.next_attempt_ms(), 0);
  shared.record_failure(kOffline, now, 0);
  EXPECT_EQ(shared.next_attempt_ms(), now + 1'000);
}

TEST(SyncShared, NextAttemptSaturatesAtTheEndOfTime) {
  SyncShared shared;
  // Only 10 ms remain before the largest value, so adding the first delay of 1,000 would overflow;
  // the sum has to stop at the maximum.
  shared.record_failure(kOffline, std::numeric_limits<std::int64_t>::max() - 10, 0);
  EXPECT_EQ(shared.next_attempt_ms(), std::numeric_limits<std::int64_t>::max());
}

TEST(SyncShared, FailureStatusDependsOnTheKindOfError) {
  const struct {
    SyncError error;
    SyncStatus expected;
  } cases[] = {
      {kOffline, SyncStatus{SyncStatus::Offline{3}}},
      {SyncError{SyncError::Http{500, "boom"}},
       SyncStatus{SyncStatus::Failed{SyncError{SyncError::Http{500, "boom"}}.describe()}}},
      {SyncError{SyncError::Conflicts{1, "tasks"}},
       SyncStatus{SyncStatus::Failed{"Changes on this device and another device need review. Your "
                                     "local work is still saved."}}},
  };
  for (const auto& c : cases) {
    SyncShared shared;
    shared.record_failure(c.error, 0, 3);
    EXPECT_EQ(shared.status(), c.expected) << c.error.display();
  }
  SyncShared shared;
  shared.record_failure(kOffline, 0, 3);
  EXPECT_EQ(shared.status().label(), "Offline, 3 changes waiting");
}

TEST(SyncShared, ResetForgetsTheAccountAndFreesTheRunButKeepsAReloadRequest) {
  SyncShared shared;
  // Each field is moved off its cleared value first, or a reset that skipped it would still pass.
  shared.set_synced_for("user-1");
  shared.in_flight = true;
  shared.reload_requested = true;
  shared.pushed_since_pull = true;
  shared.last_pull_ms = 5;
  shared.set_held({{"tasks", {"t1"}}});
  shared.record_failure(kOffline, 0, 2);
  const auto before = shared.generation.load();

  shared.reset();

  EXPECT_EQ(shared.generation.load(), before + 1);
  EXPECT_FALSE(shared.in_flight);
  EXPECT_FALSE(shared.is_synced_for("user-1"));
  EXPECT_EQ(shared.status(), SyncStatus{SyncStatus::LocalOnly{0}});
  EXPECT_EQ(shared.next_attempt_ms(), 0);
  EXPECT_EQ(shared.failures(), 0U);
  EXPECT_FALSE(shared.pushed_since_pull);
  EXPECT_EQ(shared.last_pull_ms.load(), 0);
  EXPECT_TRUE(shared.held().empty());
  EXPECT_TRUE(shared.reload_requested);
}

TEST(SyncShared, SyncedForComparesWholeIds) {
  SyncShared shared;
  shared.set_synced_for("user-1");
  EXPECT_TRUE(shared.is_synced_for("user-1"));
  // "user-10" extends the stored id and "user-" is cut from it, so a prefix match in either
  // direction would fail.
  EXPECT_FALSE(shared.is_synced_for("user-10"));
  EXPECT_FALSE(shared.is_synced_for("user-"));
}

}  // namespace sync_shared_test
}  // namespace quillmark::app::sync_driver
