#include "app/sync/tick_rules.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "sync/merge.hpp"

namespace quillmark::app::sync_driver {
namespace tick_rules_test {

TEST(TickRules, RecentMeansAppliedForThisAccountUnderAMinuteAgoWithNoPushSince) {
  constexpr std::int64_t kPull = 1'000'000;
  const struct {
    bool synced_for;
    bool pushed;
    std::int64_t now;
    bool recent;
  } cases[] = {
      {true, false, kPull + 10'000, true},
      {true, false, kPull + 59'999, true},
      {true, false, kPull + 60'000, false},
      {true, true, kPull + 10'000, false},
      {false, false, kPull + 10'000, false},
      {true, false, kPull - 5'000, true},
      {true, false, std::numeric_limits<std::int64_t>::max(), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(pull_is_recent(c.synced_for, c.pushed, c.now, kPull), c.recent)
        << c.synced_for << c.pushed << " " << c.now;
  }
}

// A deletion that a push held back (another device changed the record) must not be pushed
// again and again before the pull that settles it.
TEST(TickRules, DeletionsGoOutBeforeAnyPullOnceAndChangesGoOutAfterARecentOne) {
  const struct {
    bool recent;
    std::uint64_t pending;
    bool purges;
    bool pushed;
    TickAction action;
  } cases[] = {
      {true, 0, false, false, TickAction::Idle},  {true, 0, true, false, TickAction::Idle},
      {true, 3, false, false, TickAction::Push},  {true, 3, true, false, TickAction::Push},
      {false, 0, true, false, TickAction::Push},  {false, 3, true, false, TickAction::Push},
      {false, 0, false, false, TickAction::Pull}, {false, 3, false, false, TickAction::Pull},
      {false, 3, true, true, TickAction::Pull},   {false, 0, false, true, TickAction::Pull},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_run(c.recent, c.pending, c.purges, c.pushed), c.action)
        << c.recent << " " << c.pending << " " << c.purges << " " << c.pushed;
  }
}

// A device that synced tasks a, b and c, then edited b and deleted c for good.
TEST(TickRules, WaitingChangesCountEditsDeletionsProfileAndGameOnceForBothFigures) {
  sync::engine::LocalPlanner planner;
  for (const char* id : {"a", "b", "c"}) {
    domain::TaskItem t;
    t.id = id;
    t.title = id;
    planner.tasks.push_back(t);
  }
  sync::engine::Snapshot snapshot;
  for (sync::engine::TablePush& table : sync::engine::push_plans(planner, snapshot, "u")) {
    sync::merge::acknowledge(snapshot.tables[table.table], table.plan);
  }
  planner.tasks[1].title = "b, edited";
  planner.tasks.pop_back();

  const struct {
    bool in_scope;
    bool synced_for;
    std::uint64_t pending;
    bool purges;
  } cases[] = {
      // One edit, one deletion, and the profile and game state never acknowledged.
      {true, true, 4, true},
      // Before a pull was applied for the account, deletions wait behind it.
      {true, false, 4, false},
      // A planner kept on this device: only the profile and the game state sync.
      {false, true, 2, false},
  };
  for (const auto& c : cases) {
    const WaitingChanges got = waiting_changes(planner, snapshot, "u", c.in_scope, c.synced_for);
    EXPECT_EQ(got.pending, c.pending) << c.in_scope << c.synced_for;
    EXPECT_EQ(got.pending, sync::engine::pending_count_scoped(planner, snapshot, "u", c.in_scope));
    EXPECT_EQ(got.purges, c.purges) << c.in_scope << c.synced_for;
  }
}

}  // namespace tick_rules_test
}  // namespace quillmark::app::sync_driver
