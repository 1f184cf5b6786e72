/*
 * Runs the reminder tick against a fixture planner at chosen wall-clock instants and checks which
 * notices appear and which keys are stored under kFiredRemindersKey. The stored key list links one
 * tick to the next: a reminder whose key is kept does not come back, so the order of ticks inside
 * a test matters. Workers are joined after a tick, before the recorded notices are read. Some
 * tests alter device_settings through a second SQLite connection, to see what a tick does when the
 * keys cannot be written or read. The last test skips the tick and calls the background notifier
 * directly.
 */
#include "app/reminders/reminder_tick.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/joined_workers.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/wall_clock.hpp"

namespace quillmark::app {
namespace reminder_tick_test {

using domain::Json;
using domain::LocalDateTime;
using domain::planning::from_wall_ms;
using domain::planning::wall_ms;
using ::planner_fixture::at;
using ::planner_fixture::course;
using ::planner_fixture::hm;

// 2 March 2026 is a Monday, and a course given the day list {0} meets on it. Moving this date to
// another weekday would leave those courses without a meeting to remind of.
const domain::Date kMonday = domain::make_date(2026, 3, 2);

// The clock reads as if the local zone were UTC, so instants and wall times agree.
class ReminderTick : public testing::AppFixture {
 protected:
  // One pass of the reminders at `now`. The borrow of the state ends with the first statement,
  // before the join, and after the join the recorder can be read.
  void tick(const LocalDateTime& now) {
    reminder_tick_at(*cell->borrow_mut(), now, wall_ms(now), from_wall_ms);
    workers.join();
  }
  std::vector<integrations::Notice> shown() const {
    // The cast holds only while the state's notifier is the recording one; the restart case below
    // shares that same object rather than replacing it.
    return static_cast<integrations::RecordingNotifier&>(*cell->borrow()->adapters.notifier)
        .notices();
  }
  std::vector<std::string> titles() const {
    std::vector<std::string> out;
    for (const auto& n : shown()) out.push_back(n.title);
    return out;
  }
  // Empty when no key list was ever stored. The outer dereference takes the read itself to have
  // worked, so the tests call this only while device_settings is under its own name.
  std::optional<std::string> fired() {
    return *cell->borrow_mut()->store.device_settings().get(kFiredRemindersKey);
  }
  void exec(const char* sql) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(cell->borrow()->store.path().c_str(), &raw), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sql;
    sqlite3_close(raw);
  }

