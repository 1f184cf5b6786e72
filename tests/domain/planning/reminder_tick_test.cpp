/*
 * Feeds decide_tick with planners built in memory and checks its three results: the reminders to
 * show, the text to store (nullopt for no write) and the set of fired keys the run carries on. The
 * fixture holds the planner lists, and decide() passes them on with one local time, given both as
 * a reading and as milliseconds. The tests fix exact keys at 9:55, when a 10:00 class alarm is
 * open. The last test draws 200 random planners and runs two ticks on each, the second starting
 * from what the first stored.
 */
#include <gtest/gtest.h>

#include <random>

#include "domain/core/calendar.hpp"
#include "domain/planner_fixture.hpp"
#include "domain/planning/reminder_tick.hpp"
#include "domain/planning/wall_clock.hpp"

namespace reminder_tick_test {

using namespace quillmark::domain;
using namespace quillmark::domain::reminders;
using planner_fixture::at;
using planner_fixture::course;
using planner_fixture::hm;

// A Monday, so a class on day index 0 meets on this date.
const Date kMonday = make_date(2026, 3, 2);

LocalDateTime utc_local(Instant ms) {
  // Rounds down for times before 1970 too, so the time of day never goes negative. For ms = -1 the
  // day is -1 and the remainder is kDayMs - 1, the last millisecond of that day; plain division
  // would give day 0 and a time of -1.
  const auto days =
      ms >= 0 ? ms / planning::kDayMs : (ms - planning::kDayMs + 1) / planning::kDayMs;
  return {from_days(std::chrono::sys_days{std::chrono::days{days}}),
          std::chrono::milliseconds{ms - days * planning::kDayMs}};
}

struct Tick : ::testing::Test {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  std::vector<GradeItem> grades;
  Profile profile;

