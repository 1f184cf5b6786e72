// Sync runs against the loopback backend (PostgreSQL behind the REST and sign-in stand-ins of
// tests/backend), with the requests they took: a first full sync of 10,000 tasks (the pull that
// finds the server empty, the push of every row, and the pull that reads them back), and the push
// of 1,000 rows changed in a synced planner of 10,000 tasks and 10,000 notes, the changed rows
// read back and then each written on condition that it is still the version read: the push
// timed as the worker runs it, to the outcome it posts (the worker then frees its copy of the
// planner, which the label shows apart).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/sync/run.hpp"
#include "domain/planner_fixture.hpp"
#include "sync/engine.hpp"
#include "sync_backend/backend_device.hpp"

namespace sync_first_bench {
namespace {

using quillmark::testing::Account;
using quillmark::testing::Backend;
using quillmark::testing::Device;

constexpr int kTasks = 10'000;

// The running backend, or none with the benchmark skipped for the reason.
Backend* backend_for(benchmark::State& state) {
  Backend* backend = Backend::get();
  if (backend == nullptr) state.SkipWithError(Backend::start_error().c_str());
  return backend;
}

void FirstSyncOfTenThousandTasks(benchmark::State& state) {
  Backend* backend = backend_for(state);
  if (backend == nullptr) return;
  int round = 0;
  std::size_t requests = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Account account(*backend, "bench-" + std::to_string(getpid()) + "-" + std::to_string(++round));
    Device device(account, "bench");
    if (!device.db().import({}, quillmark::testing::many_tasks(account.user_id() + "-", kTasks),
                            1)) {
      state.SkipWithError("the planner was not written");
      return;
    }
    backend->clear_logs();
    state.ResumeTiming();

    device.pull();
    device.push();
    device.pull();

    state.PauseTiming();
    requests = backend->rest_log().size();
    if (backend->rows_of("tasks", account.user_id()).size() != static_cast<std::size_t>(kTasks)) {
      state.SkipWithError("the server does not hold every task");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["requests"] = static_cast<double>(requests);
  state.SetLabel("10,000 tasks; no goal set, watch the trend; " + std::to_string(requests) +
                 " requests");
}
BENCHMARK(FirstSyncOfTenThousandTasks)->Unit(benchmark::kMillisecond)->Iterations(2);

constexpr int kChangedEach = 500;

void PushOfAThousandChangedRows(benchmark::State& state) {
  Backend* backend = backend_for(state);
  if (backend == nullptr) return;
  int round = 0;
  std::size_t requests = 0;
  double slowest_ms = 0;
  double whole_ms = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Account account(*backend,
                    "bench-push-" + std::to_string(getpid()) + "-" + std::to_string(++round));
    Device device(account, "bench");
    const std::string u = account.user_id();
    auto tasks = quillmark::testing::many_tasks(u + "-t", kTasks);
    bool written = device.db().import({}, tasks, 1).has_value();
    for (int i = 0; i < kTasks && written; ++i) {
      auto note = planner_fixture::titled_note("Lecture " + std::to_string(i),
                                                          "Notes of lecture " + std::to_string(i));
      note.id = u + "-n" + std::to_string(i);
      note.date = "2026-03-01";
      written = device.db().notes().save(note).has_value();
    }
    if (!written) {
      state.SkipWithError("the planner was not written");
      return;
    }
    device.pull();
    device.push();
    device.pull();
    auto notes = device.capture().notes;
    for (int i = 0; i < kChangedEach && written; ++i) {
      tasks[static_cast<std::size_t>(i) * 20].title += " (edited)";
      written = device.db().tasks().save(tasks[static_cast<std::size_t>(i) * 20], 2).has_value();
      notes[static_cast<std::size_t>(i) * 20].body += " (edited)";
      written = written && device.db().notes().save(notes[static_cast<std::size_t>(i) * 20]);
    }
    if (!written) {
      state.SkipWithError("the edits were not written");
      return;
    }
    // The run as the program's worker gets it: the tick hands over the planner it holds and the
    // rows' hashes it keeps up to date edit by edit (`sync_tick_bench` times that upkeep).
    device.now += 1'000;
    auto run = device.run(false);
    run.hashes = quillmark::sync::engine::planner_hashes(run.planner, run.account);
    // The outcome is posted before the worker frees its copy of the planner and its snapshot.
    std::chrono::steady_clock::time_point posted;
    run.post_done = [&posted] { posted = std::chrono::steady_clock::now(); };
    backend->clear_logs();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();

    quillmark::app::sync_driver::sync_in_background(std::move(run));

    const auto end = std::chrono::steady_clock::now();
    const std::chrono::duration<double, std::milli> took = posted - start;
    const std::chrono::duration<double, std::milli> whole = end - start;
    state.PauseTiming();
    state.SetIterationTime(took.count() / 1000.0);
    slowest_ms = std::max(slowest_ms, took.count());
    whole_ms = std::max(whole_ms, whole.count());
    requests = backend->rest_log().size();
    if (device.shared->failures() != 0) {
      state.SkipWithError("the push failed");
      return;
    }
    state.ResumeTiming();
  }
  state.counters["requests"] = static_cast<double>(requests);
  char slowest[96];
  std::snprintf(slowest, sizeof slowest, "slowest %.0f ms (%.0f ms to the worker's end)",
                slowest_ms, whole_ms);
  state.SetLabel("1,000 of 10,000 tasks + 10,000 notes changed, timed to the outcome posted: " +
                 std::string(slowest) + ", goal under 200 ms on a quiet machine; " +
                 std::to_string(requests) + " requests (one read per 100 rows, one write per row)");
}
BENCHMARK(PushOfAThousandChangedRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->UseManualTime();

}  // namespace
}  // namespace sync_first_bench
