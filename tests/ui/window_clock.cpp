// Every window these tests start reads a clock that begins on a Monday in term at 10:30 in the
// local zone (the moment the accessibility tables run at too) and runs on at the real pace, so that
// a window's verdict never depends on the day or the hour the suite runs, while whatever counts
// time (the focus timer, a note's save) still sees it pass. A test that wants time in its hands
// installs its own clock over this one.

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "app/core/clock.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app::testing {
namespace {

class RunningClock : public Clock {
 public:
  explicit RunningClock(domain::Instant start)
      : start_(start), begun_(std::chrono::steady_clock::now()) {}
  domain::Instant now_ms() const override {
    const auto passed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - begun_);
    return start_ + passed.count();
  }

 private:
  domain::Instant start_;
  std::chrono::steady_clock::time_point begun_;
};

class WindowClock : public ::testing::Environment {
 public:
  void SetUp() override {
    time_.emplace(clock::local_to_ms(
        {domain::make_date(2026, 12, 14), std::chrono::hours{10} + std::chrono::minutes{30}}));
    installed_.emplace(*time_);
  }
  void TearDown() override {
    installed_.reset();
    time_.reset();
  }

 private:
  std::optional<RunningClock> time_;
  std::optional<ScopedClock> installed_;
};

[[maybe_unused]] ::testing::Environment* const window_clock =
    ::testing::AddGlobalTestEnvironment(new WindowClock);

}  // namespace
}  // namespace quillmark::app::testing
