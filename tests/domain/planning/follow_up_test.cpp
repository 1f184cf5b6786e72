/*
 * Checks when a finished but ungraded task asks for its grade: a fortnight that opens five local
 * days after completion, with a notification on offer during its first day. The fixture holds one
 * completed quiz and a New York clock; the tests alter the quiz, the grades or the profile and
 * then ask is_open and due about a chosen local moment. Both get the stored completion instant as
 * a local reading through the to_local callback, which is what lets the tests tell wall-clock days
 * from elapsed hours.
 */
#include <gtest/gtest.h>

#include <limits>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/follow_up.hpp"
#include "domain/planning/zone_clock.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"

namespace follow_up_test {

using namespace quillmark::domain;
using planner_fixture::at;
using reminders::FiredKeys;

// New York moves its clocks forward on 2026-03-08, inside the follow-up window below.
struct FollowUp : ::testing::Test {
  zone_clock::ZoneClock zone{"America/New_York"};
  // The callback captures this and reads zone when called, so it must not outlive the fixture;
  // zone is declared first and therefore destroyed after it.
  follow_up::ToLocal to_local = [this](Instant ms) { return zone.to_local(ms); };
  std::vector<TaskItem> tasks;
  std::vector<GradeItem> grades;
  Profile profile;

  FollowUp() {
    TaskItem t;
    t.id = "q1";
    t.title = "Quiz 3";
    t.kind = TaskKind::Quiz;
    t.done = true;
    t.extra = Json{{"completedAt", zone.to_ms(at(make_date(2026, 3, 1), 14, 0))}};
    tasks.push_back(t);
  }