  testing::JoinedWorkers workers;
};

domain::TaskItem reminded_task(const char* id, const char* title, domain::Date due,
                               std::optional<domain::TimeOfDay> time = std::nullopt,
                               domain::TaskKind kind = domain::TaskKind::Assignment) {
  auto t = testing::task(id, title, kind);
  t.due = due;
  t.due_time = time;
  t.extra = Json{{"reminder", true}};
  return t;
}

// It has no meeting days and no hours, so a check-in is the one thing it can bring up. The minute
// counts from midnight: hm(18) is 1080.
domain::ClassItem online_class(const char* id, const char* name, int checkin_minute) {
  auto c = course(id, name, {}, 0, 0);
  c.async_online = true;
  c.extra = Json{{"checkinEvery", 1}, {"checkinTime", checkin_minute}};
  return c;
}

TEST_F(ReminderTick, EachKindIsShownOnceAndRemembered) {
  struct Case {
    const char* kind;
    storage::PlannerData planner;
    LocalDateTime now;
    std::string key;
    std::string title;
  };
  auto with_class = [](domain::ClassItem c) {
    storage::PlannerData p;
    p.classes.push_back(std::move(c));
    return p;
  };
  auto with_task = [](domain::TaskItem t) {
    storage::PlannerData p;
    p.tasks.push_back(std::move(t));
    return p;
  };
  // Completed on 25 February at 9:00, five days before kMonday; its case ticks at 9:55, 55 minutes
  // past the full five days.
  auto graded_work = [] {
    auto t = testing::task("q1", "Quiz 2", domain::TaskKind::Quiz);
    t.done = true;
    t.extra = Json{{"completedAt", wall_ms(at(domain::add_days(kMonday, -5), 9, 0))}};
    return t;
  };
  // The key decides what counts as the same reminder. Most carry the day, so they can come again
  // on another one. The heads-up carries its lead and the due instant instead: 4320 minutes is 3
  // days, and noon on 5 March less 3 days is noon on kMonday. The grade follow-up has no date.
  const Case cases[] = {
      {"class alarm", with_class(course("c1", "Biology", {0}, hm(10), hm(10, 50))),
       at(kMonday, 9, 55), "class:c1:2026-03-02", "Biology starts at 10:00 AM"},
      {"after class", with_class(course("c1", "Biology", {0}, hm(10), hm(10, 50))),
       at(kMonday, 10, 55), "postclass:c1:2026-03-02", "Biology just ended"},
      {"check-in", with_class(online_class("c3", "Ethics", hm(18))), at(kMonday, 18, 30),
       "checkin:c3:2026-03-02", "Check in on Ethics"},
      {"daily nudge",
       with_task(
           reminded_task("t1", "Essay", domain::add_days(kMonday, 1), domain::TimeOfDay{9, 0})),
       at(kMonday, 10, 0), "task:t1:2026-03-02", "Due in 24 hours"},
      {"heads-up",
       with_task(reminded_task("e1", "Midterm", domain::add_days(kMonday, 3),
                               domain::TimeOfDay{12, 0}, domain::TaskKind::Exam)),
       at(kMonday, 12, 0), "task:e1:lead:4320@2026-03-05T1200", "3 days until your exam"},
      {"grade follow-up", with_task(graded_work()), at(kMonday, 9, 55), "task:q1:grade", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // The framework has already run this once for the test; running it again starts each case from
    // a fresh fixture, so the count of one notice below belongs to this case alone.
    SetUp();
    cell->borrow_mut()->planner = c.planner;
    tick(c.now);
    ASSERT_EQ(shown().size(), 1u);
    if (!c.title.empty()) {
      EXPECT_EQ(shown()[0].title, c.title);
    }
    EXPECT_EQ(fired(), "[\"" + c.key + "\"]");

    // Still inside its window 30 s later, and again after a restart on the same file: the
    // remembered key keeps it from coming back.
    auto later = c.now;
    later.time += std::chrono::seconds{30};
    tick(later);
    // A second state on the same file knows only what was stored there. It takes over the first
    // one's notifier, so a repeat from either state would raise the count in shown().
    auto restarted = testing::make_state(cell->borrow()->store.path());
    restarted->borrow_mut()->planner = c.planner;
    restarted->borrow_mut()->adapters.notifier = cell->borrow()->adapters.notifier;
    reminder_tick_at(*restarted->borrow_mut(), later, wall_ms(later), from_wall_ms);
    workers.join();
    EXPECT_EQ(shown().size(), 1u);
  }
}

TEST_F(ReminderTick, QuietHoursHoldNudgesMoveCheckInsAndLetAlarmsRing) {
  auto& planner = cell->borrow_mut()->planner;
  planner.profile.extra["quietHours"] = Json{{"start", hm(22)}, {"end", hm(7)}};
  planner.classes.push_back(course("c1", "Late lab", {0}, hm(23, 5), hm(23, 50)));
  planner.classes.push_back(online_class("c3", "Ethics", hm(23)));
  planner.tasks.push_back(reminded_task("t1", "Essay", kMonday));

  const domain::Date tuesday = domain::add_days(kMonday, 1);
  // `new_titles` holds only what this step adds to the notices of the steps before it.
  struct Step {
    LocalDateTime now;
    std::vector<std::string> new_titles;
  };
  const Step steps[] = {
      // The alarm rings inside the quiet window; the essay's nudge and the check-in wait.
      {at(kMonday, 23, 0), {"Late lab starts at 11:05 PM"}},
      // The after-class nudge falls wholly inside the window: it is dropped, not delayed.
      {at(kMonday, 23, 55), {}},
      {at(tuesday, 0, 5), {}},
      {at(tuesday, 6, 59), {}},
      // The window ends: the check-in moved to its end, then the held nudge under the new day.
      {at(tuesday, 7, 0), {"Check in on Ethics", "Overdue"}},
      {at(tuesday, 7, 0, 30), {}},
      {at(tuesday, 9, 0), {}},
  };
  std::size_t seen = 0;
  for (const auto& step : steps) {
    tick(step.now);
    const auto all = titles();
    // Stops the test before the slice below would start past the end of `all`.
    ASSERT_GE(all.size(), seen);
    EXPECT_EQ(std::vector<std::string>(all.begin() + static_cast<std::ptrdiff_t>(seen), all.end()),
              step.new_titles)
        << domain::minute_of_day(step.now.time);
    seen = all.size();
  }
  // The check-in appeared on Tuesday at 7:00 but is kept under Monday's date, the day it was meant
  // for. The dropped after-class nudge leaves no key.
  const auto kept = fired();
  ASSERT_TRUE(kept.has_value());
  EXPECT_NE(kept->find("checkin:c3:2026-03-02"), std::string::npos);
  EXPECT_EQ(kept->find("postclass:"), std::string::npos);
}

// Without the snooze this nudge would show at 10:00, as the daily nudge case above does. One
// millisecond before 11:00 it is still held.
TEST_F(ReminderTick, SnoozedTaskStaysSilentUntilTheSnoozeEnds) {
  const auto now = at(kMonday, 10, 0);
  auto t = reminded_task("t1", "Essay", domain::add_days(kMonday, 1), domain::TimeOfDay{9, 0});
  t.extra["snoozedUntil"] = wall_ms(at(kMonday, 11, 0));
  cell->borrow_mut()->planner.tasks.push_back(t);
  tick(now);
  tick(at(kMonday, 10, 59, 59, 999));
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(fired(), std::nullopt);  // nothing due, nothing remembered: nothing written
  tick(at(kMonday, 11, 0));          // the snooze has ended at its own instant
  EXPECT_EQ(titles(), std::vector<std::string>{"Due in 24 hours"});
}

// The keys are stored before a notice is handed to a worker. If the store refuses them, nothing is
// shown and no worker starts, and since no key was kept the alarm comes 30 seconds later, still
// ahead of the class.
TEST_F(ReminderTick, AFailedRecordShowsNothingUntilTheKeysCanBeKept) {
  cell->borrow_mut()->planner.classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
  exec(
      "CREATE TRIGGER refused BEFORE INSERT ON device_settings "
      "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;");
  ::testing::internal::CaptureStderr();
  tick(at(kMonday, 9, 51));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(errors.find("could not record reminders: "), std::string::npos) << errors;
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(workers.started(), 0u);

  exec("DROP TRIGGER refused;");
  tick(at(kMonday, 9, 51, 30));
  EXPECT_EQ(titles(), std::vector<std::string>{"Biology starts at 10:00 AM"});
}

// At 9:51 Biology is 9 minutes away and shown, Chemistry 14 minutes away and not. At 9:52 it is
// still 13 minutes off; at 9:58, 7 minutes ahead, it shows. At 9:58:30 it must not repeat, though
// its key could not be read from the table.
TEST_F(ReminderTick, AnUnreadableRecordStillLetsEachReminderComeOnce) {
  auto& planner = cell->borrow_mut()->planner;
  planner.classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
  planner.classes.push_back(course("c2", "Chemistry", {0}, hm(10, 5), hm(11)));
  tick(at(kMonday, 9, 51));
  ASSERT_EQ(titles(), std::vector<std::string>{"Biology starts at 10:00 AM"});
  // The kept keys cannot be read for a while (a damaged or locked database): what comes due is
  // shown all the same, each once, and the failure is reported once.
  exec("ALTER TABLE device_settings RENAME TO device_settings_away;");
  ::testing::internal::CaptureStderr();
  tick(at(kMonday, 9, 52));
  tick(at(kMonday, 9, 58));
  tick(at(kMonday, 9, 58, 30));
  const std::string errors = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(titles(), (std::vector<std::string>{"Biology starts at 10:00 AM",
                                                "Chemistry starts at 10:05 AM"}));
  EXPECT_TRUE(errors.starts_with("could not read reminders: ")) << errors;
  // Searching from the second character finds any further report, since each begins with the same
  // words.
  EXPECT_EQ(errors.find("could not", 1), std::string::npos) << errors;
  // Readable again: nothing is shown twice, and what was shown meanwhile is stored.
  exec("ALTER TABLE device_settings_away RENAME TO device_settings;");
  tick(at(kMonday, 9, 59));
  EXPECT_EQ(shown().size(), 2u);
  EXPECT_EQ(fired(), R"(["class:c1:2026-03-02","class:c2:2026-03-02"])");
}

// An object, a list of numbers and a text that is no JSON each count as an empty list. The notices
// pile up over the loop, hence the comparison with the count before.
TEST_F(ReminderTick, DamagedOrMissingRecordReadsAsNothingFiredAndIsReplaced) {
  cell->borrow_mut()->planner.classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
  for (const char* stored : {"{\"not\":\"an array\"}", "[1,2]", "not json"}) {
    SCOPED_TRACE(stored);
    const auto before = shown().size();
    ASSERT_TRUE(cell->borrow_mut()->store.device_settings().save(kFiredRemindersKey, stored));
    tick(at(kMonday, 9, 55));
    EXPECT_EQ(shown().size(), before + 1);
    EXPECT_EQ(fired(), R"(["class:c1:2026-03-02"])");
  }
}

TEST_F(ReminderTick, TwoDueAtOnceAreShownInOrderByOneWorker) {
  auto& planner = cell->borrow_mut()->planner;
  planner.classes.push_back(course("c1", "Early", {0}, hm(18, 5), hm(19)));
  planner.classes.push_back(course("c2", "Done", {0}, hm(17, 50), hm(18)));
  // Called without tick(), because tick() joins the workers itself and drops the count that the
  // next line checks.
  reminder_tick_at(*cell->borrow_mut(), at(kMonday, 18, 0), wall_ms(at(kMonday, 18, 0)),
                   from_wall_ms);
  EXPECT_EQ(workers.join(), 1u);
  EXPECT_EQ(titles(), (std::vector<std::string>{"Early starts at 6:05 PM", "Done just ended"}));
  EXPECT_EQ(fired(), R"(["class:c1:2026-03-02","postclass:c2:2026-03-02"])");
}

// The first notice fails and is reported on stderr; the second must still reach the recorder.
TEST_F(ReminderTick, AFailingNoticeDoesNotStopTheOthers) {
  class FailingFirst final : public integrations::Notifier {
   public:
    std::expected<void, std::string> notify(const integrations::Notice& n) override {
      if (calls_++ == 0) return std::unexpected(std::string("no notification service"));
      return recorded_.notify(n);
    }
    int calls_ = 0;
    integrations::RecordingNotifier recorded_;
  };
  auto notifier = std::make_shared<FailingFirst>();
  ::testing::internal::CaptureStderr();
  notify_reminders_in_background(
      {{"a", "First", "", std::nullopt, {}}, {"b", "Second", "", std::nullopt, {}}}, notifier);
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "could not show a reminder: no notification service\n");
  ASSERT_EQ(notifier->recorded_.notices().size(), 1u);
  EXPECT_EQ(notifier->recorded_.notices()[0].title, "Second");
}

}  // namespace reminder_tick_test
}  // namespace quillmark::app
