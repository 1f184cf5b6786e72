/*
 * Checks where suggest_plan places study blocks between now and a task's due date. The fixture
 * holds the planner state and a New York clock; plan() runs the scheduler on that state and
 * spans() turns the result back into local day and time text. Tests change classes, tasks,
 * existing or now before calling plan(), which reads them afresh on each call. Together they cover
 * the block length, the gaps between blocks, the limit per day, what holds time, the horizon and
 * the clock change.
 */
#include <gtest/gtest.h>

#include <limits>

#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/study_scheduler.hpp"
#include "domain/planning/zone_clock.hpp"

namespace study_scheduler_test {

using namespace quillmark::domain;
using namespace quillmark::domain::study_scheduler;
using planner_fixture::at;
using planner_fixture::hm;

const Date kMonday = make_date(2026, 3, 2);

struct Scheduler : ::testing::Test {
  zone_clock::ZoneClock zone{"America/New_York"};
  // Both functions capture the fixture and read its zone when called. The second takes minutes
  // counted from local midnight, so the scheduler can work in local hours and still get true
  // instants.
  LocalClock clock{[this](std::int64_t ms) { return zone.to_local(ms).date; },
                   [this](Date d, std::int64_t minute) {
                     return zone.to_ms({d, std::chrono::minutes{minute}});
                   }};
  std::vector<ClassItem> classes;
  // Both tasks must be in this list for their existing blocks to hold time, as a later test shows.
  std::vector<TaskItem> tasks = {planner_fixture::task("t1", "Essay"),
                                 planner_fixture::task("t2", "Lab report")};
  std::vector<StudyBlockPlan> existing;
  LocalDateTime now = at(kMonday, 8, 0);