  // The local reading, its wall_ms value and utc_local all treat the clock as UTC, so the three
  // time arguments agree and no zone offset can shift a boundary.
  TickDecision decide(const LocalDateTime& now, const StoredFiredKeys& stored) const {
    return decide_tick(classes, tasks, grades, profile, now, planning::wall_ms(now), stored,
                       utc_local);
  }
  // A readable setting holding this text, with no keys shown earlier in the run. The unreadable
  // rows in the table below set the first field to true.
  static StoredFiredKeys stored(std::string text) { return {false, std::move(text), {}}; }
};

std::vector<std::string> keys_of(const std::vector<Reminder>& due) {
  std::vector<std::string> out;
  for (const auto& r : due) out.push_back(r.key);
  return out;
}

TEST_F(Tick, RememberedAlarmIsNotShownAgainAfterARestart) {
  classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
  // Opens the alarm at 9:50, so it is due at 9:55 and only the stored key keeps it quiet.
  classes[0].remind_before = 10;
  const auto d = decide(at(kMonday, 9, 55), stored(R"(["class:c1:2026-03-02"])"));
  EXPECT_TRUE(d.show.empty());
  EXPECT_EQ(d.write, std::nullopt);  // nothing due and nothing to prune: no write
}

TEST_F(Tick, PrunesStaleKeysAndAddsTheShownOnes) {
  classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
  TaskItem done;
  done.id = "q1";
  done.title = "Quiz";
  done.done = true;
  // Completed five days back at 9:00. On Monday at 8:00 that is 4 days 23 hours ago and no
  // follow-up shows; at 9:55 it is 5 days 55 minutes ago and the grade question appears.
  done.extra = Json{{"completedAt", planning::wall_ms(at(add_days(kMonday, -5), 9, 0))}};
  tasks.push_back(done);

  const auto shrink = decide(at(kMonday, 8, 0), stored(R"(["class:c1:2026-03-01"])"));
  EXPECT_TRUE(shrink.show.empty());
  // Dropping the last stale key still counts as a change, so the empty set is written as "[]" and
  // not skipped.
  EXPECT_EQ(shrink.write, "[]");

  // Class alarms first, then the grade follow-up; the stored set comes back in byte order.
  const auto both = decide(at(kMonday, 9, 55), stored(R"(["zz:other"])"));
  EXPECT_EQ(keys_of(both.show), (std::vector<std::string>{"class:c1:2026-03-02", "task:q1:grade"}));
  // The unknown key zz:other is pruned in the same write that adds the two shown keys.
  EXPECT_EQ(both.write, R"(["class:c1:2026-03-02","task:q1:grade"])");
}

TEST_F(Tick, MissingDamagedOrUnreadableSettingReadsAsEmpty) {
  classes.push_back(course("c1", "Biology", {0}, hm(10), hm(10, 50)));
  const auto now = at(kMonday, 9, 55);
  const std::string alarm = "class:c1:2026-03-02";
  struct Case {
    const char* label;
    StoredFiredKeys stored;
    std::vector<std::string> shown;
    std::optional<std::string> write;
  };
  // The alarm is due in each row, and just the stored state differs. Text that does not parse to
  // strings counts as an empty set and is replaced. In the unreadable rows the third field, the
  // keys shown during this run, is what prevents a repeat.
  const Case cases[] = {
      {"missing", {false, std::nullopt, {}}, {alarm}, R"(["class:c1:2026-03-02"])"},
      {"not json", stored("{not json"), {alarm}, R"(["class:c1:2026-03-02"])"},
      {"numbers", stored(R"([1,2])"), {alarm}, R"(["class:c1:2026-03-02"])"},
      // Unreadable: shown all the same, and the stored value is never written over.
      {"unreadable", {true, std::nullopt, {}}, {alarm}, std::nullopt},
      {"unreadable, shown earlier in the run",
       {true, std::nullopt, {alarm, "class:c1:2026-03-01"}},
       {},
       std::nullopt},
      // Readable again: what the run showed meanwhile is added to the stored set.
      {"readable again", {false, "[]", {alarm}}, {}, R"(["class:c1:2026-03-02"])"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    const auto d = decide(now, c.stored);
    EXPECT_EQ(keys_of(d.show), c.shown);
    EXPECT_EQ(d.write, c.write);
    // The set the run keeps: yesterday's alarm pruned, today's kept.
    EXPECT_EQ(d.next, FiredKeys{alarm});
  }
}

// Whatever the planner holds, a second tick in the same minute that starts from what the first
// one stored shows nothing.
TEST_F(Tick, ASecondTickInTheSameMinuteShowsNothing) {
  // With a fixed seed, one standard library draws the same planners each time, and the round
  // number in a failure message tells which one broke.
  std::mt19937 rng(20260302);
  const auto pick = [&rng](int lo, int hi) {
    return std::uniform_int_distribution<int>(lo, hi)(rng);
  };
  for (int round = 0; round < 200; ++round) {
    classes.clear();
    tasks.clear();
    grades.clear();
    profile = Profile{};
    if (pick(0, 2) == 0)
      profile.extra["quietHours"] = Json{{"start", pick(0, 1439)}, {"end", pick(0, 1439)}};
    for (int i = 0; i < pick(0, 6); ++i) {
      // The latest start is 1380 and the longest class 59 minutes, so the end is at most 1439 and
      // stays within the day.
      const auto start = static_cast<std::uint16_t>(pick(0, 1380));
      auto c = course("c" + std::to_string(i), "Class", {static_cast<DayIndex>(pick(0, 6))}, start,
                      static_cast<std::uint16_t>(start + pick(10, 59)));
      c.remind_before = static_cast<std::uint16_t>(pick(0, 30));
      c.async_online = pick(0, 1) == 1;
      c.extra = Json{{"checkinEvery", pick(1, 3)}, {"checkinTime", pick(0, 1439)}};
      classes.push_back(c);
    }
    const Date today = add_days(kMonday, pick(0, 6));
    for (int i = 0; i < pick(0, 8); ++i) {
      auto t = planner_fixture::task("t" + std::to_string(i), "Task", add_days(today, pick(-2, 9)));
      if (pick(0, 1) == 1) t.due_time = planner_fixture::clock(pick(0, 23), pick(0, 59));
      t.kind = kTaskKinds[pick(0, 3)];
      t.extra = Json{{"reminder", pick(0, 3) > 0}};
      if (pick(0, 2) == 0) t.extra["remindLeads"] = Json::array({pick(1, 20160), 2880});
      t.done = pick(0, 3) == 0;
      // Completion falls four to six days back at a random millisecond, so some tasks are ready
      // for the grade follow-up at the tick and others are not.
      if (t.done) {
        t.extra["completedAt"] =
            planning::wall_ms({add_days(today, -pick(4, 6)), {}}) + pick(0, 86'399'999);
      }
      tasks.push_back(t);
    }
    // Seconds stop at 29 because the second tick comes 30 seconds later: 29 + 30 = 59 is still the
    // same minute.
    const auto now = at(today, pick(0, 23), pick(0, 59), pick(0, 29));
    const auto first = decide(now, stored(pick(0, 1) ? "[]" : R"(["class:c0:2026-03-01"])"));
    // When the first tick asks for no write, the set it keeps for the run is serialized instead,
    // so the second tick knows the same keys.
    const std::string kept = first.write.value_or(fired_keys_json(first.next));
    auto second_now = now;
    second_now.time += std::chrono::seconds{30};
    const auto second = decide(second_now, stored(kept));
    EXPECT_TRUE(second.show.empty()) << "round " << round;
    EXPECT_EQ(second.write, std::nullopt) << "round " << round;
  }
}

}  // namespace reminder_tick_test
