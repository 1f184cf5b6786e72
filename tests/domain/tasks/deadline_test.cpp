/*
 * Checks the date and time helpers that deadlines are built on: strict parsing, padded printing,
 * and the weekday and day arithmetic of the calendar. The cases call the functions directly and
 * share no state.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"

namespace deadline_test {

using namespace quillmark::domain;

TEST(ParseDate, StrictShapeAndRealDates) {
  EXPECT_EQ(parse_date("2026-02-03"), make_date(2026, 2, 3));
  EXPECT_EQ(parse_date("2024-02-29"), make_date(2024, 2, 29));
  // Shape and calendar are both checked: 2025-02-29 has the right shape but is no real day.
  for (const char* bad : {"2026-2-3", " 2026-02-03", "2026-02-30", "2026/02/03", "2026-02-031", "",
                          "abcd-ef-gh", "2025-02-29", "2026-13-01", "2026-00-10"}) {
    EXPECT_FALSE(parse_date(bad)) << bad;
  }
}

// What follows the fifth byte is ignored, even pm, so 09:30pm is half past nine in the morning.
TEST(ParseTime, FirstFiveBytesOnly) {
  EXPECT_EQ(parse_time("09:30"), (TimeOfDay{9, 30}));
  EXPECT_EQ(parse_time("09:30:00"), (TimeOfDay{9, 30}));
  EXPECT_EQ(parse_time("09:30pm"), (TimeOfDay{9, 30}));
  for (const char* bad : {"9:30", "24:00", "12:60", "", "0930", "ab:cd"}) {
    EXPECT_FALSE(parse_time(bad)) << bad;
  }
}

TEST(DateText, PadsEveryPart) {
  EXPECT_EQ(day_text(make_date(987, 1, 5)), "0987-01-05");
  EXPECT_EQ(time_text({7, 5}), "07:05");
}

TEST(Calendar, WeekdaysAndDayCounts) {
  // Weekdays count from Monday as 0 to Sunday as 6.
  EXPECT_EQ(weekday_index(make_date(2026, 12, 14)), 0);  // a Monday
  EXPECT_EQ(weekday_index(make_date(2026, 12, 20)), 6);
  EXPECT_EQ(days_between(make_date(2026, 12, 31), make_date(2027, 1, 2)), 2);
  EXPECT_EQ(add_days(make_date(2024, 2, 28), 1), make_date(2024, 2, 29));
  EXPECT_EQ(add_days(make_date(2026, 1, 1), -1), make_date(2025, 12, 31));
}

}  // namespace deadline_test
