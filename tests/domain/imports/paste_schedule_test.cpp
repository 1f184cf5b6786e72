#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domain/imports/paste_schedule.hpp"

using namespace quillmark::domain;

TEST(CreditsJson, WholeNumbersBecomeIntegers) {
  struct Case { double credits; const char* json; bool integer; };
  constexpr double kInf = std::numeric_limits<double>::infinity();
  const Case cases[] = {
      {3.0, "3", true},
      {-0.0, "0", true},
      {-4.0, "-4", true},
      {999999999999999.0, "999999999999999", true},
      {-999999999999999.0, "-999999999999999", true},
      {1e15, "1e+15", false},
      {-1e15, "-1e+15", false},
      {3.5, "3.5", false},
      {0.1, "0.1", false},
      {std::nan(""), "null", false},
      {kInf, "null", false},
      {-kInf, "null", false},
  };
  for (const auto& c : cases) {
    const Json j = credits_json(c.credits);
    EXPECT_EQ(j.dump(), c.json) << c.credits;
    EXPECT_EQ(j.is_number_integer(), c.integer) << c.credits;
  }
}
