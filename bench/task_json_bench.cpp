// Task documents through the web form: JSON text -> TaskItem -> JSON text, as a backup restore and
// a sync pull do for every task of a planner.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "domain/documents/record_documents.hpp"

namespace task_json_bench {
namespace {

using namespace quillmark::domain;

constexpr int kTasks = 10'000;

std::string two(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Documents shaped like a real planner's: most dated, some with checklists, notes, repeat rules
// and the reminder and device members that travel in the extra-field map.
std::vector<std::string> task_documents() {
  std::vector<std::string> docs;
  docs.reserve(kTasks);
  for (int i = 0; i < kTasks; ++i) {
    Json d;
    d["id"] = "3f2b8c1e-5d4a-4c7b-9e1f-" + std::to_string(100000000000 + i);
    d["title"] = "Problem set " + std::to_string(i) + ": chapters on thermodynamics";
    d["classId"] = i % 5 == 0 ? "" : "class-" + std::to_string(i % 7);
    d["due"] = i % 9 == 0 ? Json(nullptr) : Json("2026-" + two(1 + i % 12) + "-" + two(1 + i % 28));
    if (i % 3 == 0) d["dueTime"] = two(i % 24) + ":" + two(i % 60);
    d["done"] = i % 4 == 0;
    d["kind"] = i % 6 == 0 ? "exam" : "assignment";
    if (i % 2 == 0) d["estimateMinutes"] = 30 + i % 90;
    if (i % 3 == 1) d["notes"] = "Show all working. Bring the formula sheet and a calculator.";
    if (i % 4 == 1) {
      d["subtasks"] = Json::array({{{"id", "s1"}, {"title", "Read the chapter"}, {"done", true}},
                                   {{"id", "s2"}, {"title", "Do the exercises"}, {"done", false}},
                                   {{"id", "s3"}, {"title", "Check answers"}, {"done", false}}});
    }
    d["reminder"] = i % 10 != 0;
    d["remindLeads"] = Json::array({15, 1440});
    if (i % 5 == 2) d["repeat"] = "weekly";
    d["createdAt"] = "2026-01-12T09:30:00Z";
    if (i % 4 == 0) d["completedAt"] = "2026-02-01T18:00:00Z";
    docs.push_back(d.dump());
  }
  return docs;
}

void set_counters(benchmark::State& state) {
  const double tasks = static_cast<double>(state.iterations()) * kTasks;
  state.counters["rows_per_s"] = benchmark::Counter(tasks, benchmark::Counter::kIsRate);
  // Seconds per task, printed with its SI prefix (7.2us).
  state.counters["us_per_task"] =
      benchmark::Counter(tasks, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void TaskDocumentsTextRoundTrip(benchmark::State& state) {
  const std::vector<std::string> docs = task_documents();
  for (auto _ : state) {
    for (const std::string& text : docs) {
      const TaskItem task = task_from_json(Json::parse(text));
      std::string out = task_to_json(task).dump();
      benchmark::DoNotOptimize(out);
    }
  }
  set_counters(state);
}
BENCHMARK(TaskDocumentsTextRoundTrip)->Unit(benchmark::kMillisecond);

// The conversions alone, without the JSON text parser and printer.
void TaskDocumentsValueRoundTrip(benchmark::State& state) {
  std::vector<Json> docs;
  for (const std::string& text : task_documents()) docs.push_back(Json::parse(text));
  for (auto _ : state) {
    for (const Json& doc : docs) {
      Json out = task_to_json(task_from_json(doc));
      benchmark::DoNotOptimize(out);
    }
  }
  set_counters(state);
}
BENCHMARK(TaskDocumentsValueRoundTrip)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace task_json_bench
