// The reminder tick's decision over a heavy planner (5,000 tasks, 2,000 grades, 200 classes) and
// the study scheduler placing blocks for 100 tasks around a full week of classes.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/planning/reminder_tick.hpp"
#include "domain/planning/study_scheduler.hpp"
#include "domain/planning/wall_clock.hpp"

namespace planning_bench {
namespace {

using namespace quillmark::domain;
namespace planning = quillmark::domain::planning;

// Times two planning calls against fixed, generated data, so runs are comparable. Both benchmarks
// read the one planner that planner() builds on first use. The tick benchmark passes it whole to
// decide_tick with its saved fired keys, while the scheduler benchmark takes some of its classes,
// makes its own tasks and feeds placed blocks back into later calls. Setup stays outside the timed
// loops.
const Date kToday = make_date(2026, 3, 4);
const LocalDateTime kNow{kToday, std::chrono::hours{9} + std::chrono::minutes{52}};

// Local time is UTC here: the conversions cost nothing next to the rules being measured.
LocalDateTime utc_local(Instant ms) {
  // Floor, not truncation, keeps the time of day non-negative before 1970: -1 ms falls on the
  // previous day at 86,399,999 ms.
  const auto days = std::chrono::floor<std::chrono::days>(std::chrono::milliseconds{ms});
  return {from_days(std::chrono::sys_days{days}), std::chrono::milliseconds{ms} - days};
}

std::string name(std::string_view prefix, int i) { return std::string(prefix) + std::to_string(i); }

struct Planner {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  std::vector<GradeItem> grades;
  Profile profile;
  std::string fired;
};

// Classes across the week from 8:00 to 18:00, a third with a lab, a tenth online with check-ins;
// tasks over two months either side of today, half with reminders, a third done and completed
// in the last weeks; grades answering every other done task.
const Planner& planner() {
  // Built by the first caller and const afterwards. Both benchmarks call this before their loops,
  // so construction is never timed.
  static const Planner p = [] {
    Planner out;
    // The start is larger than the end because the span crosses midnight: 1320 is 22:00 and 420 is
    // 7:00, leaving kNow at 9:52 outside it.
    out.profile.extra["quietHours"] = Json{{"start", 1320}, {"end", 420}};
    for (int i = 0; i < 200; ++i) {
      ClassItem c;
      c.id = name("class-", i);
      c.name = name("Class ", i);
      // The two days always differ, being two apart modulo 5: i = 4 gives 4 and 1.
      c.days = {static_cast<DayIndex>(i % 5), static_cast<DayIndex>((i + 2) % 5)};
      // Minutes after midnight. For i = 16, 560 % 540 is 20, so the class runs from 500 to 550, or
      // 8:20 to 9:10.
      c.start = static_cast<std::uint16_t>(480 + (i * 35) % 540);
      c.end = static_cast<std::uint16_t>(c.start + 50);
      if (i % 3 == 0)
        c.additional_meetings.push_back(
            {"lab", {static_cast<DayIndex>(i % 7)}, 780, 900, "Lab", "Lab"});
      if (i % 10 == 0) {
        c.async_online = true;
        c.extra = Json{{"checkinEvery", 1 + i % 3}, {"checkinTime", 600}};
      }
      out.classes.push_back(std::move(c));
    }
    reminders::FiredKeys fired;
    for (int i = 0; i < 5000; ++i) {
      TaskItem t;
      t.id = name("task-", i);
      t.title = name("Task ", i);
      t.class_id = name("class-", i % 200);
      t.kind = kTaskKinds[i % 4];
      // Runs from 60 days before today to 59 days after.
      t.due = add_days(kToday, i % 120 - 60);
      // Multiples of 3 leave only 0, 3, 6 or 9 modulo 12, so the hours are 8, 11, 14 and 17. Done
      // tasks have i % 3 == 1 and so get no due time.
      if (i % 3 == 0) t.due_time = TimeOfDay{static_cast<std::uint8_t>(8 + i % 12), 0};
      if (i % 2 == 0) t.extra["reminder"] = true;
      if (i % 7 == 0) t.extra["remindLeads"] = Json::array({2880, 10080});
      t.done = i % 3 == 1;
      if (t.done) {
        t.extra["completedAt"] =
            planning::wall_ms(kNow) - static_cast<Instant>(i % 20) * planning::kDayMs;
      }
      // Must come before the move below, which gives up t.id.
      if (i % 11 == 0) fired.insert("task:" + t.id + ":grade");
      out.tasks.push_back(std::move(t));
    }
    for (int i = 0; i < 2000; ++i) {
      GradeItem g;
      g.id = name("grade-", i);
      // The index i * 3 + 1 matches the rule for done tasks: i = 2 names task-7.
      if (i % 2 == 0) g.task_id = name("task-", i * 3 + 1);
      out.grades.push_back(std::move(g));
    }
    out.fired = reminders::fired_keys_json(fired);
    return out;
  }();
  return p;
}

void ReminderTickDecision(benchmark::State& state) {
  const Planner& p = planner();
  const reminders::StoredFiredKeys stored{false, p.fired};
  for (auto _ : state) {
    auto d = reminders::decide_tick(p.classes, p.tasks, p.grades, p.profile, kNow,
                                    planning::wall_ms(kNow), stored, utc_local);
    benchmark::DoNotOptimize(d);
  }
  state.SetLabel("goal under 5 ms");
}
BENCHMARK(ReminderTickDecision)->Unit(benchmark::kMillisecond);

void StudySchedulerHundredTasks(benchmark::State& state) {
  const Planner& p = planner();
  // The first 40 classes put 16 regular meetings on each weekday, labs aside.
  const std::vector<ClassItem> week(p.classes.begin(), p.classes.begin() + 40);
  // The two functions must agree on the same UTC day boundaries, since one turns milliseconds into
  // a date and the other a date and minute into milliseconds.
  const study_scheduler::LocalClock clock{[](std::int64_t ms) { return utc_local(ms).date; },
                                          [](Date d, std::int64_t minute) {
                                            return to_days(d).time_since_epoch().count() *
                                                       planning::kDayMs +
                                                   minute * planning::kMinuteMs;
                                          }};
  const auto now = planning::wall_ms(kNow);
  std::vector<TaskItem> tasks;
  for (int i = 0; i < 100; ++i) {
    TaskItem t;
    t.id = name("task-", i);
    t.due = add_days(kToday, 3 + i % 11);
    tasks.push_back(std::move(t));
  }
  for (auto _ : state) {
    // Starts empty in every iteration; otherwise blocks would pile up and later iterations would
    // measure a fuller week.
    std::vector<study_scheduler::StudyBlockPlan> planned;
    for (int i = 0; i < 100; ++i) {
      // The amount cycles through 60, 90, 120 and 150.
      auto s = study_scheduler::suggest_plan(tasks[static_cast<std::size_t>(i)], 60 + i % 4 * 30,
                                             week, tasks, planned, kToday, now, clock);
      planned.insert(planned.end(), s.blocks.begin(), s.blocks.end());
    }
    benchmark::DoNotOptimize(planned);
  }
  state.SetLabel("100 tasks, each around the blocks placed before it");
}
BENCHMARK(StudySchedulerHundredTasks)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace planning_bench
