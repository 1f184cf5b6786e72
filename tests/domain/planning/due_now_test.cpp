/*
 * Asks which reminders are due at a given wall-clock moment, for classes, ended classes, online
 * check-ins and tasks. The fixture holds one Monday class and a default profile; a test alters
 * these and then calls run() for full reminders or keys() for their keys alone. Keys end in a
 * date, and passing one back as fired suppresses that reminder for its day. The tests mostly probe
 * the minutes on both sides of a window's edges.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/reminders.hpp"
#include "domain/planning/wall_clock.hpp"

namespace due_now_test {

using namespace quillmark::domain;
using namespace quillmark::domain::reminders;
using planner_fixture::at;
using planner_fixture::course;
using planner_fixture::hm;

// A Monday, matching day index 0 in the class schedules below.
const Date kMonday = make_date(2026, 3, 2);

// GoogleTest builds a new fixture for each test, so changes to the class, tasks or profile do not
// carry over.
struct DueNow : ::testing::Test {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  Profile profile;

  DueNow() {
    classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
    // Opens the alarm window at 9:50 for the 10:00 class. A test that replaces classes[0] loses
    // this value and gets the ClassItem default.
    classes[0].remind_before = 10;
  }

  std::vector<Reminder> run(const LocalDateTime& now, const FiredKeys& fired = {}) const {
    // The same moment is passed twice, as a local date and time and as wall-clock milliseconds;
    // deriving one from the other keeps them in step.
    return due_now(classes, tasks, profile, now, quillmark::domain::planning::wall_ms(now), fired);
  }
  std::vector<std::string> keys(const LocalDateTime& now, const FiredKeys& fired = {}) const {
    std::vector<std::string> out;
    for (const auto& r : run(now, fired)) out.push_back(r.key);
    return out;
  }
  // Takes minutes since midnight. A start later than the end makes a window that runs over
  // midnight.
  void quiet(std::uint16_t start, std::uint16_t end) {
    profile.extra["quietHours"] = Json{{"start", start}, {"end", end}};
  }
  // Adds a task with its reminder switched on. The returned reference points into the vector, so a
  // later add_task() may invalidate it.
  TaskItem& add_task(std::string id, Date due) {
    TaskItem t;
    t.id = std::move(id);
    t.title = "Read";
    t.due = due;
    t.extra = Json{{"reminder", true}};
    tasks.push_back(std::move(t));
    return tasks.back();
  }
};

TEST_F(DueNow, ClassAlarmDuringTheWarningMinutesBeforeTheStart) {
  struct Case {
    LocalDateTime now;
    std::vector<std::string> keys;
  };
  // The window includes 9:50 and excludes 10:00. Seconds do not open it early: 9:49:59 still
  // counts as 9:49.
  const Case cases[] = {
      {at(kMonday, 9, 49), {}},
      {at(kMonday, 9, 49, 59), {}},
      {at(kMonday, 9, 50), {"class:c1:2026-03-02"}},
      {at(kMonday, 9, 59, 30), {"class:c1:2026-03-02"}},
      {at(kMonday, 10, 0), {}},
      {at(add_days(kMonday, 1), 9, 55), {}},  // Tuesday: no meeting
  };
  for (const auto& c : cases) EXPECT_EQ(keys(c.now), c.keys) << minute_of_day(c.now.time);

  const auto first = run(at(kMonday, 9, 50));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_EQ(first[0], (Reminder{"class:c1:2026-03-02", "Biology starts at 10:00 AM",
                                "That's in 10 minutes.", std::nullopt, ReminderKind::ClassAlarm}));
  // Half a minute before the start is still announced as 1 minute, not 0.
  EXPECT_EQ(run(at(kMonday, 9, 59, 30))[0].body, "That's in 1 minute.");
  EXPECT_TRUE(run(at(kMonday, 9, 55), {"class:c1:2026-03-02"}).empty());
}

TEST_F(DueNow, AlarmCarriesTheMeetingLinkAndAdditionalMeetingKeys) {
  classes[0].meeting_url = "https://meet.example/b";
  classes[0].additional_meetings.push_back(
      planner_fixture::extra_meeting("Lab", {0}, hm(14), hm(15)));
  const auto r = run(at(kMonday, 9, 55));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].body, "That's in 5 minutes. Click to join online.");
  EXPECT_EQ(r[0].link, "https://meet.example/b");
  // An additional meeting puts its own id into the key, so it cannot clash with the main meeting's
  // alarm on the same day. At 13:55 the nudge after the 10:50 end has long expired, leaving the
  // Lab alarm alone.
  EXPECT_EQ(keys(at(kMonday, 13, 55)), (std::vector<std::string>{"class:c1:Lab:2026-03-02"}));
}

TEST_F(DueNow, AlarmSwitchAndZeroWarning) {
  classes[0].extra["alarm"] = false;
  EXPECT_TRUE(run(at(kMonday, 9, 55)).empty());
  // Turning the alarm off silences only the warning before class; the nudge after class still
  // comes.
  EXPECT_EQ(keys(at(kMonday, 10, 50)), (std::vector<std::string>{"postclass:c1:2026-03-02"}));
  classes[0].extra["alarm"] = "false";  // only the boolean turns it off
  EXPECT_EQ(run(at(kMonday, 9, 55)).size(), 1u);
  classes[0].remind_before = 0;
  // With zero warning minutes the window would open and close at the start itself, so even 9:59
  // gives nothing.
  EXPECT_TRUE(run(at(kMonday, 9, 59)).empty());
}

TEST_F(DueNow, AlarmJustAfterMidnightBelongsToItsOwnDay) {
  classes[0] = course("c1", "Night", {0}, hm(0, 5), hm(1));
  // Seven minutes before a 0:05 start it is still Sunday, and the alarm waits for Monday's
  // midnight.
  EXPECT_TRUE(run(at(add_days(kMonday, -1), 23, 58)).empty());
  EXPECT_EQ(run(at(kMonday, 0, 0)).size(), 1u);
  EXPECT_EQ(run(at(kMonday, 0, 4)).size(), 1u);
  EXPECT_TRUE(run(at(kMonday, 0, 5)).empty());
}

TEST_F(DueNow, AfterClassNudgeForTwentyMinutesFromTheEnd) {
  struct Case {
    LocalDateTime now;
    bool due;
  };
  // The nudge runs from the 10:50 end up to, but not including, 11:10.
  const Case cases[] = {{at(kMonday, 10, 49), false},
                        {at(kMonday, 10, 50), true},
                        {at(kMonday, 11, 9), true},
                        {at(kMonday, 11, 10), false}};
  for (const auto& c : cases) EXPECT_EQ(run(c.now).size(), c.due ? 1u : 0u);
  const auto r = run(at(kMonday, 10, 50));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (Reminder{"postclass:c1:2026-03-02", "Biology just ended",
                            "Did it come with homework? Add it before you forget.", std::nullopt,
                            ReminderKind::PostClassNudge}));

  profile.extra["postClassNudge"] = false;
  EXPECT_TRUE(run(at(kMonday, 10, 50)).empty());
  // The switch is removed again so that quiet hours alone must explain the silence in the next
  // check.
  profile.extra.erase("postClassNudge");
  quiet(hm(10, 30), hm(11, 30));
  EXPECT_TRUE(run(at(kMonday, 10, 50)).empty());
}

TEST_F(DueNow, ArchivedDeletedClassesAndDeletedTasksProduceNothing) {
  classes[0].async_online = true;
  classes[0].extra = Json{{"checkinEvery", 1}};
  add_task("t1", kMonday);
  classes[0].archived = true;
  tasks[0].deleted_at = 5;
  // In other tests these moments fall into the windows for the class alarm, the nudge after class
  // and the check-in.
  for (const auto& now : {at(kMonday, 9, 55), at(kMonday, 10, 55), at(kMonday, 18, 30)}) {
    EXPECT_TRUE(run(now).empty());
  }
  // Clearing archived first leaves the deletion mark as the only thing holding the class back.
  classes[0].archived = false;
  classes[0].deleted_at = 7;
  for (const auto& now : {at(kMonday, 9, 55), at(kMonday, 10, 55), at(kMonday, 18, 30)}) {
    EXPECT_TRUE(run(now).empty());
  }
}

TEST_F(DueNow, CheckInsOnlyForFullyOnlineClasses) {
  classes[0].extra = Json{{"checkinEvery", 1}};
  EXPECT_TRUE(run(at(kMonday, 18, 30)).empty());
  classes[0].async_online = true;
  const auto r = run(at(kMonday, 18, 30));
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0], (Reminder{"checkin:c1:2026-03-02", "Check in on Biology",
                            "A quick look at its assignments keeps you on track.", std::nullopt,
                            ReminderKind::CheckIn}));
  EXPECT_TRUE(run(at(kMonday, 17, 59)).empty());
  // Unlike the alarm and nudge windows, this one includes its last minute: 20:00 still counts and
  // 20:01 does not.
  EXPECT_EQ(run(at(kMonday, 20, 0)).size(), 1u);
  EXPECT_TRUE(run(at(kMonday, 20, 1)).empty());
  EXPECT_TRUE(run(at(kMonday, 19, 0), {"checkin:c1:2026-03-02"}).empty());
}

TEST_F(DueNow, QuietHoursHoldBackAllButClassAlarms) {
  // 22:00 to 7:00 crosses midnight, so both 23:00 and 6:59 lie inside, while 7:00 is already
  // outside.
  quiet(hm(22), hm(7));
  classes[0] = course("c1", "Late", {0}, hm(23, 5), hm(23, 50));
  add_task("t1", kMonday);
  const auto night = run(at(kMonday, 23, 0));
  ASSERT_EQ(night.size(), 1u);
  EXPECT_EQ(night[0].kind, ReminderKind::ClassAlarm);
  // The task's nudge is not lost: it comes once the window ends, under the new day's key.
  EXPECT_TRUE(run(at(add_days(kMonday, 1), 6, 59)).empty());
  EXPECT_EQ(keys(at(add_days(kMonday, 1), 7, 0)), (std::vector<std::string>{"task:t1:2026-03-03"}));
}

TEST_F(DueNow, PassesComeInAFixedOrder) {
  classes[0] = course("c1", "Early", {0}, hm(18, 5), hm(19));
  classes.push_back(course("c2", "Done", {0}, hm(17, 50), hm(18)));
  classes.push_back(course("c3", "Online", {}, 0, 0));
  classes[2].async_online = true;
  classes[2].extra = Json{{"checkinEvery", 1}};
  add_task("t1", kMonday);
  add_task("t2", add_days(kMonday, 10));
  add_task("t3", kMonday);
  // At 18:00, c1 is five minutes from its start, c2 has just ended and c3 is open for a check-in.
  // Tasks come last in the order they were added, and t2, due ten days later, is absent.
  EXPECT_EQ(keys(at(kMonday, 18, 0)),
            (std::vector<std::string>{"class:c1:2026-03-02", "postclass:c2:2026-03-02",
                                      "checkin:c3:2026-03-02", "task:t1:2026-03-02",
                                      "task:t3:2026-03-02"}));
}

}  // namespace due_now_test