  // Builds the planned task afresh with the given deadline; the t1 in the task list has none and
  // is there as a standing task.
  StudyPlanSuggestion plan(std::int64_t minutes, std::optional<Date> due,
                           std::optional<TimeOfDay> time = std::nullopt) const {
    auto task = planner_fixture::task("t1", "Essay", due, time);
    return suggest_plan(task, minutes, classes, tasks, existing, now.date, zone.to_ms(now), clock);
  }
  // "Mon 09:00-09:40" style, in local time.
  std::vector<std::string> spans(const StudyPlanSuggestion& s) const {
    std::vector<std::string> out;
    for (const auto& b : s.blocks) {
      const auto start = zone.to_local(b.start_at_epoch_millis);
      const auto end =
          zone.to_local(b.start_at_epoch_millis + b.expected_duration_minutes * 60'000);
      const auto hhmm = [](const LocalDateTime& t) {
        const int m = minute_of_day(t.time);
        // Splits the minute of the day into digits. 9:50 is minute 590: 590 / 600 = 0, 590 / 60 %
        // 10 = 9, 590 % 60 / 10 = 5 and 590 % 10 = 0. The last step works because an hour is a
        // multiple of ten minutes.
        char buf[6] = {char('0' + m / 600),     char('0' + m / 60 % 10), ':',
                       char('0' + m % 60 / 10), char('0' + m % 10),      0};
        return std::string(buf);
      };
      out.push_back(std::string(weekday_short(weekday_index(start.date))) + " " + hhmm(start) +
                    "-" + hhmm(end));
    }
    return out;
  }
  using Spans = std::vector<std::string>;
};

TEST_F(Scheduler, NoDueDateOrPastDueLeavesEverythingUnplanned) {
  // Without a due date the requested minutes come back untouched, even a negative amount. With a
  // usable due date, as in the loop below, a request of zero or less reports 0 unplanned.
  for (std::int64_t minutes : {120, 0, -5}) {
    const auto s = plan(minutes, std::nullopt);
    EXPECT_TRUE(s.blocks.empty());
    EXPECT_EQ(s.planned_minutes, 0);
    EXPECT_EQ(s.unplanned_minutes, minutes);
  }
  const auto past = plan(120, add_days(kMonday, -1));
  EXPECT_TRUE(past.blocks.empty());
  EXPECT_EQ(past.unplanned_minutes, 120);
  for (std::int64_t minutes : {0, -5}) {
    const auto none = plan(minutes, add_days(kMonday, 3));
    EXPECT_TRUE(none.blocks.empty());
    EXPECT_EQ(none.planned_minutes, 0);
    EXPECT_EQ(none.unplanned_minutes, 0);
  }
}

TEST_F(Scheduler, FortyMinuteBlocksTenMinutesApartThreeADay) {
  const auto s = plan(120, add_days(kMonday, 3));
  EXPECT_EQ(spans(s), (Spans{"Mon 09:00-09:40", "Mon 09:50-10:30", "Mon 10:40-11:20"}));
  EXPECT_EQ(s.planned_minutes, 120);
  EXPECT_EQ(s.unplanned_minutes, 0);
  // The id joins task, start in UTC and length, and 09:00 in New York is 14:00Z in winter.
  EXPECT_EQ(s.blocks[0].id, "t1:2026-03-02T14:00:00Z:40");
  EXPECT_EQ(s.blocks[0].assignment_id, "t1");
  EXPECT_EQ(s.blocks[0].source, "SUGGESTED");

  // 200 minutes make five blocks; the fourth moves to Tuesday because Monday already has its
  // three.
  EXPECT_EQ(spans(plan(200, add_days(kMonday, 3))),
            (Spans{"Mon 09:00-09:40", "Mon 09:50-10:30", "Mon 10:40-11:20", "Tue 09:00-09:40",
                   "Tue 09:50-10:30"}));
  // The 10 minutes left after one block are too short for another, so they are reported as
  // unplanned.
  const auto fifty = plan(50, add_days(kMonday, 3));
  EXPECT_EQ(spans(fifty), (Spans{"Mon 09:00-09:40"}));
  EXPECT_EQ(fifty.unplanned_minutes, 10);
}

TEST_F(Scheduler, MeetingsAndPlannedBlocksAreAvoidedWithBuffers) {
  // With ten minutes of buffer on each side the class holds 9:50 to 11:25. The first block ends at
  // 9:40, before that, and the next can start at 11:25 at the earliest.
  classes.push_back(planner_fixture::course("c1", "Bio", {0}, hm(10), hm(11, 15)));
  EXPECT_EQ(spans(plan(120, add_days(kMonday, 3))),
            (Spans{"Mon 09:00-09:40", "Mon 11:25-12:05", "Mon 12:15-12:55"}));
  // An archived class no longer holds time.
  classes[0].archived = true;
  EXPECT_EQ(spans(plan(40, add_days(kMonday, 3))), (Spans{"Mon 09:00-09:40"}));
}

TEST_F(Scheduler, ShortWindowsAndDueTimes) {
  // Too little of Monday's window is left at 20:50 for a block, so planning starts on Tuesday at
  // 09:00.
  now = at(kMonday, 20, 50);
  EXPECT_EQ(spans(plan(40, add_days(kMonday, 3))), (Spans{"Tue 09:00-09:40"}));
  now = at(kMonday, 8, 0);
  // The due time cuts the window: a block may end exactly at it.
  EXPECT_EQ(spans(plan(200, kMonday, planner_fixture::clock(11, 20))),
            (Spans{"Mon 09:00-09:40", "Mon 09:50-10:30", "Mon 10:40-11:20"}));
  // One minute less shortens the last block to 39 minutes; it is not dropped.
  EXPECT_EQ(spans(plan(200, kMonday, planner_fixture::clock(11, 19))),
            (Spans{"Mon 09:00-09:40", "Mon 09:50-10:30", "Mon 10:40-11:19"}));
}

TEST_F(Scheduler, ExistingBlocksOccupyTimeAndCountTowardTheirDay) {
  const auto tue9 = zone.to_ms(at(add_days(kMonday, 1), 9, 0));
  StudyBlockPlan other;
  other.id = "x";
  other.assignment_id = "t2";
  other.start_at_epoch_millis = tue9;
  other.expected_duration_minutes = 40;
  existing.push_back(other);
  // A late Monday start makes Tuesday the first usable day. The 160 minutes need four blocks,
  // which split into two on Tuesday after the stored one and two on Wednesday.
  now = at(kMonday, 20, 50);
  // Tuesday already holds one block, so only two more fit there.
  EXPECT_EQ(spans(plan(160, add_days(kMonday, 3))),
            (Spans{"Tue 09:50-10:30", "Tue 10:40-11:20", "Wed 09:00-09:40", "Wed 09:50-10:30"}));
  // A skipped block gives its time back, and 09:00 on Tuesday is free again.
  existing[0].status = StudyBlockStatus::SKIPPED;
  EXPECT_EQ(spans(plan(40, add_days(kMonday, 3))), (Spans{"Tue 09:00-09:40"}));
}

// Three 40-minute blocks of another task at 10:00, 14:00 and 18:00 on each of nine days fill
// every day up to the deadline, so they hold time only while their task stands.
TEST_F(Scheduler, OnlyTheBlocksOfATaskThatStandsHoldTime) {
  const auto blocks_of = [this](const std::string& task_id) {
    std::vector<StudyBlockPlan> out;
    // Days 0 to 8 run from Monday to the deadline, both included. Plenty of hours stay free, but
    // each day has reached its three blocks.
    for (int day = 0; day < 9; ++day) {
      for (const int hour : {10, 14, 18}) {
        StudyBlockPlan b;
        b.id = task_id + "-" + std::to_string(day) + "-" + std::to_string(hour);
        b.assignment_id = task_id;
        b.start_at_epoch_millis = zone.to_ms(at(add_days(kMonday, day), hour, 0));
        b.expected_duration_minutes = 40;
        out.push_back(b);
      }
    }
    return out;
  };
  const auto standing = tasks;
  auto deleted = standing;
  deleted[1].deleted_at = zone.to_ms(now) - 86'400'000;
  const std::vector<TaskItem> purged = {standing[0]};
  struct Case {
    const char* task;
    std::vector<TaskItem> tasks;
    const char* blocks_of;
    std::int64_t fit;
  };
  // The blocks count only in the first row, where t2 is in the list and not deleted. A deleted
  // task, a task removed from the list and the id t9, which was never in it, hold nothing, so all
  // 75 minutes fit.
  const Case cases[] = {
      {"standing", standing, "t2", 0},
      {"deleted yesterday", deleted, "t2", 75},
      {"purged", purged, "t2", 75},
      {"never a row", standing, "t9", 75},
  };
  for (const Case& c : cases) {
    tasks = c.tasks;
    existing = blocks_of(c.blocks_of);
    const auto s = plan(75, add_days(kMonday, 8));
    EXPECT_EQ(s.planned_minutes, c.fit) << c.task;
    EXPECT_EQ(s.unplanned_minutes, 75 - c.fit) << c.task;
  }
}

TEST_F(Scheduler, GapsOfFifteenMinutesHoldABlockFourteenDoNot) {
  // After the buffers the gap between the meetings is 15, then 14 minutes.
  classes.push_back(planner_fixture::course("c1", "A", {0}, hm(9), hm(10)));
  // The first gap runs from 10:10 to 10:25, ten minutes after one class and ten before the next.
  // The second runs from 11:10 to 11:24 and is a minute too short, and the third class fills the
  // rest of the day.
  classes.push_back(planner_fixture::course("c2", "B", {0}, hm(10, 35), hm(11)));
  classes.push_back(planner_fixture::course("c3", "C", {0}, hm(11, 34), hm(21)));
  EXPECT_EQ(spans(plan(15, kMonday)), (Spans{"Mon 10:10-10:25"}));
  // Starting a minute earlier ends the first gap at 10:24, so both gaps are now 14 minutes.
  classes[1].start = hm(10, 34);
  EXPECT_TRUE(plan(15, kMonday).blocks.empty());
}

TEST_F(Scheduler, HorizonIsNinetyOneDays) {
  // Today counts as the first of the 91 days, so the last block falls on day 90 although the
  // deadline is 200 days off. At three blocks a day that plans 91 * 120 = 10,920 of the 100,000
  // minutes.
  const auto s = plan(100'000, add_days(kMonday, 200));
  ASSERT_FALSE(s.blocks.empty());
  EXPECT_EQ(zone.to_local(s.blocks.back().start_at_epoch_millis).date, add_days(kMonday, 90));
  EXPECT_EQ(s.planned_minutes, 91 * 120);
}

TEST_F(Scheduler, DaysKeepTheirLocalHoursAcrossTheClockChange) {
  now = at(make_date(2026, 3, 7), 8, 0);  // New York moves its clocks forward on 2026-03-08
  const auto s = plan(240, make_date(2026, 3, 9));
  EXPECT_EQ(spans(s), (Spans{"Sat 09:00-09:40", "Sat 09:50-10:30", "Sat 10:40-11:20",
                             "Sun 09:00-09:40", "Sun 09:50-10:30", "Sun 10:40-11:20"}));
  // The ids show the shift: 09:00 local is 14:00Z on Saturday but 13:00Z on Sunday. Stepping on by
  // 24 hours would have put Sunday's first block at 10:00.
  EXPECT_EQ(s.blocks[0].id, "t1:2026-03-07T14:00:00Z:40");
  EXPECT_EQ(s.blocks[3].id, "t1:2026-03-08T13:00:00Z:40");
}

TEST_F(Scheduler, StoredBlocksNearTheEndOfTimeSaturateAndEmptyOnesOccupyNothing) {
  constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
  StudyBlockPlan far;
  far.assignment_id = "t2";
  far.start_at_epoch_millis = kMax - 1000;
  // Turning this length into milliseconds and adding it to the start both exceed 64 bits, so the
  // end must stop at the maximum and not wrap round to a negative time.
  far.expected_duration_minutes = kMax;
  EXPECT_EQ(occupied_span(far), (study_scheduler::Span{kMax - 1000, kMax}));
  StudyBlockPlan empty;
  empty.assignment_id = "t2";
  empty.start_at_epoch_millis = zone.to_ms(at(kMonday, 9, 0));
  // Zero and negative lengths occupy no span. The 64-bit minimum is included because converting it
  // to milliseconds would overflow.
  for (std::int64_t minutes :
       {std::int64_t{0}, std::int64_t{-30}, std::numeric_limits<std::int64_t>::min()}) {
    empty.expected_duration_minutes = minutes;
    EXPECT_EQ(occupied_span(empty), std::nullopt) << minutes;
  }
  // The empty block sits at 09:00 on Monday, exactly where the first suggestion belongs, and must
  // not push it away.
  existing = {far, empty};
  EXPECT_EQ(spans(plan(40, add_days(kMonday, 3))), (Spans{"Mon 09:00-09:40"}));
}

}  // namespace study_scheduler_test
