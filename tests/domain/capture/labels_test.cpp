/*
 * Pins the exact wording of the day, clock and reminder labels, so a change of spacing, case or
 * punctuation fails here.
 */
#include <gtest/gtest.h>

#include "domain/capture/labels.hpp"
#include "domain/core/calendar.hpp"

namespace labels_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;

TEST(CaptureLabels, DaysClocksAndReminders) {
  EXPECT_EQ(day_label(make_date(2026, 12, 17)), "Thu 17 Dec");
  EXPECT_EQ(day_label(make_date(2027, 1, 3)), "Sun 3 Jan");
  // Hour 0 reads as 12 AM and hour 12 as 12 PM, the two ends that subtracting twelve alone would
  // miss.
  EXPECT_EQ(clock_label({0, 30}), "12:30 AM");
  EXPECT_EQ(clock_label({12, 0}), "12:00 PM");
  EXPECT_EQ(clock_label({13, 5}), "1:05 PM");
  EXPECT_EQ(reminder_label({make_date(2026, 12, 18), TimeOfDay{9, 0}, false}),
            "Fri 18 Dec, 9:00 AM");
  EXPECT_EQ(reminder_label({std::nullopt, TimeOfDay{17, 0}, false}), "5:00 PM");
  EXPECT_EQ(reminder_label({make_date(2026, 12, 18), std::nullopt, false}), "Fri 18 Dec");
  EXPECT_EQ(reminder_label({}), "");
}

}  // namespace labels_test
