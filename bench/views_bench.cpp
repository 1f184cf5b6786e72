// The three planner views a refresh recomputes: the Today page, the grouped task list and the
// week timetable, for a heavy planner of 10,000 tasks and 200 classes.

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
#include <vector>

#include "domain/core/calendar.hpp"
#include "domain/tasks/task_view.hpp"
#include "domain/today/home.hpp"
#include "domain/week/week.hpp"

namespace views_bench {
namespace {

using namespace quillmark::domain;

constexpr int kTasks = 10'000;
constexpr int kClasses = 200;

// Today is fixed rather than read from the clock, because due dates are offsets from it and it
// must fall inside the term that planner() sets, 12 January to 8 May.
const Date kToday = make_date(2026, 3, 4);
const LocalDateTime kNow{kToday, std::chrono::hours{10} + std::chrono::minutes{17}};

struct Planner {
  std::vector<ClassItem> classes;
  std::vector<TaskItem> tasks;
  Profile profile;
};

std::string name(std::string_view prefix, int i) {
  std::string out(prefix);
  out += std::to_string(i);
  return out;
}

// Classes meeting once or twice a week between 8:00 and 18:00, some with a lab, some online,
// a few archived or without a time; tasks spread over three months either side of today.
Planner planner() {
  Planner p;
  p.profile.term_start = make_date(2026, 1, 12);
  p.profile.term_end = make_date(2026, 5, 8);
  p.profile.finals_date = make_date(2026, 5, 4);
  for (int i = 0; i < kClasses; ++i) {
    ClassItem c;
    c.id = name("class-", i);
    c.name = name(i % 2 ? "Biology " : "algebra ", i);
    c.short_name = name("C", i);
    c.color = kSubjectColors[i % 9];
    // Every 25th class gets no days. For the rest the two formulas can give the same day, as for
    // class 5, where both are 0.
    if (i % 25 != 0) c.days = {static_cast<DayIndex>(i % 5), static_cast<DayIndex>((i + 2) % 7)};
    // Minutes after midnight, from 480 (8:00) to 1015 (16:55). Class 16 starts at 480 + 560 % 540
    // = 500, or 8:20, and ends at 500 + 50 + 16 = 566, or 9:26.
    c.start = static_cast<std::uint16_t>(480 + (i * 35) % 540);
    c.end = static_cast<std::uint16_t>(c.start + 50 + i % 40);
    c.room = name("Room ", i);
    if (i % 3 == 0) {
      ClassMeeting lab{"lab", {static_cast<DayIndex>((i + 4) % 7)}, 780, 900, "Lab 2", "Lab"};
      c.additional_meetings.push_back(lab);
    }
    if (i % 7 == 0) c.meeting_url = "https://zoom.us/j/" + std::to_string(100000 + i);
    c.archived = i % 40 == 39;
    c.extra = Json{{"instructor", "Dr. Example"}, {"credits", 3}};
    p.classes.push_back(std::move(c));
  }
  for (int i = 0; i < kTasks; ++i) {
    TaskItem t;
    t.id = name("task-", i);
    // The name must match an id from the class loop: task 201 belongs to class-1. Every 11th task
    // has an empty class id.
    t.class_id = i % 11 == 0 ? "" : name("class-", i % kClasses);
    t.title = name("Problem set ", i % 500);
    // Offsets run from -90 to 90 days. As 37 and 181 share no factor, 181 tasks in a row land on
    // 181 different offsets; task 1 is due 37 - 90 = -53 days from today. Every ninth task has no
    // date.
    if (i % 9 != 0) t.due = add_days(kToday, (i * 37) % 181 - 90);
    if (i % 3 == 0)
      t.due_time = TimeOfDay{static_cast<std::uint8_t>(i % 24), static_cast<std::uint8_t>(i % 60)};
    t.done = i % 4 == 0;
    // Done and kind both follow i % 4, so the done tasks all have the first kind and the open ones
    // share the next three.
    t.kind = kTaskKinds[i % 4];
    if (i % 97 == 0) t.deleted_at = 1;
    p.tasks.push_back(std::move(t));
  }
  return p;
}

// Built on the first call and then shared. The benchmarks call it before their loops, which keeps
// the building out of the timings.
const Planner& shared_planner() {
  static const Planner p = planner();
  return p;
}

void today_view(const Planner& p, const std::unordered_set<std::string>& deferred) {
  auto status = day_status(p.classes, p.profile, kToday, kNow);
  auto card = class_up_next(p.classes, p.profile, kNow);
  auto first = up_first(p.tasks, deferred, kToday);
  auto exams = exams_ahead(p.tasks, p.classes, p.profile, kToday);
  benchmark::DoNotOptimize(status);
  benchmark::DoNotOptimize(card);
  benchmark::DoNotOptimize(first);
  benchmark::DoNotOptimize(exams);
  for (const auto& c : p.classes) {
    bool live = is_live(c, p.profile, kNow);
    benchmark::DoNotOptimize(live);
  }
}

// The tasks the list shows: open and not deleted.
std::vector<const TaskItem*> open_tasks(const Planner& p) {
  // The pointers lead into p.tasks, so they last only while that vector is left unchanged. Of the
  // 10,000 tasks 7,500 are not done, and 78 of those are deleted, which leaves 7,422.
  std::vector<const TaskItem*> shown;
  shown.reserve(p.tasks.size());
  for (const auto& t : p.tasks) {
    if (!t.deleted_at && !t.done) shown.push_back(&t);
  }
  return shown;
}

// What the task-list refresher does: the open tasks grouped by date, each with its tone.
void task_list(const Planner& p) {
  // The filtering is part of the time measured here, whereas TaskListByClass filters once before
  // its loop.
  auto groups = display_groups(open_tasks(p), kNow);
  // Summing the tones gives every due_tone call a result that is used, so the compiler can't drop
  // the calls.
  int danger = 0;
  for (const auto& g : groups) {
    for (const TaskItem* t : g.tasks) danger += due_tone(*t, kNow) == DueTone::Danger;
  }
  benchmark::DoNotOptimize(groups);
  benchmark::DoNotOptimize(danger);
}

void week_view(const Planner& p) {
  auto view = week::build(p.classes, p.profile, kNow, 0);
  benchmark::DoNotOptimize(view);
}

void TodayView(benchmark::State& state) {
  const Planner& p = shared_planner();
  // These ids name open tasks of the planner, due 53 and 16 days before today and 21 days after
  // it.
  const std::unordered_set<std::string> deferred = {"task-1", "task-2", "task-3"};
  for (auto _ : state) today_view(p, deferred);
}
BENCHMARK(TodayView)->Unit(benchmark::kMicrosecond);

void TaskListByDate(benchmark::State& state) {
  const Planner& p = shared_planner();
  for (auto _ : state) task_list(p);
}
BENCHMARK(TaskListByDate)->Unit(benchmark::kMicrosecond);

void TaskListByClass(benchmark::State& state) {
  const Planner& p = shared_planner();
  const auto shown = open_tasks(p);
  for (auto _ : state) {
    auto groups = group_by_class(shown, p.classes);
    benchmark::DoNotOptimize(groups);
  }
}
BENCHMARK(TaskListByClass)->Unit(benchmark::kMicrosecond);

void WeekView(benchmark::State& state) {
  const Planner& p = shared_planner();
  for (auto _ : state) week_view(p);
}
BENCHMARK(WeekView)->Unit(benchmark::kMicrosecond);

// The goal: all three together well inside 5 ms.
void AllThreeViews(benchmark::State& state) {
  const Planner& p = shared_planner();
  const std::unordered_set<std::string> deferred = {"task-1", "task-2", "task-3"};
  // The time is reported in microseconds, so the goal of 5 ms reads as 5,000.
  for (auto _ : state) {
    today_view(p, deferred);
    task_list(p);
    week_view(p);
  }
}
BENCHMARK(AllThreeViews)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace views_bench
