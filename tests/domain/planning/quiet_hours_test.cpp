/*
 * Checks the daily window in which reminders stay silent, and the check-in plan whose moments that
 * window can postpone. Settings come from loosely typed JSON through normalize_quiet_hours and
 * normalize_checkin, and the resulting values feed in_quiet_hours, quiet_line and checkin_due.
 * Times are minutes of the day, from 0 to 1439, and checkin_due answers with the date a check-in
 * belongs to, which need not be today.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/quiet_hours.hpp"
#include "domain/tasks/deadline.hpp"

namespace quiet_hours_test {

using namespace quillmark::domain;
using namespace quillmark::domain::reminders;
using planner_fixture::hm;

std::optional<QuietHours> quiet_of(const char* json) {
  const Json value = Json::parse(json);
  return normalize_quiet_hours(&value);
}

CheckinSettings every(std::uint8_t days, std::uint16_t time, Date anchor) {
  return {days, time, anchor};
}

TEST(QuietHours, ReadsNumbersAndTextsRoundedAndRefusesTheRest) {
  const QuietHours night{1320, 420};
  struct Case {
    const char* json;
    std::optional<QuietHours> quiet;
  };
  // Rounding comes before the range check: 1439.5 becomes 1440 and is refused. Equal start and end
  // are refused too, and one bad or missing side discards the whole window.
  const Case cases[] = {
      {R"({"start":1320,"end":420})", night},
      {R"({"start":"1320 ","end":420.4})", night},
      {R"({"start":1319.5,"end":"419.5"})", night},  // halves away from zero
      {R"({"start":0,"end":1439})", QuietHours{0, 1439}},
      {R"({"start":600,"end":600})", std::nullopt},
      {R"({"start":-1,"end":420})", std::nullopt},
      {R"({"start":1440,"end":420})", std::nullopt},
      {R"({"start":1439.5,"end":420})", std::nullopt},
      {R"({"start":"x","end":420})", std::nullopt},
      {R"({"start":1320})", std::nullopt},
      {R"({"start":true,"end":420})", std::nullopt},
      {"null", std::nullopt},
      {"[1320, 420]", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(quiet_of(c.json), c.quiet) << c.json;
  EXPECT_EQ(normalize_quiet_hours(nullptr), std::nullopt);
}

TEST(QuietHours, WindowIncludesItsStartAndExcludesItsEnd) {
  struct Case {
    QuietHours quiet;
    std::uint16_t minute;
    bool inside;
  };
  // A start after the end means the window runs over midnight, so a minute is inside when it is at
  // or past the start or before the end: 23:59 and 0:00 both are. With 780 to 900, both conditions
  // must hold.
  const Case cases[] = {
      {{1320, 420}, hm(21, 59), false}, {{1320, 420}, hm(22), true},
      {{1320, 420}, hm(23, 59), true},  {{1320, 420}, hm(0), true},
      {{1320, 420}, hm(6, 59), true},   {{1320, 420}, hm(7), false},
      {{780, 900}, hm(12, 59), false},  {{780, 900}, hm(13), true},
      {{780, 900}, hm(14, 59), true},   {{780, 900}, hm(15), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(in_quiet_hours(c.quiet, c.minute), c.inside) << c.quiet.start << " " << c.minute;
  }
}

TEST(QuietHours, SummaryLine) {
  EXPECT_EQ(quiet_line(std::nullopt, hm(23, 30)), "Off, reminders can arrive at any hour.");
  EXPECT_EQ(quiet_line(QuietHours{1320, 420}, hm(23, 30)), "Quiet now, nudges resume at 7:00 AM.");
  EXPECT_EQ(quiet_line(QuietHours{1320, 420}, hm(12)),
            "On, nothing between 10:00 PM and 7:00 AM, except a class alarm.");
  // Noon is minute 720, the excluded end of this window, so the line says On and not Quiet now.
  EXPECT_EQ(quiet_line(QuietHours{0, 720}, hm(12)),
            "On, nothing between 12:00 AM and 12:00 PM, except a class alarm.");
}

// Minutes 0 and 720 are the cases where the hour modulo 12 is zero and has to be shown as 12.
TEST(QuietHours, ClockText) {
  EXPECT_EQ(reminders::clock_text(0), "12:00 AM");
  EXPECT_EQ(reminders::clock_text(720), "12:00 PM");
  EXPECT_EQ(reminders::clock_text(1320), "10:00 PM");
  EXPECT_EQ(reminders::clock_text(425), "7:05 AM");
  EXPECT_EQ(reminders::clock_text(1439), "11:59 PM");
}

TEST(QuietHours, WritersChangeOnlyTheirKey) {
  Profile p;
  p.username = "sam";
  p.extra = Json{{"quotes", Json::array({"a"})}, {"postClassNudge", true}};
  const auto on = with_quiet_hours(p, QuietHours{1320, 420});
  EXPECT_EQ(on.extra.at("quietHours").dump(), R"({"end":420,"start":1320})");
  EXPECT_EQ(quiet_hours_of(on), (QuietHours{1320, 420}));
  // Turning the window off stores a null under the key instead of removing it. The writers return
  // a changed profile and leave their argument as it was, which is why p can still serve as the
  // reference below.
  const auto off = with_quiet_hours(on, std::nullopt);
  EXPECT_TRUE(off.extra.at("quietHours").is_null());
  EXPECT_EQ(off.extra.at("quotes"), p.extra.at("quotes"));
  EXPECT_EQ(off.username, "sam");

  EXPECT_TRUE(post_class_nudge_on(p));
  const auto no_nudge = with_post_class_nudge(p, false);
  EXPECT_FALSE(post_class_nudge_on(no_nudge));
  EXPECT_EQ(no_nudge.extra.at("quotes"), p.extra.at("quotes"));
  Profile odd;
  odd.extra = Json{{"postClassNudge", "false"}};
  // The text "false" is not the boolean false, so the nudge stays on.
  EXPECT_TRUE(post_class_nudge_on(odd));
}

TEST(CheckinDue, EveryTwoDaysWithinTheGrace) {
  const auto plan = every(2, hm(18), make_date(2026, 3, 2));
  struct Case {
    Date today;
    std::uint16_t minute;
    std::optional<Date> due;
  };
  // The grace of 120 minutes runs from 18:00 to 20:00 with both ends included. 28 February is
  // exactly two days before the anchor and would fit the step, but dates before the anchor never
  // count.
  const Case cases[] = {
      {make_date(2026, 3, 4), hm(17, 59), std::nullopt},
      {make_date(2026, 3, 4), hm(18), make_date(2026, 3, 4)},
      {make_date(2026, 3, 4), hm(20), make_date(2026, 3, 4)},
      {make_date(2026, 3, 4), hm(20, 1), std::nullopt},
      {make_date(2026, 3, 3), hm(18, 30), std::nullopt},
      {make_date(2026, 3, 2), hm(18), make_date(2026, 3, 2)},  // the anchor itself counts
      {make_date(2026, 3, 1), hm(18), std::nullopt},           // before the anchor
      {make_date(2026, 2, 28), hm(18), std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkin_due(plan, c.today, c.minute, std::nullopt, 120), c.due)
        << day_text(c.today) << " " << c.minute;
  }
}

TEST(CheckinDue, QuietHoursMoveTheMomentToTheirEnd) {
  const Date day = make_date(2026, 3, 2);
  const Date next = add_days(day, 1);
  const QuietHours night{1320, 420};
  struct Case {
    std::uint16_t time;
    QuietHours quiet;
    Date today;
    std::uint16_t minute;
    std::optional<Date> due;
  };
  // The grace starts at the moved moment: 23:00 becomes 7:00 the next morning and stays due until
  // 9:00. The plan is daily with an anchor months earlier, so every date fits its step and only
  // the window and the grace decide.
  const Case cases[] = {
      // 23:00 moves past midnight: nothing on its day, due next morning under its own date.
      {hm(23), night, day, hm(23), std::nullopt},
      {hm(23), night, day, hm(23, 59), std::nullopt},
      {hm(23), night, next, hm(6, 59), std::nullopt},
      {hm(23), night, next, hm(7), day},
      {hm(23), night, next, hm(9), day},
      {hm(23), night, next, hm(9, 1), std::nullopt},
      // 06:00 moves to 07:00 of the same day.
      {hm(6), night, day, hm(6), std::nullopt},
      {hm(6), night, day, hm(7), day},
      {hm(6), night, day, hm(9), day},
      // A same-day window: its end is outside it, a time inside moves to it.
      {hm(15), {780, 900}, day, hm(15), day},
      {hm(14), {780, 900}, day, hm(14), std::nullopt},
      {hm(14), {780, 900}, day, hm(15), day},
  };
  for (const auto& c : cases) {
    const auto plan = every(1, c.time, make_date(2026, 1, 1));
    EXPECT_EQ(checkin_due(plan, c.today, c.minute, c.quiet, 120), c.due)
        << c.time << " at " << day_text(c.today) << " " << c.minute;
  }
}

TEST(CheckinDue, ACheckInJustBeforeMidnightIsSeenJustAfter) {
  // The 120 minutes from 23:30 end at 1:30, so 0:10 is 40 minutes late and 1:31 is one too many. 3
  // March is no check-in day itself, so the previous date has to be looked at as well.
  const auto plan = every(2, hm(23, 30), make_date(2026, 3, 2));
  EXPECT_EQ(checkin_due(plan, make_date(2026, 3, 3), hm(0, 10), std::nullopt, 120),
            make_date(2026, 3, 2));
  EXPECT_EQ(checkin_due(plan, make_date(2026, 3, 3), hm(1, 31), std::nullopt, 120), std::nullopt);
}

TEST(CheckinDue, ReusesTheClassFormReader) {
  struct Case {
    const char* extra;
    std::optional<CheckinSettings> plan;
  };
  const Date epoch = make_date(1970, 1, 1);
  // A bad interval cancels the plan: 2.0 and "2" are refused although they mean two, because only
  // a JSON integer counts. A bad time or anchor is merely replaced, by 1080 (18:00) or by 1
  // January 1970. A time of 0 is valid midnight and must not be taken for a missing one.
  const Case cases[] = {
      {R"({"checkinEvery":2.0})", std::nullopt},
      {R"({"checkinEvery":"2"})", std::nullopt},
      {R"({"checkinEvery":0})", std::nullopt},
      {R"({"checkinEvery":4})", std::nullopt},
      {R"({"checkinEvery":1,"checkinTime":1440})", every(1, 1080, epoch)},
      {R"({"checkinEvery":1,"checkinTime":-5})", every(1, 1080, epoch)},
      {R"({"checkinEvery":1,"checkinTime":"18:00"})", every(1, 1080, epoch)},
      {R"({"checkinEvery":3,"checkinTime":0,"checkinAnchor":"2026-3-02"})", every(3, 0, epoch)},
      {R"({"checkinEvery":3,"checkinAnchor":"2026/03/02"})", every(3, 1080, epoch)},
      {R"({"checkinEvery":3,"checkinAnchor":"2026-03-02"})", every(3, 1080, make_date(2026, 3, 2))},
  };
  for (const auto& c : cases) EXPECT_EQ(normalize_checkin(Json::parse(c.extra)), c.plan) << c.extra;
}

}  // namespace quiet_hours_test
