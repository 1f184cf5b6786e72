// One edit on a busy planner, then the full reload and the Today board rebuilt from it, beside
// the raw read of the same rows (the floor no reload can beat).
// Goal: edit, reload and rebuild under 16 ms. (planner_reload_bench drives every model of the
// window the same way.)

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "busy_planner.hpp"
#include "domain/core/calendar.hpp"
#include "domain/today/board.hpp"
#include "storage/database.hpp"
#include "times_reporter.hpp"

namespace today_board_bench {
namespace {

using namespace quillmark;
using namespace quillmark::bench;

void BM_EditReloadRebuild(benchmark::State& state) {
  auto db = storage::Database::open(planner().file);
  if (!db) std::abort();
  storage::PlannerData loaded;
  if (!db->reload(loaded)) std::abort();
  domain::TaskItem task = loaded.tasks[42];
  const std::unordered_set<std::string> deferred;
  std::int64_t now_ms = 1'800'000'000'000;
  for (auto _ : state) {
    task.done = !task.done;
    if (!db->tasks().save(task, ++now_ms)) std::abort();
    // The reload reuses every record but the edited one.
    auto changes = db->reload(loaded);
    if (!changes || !changes->tasks || loaded.tasks.size() != kTasks) std::abort();
    domain::board::Inputs in;
    in.classes = loaded.classes;
    in.tasks = loaded.tasks;
    in.profile = &loaded.profile;
    in.deferred = &deferred;
    in.now = {domain::make_date(2026, 10, 14), std::chrono::hours{10}};
    in.now_ms = now_ms;
    auto board = domain::board::build(in);
    benchmark::DoNotOptimize(board.this_week.data());
    state.PauseTiming();
    board = {};
    state.ResumeTiming();
  }
}

// The whole read of the same planner, every row parsed, as a first load does.
void BM_WholeLoad(benchmark::State& state) {
  auto db = storage::Database::open(planner().file);
  if (!db) std::abort();
  for (auto _ : state) {
    auto loaded = db->load_all();
    if (!loaded || loaded->tasks.size() != kTasks) std::abort();
    benchmark::DoNotOptimize(loaded->tasks.data());
    state.PauseTiming();
    loaded = {};
    state.ResumeTiming();
  }
}

// The Today board alone, from a planner already in memory.
void BM_RebuildOnly(benchmark::State& state) {
  auto db = storage::Database::open(planner().file);
  if (!db) std::abort();
  auto loaded = db->load_all();
  if (!loaded) std::abort();
  const std::unordered_set<std::string> deferred;
  domain::board::Inputs in;
  in.classes = loaded->classes;
  in.tasks = loaded->tasks;
  in.profile = &loaded->profile;
  in.deferred = &deferred;
  in.now = {domain::make_date(2026, 10, 14), std::chrono::hours{10}};
  for (auto _ : state) {
    auto board = domain::board::build(in);
    benchmark::DoNotOptimize(board.this_week.data());
  }
}

// The same statements, each row's columns fetched in place and nothing built from them.
void BM_RawRead(benchmark::State& state) { raw_read(state); }

BENCHMARK(BM_EditReloadRebuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RebuildOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_WholeLoad)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace today_board_bench

int main(int argc, char** argv) {
  using namespace today_board_bench;
  benchmark::Initialize(&argc, argv);
  planner();
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double edit = reporter.time("BM_EditReloadRebuild/min_time:2.000");
  const double raw = reporter.time("BM_RawRead/min_time:2.000");
  if (edit > 0) {
    std::printf(
        "edit, reload and Today board rebuild %.2f ms (goal under 16 ms); raw read %.2f ms\n", edit,
        raw);
  }
  benchmark::Shutdown();
  return 0;
}
