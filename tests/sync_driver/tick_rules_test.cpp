#include "app/sync_driver/tick_rules.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace quillmark::app::sync_driver {
namespace {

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

TEST(TickRules, DeletionsGoOutBeforeAnyPullAndChangesGoOutAfterARecentOne) {
  const struct {
    bool recent;
    std::uint64_t pending;
    bool purges;
    TickAction action;
  } cases[] = {
      {true, 0, false, TickAction::Idle},  {true, 0, true, TickAction::Idle},
      {true, 3, false, TickAction::Push},  {true, 3, true, TickAction::Push},
      {false, 0, true, TickAction::Push},  {false, 3, true, TickAction::Push},
      {false, 0, false, TickAction::Pull}, {false, 3, false, TickAction::Pull},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(decide_run(c.recent, c.pending, c.purges), c.action)
        << c.recent << " " << c.pending << " " << c.purges;
  }
}

}  // namespace
}  // namespace quillmark::app::sync_driver
