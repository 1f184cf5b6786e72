/*
 * Checks iso_instant on both sides of the epoch: leftover milliseconds round down to the earlier
 * second, so -1 gives 23:59:59 on the last day of 1969.
 */
#include <gtest/gtest.h>

#include "domain/device_fields.hpp"

using namespace quillmark::domain;

TEST(IsoInstant, WholeSecondsTowardTheEarlierSecond) {
  struct Case { Instant ms; const char* text; };
  const Case cases[] = {
      {1789391100000, "2026-09-14T13:05:00Z"},
      {1789391100999, "2026-09-14T13:05:00Z"},
      {0, "1970-01-01T00:00:00Z"},
      {-1, "1969-12-31T23:59:59Z"},
      {-1000, "1969-12-31T23:59:59Z"},
      {-1001, "1969-12-31T23:59:58Z"},
  };
  for (const auto& c : cases) EXPECT_EQ(iso_instant(c.ms), c.text) << c.ms;
}
