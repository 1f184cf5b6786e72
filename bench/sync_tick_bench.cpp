// The sync tick's work on a signed-in device: capture what it needs and count what waits. It
// runs on the UI thread every 800 ms, so it must not read the database or hash rows that did not
// change. Timed: the idle tick, the tick after one edit, and (for comparison) the count made
// afresh from every row.
// Goals: under 10 ms at 10,000 tasks and 10,000 notes for the idle tick and the tick after one
// edit, and at most 2.5x that time at twice the rows (a quadratic lookup shows as about 4x).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/sync/local_planner.hpp"
#include "app/sync/run.hpp"
#include "app/sync/tick_memo.hpp"
#include "app/sync/tick_rules.hpp"
#include "domain/core/calendar.hpp"
#include "sync/client.hpp"
#include "sync/engine.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "temp_planner.hpp"
#include "times_reporter.hpp"

namespace sync_tick_bench {
namespace {

using namespace quillmark;
using domain::Json;

constexpr const char* kUser = "user-1";
// The mark of the ten tasks edited since the last acknowledgement.
constexpr std::string_view kEdited = " (edited)";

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
  for (std::size_t i = 0; i < 10; ++i) d.tasks[i * (rows / 10)].title += kEdited;
  return d;
}

// A database holding the device's snapshot, in a directory removed afterwards.
class StoredSnapshot {
 public:
  explicit StoredSnapshot(const sync::engine::Snapshot& snapshot) : db_(planner_.open()) {
    for (const auto& [table, hashes] : snapshot.tables) {
      const std::vector<std::pair<std::string, std::string>> rows(hashes.begin(), hashes.end());
      if (!db_.sync().acknowledge_push(kUser, table, rows, {})) std::abort();
    }
  }
  storage::Database& db() { return db_; }

 private:
  // Declared first, so that the database closes before its directory goes.
  bench::TempPlanner planner_{"quillmark-tick"};
  storage::Database db_;
};

constexpr app::sync_driver::TickMemo::Inputs kInputs{
    .account = kUser, .planner_in_scope = true, .synced_for_account = true, .generation = 1};

void BM_SyncTickIdle(benchmark::State& state) {
  const Device d = device(static_cast<std::size_t>(state.range(0)));
  StoredSnapshot stored(d.snapshot);
  const app::sync_driver::PlannerLists lists{d.classes, d.tasks,    d.grades,
                                             d.notes,   d.sessions, d.profile};
  app::sync_driver::TickMemo memo;
  if (!memo.capture(stored.db(), lists, kInputs)) std::abort();
  for (auto _ : state) {
    const auto captured = memo.capture(stored.db(), lists, kInputs);
    // The ten edits, the profile and the game state.
    if (!captured || captured->waiting.pending != 12 || captured->waiting.purges) std::abort();
    benchmark::DoNotOptimize(captured->waiting);
  }
}

// Each tick follows an edit of one task that the snapshot holds (made, then undone).
void BM_SyncTickAfterEdit(benchmark::State& state) {
  Device d = device(static_cast<std::size_t>(state.range(0)));
  StoredSnapshot stored(d.snapshot);
  const app::sync_driver::PlannerLists lists{d.classes, d.tasks,    d.grades,
                                             d.notes,   d.sessions, d.profile};
  app::sync_driver::TickMemo memo;
  if (!memo.capture(stored.db(), lists, kInputs)) std::abort();
  domain::TaskItem& edited = d.tasks[d.tasks.size() / 2 + 1];
  const std::string title = edited.title;
  bool on = false;
  for (auto _ : state) {
    on = !on;
    edited.title = on ? title + "!" : title;
    const auto captured = memo.capture(stored.db(), lists, kInputs);
    if (!captured || captured->waiting.pending != (on ? 13u : 12u)) std::abort();
    benchmark::DoNotOptimize(captured->waiting);
  }
}

BENCHMARK(BM_SyncTickIdle)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SyncTickAfterEdit)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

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

