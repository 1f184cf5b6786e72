/*
 * Checks the short texts on the profile hub: the hero line and term progress, the semester
 * timeline and the tiles. Each function builds its result from its arguments alone, with today's
 * date passed in where it matters, so fixed dates give fixed texts. Missing values turn into
 * placeholders or prompts, and counts of one take the singular.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/profile/profile_hub.hpp"

namespace profile_hub_test {

using namespace quillmark::domain;
using namespace quillmark::domain::profile_hub;

const Date kStart = make_date(2026, 9, 1);
const Date kEnd = make_date(2026, 12, 18);

// The term is trimmed, including the wide space U+3000, and when nothing is left the separator
// goes with it.
TEST(ProfileHub, HeroLine) {
  struct Case {
    const char* term;
    std::size_t classes;
    const char* line;
  };
  const Case cases[] = {
      {"Fall 2026", 0, "Fall 2026 \u00b7 No classes yet"},
      {"  Fall 2026\u3000", 1, "Fall 2026 \u00b7 1 class"},
      {"   ", 2, "2 classes"},
      {"", 12, "12 classes"},
  };
  for (const auto& c : cases) EXPECT_EQ(hero_line(c.term, c.classes), c.line) << c.term;
}

TEST(ProfileHub, HeroTerm) {
  struct Case {
    const char* term;
    std::optional<Date> start, end;
    Date today;
    HeroTerm want;
  };
  // Progress shows only when both dates are set and in order. September 1 is 12 days after August
  // 20, and the term counts as ended from the day after its last. Without a name the title is
  // "This term" if progress shows, and otherwise a prompt to set the dates.
  const Case cases[] = {
      {"", kStart, kEnd, make_date(2026, 8, 31), {true, 0, "This term", "Starts in 1 day"}},
      {"", kStart, kEnd, make_date(2026, 8, 20), {true, 0, "This term", "Starts in 12 days"}},
      {"", kStart, kEnd, make_date(2026, 12, 19), {true, 1, "This term", "Term ended"}},
      {" Fall ", std::nullopt, kEnd, kStart, {false, 0, "Fall", ""}},
      {"", kEnd, kStart, kStart, {false, 0, "Set your term dates", ""}},
  };
  for (const auto& c : cases) {
    const HeroTerm got = hero_term(c.term, c.start, c.end, c.today);
    EXPECT_EQ(got.shown, c.want.shown);
    EXPECT_EQ(got.title, c.want.title);
    EXPECT_EQ(got.detail, c.want.detail);
    if (!c.want.shown) {
      EXPECT_EQ(got.fraction, 0);
    }
  }
  // September 15 is 14 days after the start, so two full weeks have passed and the third begins.
  // Start and end are 108 days apart, 15 full weeks and a part, which counts as the 16th.
  const HeroTerm during = hero_term("Fall", kStart, kEnd, make_date(2026, 9, 15));
  EXPECT_TRUE(during.shown);
  EXPECT_EQ(during.detail, "Week 3 of 16");
  EXPECT_GT(during.fraction, 0);
  EXPECT_LT(during.fraction, 1);
}

TEST(ProfileHub, SemesterTimeline) {
  const Date today = make_date(2026, 12, 10);
  struct Case {
    std::optional<Date> start, finals, end;
    SemesterSummary want;
  };
  // The summary joins an end part and a finals part, and leaves out the one whose date is missing.
  // On the last day it still says 0 days left; "Semester ended" comes a day later.
  const Case cases[] = {
      {std::nullopt,
       std::nullopt,
       std::nullopt,
       {"Start date", "Finals date", "End date", "Add dates to see your semester timeline"}},
      {kStart,
       make_date(2026, 12, 11),
       today,
       {"Sep 1", "Finals Dec 11", "Dec 10", "0 days left \u00b7 finals in 1 day"}},
      {kStart,
       make_date(2026, 12, 14),
       kEnd,
       {"Sep 1", "Finals Dec 14", "Dec 18", "8 days left \u00b7 finals in 4 days"}},
      {std::nullopt,
       today,
       make_date(2026, 12, 11),
       {"Start date", "Finals Dec 10", "Dec 11", "1 day left \u00b7 finals start today"}},
      {std::nullopt,
       make_date(2026, 12, 1),
       make_date(2026, 12, 9),
       {"Start date", "Finals Dec 1", "Dec 9", "Semester ended \u00b7 finals started"}},
      {kStart,
       make_date(2026, 12, 1),
       std::nullopt,
       {"Sep 1", "Finals Dec 1", "End date", "finals started"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(semester(c.start, c.finals, c.end, today), c.want) << c.want.summary;
  }
}

TEST(ProfileHub, Tiles) {
  const Date today = make_date(2026, 12, 10);
  struct Case {
    std::optional<Date> finals;
    HubTile want;
  };
  // The tile counts calendar days across the year end: 21 left in December plus 4 in January make
  // 25.
  const Case cases[] = {
      {std::nullopt, {"\u2014", "Pick a date"}},
      {make_date(2026, 12, 9), {"Done", "Finals are over"}},
      {today, {"Today", "Finals Dec 10"}},
      {make_date(2026, 12, 11), {"1 day", "Finals Dec 11"}},
      {make_date(2026, 12, 12), {"2 days", "Finals Dec 12"}},
      {make_date(2027, 1, 4), {"25 days", "Finals Jan 4"}},
  };
  for (const auto& c : cases) EXPECT_EQ(finals_tile(c.finals, today), c.want) << c.want.value;

  EXPECT_EQ(reminders_tile(std::nullopt), (HubTile{"Always", "No quiet hours"}));
  // Quiet hours are minutes after midnight and may run past it: 1320 is 22:00 and 420 is 7:00 the
  // next morning. 0 and 725 check that both twelves read correctly, as 12:00 AM and 12:05 PM.
  EXPECT_EQ(reminders_tile(std::pair{1320, 420}), (HubTile{"Quiet", "10:00 PM \u2013 7:00 AM"}));
  EXPECT_EQ(reminders_tile(std::pair{0, 725}), (HubTile{"Quiet", "12:00 AM \u2013 12:05 PM"}));

  EXPECT_EQ(gpa_tile("3.72"), (HubTile{"3.72", "This term's GPA"}));
  EXPECT_EQ(gpa_tile(std::nullopt), (HubTile{"\u2014", "No grades yet"}));
}

}  // namespace profile_hub_test
