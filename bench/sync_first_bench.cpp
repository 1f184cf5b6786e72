// A first full sync of 10,000 tasks against the loopback backend (PostgreSQL behind the REST
// and sign-in stand-ins of tests/backend): the pull that finds the server empty, the push of
// every row, and the pull that reads them back, with the requests it took.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "sync_backend/backend_device.hpp"

namespace {

using quillmark::testing::Account;
using quillmark::testing::Backend;
using quillmark::testing::Device;

constexpr int kTasks = 10'000;

void FirstSyncOfTenThousandTasks(benchmark::State& state) {
  Backend* backend = Backend::get();
  if (backend == nullptr) {
    state.SkipWithError(Backend::start_error().c_str());
    return;
  }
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

}  // namespace
