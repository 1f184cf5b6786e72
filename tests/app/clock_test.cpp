#include "app/core/clock.hpp"

#include <chrono>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/scheduler.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app {
namespace clock_test {

using domain::LocalDateTime;
using domain::make_date;
using namespace std::chrono_literals;

// Sets TZ for one test and puts the old value back.
class ZoneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* tz = std::getenv("TZ")) saved_ = tz;
  }
  void TearDown() override {
    if (saved_) {
      ::setenv("TZ", saved_->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
  }
  static void zone(const char* name) { ::setenv("TZ", name, 1); }

 private:
  std::optional<std::string> saved_;
};

LocalDateTime at(int y, unsigned m, unsigned d, int h, int min) {
  return {make_date(y, m, d), std::chrono::hours{h} + std::chrono::minutes{min}};
}

TEST_F(ZoneTest, SkippedHourMovesOneHourLater) {
  zone("America/New_York");
  // 2024-03-10 02:30 does not exist; 03:30 EDT is 07:30 UTC.
  EXPECT_EQ(clock::local_to_ms(at(2024, 3, 10, 2, 30)), 1710055800000);
}

TEST_F(ZoneTest, RepeatedHourTakesTheEarlierInstant) {
  zone("America/New_York");
  // 2024-11-03 01:30 happens twice; the first time is EDT, 05:30 UTC.
  EXPECT_EQ(clock::local_to_ms(at(2024, 11, 3, 1, 30)), 1730611800000);
}

TEST_F(ZoneTest, KeepsMillisecondsBothWays) {
  zone("Europe/London");
  LocalDateTime t = at(2024, 7, 1, 12, 0);
  t.time += 345ms;
  const auto ms = clock::local_to_ms(t);
  EXPECT_EQ(ms, 1719831600345);
  EXPECT_EQ(clock::local_from_ms(ms), t);
}

TEST_F(ZoneTest, FromMsUsesTheZoneAndFloorsNegatives) {
  zone("EST");  // a fixed UTC−5 zone
  EXPECT_EQ(clock::local_from_ms(0), at(1969, 12, 31, 19, 0));
  zone("UTC");
  LocalDateTime before = at(1969, 12, 31, 23, 59);
  before.time += 59s + 999ms;
  EXPECT_EQ(clock::local_from_ms(-1), before);
}

TEST_F(ZoneTest, OutOfRangeInstantIsTheEpoch) {
  zone("UTC");
  EXPECT_EQ(clock::local_from_ms(INT64_MAX), at(1970, 1, 1, 0, 0));
  EXPECT_EQ(clock::local_from_ms(INT64_MIN), at(1970, 1, 1, 0, 0));
}

TEST_F(ZoneTest, LocalDateCarriesOverMidnightEastward) {
  zone("Asia/Tokyo");  // UTC+9: 2024-05-31 15:30 UTC is 00:30 on 2024-06-01
  EXPECT_EQ(clock::local_from_ms(1717169400000), at(2024, 6, 1, 0, 30));
}

TEST_F(ZoneTest, FollowsAZoneChangeAtTheNextCall) {
  zone("UTC");
  const auto utc = clock::local_to_ms(at(2024, 1, 15, 12, 0));
  zone("Asia/Tokyo");
  EXPECT_EQ(clock::local_to_ms(at(2024, 1, 15, 12, 0)), utc - 9 * 3600 * 1000);
}

// One manual object moves both the delays and the instant the app reads: a shot sees its own
// due time, and the clock that was installed before comes back when the guard ends.
TEST(InstalledClock, AManualSchedulerDrivesTheInstantItsShotsSee) {
  const domain::Instant start = 1'773'136'800'000;  // 2026-03-10 10:00 UTC
  ManualScheduler outer(start);
  const ScopedClock outer_installed(outer);
  std::vector<domain::Instant> seen;
  {
    ManualScheduler inner(start + 60'000);
    const ScopedClock inner_installed(inner);
    EXPECT_EQ(now_ms(), start + 60'000);
    inner.single_shot(650ms, [&] { seen.push_back(now_ms()); });
    inner.single_shot(8'100ms, [&] { seen.push_back(now_ms()); });
    inner.advance(10s);
    EXPECT_EQ(now_ms(), start + 70'000);
    EXPECT_EQ(local_now(), clock::local_from_ms(start + 70'000));
  }
  EXPECT_EQ(seen, (std::vector<domain::Instant>{start + 60'650, start + 68'100}));
  EXPECT_EQ(now_ms(), start);
  outer.advance(1'500ms);
  EXPECT_EQ(now_ms(), start + 1'500);
}

}  // namespace clock_test
}  // namespace quillmark::app
