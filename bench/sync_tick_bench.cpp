// The sync tick's work on a signed-in device that is idle: capture the planner, hash every row
// and plan the push to count what waits. It runs on the UI thread every 800 ms.
// Goals: under 10 ms at 10,000 tasks and 10,000 notes, and at most 2.5x that time at twice the
// rows (a quadratic lookup shows as about 4x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "app/sync_driver/local_planner.hpp"
#include "app/sync_driver/tick_rules.hpp"
#include "domain/core/calendar.hpp"
#include "sync/engine.hpp"
#include "sync/merge.hpp"

using namespace quillmark;
using domain::Json;

namespace {

constexpr const char* kUser = "user-1";

struct Device {
  std::vector<domain::ClassItem> classes;
  std::vector<domain::TaskItem> tasks;
  std::vector<domain::GradeItem> grades;
  std::vector<domain::Note> notes;
  std::vector<domain::StudySession> sessions;
  domain::Profile profile;
  Json kept = Json::object();
  sync::engine::Snapshot snapshot;
};

std::string id(const char* prefix, std::size_t i) {
  // Ids shaped like the program's UUIDs, so hashing and lookups see realistic lengths.
  std::string digits = std::to_string(100000000000 + i);
  return std::string(prefix) + "-5d4a-4c7b-9e1f-" + digits;
}

// `rows` tasks and `rows` notes over 40 classes, every row acknowledged but ten edited since.
Device device(std::size_t rows) {
  Device d;
  d.profile.username = "Sam";
  for (std::size_t i = 0; i < 40; ++i) {
    domain::ClassItem c;
    c.id = id("3f2b8c1e", i);
    c.name = "Class " + std::to_string(i);
    c.days = {static_cast<domain::DayIndex>(i % 5)};
    c.start = 540;
    c.end = 600;
    d.classes.push_back(std::move(c));
  }
  for (std::size_t i = 0; i < rows; ++i) {
    domain::TaskItem t;
    t.id = id("7a1c0d2e", i);
    t.class_id = d.classes[i % d.classes.size()].id;
    t.title = "Problem set " + std::to_string(i) + ": chapters on thermodynamics";
    t.notes = "Show all working. Bring the formula sheet and a calculator.";
    t.due = domain::make_date(2026, 3, static_cast<unsigned>(1 + i % 28));
    t.subtasks = {{"s1", "Read the chapter", true}, {"s2", "Do the exercises", false}};
    t.extra["remindLeads"] = Json::array({15, 1440});
    d.tasks.push_back(std::move(t));

    domain::Note n;
    n.id = id("9b3e4f5a", i);
    n.class_id = d.classes[i % d.classes.size()].id;
    n.date = "2026-03-04";
    n.title = "Lecture " + std::to_string(i);
    n.body =
        "Entropy never decreases in an isolated system.\n- Carnot cycle\n- Heat engines\n"
        "Review the worked examples before the quiz.";
    n.updated_at = 1'772'000'000'000 + static_cast<domain::Instant>(i);
    d.notes.push_back(std::move(n));
  }
  const sync::engine::LocalPlanner planner = app::sync_driver::local_planner(
      {d.classes, d.tasks, d.grades, d.notes, d.sessions, d.profile}, d.kept);
  for (sync::engine::TablePush& table : sync::engine::push_plans(planner, {}, kUser)) {
    sync::merge::acknowledge(d.snapshot.tables[table.table], table.plan);
  }
  for (std::size_t i = 0; i < 10; ++i) d.tasks[i * (rows / 10)].title += " (edited)";
  return d;
}

void BM_SyncTick(benchmark::State& state) {
  const Device d = device(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    const sync::engine::LocalPlanner planner = app::sync_driver::local_planner(
        {d.classes, d.tasks, d.grades, d.notes, d.sessions, d.profile}, d.kept);
    const app::sync_driver::WaitingChanges waiting =
        app::sync_driver::waiting_changes(planner, d.snapshot, kUser, true, true);
    // The ten edits, the profile and the game state.
    if (waiting.pending != 12 || waiting.purges) std::abort();
    benchmark::DoNotOptimize(waiting);
  }
}

BENCHMARK(BM_SyncTick)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

// Keeps each run's time per iteration to print the ratio of the two sizes.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  double time(const std::string& name) const {
    const auto found = times_.find(name);
    return found == times_.end() ? 0 : found->second;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double small = reporter.time("BM_SyncTick/10000");
  const double large = reporter.time("BM_SyncTick/20000");
  if (small > 0 && large > 0) {
    std::printf("tick at 10,000 tasks and 10,000 notes: %.2f ms (goal under 10 ms)\n", small);
    std::printf("20,000 rows / 10,000 rows: %.2f (goal under 2.5)\n", large / small);
  }
  benchmark::Shutdown();
  return 0;
}
