/*
 * Checks how a class's weekly schedule is expanded into single meetings, validated, filtered by
 * date and put into words. ClassItem values go through class_meetings, and the resulting list goes
 * on to meetings_on or just_ended, with meetings compared by their key. A Meeting points back at
 * the ClassItem it came from, so the items must outlive the list. Day 0 is Monday and times are
 * minutes after midnight, so 540 is 9:00.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"

namespace meetings_test {

using namespace quillmark::domain;
using planner_fixture::at;
using planner_fixture::extra_meeting;

const Date kMonday = make_date(2026, 12, 14);

// n valid meetings with distinct ids.
std::vector<ClassMeeting> numbered(int n) {
  std::vector<ClassMeeting> out;
  for (int i = 0; i < n; ++i) {
    std::string id = "m";
    id += std::to_string(i);
    // Day and times are the same for all, so only the count can break a list; overlapping meetings
    // are valid.
    out.push_back(extra_meeting(id, {1}, 60, 120));
  }
  return out;
}

ClassItem course(std::string id, std::vector<DayIndex> days, std::uint16_t start,
                 std::uint16_t end) {
  ClassItem c;
  c.id = std::move(id);
  // Reads c.id because id has already been moved from.
  c.name = "Course " + c.id;
  c.days = std::move(days);
  c.start = start;
  c.end = end;
  return c;
}

std::vector<std::string> keys(const std::vector<Meeting>& meetings) {
  std::vector<std::string> out;
  for (const auto& m : meetings) out.push_back(m.key());
  return out;
}

// The lab stays ahead of b-2 although b-2 falls earlier in the week and in the day: nothing is
// sorted here. The primary's key is the bare class id; an extra adds a colon and its own id.
TEST(ClassMeetings, PrimaryFirstThenExtrasInStoredOrder) {
  ClassItem c = course("bio", {0, 2}, 540, 615);
  c.room = "Sci 204";
  c.additional_meetings = {extra_meeting("lab", {4}, 780, 900),
                           extra_meeting("b-2", {1}, 600, 650)};
  const auto meetings = class_meetings(c);
  EXPECT_EQ(keys(meetings), (std::vector<std::string>{"bio", "bio:lab", "bio:b-2"}));
  EXPECT_EQ(meetings[0].id, "primary");
  EXPECT_EQ(meetings[0].room, "Sci 204");
  EXPECT_EQ(meetings[0].class_item, &c);
  EXPECT_EQ(meetings[1].start, 780);
  EXPECT_EQ(meetings[1].room, std::nullopt);
}

// One fault drops the whole extra list, good rows included, while the primary stays. The limit of
// 20 counts the primary: 19 extras list 20 meetings, but 20 extras would make 21, so 1 is left.
TEST(ClassMeetings, BrokenExtraListShowsOnlyThePrimaryMeeting) {
  const struct {
    const char* what;
    std::vector<ClassMeeting> extras;
    std::size_t listed;
  } cases[] = {
      {"nineteen", numbered(19), 20},
      {"twenty", numbered(20), 1},
      {"same id twice", {extra_meeting("a", {1}, 60, 120), extra_meeting("a", {2}, 60, 120)}, 1},
      {"reserved id", {extra_meeting("primary", {1}, 60, 120)}, 1},
      {"end not after start", {extra_meeting("a", {1}, 120, 120)}, 1},
      {"one bad among good",
       {extra_meeting("a", {1}, 60, 120), extra_meeting("b", {}, 60, 120)},
       1},
  };
  for (const auto& tc : cases) {
    ClassItem c = course("c", {0}, 60, 120);
    c.additional_meetings = tc.extras;
    EXPECT_EQ(class_meetings(c).size(), tc.listed) << tc.what;
  }
}

// Ids take 1 to 80 bytes of ASCII letters, digits and hyphens. Days must be present, distinct and
// 0 to 6. Start must come before end, and end may be 1439 at most.
TEST(ValidMeeting, EachRuleAtItsLimit) {
  const std::string eighty(80, 'a');
  const struct {
    const char* what;
    ClassMeeting meeting;
    bool valid;
  } cases[] = {
      {"plain", extra_meeting("Lab-2", {0, 4}, 600, 650), true},
      {"80-byte id", extra_meeting(eighty, {0}, 600, 650), true},
      {"81-byte id", extra_meeting(eighty + "b", {0}, 600, 650), false},
      {"empty id", extra_meeting("", {0}, 600, 650), false},
      {"underscore", extra_meeting("lab_2", {0}, 600, 650), false},
      {"space", extra_meeting("lab 2", {0}, 600, 650), false},
      {"non-ASCII letter", extra_meeting("läb", {0}, 600, 650), false},
      {"no days", extra_meeting("a", {}, 600, 650), false},
      {"day twice", extra_meeting("a", {1, 3, 1}, 600, 650), false},
      {"not a weekday", extra_meeting("a", {7}, 600, 650), false},
      {"ends 23:59", extra_meeting("a", {6}, 1380, 1439), true},
      {"ends 24:00", extra_meeting("a", {6}, 1380, 1440), false},
      {"start equals end", extra_meeting("a", {6}, 600, 600), false},
      {"start after end", extra_meeting("a", {6}, 601, 600), false},
  };
  for (const auto& tc : cases) EXPECT_EQ(valid_meeting(tc.meeting), tc.valid) << tc.what;
}

// In UTF-8 the 200-character room takes 400 bytes and the 80-character label 240, so a limit on
// bytes would fail the first check.
TEST(ValidMeeting, RoomAndLabelCountCharactersNotBytes) {
  std::string room;
  for (int i = 0; i < 200; ++i) room += "é";
  std::string label;
  for (int i = 0; i < 80; ++i) label += "界";
  ClassMeeting m = extra_meeting("a", {0}, 600, 650);
  m.room = room;
  m.label = label;
  EXPECT_TRUE(valid_meeting(m));
  m.room = room + "x";
  EXPECT_FALSE(valid_meeting(m));
  // Puts the room back at its limit, so that the label alone causes the refusal below.
  m.room = room;
  m.label = label + "x";
  EXPECT_FALSE(valid_meeting(m));
}

// Row numbers in the message start at 1. {ok, ok, bad} has both a bad row and a repeated id, and
// the bad row is the one reported.
TEST(MeetingError, ChecksCountThenRowsThenIds) {
  // The id "primary" is accepted in these rows, unlike in additional_meetings, where it breaks the
  // list.
  const ClassMeeting ok = extra_meeting("primary", {0}, 540, 600);
  const ClassMeeting bad = extra_meeting("x", {0}, 600, 540);
  const std::string count = "Add between 1 and 20 meeting times.";
  const struct {
    const char* what;
    std::vector<ClassMeeting> rows;
    std::optional<std::string> error;
  } cases[] = {
      {"no rows", {}, count},
      {"21 rows", numbered(21), count},
      {"one row", {ok}, std::nullopt},
      {"20 rows", numbered(20), std::nullopt},
      {"second row bad",
       {ok, bad},
       "Meeting 2: choose at least one day and an end time after the start time."},
      {"bad row reported before duplicate ids",
       {ok, ok, bad},
       "Meeting 3: choose at least one day and an end time after the start time."},
      {"duplicate ids",
       {ok, extra_meeting("lab", {2}, 60, 90), ok},
       "Meeting identifiers must be unique."},
  };
  for (const auto& tc : cases) EXPECT_EQ(meeting_error(tc.rows), tc.error) << tc.what;
}

// a and b both start at 600 and keep their input order, while a:early, at 480, moves ahead of a.
// Three days on is Thursday, which no meeting uses.
TEST(MeetingsOn, KeepsTheWeekdayAndSortsStablyByStart) {
  ClassItem a = course("a", {0, 2}, 600, 650);
  a.additional_meetings = {extra_meeting("early", {0}, 480, 530),
                           extra_meeting("tue", {1}, 300, 400)};
  ClassItem b = course("b", {0}, 600, 700);
  auto all = class_meetings(a);
  const auto more = class_meetings(b);
  all.insert(all.end(), more.begin(), more.end());
  EXPECT_EQ(keys(meetings_on(all, kMonday)), (std::vector<std::string>{"a:early", "a", "b"}));
  EXPECT_EQ(keys(meetings_on(all, add_days(kMonday, 1))), (std::vector<std::string>{"a:tue"}));
  EXPECT_TRUE(meetings_on(all, add_days(kMonday, 3)).empty());
}

// Time is compared in whole minutes: 10:45:59 still counts as minute 645, which is 615 + 30, and
// 10:46 is past it. The weekday must match too, so Tuesday finds nothing.
TEST(JustEnded, UpToThirtyMinutesAfterTheEnd) {
  const ClassItem c = course("c", {0}, 540, 615);  // Mondays 9:00–10:15
  const auto meetings = class_meetings(c);
  const struct {
    LocalDateTime now;
    bool found;
  } cases[] = {
      {at(kMonday, 10, 14), false}, {at(kMonday, 10, 15), true},
      {at(kMonday, 10, 45), true},  {at(kMonday, 10, 45, 59), true},
      {at(kMonday, 10, 46), false}, {at(add_days(kMonday, 1), 10, 30), false},
  };
  for (const auto& tc : cases) {
    EXPECT_EQ(just_ended(meetings, tc.now).has_value(), tc.found)
        << (tc.now.time.count() / 60'000'000'000);
  }
}

// At 10:20 a and b tie on their 10:15 end, and a wins by its later start although b is listed
// after it. At 10:10 both are still running, which leaves c.
TEST(JustEnded, LatestEndWinsThenLaterInStartOrder) {
  ClassItem a = course("a", {0}, 540, 615);  // 9:00–10:15
  ClassItem b = course("b", {0}, 480, 615);  // 8:00–10:15
  ClassItem c = course("c", {0}, 500, 600);  // 8:20–10:00
  std::vector<Meeting> all;
  for (const ClassItem* item : {&a, &b, &c}) {
    const auto m = class_meetings(*item);
    all.insert(all.end(), m.begin(), m.end());
  }
  EXPECT_EQ(just_ended(all, at(kMonday, 10, 20))->key(), "a");
  EXPECT_EQ(just_ended(all, at(kMonday, 10, 10))->key(), "c");
}

TEST(MeetingSummary, OneLinePerClass) {
  ClassItem plain = course("p", {1, 3}, 840, 915);

  ClassItem labelled = course("l", {0, 2}, 540, 615);
  labelled.room = "Sci 204";
  labelled.additional_meetings = {extra_meeting("lab", {4}, 780, 900)};
  labelled.additional_meetings[0].label = "Lab";

  // Keeps its days, room and lab: the async_online flag alone replaces the whole schedule text.
  ClassItem online = labelled;
  online.async_online = true;

  ClassItem unscheduled = course("u", {}, 0, 0);

  ClassItem extras_only = course("e", {}, 0, 0);
  extras_only.additional_meetings = {extra_meeting("sem", {5}, 600, 660)};
  extras_only.additional_meetings[0].room = "B1";

  ClassItem broken = labelled;
  broken.additional_meetings.push_back(broken.additional_meetings[0]);  // same id twice

  // Days appear in stored order, Sunday before Saturday, and minute 5 is padded to 00:05.
  ClassItem late = course("z", {6, 5}, 5, 1439);

  const struct {
    const ClassItem& item;
    const char* summary;
  } cases[] = {
      {plain, "Tue/Thu 14:00–15:15"},
      {labelled, "Mon/Wed 09:00–10:15 · Sci 204; Lab: Fri 13:00–15:00"},
      {online, "Online, self-paced"},
      {unscheduled, "No set schedule yet"},
      {extras_only, " 00:00–00:00; Sat 10:00–11:00 · B1"},
      {broken, "Mon/Wed 09:00–10:15 · Sci 204"},
      {late, "Sun/Sat 00:05–23:59"},
  };
  for (const auto& tc : cases) EXPECT_EQ(meeting_summary(tc.item), tc.summary) << tc.item.id;
}

}  // namespace meetings_test
