/*
 * Checks how a date and a time of day are found in one line of handout text, and how a missing
 * year is filled in. The tables give a line, the current day where it matters and the expected
 * result, with no value meaning that nothing may be found. Current days are passed in, so the
 * results do not depend on the clock.
 */
#include "domain/notes/handout_dates.hpp"

#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"

namespace quillmark::domain::handout {
namespace handout_dates_test {

Date ymd(int y, unsigned m, unsigned d) { return make_date(y, m, d); }

struct DateCase {
  const char* line;
  Date today;
  std::optional<Date> expected;
  // Comparing the covered text catches a right date with a wrong span, which would spoil any text
  // cut out by that span.
  const char* matched;  // the text the span covers; empty when nothing is found
};

TEST(HandoutDates, FindsTheFirstDateInOrderOfTheExpressions) {
  const Date july = ymd(2026, 7, 15);
  const Date friday = ymd(2026, 12, 18);  // a Friday
  const Date monday = ymd(2026, 12, 14);
  const Date saturday = ymd(2026, 12, 19);
  // Without a year the nearest date is taken: seen from 20 December 2026, Jan 2 is 13 days ahead
  // in 2027 but 352 days back in 2026. A bare weekday may be today, while next Friday said on a
  // Friday is a week later; said on a Monday it is the Friday of that week.
  const DateCase cases[] = {
      // An impossible ISO date gives way to the next expression.
      {"Paper due 2025-13-40, resubmit March 3", july, ymd(2026, 3, 3), "March 3"},
      {"Due 2026-02-28", july, ymd(2026, 2, 28), "2026-02-28"},
      {"Due 3/4", july, ymd(2026, 3, 4), "3/4"},
      {"12/31/24", july, ymd(2024, 12, 31), "12/31/24"},
      {"1/2/2026", july, ymd(2026, 1, 2), "1/2/2026"},
      // Month 13 is no date; nothing else in the line is one either.
      {"Due 13/05", july, std::nullopt, ""},
      {"Sept. 5th, 2026", july, ymd(2026, 9, 5), "Sept. 5th, 2026"},
      {"5 Oct", july, ymd(2026, 10, 5), "5 Oct"},
      {"DUE MARCH 3RD", july, ymd(2026, 3, 3), "MARCH 3RD"},
      // The nearest of last, this and next year.
      {"Dec 3", july, ymd(2026, 12, 3), "Dec 3"},
      {"Jan 10", ymd(2026, 2, 1), ymd(2026, 1, 10), "Jan 10"},
      {"Jan 2", ymd(2026, 12, 20), ymd(2027, 1, 2), "Jan 2"},
      {"Feb 29", july, std::nullopt, ""},  // no leap year among 2025-2027
      {"Feb 29", ymd(2025, 3, 1), ymd(2024, 2, 29), "Feb 29"},
      {"tonight at midnight", july, july, "tonight"},
      {"tomorrow", july, ymd(2026, 7, 16), "tomorrow"},
      {"Friday", friday, friday, "Friday"},
      {"next Friday", friday, ymd(2026, 12, 25), "next Friday"},
      {"next Friday", monday, friday, "next Friday"},
      {"this fri.", saturday, ymd(2026, 12, 25), "this fri."},
      {"Reading: chapter 4 pp. 10-20", july, std::nullopt, ""},
  };
  for (const auto& c : cases) {
    const auto found = find_date(c.line, c.today);
    // Both must be present or both absent. The assertion makes it safe to read the expected date
    // once something was found.
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.line;
    if (!found) continue;
    EXPECT_EQ(found->date, *c.expected) << c.line;
    const std::string_view line = c.line;
    // The span runs from start up to but not including end.
    EXPECT_EQ(line.substr(found->span.start, found->span.end - found->span.start), c.matched)
        << c.line;
  }
}

struct TimeCase {
  const char* line;
  std::optional<TimeOfDay> expected;
};

TEST(HandoutDates, FindsTheTimeOfDayPreferringNoonThenTheTwelveHourClock) {
  // Noon wins even when another time stands before it. Midnight gives 23:59, which keeps the time
  // on the named day, while 12am gives 0:00. Hours that do not exist, such as 13pm or 24:00, give
  // nothing.
  const TimeCase cases[] = {
      {"due at 5pm", TimeOfDay{17, 0}},
      {"by 5:00 p.m.", TimeOfDay{17, 0}},
      {"12am", TimeOfDay{0, 0}},
      {"12pm", TimeOfDay{12, 0}},
      {"13pm", std::nullopt},
      {"5pm or noon", TimeOfDay{12, 0}},
      {"tonight at midnight", TimeOfDay{23, 59}},
      {"5 pm and 17:30", TimeOfDay{17, 0}},
      // Once the twelve-hour form matched, the 24-hour form is not tried.
      {"at 0am then 17:30", std::nullopt},
      {"at 17:30", TimeOfDay{17, 30}},
      {"at 24:00", std::nullopt},
      {"no time here", std::nullopt},
  };
  for (const auto& c : cases) {
    const auto found = find_time(c.line);
    ASSERT_EQ(found.has_value(), c.expected.has_value()) << c.line;
    if (found) {
      EXPECT_EQ(found->time, *c.expected) << c.line;
    }
  }
}

TEST(HandoutDates, MonthNamesAndYearInference) {
  EXPECT_EQ(month_number("sept"), 9U);
  EXPECT_EQ(month_number("December"), 12U);
  // Two letters are too few to name a month, even though just one month begins with them.
  EXPECT_EQ(month_number("de"), std::nullopt);
  EXPECT_EQ(month_number("xyz"), std::nullopt);
  // A given year is kept, but the day must exist in it: April has no 31st.
  EXPECT_EQ(infer_year(2026, 4, 31, ymd(2026, 1, 1)), std::nullopt);
  EXPECT_EQ(infer_year(std::nullopt, 13, 1, ymd(2026, 1, 1)), std::nullopt);
  // Equally far either way: the earlier date wins.
  EXPECT_EQ(infer_year(std::nullopt, 1, 1, ymd(2026, 7, 2)), ymd(2026, 1, 1));
}

}  // namespace handout_dates_test
}  // namespace quillmark::domain::handout
