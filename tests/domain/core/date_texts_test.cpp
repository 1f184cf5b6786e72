/*
 * Checks the exact wording of date and time texts, and the reading of typed times and days,
 * against a fixed clock. Most tests walk a table of inputs and expected results. The current day
 * or moment is passed in, built from kToday or given as a date, so the outcome does not depend on
 * when the tests run. Cases sit at the edges where a text changes, such as the second after a
 * deadline or the step from Sunday to Monday.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/core/typed.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/profile/term.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"
#include "domain/today/today.hpp"

namespace date_texts_test {

using namespace quillmark::domain;
using namespace std::chrono;
using planner_fixture::at;

// Expected weekdays, week ranges and term figures below are literals tied to this date, so moving
// it breaks them.
const Date kToday = make_date(2026, 3, 4);  // a Wednesday
std::optional<Date> in_days(int n) { return add_days(kToday, n); }

TEST(ClockText, TwelveHourForm) {
  struct Case {
    int minutes;
    const char* with_half;
    const char* plain;
  };
  // Hours 0 and 12 both print as 12, so 0 and 720 differ only by their half of the day. 65 is 1
  // hour and 5 minutes: the minute is padded, the hour is not.
  const Case cases[] = {{0, "12:00 AM", "12:00"}, {59, "12:59 AM", "12:59"},
                        {65, "1:05 AM", "1:05"},  {720, "12:00 PM", "12:00"},
                        {780, "1:00 PM", "1:00"}, {1439, "11:59 PM", "11:59"}};
  for (const Case& c : cases) {
    EXPECT_EQ(format_minutes(c.minutes), c.with_half) << c.minutes;
    EXPECT_EQ(plain_clock(c.minutes), c.plain) << c.minutes;
  }
}

TEST(Deadline, LongFormAndLabel) {
  struct Case {
    std::optional<Date> due;
    std::optional<TimeOfDay> time;
    LocalDateTime now;
    const char* long_form;
    const char* label;
    bool urgent;
  };
  const TimeOfDay nine{9, 0};
  // A timed deadline is still due today at 9:00 sharp and overdue one second later; without a time
  // the day lasts to its last millisecond. The label rounds to the nearest week: 10 / 7 = 1.43
  // gives 1, 11 / 7 = 1.57 gives 2, and January 5, 2027 is 307 days off, 43.86 weeks, so 44.
  const Case cases[] = {
      {std::nullopt, std::nullopt, at(kToday, 8, 0), "No deadline", "No deadline", false},
      {kToday, nine, at(kToday, 9, 0), "Today · 9:00 AM", "Due today", true},
      {kToday, nine, at(kToday, 9, 0, 1), "Overdue · 9:00 AM", "Overdue", true},
      {kToday, std::nullopt, at(kToday, 23, 59, 59, 999), "Today", "Due today", true},
      {in_days(-1), nine, at(kToday, 8, 0), "1 day overdue", "Overdue", true},
      {in_days(-3), std::nullopt, at(kToday, 8, 0), "3 days overdue", "Overdue", true},
      {in_days(1), nine, at(kToday, 8, 0), "Tomorrow · 9:00 AM", "Due tomorrow", true},
      {in_days(6), std::nullopt, at(kToday, 8, 0), "In 6 days", "In 6 days", false},
      {in_days(7), std::nullopt, at(kToday, 8, 0), "Mar 11", "In 1 week", false},
      {in_days(8), TimeOfDay{8, 0}, at(kToday, 8, 0), "Mar 12 · 8:00 AM", "In 1 week", false},
      {in_days(10), std::nullopt, at(kToday, 8, 0), "Mar 14", "In 1 week", false},
      {in_days(11), std::nullopt, at(kToday, 8, 0), "Mar 15", "In 2 weeks", false},
      {in_days(17), std::nullopt, at(kToday, 8, 0), "Mar 21", "In 2 weeks", false},
      {in_days(18), std::nullopt, at(kToday, 8, 0), "Mar 22", "In 3 weeks", false},
      {make_date(2027, 1, 5), TimeOfDay{8, 0}, at(kToday, 8, 0), "Jan 5, 2027 · 8:00 AM",
       "In 44 weeks", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(format_deadline(c.due, c.time, c.now), c.long_form);
    // The parentheses around DueLabel stop the macro from splitting its arguments at the comma
    // inside the braces.
    EXPECT_EQ(due_label(c.due, c.time, c.now), (DueLabel{c.label, c.urgent})) << c.long_form;
  }
}

TEST(Deadline, ShortDueNeverRelative) {
  EXPECT_EQ(short_due(kToday, std::nullopt), "Wed, Mar 4");
  EXPECT_EQ(short_due(make_date(2026, 3, 9), TimeOfDay{15, 5}), "Mon, Mar 9 · 3:05 PM");
  EXPECT_EQ(short_due(std::nullopt, TimeOfDay{15, 5}), "No deadline");
  EXPECT_EQ(days_until(in_days(-2), std::nullopt, kToday), -2);
  EXPECT_EQ(days_until(std::nullopt, std::nullopt, kToday), std::nullopt);
}

TEST(TypedClock, AcceptedAndRefused) {
  // 12am is 0 and 12pm is 720; 7pm is 420 + 720 = 1140. Spaces may even stand between P and M.
  const std::pair<const char*, int> ok[] = {{"23:30", 1410},   {"11:30 pm", 1410}, {"12am", 0},
                                            {"12:15 PM", 735}, {"7pm", 1140},      {"0:05", 5},
                                            {" 7 P M ", 1140}, {"12pm", 720}};
  for (auto [text, m] : ok) EXPECT_EQ(parse_clock(text), m) << text;
  for (const char* bad :
       {"24:00", "13pm", "0am", "9:5", "9.30", "0930", "", "am", "123:00", "9:60"}) {
    EXPECT_EQ(parse_clock(bad), std::nullopt) << bad;
  }
}

// A time typed key by key is settled only once no more typing, at its end or anywhere else in
// it, can make it another time.
TEST(TypedClock, SettledOnlyWhenNoFurtherTypingMakesAnotherTime) {
  // 1:30 pm stays open because a 1 typed in front makes 11:30 pm, and 7pm because minutes can
  // still go in the middle. 9:30 pm is settled, since a digit in front gives either the same time
  // (09) or no valid one.
  const std::pair<const char*, bool> cases[] = {
      {"11:30 pm", true}, {"11:30PM", true},  {"23:30", true},    {"21:00", true},
      {"00:05", true},    {"9:30 pm", true},  {"7:00 AM", true},  {"12:00 am", true},
      {"11:30", false},   {"12:00", false},   {"7:00", false},    {"0:05", false},
      {"1:30 pm", false}, {"1:00 am", false}, {"7pm", false},     {"10pm", false},
      {"11:3", false},    {"11:30 p", false}, {"", false},        {"soon", false},
  };
  for (auto [text, settled] : cases) EXPECT_EQ(clock_is_settled(text), settled) << text;
}

TEST(TypedDay, WordsAndDates) {
  EXPECT_EQ(parse_day(" Tomorrow ", kToday), in_days(1));
  EXPECT_EQ(parse_day("TODAY", kToday), kToday);
  EXPECT_EQ(parse_day("\u00a02026-05-01\u2003", kToday), make_date(2026, 5, 1));
  // Month and day must be padded to two digits, and a day the calendar lacks is refused, not
  // rolled into March.
  for (const char* bad : {"tmrw", "", "2026-5-1", "2026-02-30"}) {
    EXPECT_EQ(parse_day(bad, kToday), std::nullopt) << bad;
  }
}

TEST(TodayTexts, DaysAndWeeks) {
  EXPECT_EQ(long_today(make_date(2026, 3, 2)), "Monday, March 2");
  EXPECT_EQ(day_caption(0, make_date(2026, 3, 7), true), "–");  // Saturday
  EXPECT_EQ(day_caption(0, make_date(2026, 3, 6), true), "Free");
  EXPECT_EQ(day_caption(2, make_date(2026, 3, 6), false), "–");
  EXPECT_EQ(day_caption(1, kToday, true), "1 class");
  EXPECT_EQ(day_caption(3, kToday, true), "3 classes");
  const auto week = week_of(kToday);
  EXPECT_EQ(week.front(), make_date(2026, 3, 2));
  EXPECT_EQ(week.back(), make_date(2026, 3, 8));
  EXPECT_EQ(week_range_label(week), "MAR 2 – 8");
  EXPECT_EQ(week_range_label(week_of(make_date(2025, 12, 31))), "DEC 29 – JAN 4");
  EXPECT_EQ(week_range_label(week_of(make_date(2026, 4, 1))), "MAR 30 – APR 5");
}

TEST(TodayTexts, WeekChip) {
  // Calendar weeks from Monday are compared, not elapsed days: 4 days ahead is Sunday March 8,
  // still this week, and 5 is Monday March 9, the next one.
  const std::pair<int, const char*> cases[] = {{-14, "2 weeks ago"}, {-7, "Last week"},
                                               {-2, "This week"},    {4, "This week"},
                                               {5, "Next week"},     {19, "In 3 weeks"}};
  for (auto [offset, text] : cases) EXPECT_EQ(week_chip(*in_days(offset), kToday), text) << offset;
}

TEST(TodayTexts, Countdown) {
  const LocalDateTime now = at(kToday, 10, 0);
  struct Case {
    nanoseconds ahead;
    std::optional<std::string> text;
  };
  // Leftover seconds are dropped, and from 24 hours on the minutes are too. A target half a second
  // past still reads 0m, while a full second past gives no text.
  const Case cases[] = {
      {seconds{59}, "0m"},        {seconds{60}, "1m"},
      {hours{1}, "1h 00m"},       {hours{2} + minutes{5}, "2h 05m"},
      {hours{24}, "1d 0h"},       {hours{25} + minutes{1}, "1d 1h"},
      {-milliseconds{500}, "0m"}, {-seconds{1}, std::nullopt},
      {hours{-24}, std::nullopt},
  };
  for (const auto& c : cases) {
    // Express the target as a local date and time, crossing midnight where it does.
    const nanoseconds total = now.time + c.ahead;
    // Rounding down matters for targets before today: 10 h - 24 h = -14 h gives day -1 at 10:00,
    // where truncation would leave day 0 with a negative time.
    const auto day_shift = floor<days>(total);
    const LocalDateTime target{add_days(kToday, day_shift.count()), total - day_shift};
    EXPECT_EQ(countdown(now, target), c.text) << c.ahead.count();
  }
}

TEST(TermProgressTest, PhasesAndClamping) {
  const Date start = make_date(2026, 1, 5);
  const Date end = make_date(2026, 4, 24);
  EXPECT_EQ(term_progress(std::nullopt, end, kToday), std::nullopt);
  EXPECT_EQ(term_progress(end, start, kToday), std::nullopt);

  auto one_day = term_progress(kToday, kToday, kToday);
  ASSERT_TRUE(one_day);
  EXPECT_EQ(one_day->total_days, 1);
  EXPECT_EQ(one_day->weeks, 1);
  EXPECT_EQ(one_day->fraction, 1.0);

  // Outside the term the figures are held at its edges, so no count goes negative and no week lies
  // beyond the last.
  auto before = term_progress(start, end, make_date(2025, 12, 20));
  ASSERT_TRUE(before);
  EXPECT_EQ(before->days_done, 0);
  EXPECT_EQ(before->week, 1);
  EXPECT_EQ(before->phase, TermPhase::Before);

  auto after = term_progress(start, end, make_date(2026, 6, 1));
  ASSERT_TRUE(after);
  EXPECT_EQ(after->days_left, 0);
  EXPECT_EQ(after->week, after->weeks);
  EXPECT_EQ(after->weeks, 16);
  EXPECT_EQ(after->phase, TermPhase::After);

  auto during = term_progress(start, end, kToday);
  ASSERT_TRUE(during);
  // Both ends count: the dates are 109 days apart, so the total is 110. Today is in both days_done
  // and days_left, hence 59 + 52 = 111. It lies 58 days after the start, 8 full weeks, so this is
  // week 9.
  EXPECT_EQ(during->total_days, 110);
  EXPECT_EQ(during->days_done, 59);
  EXPECT_EQ(during->days_left, 52);
  EXPECT_EQ(during->week, 9);
  EXPECT_EQ(during->phase, TermPhase::During);
}

TEST(TextHelpers, UnicodeTrimAndLengths) {
  EXPECT_EQ(trim_white_space("\u3000 hi \u00a0\n"), "hi");
  EXPECT_EQ(trim_white_space("   "), "");
  EXPECT_EQ(utf16_length("a\U0001F600"), 3u);
  // ASCII among other characters, and an ill-formed byte counted as one unit.
  EXPECT_EQ(utf16_length("ab\u00e9c\u20ac\U0001F600d"), 8u);
  // The literal is split because b is a hex digit and would join the \xff escape. The cut-off
  // sequence e2 82 counts as one unit, which makes 4 with a, ff and b.
  EXPECT_EQ(utf16_length("a\xff" "b\xe2\x82"), 4u);
  EXPECT_EQ(utf16_length(""), 0u);
  EXPECT_EQ(scalar_count("a\U0001F600é"), 3u);
}

}  // namespace date_texts_test