// A push run as the tick starts it after the ten edits, against a backend that accepts every
// request at once: the run's own work (its count, its plans, the rows it sends and their
// acknowledgements), started from the tick's capture. The acknowledgements are undone between
// runs, so every run finds the same twelve changes.
void BM_SyncPushRun(benchmark::State& state) {
  const Device d = device(static_cast<std::size_t>(state.range(0)));
  StoredSnapshot stored(d.snapshot);
  const app::sync_driver::PlannerLists lists{d.classes, d.tasks,    d.grades,
                                             d.notes,   d.sessions, d.profile};
  app::sync_driver::TickMemo memo;
  const auto captured = memo.capture(stored.db(), lists, kInputs);
  if (!captured || captured->waiting.pending != 12) std::abort();
  const sync::engine::LocalPlanner planner = app::sync_driver::local_planner(lists, d.kept);
  // The acknowledged hashes of the edited tasks, put back after every run.
  std::vector<std::pair<std::string, std::string>> edited;
  const sync::engine::HashMap& acked = d.snapshot.tables.at("tasks");
  for (const domain::TaskItem& t : d.tasks) {
    const std::string now = sync::merge::row_hash(sync::merge::to_row(t, kUser));
    if (acked.at(t.id) != now) edited.emplace_back(t.id, acked.at(t.id));
  }
  if (edited.size() != 10) std::abort();
  auto shared = std::make_shared<app::sync_driver::SyncShared>();
  std::size_t requests = 0;
  // What the server holds of the edited tasks: the rows as last acknowledged, which the run reads
  // before it writes over them.
  std::string server_rows = "[";
  for (const domain::TaskItem& t : d.tasks) {
    if (!t.title.ends_with(kEdited)) continue;
    domain::TaskItem before = t;
    before.title.resize(before.title.size() - kEdited.size());
    if (server_rows.size() > 1) server_rows += ',';
    server_rows += sync::merge::to_row(before, kUser).to_json();
  }
  server_rows += ']';
  const auto accept = [&requests, &server_rows](const net::HttpRequest& r) {
    ++requests;
    net::HttpResponse reply;
    reply.status = r.method == "GET" ? 200 : 201;
    if (r.method == "GET") reply.body = server_rows;
    // A conditional write names the row it matched.
    if (r.method == "PATCH") {
      const std::size_t at = r.url.find("id=eq.") + 6;
      reply.body = "[{\"id\":\"" + r.url.substr(at, r.url.find('&', at) - at) + "\"}]";
    }
    return std::expected<net::HttpResponse, std::string>(std::move(reply));
  };
  for (auto _ : state) {
    state.PauseTiming();
    if (!stored.db().sync().acknowledge_push(kUser, "tasks", edited, {})) std::abort();
    if (!stored.db().sync().save_state(kUser, std::nullopt, std::nullopt, 0)) std::abort();
    app::sync_driver::SyncRun run;
    run.account = kUser;
    run.database_path = stored.db().path();
    run.planner = planner;
    run.generation = shared->generation.load();
    run.pull_first = false;
    run.shared = shared;
    run.token = [](bool) -> std::expected<std::string, sync::client::SyncError> { return "t"; };
    run.make_client = [&]() -> std::expected<sync::client::Client, sync::client::SyncError> {
      return sync::client::Client(*sync::client::Config::create("http://127.0.0.1:9", "anon"),
                                  accept);
    };
    run.clock = [] { return std::int64_t{1'800'000'000'000}; };
    shared->in_flight = true;
    requests = 0;
    state.ResumeTiming();
    // Handed over by the tick that starts the run.
    run.hashes = memo.hashes();
    app::sync_driver::sync_in_background(std::move(run));
    state.PauseTiming();
    // The profile, the edited tasks read and then each written, and the game state.
    if (requests != 13 ||
        !std::holds_alternative<sync::SyncStatus::Syncing>(shared->status().value)) {
      std::abort();
    }
    state.ResumeTiming();
  }
}

BENCHMARK(BM_SyncPushRun)->Arg(10'000)->Arg(20'000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace sync_tick_bench

int main(int argc, char** argv) {
  using namespace sync_tick_bench;
  benchmark::Initialize(&argc, argv);
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const struct {
    const char* name;
    const char* what;
  } ticks[] = {{"BM_SyncTickIdle", "idle tick"},
               {"BM_SyncTickAfterEdit", "tick after one edit"},
               {"BM_SyncTick", "count afresh from every row (no memo)"},
               {"BM_SyncPushRun", "push run started by the tick"}};
  for (const auto& tick : ticks) {
    if (std::string_view(tick.name) == "BM_SyncPushRun") {
      const double small = reporter.time("BM_SyncPushRun/10000");
      if (small > 0) {
        std::printf("%s at 10,000 tasks and 10,000 notes: %.2f ms (no goal set, watch the trend)\n",
                    tick.what, small);
      }
      continue;
    }
    const double small = reporter.time(std::string(tick.name) + "/10000");
    const double large = reporter.time(std::string(tick.name) + "/20000");
    if (small <= 0 || large <= 0) continue;
    std::printf("%s at 10,000 tasks and 10,000 notes: %.2f ms (goal under 10 ms)\n", tick.what,
                small);
    std::printf("%s, 20,000 rows / 10,000 rows: %.2f (goal under 2.5)\n", tick.what, large / small);
  }
  benchmark::Shutdown();
  return 0;
}
