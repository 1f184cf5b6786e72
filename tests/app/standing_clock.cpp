// Every test of this program reads a clock standing at the same moment unless it installs its
// own (as the app fixture does), so that none depends on the day or the hour it runs.

#include <optional>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"

namespace quillmark::app::testing {
namespace {

class StandingClock : public ::testing::Environment {
 public:
  void SetUp() override {
    time_.emplace(start_of_test());
    installed_.emplace(*time_);
  }
  void TearDown() override {
    installed_.reset();
    time_.reset();
  }

 private:
  std::optional<ManualScheduler> time_;
  std::optional<ScopedClock> installed_;
};

[[maybe_unused]] ::testing::Environment* const standing_clock =
    ::testing::AddGlobalTestEnvironment(new StandingClock);

}  // namespace
}  // namespace quillmark::app::testing
