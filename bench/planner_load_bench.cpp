// Loading a whole planner from its file against stepping through the same rows without turning
// them into records, and saving one task (with its planner-version trigger).
// Goals: the full load within 1.5x the raw read; one task save under 1 ms.

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "busy_planner.hpp"
#include "times_reporter.hpp"

namespace planner_load_bench {
namespace {

using namespace quillmark;
using namespace quillmark::bench;

void BM_FullLoad(benchmark::State& state) {
  auto db = storage::Database::open(planner().file);
  if (!db) std::abort();
  for (auto _ : state) {
    auto classes = db->classes().all();
    auto tasks = db->tasks().all();
    auto grades = db->grades().all();
    auto notes = db->notes().all();
    if (!classes || !tasks || !grades || !notes || tasks->size() != kTasks) std::abort();
    benchmark::DoNotOptimize(tasks->data());
    // Freeing the records is not part of loading them (a reload frees the previous planner).
    state.PauseTiming();
    classes = {};
    tasks = {};
    grades = {};
    notes = {};
    state.ResumeTiming();
  }
}

// The same statements, each row's columns fetched in place and nothing built from them.
void BM_RawRead(benchmark::State& state) { raw_read(state); }

void BM_SaveTask(benchmark::State& state) {
  auto db = storage::Database::open(planner().file);
  if (!db) std::abort();
  auto tasks = db->tasks().all();
  domain::TaskItem task = (*tasks)[42];
  std::int64_t now = 1'800'000'000'000;
  for (auto _ : state) {
    task.done = !task.done;
    if (!db->tasks().save(task, ++now)) std::abort();
  }
}

BENCHMARK(BM_FullLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SaveTask)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
}  // namespace planner_load_bench

int main(int argc, char** argv) {
  using namespace planner_load_bench;
  benchmark::Initialize(&argc, argv);
  planner();
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double full = reporter.time("BM_FullLoad/min_time:2.000");
  const double raw = reporter.time("BM_RawRead/min_time:2.000");
  if (full > 0 && raw > 0) {
    std::printf("full load %.2f ms, raw read %.2f ms: ratio %.2f (goal at most 1.50)\n", full, raw,
                full / raw);
  }
  benchmark::Shutdown();
  return 0;
}