  bool open_at(const LocalDateTime& now) const {
    return follow_up::is_open(tasks[0], grades, now, to_local);
  }
  std::size_t due_at(const LocalDateTime& now, const FiredKeys& fired = {}) const {
    return follow_up::due(tasks, grades, profile, now, fired, to_local).size();
  }
};

TEST_F(FollowUp, StartsFiveWallClockDaysAfterCompletion) {
  EXPECT_EQ(follow_up::starts_at(tasks[0], grades, to_local), at(make_date(2026, 3, 6), 14, 0));
  // An RFC 3339 text reads the same as its number.
  tasks[0].extra["completedAt"] = "2026-03-01T19:00:00Z";
  EXPECT_EQ(follow_up::starts_at(tasks[0], grades, to_local), at(make_date(2026, 3, 6), 14, 0));
}

TEST_F(FollowUp, NotificationDuringTheFirstDayBothEndsIncluded) {
  struct Case {
    LocalDateTime now;
    std::size_t due;
  };
  const Case cases[] = {
      {at(make_date(2026, 3, 6), 13, 59, 59, 999), 0},
      {at(make_date(2026, 3, 6), 14, 0), 1},
      {at(make_date(2026, 3, 7), 14, 0), 1},
      {at(make_date(2026, 3, 7), 14, 0, 0, 1), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(due_at(c.now), c.due) << minute_of_day(c.now.time);
  const auto r =
      follow_up::due(tasks, grades, profile, at(make_date(2026, 3, 6), 15, 0), {}, to_local);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0],
            (reminders::Reminder{"task:q1:grade", "How did it go?", "Add your grade for Quiz 3.",
                                 std::nullopt, reminders::ReminderKind::GradeFollowUp}));
  // The fired key is the reminder's own key, so once it is recorded the reminder is not returned
  // again, although 15:00 is still inside the first day.
  EXPECT_EQ(due_at(at(make_date(2026, 3, 6), 15, 0), {"task:q1:grade"}), 0u);
}

// From 6 March 14:00 EST to 20 March 14:00 EDT only 335 hours pass. Counting 14 * 24 = 336 hours
// would close the window at 15:00, and the last row would fail.
TEST_F(FollowUp, OpenForFourteenWallClockDaysAcrossTheClockChange) {
  struct Case {
    LocalDateTime now;
    bool open;
  };
  const Case cases[] = {
      {at(make_date(2026, 3, 6), 13, 59, 59, 999), false},
      {at(make_date(2026, 3, 6), 14, 0), true},
      {at(make_date(2026, 3, 8), 3, 0), true},  // the first reading after the skipped hour
      {at(make_date(2026, 3, 20), 13, 59, 59, 999), true},
      {at(make_date(2026, 3, 20), 14, 0), false},
  };
  for (const auto& c : cases) EXPECT_EQ(open_at(c.now), c.open) << day_text(c.now.date);
}

// The fortnight opens and closes at the same local readings in the zones farthest from UTC, and
// at the ends of the instants' range nothing overflows.
TEST(FollowUpZones, TheFortnightHoldsInTheZonesFarthestFromUtc) {
  // Kiritimati is 14 hours ahead of UTC, and Etc/GMT+12, whose sign is reversed by convention, 12
  // hours behind. In the latter, 23:30 on 1 March is already 2 March in UTC, so counting from the
  // UTC date would open the window a day late.
  for (const char* name : {"Pacific/Kiritimati", "Etc/GMT+12", "UTC"}) {
    SCOPED_TRACE(name);
    const zone_clock::ZoneClock zone{name};
    const follow_up::ToLocal to_local = [&zone](Instant ms) { return zone.to_local(ms); };
    TaskItem t;
    t.id = "q1";
    t.kind = TaskKind::Quiz;
    t.done = true;
    t.extra = Json{{"completedAt", zone.to_ms(at(make_date(2026, 3, 1), 23, 30))}};
    const struct {
      LocalDateTime now;
      bool open;
    } cases[] = {
        {at(make_date(2026, 3, 6), 23, 29, 59, 999), false},
        {at(make_date(2026, 3, 6), 23, 30), true},
        {at(make_date(2026, 3, 20), 23, 29, 59, 999), true},
        {at(make_date(2026, 3, 20), 23, 30), false},
    };
    for (const auto& c : cases) {
      EXPECT_EQ(follow_up::is_open(t, follow_up::GradedTaskIds{}, c.now, to_local), c.open)
          << day_text(c.now.date);
    }
    for (const Instant far : {std::numeric_limits<Instant>::min(), std::numeric_limits<Instant>::max()}) {
      t.extra["completedAt"] = far;
      EXPECT_FALSE(follow_up::is_open(t, follow_up::GradedTaskIds{},
                                      at(make_date(2026, 3, 6), 23, 30), to_local));
    }
  }
}

TEST_F(FollowUp, StartInsideTheSkippedHourIsReachedByTheNextReading) {
  // Completed 2026-03-03 02:30 EST: the start, 2026-03-08 02:30, never shows on the clock.
  tasks[0].extra["completedAt"] = zone.to_ms(at(make_date(2026, 3, 3), 2, 30));
  EXPECT_EQ(due_at(at(make_date(2026, 3, 8), 1, 59, 59)), 0u);
  EXPECT_EQ(due_at(at(make_date(2026, 3, 8), 3, 0)), 1u);
}

TEST_F(FollowUp, OnlyFinishedUngradedUndismissedWork) {
  const auto now = at(make_date(2026, 3, 6), 15, 0);
  // The change is made in place because open_at and due_at read tasks[0], and undone before
  // returning so that each check starts from the same quiz. A false result means that neither the
  // open state nor the notification is left.
  const auto open_after = [&](auto change) {
    auto saved = tasks[0];
    change(tasks[0]);
    const bool open = open_at(now) || due_at(now) > 0;
    tasks[0] = saved;
    return open;
  };
  EXPECT_TRUE(open_after([](TaskItem&) {}));
  EXPECT_FALSE(open_after([](TaskItem& t) { t.kind = TaskKind::Reminder; }));
  EXPECT_FALSE(open_after([](TaskItem& t) { t.done = false; }));
  EXPECT_FALSE(open_after([](TaskItem& t) { t.deleted_at = 1; }));
  EXPECT_FALSE(open_after([](TaskItem& t) { t.extra.erase("completedAt"); }));
  EXPECT_FALSE(open_after([](TaskItem& t) { t.extra["completedAt"] = 0; }));
  EXPECT_FALSE(open_after([](TaskItem& t) { skip_follow_up(t, 1'772'000'000'000); }));

  GradeItem g;
  g.id = "g1";
  g.task_id = "q1";
  grades.push_back(g);
  // The grade is linked by task_id and stays for the next check, since open_after restores only
  // the task. A deleted grade no longer counts, so the question opens again.
  EXPECT_FALSE(open_after([](TaskItem&) {}));
  grades[0].deleted_at = 3;
  EXPECT_TRUE(open_after([](TaskItem&) {}));
}

TEST_F(FollowUp, QuietHoursHoldTheNotificationButNotTheOpenState) {
  // Minutes of the day: 840 is 14:00 and 960 is 16:00. At 15:00 the notification is held; at 16:00
  // the quiet time is over and the first day is not, so it comes due late instead of being lost.
  profile.extra["quietHours"] = Json{{"start", 840}, {"end", 960}};
  const auto now = at(make_date(2026, 3, 6), 15, 0);
  EXPECT_EQ(due_at(now), 0u);
  EXPECT_TRUE(open_at(now));
  EXPECT_EQ(due_at(at(make_date(2026, 3, 6), 16, 0)), 1u);
}

TEST_F(FollowUp, CompletionTimesAtTheEdgeOfTheRangeDoNotOverflow) {
  for (const Json& completed :
       {Json(1e300), Json(9223372036854775807LL), Json("9999-12-31T23:59:59Z")}) {
    tasks[0].extra["completedAt"] = completed;
    EXPECT_EQ(due_at(at(make_date(2026, 3, 6), 14, 0)), 0u) << completed.dump();
    EXPECT_FALSE(open_at(at(make_date(9999, 12, 31), 23, 0))) << completed.dump();
  }
  tasks[0].extra["completedAt"] = "9999-12-31T23:59:59Z";
  // The completion reads 18:59:59 on 31 December 9999 in New York, five hours behind UTC. Five
  // days later is 5 January 10000, 18:59:59, so dates must work past four-digit years.
  EXPECT_TRUE(open_at(at(make_date(10000, 1, 5), 19, 0)));
}

}  // namespace follow_up_test
