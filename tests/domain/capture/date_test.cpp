/*
 * Checks how find_date reads a day from a typed line, given today's date and whether the month
 * comes first in dates such as 3/4. A reading is Exact with one day, Unclear or Conflicting with
 * the days to offer, or Absent. Today is passed in as a fixed date, so the results do not depend
 * on the real clock. days_until_weekday, which counts forward to a named weekday, is tested
 * separately.
 */
#include <gtest/gtest.h>

#include "domain/capture/date.hpp"
#include "domain/core/calendar.hpp"

namespace date_test {

using namespace quillmark::domain;
using namespace quillmark::domain::capture;
using capture::date::days_until_weekday;
using capture::date::find_date;

// 2026-12-17 is a Thursday.
const Date kThu = make_date(2026, 12, 17);
const Date kFri = make_date(2026, 12, 18);
const Date kSat = make_date(2026, 12, 19);

Date in(Date from, int n) { return add_days(from, n); }

TEST(CaptureDate, NextWeekdayOffersTwoDays) {
  auto f = find_date("next friday", kFri, true);
  EXPECT_EQ(f.kind, Reading::Unclear);
  // On a Friday, "next friday" never means today: the offers are 7 and 14 days ahead, 25 December
  // and 1 January. From Thursday they are the 18th and the 25th.
  EXPECT_EQ(f.candidates, (std::vector{in(kFri, 7), in(kFri, 14)}));
  f = find_date("next friday", kThu, true);
  EXPECT_EQ(f.candidates, (std::vector{in(kThu, 1), in(kThu, 8)}));
  EXPECT_EQ(f.span, (Span{0, 11}));
  EXPECT_TRUE(f.spans.empty());
  f = find_date("lab due next tue", kThu, true);
  // The span takes in the lead word: "due next tue" starts at 4 and ends at 16.
  EXPECT_EQ(f.span, (Span{4, 16}));
}

TEST(CaptureDate, VaguePhrasesOfferNothing) {
  auto f = find_date("due next week", kThu, true);
  EXPECT_EQ(f.kind, Reading::Unclear);
  EXPECT_TRUE(f.candidates.empty());
  EXPECT_EQ(f.span, (Span{0, 13}));
  EXPECT_EQ(find_date("sometime", kThu, true).kind, Reading::Unclear);
  EXPECT_EQ(find_date("later   this week", kThu, true).kind, Reading::Unclear);
}

TEST(CaptureDate, ExactDays) {
  struct Case {
    std::string line;
    Date today;
    bool month_first;
    Date day;
  } cases[] = {
      {"friday", kFri, true, kFri},
      {"friday", kSat, true, in(kSat, 6)},
      {"essay due fri", kThu, true, kFri},
      {"monday's quiz", kThu, true, make_date(2026, 12, 21)},
      {"tomorrow", kThu, true, kFri},
      {"by tmrw", kThu, true, kFri},
      {"tonight", kThu, true, kThu},
      {"in 3 days", kThu, true, in(kThu, 3)},
      {"in 1 day", kThu, true, in(kThu, 1)},
      {"in 999 days", kThu, true, in(kThu, 999)},
      {"due 2027-01-05", kThu, true, make_date(2027, 1, 5)},
      {"3/4", kThu, true, make_date(2027, 3, 4)},
      {"12/25", kThu, true, make_date(2026, 12, 25)},
      {"12/25", make_date(2026, 12, 26), true, make_date(2027, 12, 25)},
      {"2/29", kThu, true, make_date(2028, 2, 29)},
      {"1/5/2020", kThu, true, make_date(2020, 1, 5)},
      {"friday 2026-12-18", kThu, true, kFri},
      {"study for biology exam friday, due tomorrow", kThu, true, kFri},
  };
  // A bare weekday may be today, so "friday" on a Friday is that day, and on a Saturday it is 6
  // days ahead. A date without a year moves to its next occurrence: on 17 December 2026, 3/4 falls
  // in 2027 and 2/29 waits for the leap year 2028. A written year is kept even when it is past, as
  // with 1/5/2020.
  for (const auto& c : cases) {
    const auto f = find_date(c.line, c.today, c.month_first);
    EXPECT_EQ(f.kind, Reading::Exact) << c.line;
    EXPECT_EQ(f.day, c.day) << c.line;
    EXPECT_TRUE(f.candidates.empty()) << c.line;
  }
  // Two mentions of the same day agree, so the reading stays Exact; spans holds both of them and
  // span holds the first.
  EXPECT_EQ(find_date("friday 2026-12-18", kThu, true).spans, (std::vector<Span>{{0, 6}, {7, 17}}));
  EXPECT_EQ(find_date("friday 2026-12-18", kThu, true).span, (Span{0, 6}));
}

TEST(CaptureDate, UnclearConflictingAndAbsent) {
  // A day that can be read is still offered when something else casts doubt on it: "tomorrow 2/30"
  // is Unclear because of the impossible date, but keeps tomorrow as its candidate. The count in
  // "in N days" stops at 999, so 1000 is no date at all.
  struct Case {
    std::string line;
    bool month_first;
    Reading kind;
    std::vector<Date> candidates;
  } cases[] = {
      {"3/4", false, Reading::Unclear, {}},
      {"2026-02-30", true, Reading::Unclear, {}},
      {"13/4", true, Reading::Unclear, {}},
      {"4/32", true, Reading::Unclear, {}},
      {"2/30", true, Reading::Unclear, {}},
      {"2/30/2028", true, Reading::Unclear, {}},
      {"tomorrow 2/30", true, Reading::Unclear, {kFri}},
      {"maybe tomorrow", true, Reading::Unclear, {kFri}},
      {"lab or essay due friday", true, Reading::Unclear, {kFri}},
      {"tuesday or wednesday",
       true,
       Reading::Conflicting,
       {make_date(2026, 12, 22), make_date(2026, 12, 23)}},
      // Offered in the order of the line, whichever pattern found them first.
      {"friday or 2026-12-20", true, Reading::Conflicting, {kFri, make_date(2026, 12, 20)}},
      {"tomorrow or 12/24", true, Reading::Conflicting, {kFri, make_date(2026, 12, 24)}},
      {"study for biology exam friday", true, Reading::Absent, {}},
      {"in 1000 days", true, Reading::Absent, {}},
      {"mondays", true, Reading::Absent, {}},
      {"tues thurs", true, Reading::Absent, {}},
      {"", true, Reading::Absent, {}},
  };
  for (const auto& c : cases) {
    const auto f = find_date(c.line, kThu, c.month_first);
    EXPECT_EQ(f.kind, c.kind) << c.line;
    EXPECT_EQ(f.candidates, c.candidates) << c.line;
    // A day and its spans are filled in only for an Exact reading, so a caller cannot take an
    // unsettled day as the answer.
    EXPECT_FALSE(f.day) << c.line;
    EXPECT_TRUE(f.spans.empty()) << c.line;
  }
  EXPECT_EQ(find_date("x 2026-02-30", kThu, true).span, (Span{2, 12}));
  // Read on Thursday this line was Exact, since Friday and tomorrow were both the 18th. Read on
  // Friday they are the 18th and the 19th, so they conflict.
  EXPECT_EQ(find_date("study for biology exam friday, due tomorrow", kFri, true).kind,
            Reading::Conflicting);
}

TEST(CaptureDate, DaysUntilWeekday) {
  // The last argument says whether today counts: Thursday from a Thursday is 0 days with it and 7
  // without.
  EXPECT_EQ(days_until_weekday("thursday", kThu, true), 0);
  EXPECT_EQ(days_until_weekday("thursday", kThu, false), 7);
  EXPECT_EQ(days_until_weekday("fri", kThu, false), 1);
  EXPECT_EQ(days_until_weekday("wed", kThu, false), 6);
  EXPECT_EQ(days_until_weekday("xyz", kThu, false), 4);  // Monday
  // An empty name is treated like an unknown one and counts to Monday, 4 days after Thursday.
  EXPECT_EQ(days_until_weekday("", kThu, true), 4);
}

TEST(CaptureDate, HostileInput) {
  std::string many;
  for (int i = 0; i < 400; ++i) many += "next fri 99/99 in 999 days ";
  EXPECT_EQ(find_date(many, kThu, true).kind, Reading::Unclear);
  EXPECT_EQ(find_date(std::string(20000, '/'), kThu, true).kind, Reading::Absent);
  // Bytes that are not valid UTF-8 must not hide the weekday between them. The space after the
  // first escape is needed, as the f of friday would otherwise be read as another hex digit.
  EXPECT_EQ(find_date("\xFF friday \xC3", kThu, true).day, kFri);
}

}  // namespace date_test
