// Checking a backup file before a restore, on a file near the size cap: the check must stay
// linear in the file's size. Goal: validating takes at most 2x a plain parse of the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "domain/documents/backup_file.hpp"
#include "times_reporter.hpp"

using namespace quillmark::domain;

namespace {

constexpr std::size_t kTargetBytes = 60u * 1024u * 1024u;

std::vector<TaskItem> tasks(std::size_t count) {
  std::vector<TaskItem> out(count);
  for (std::size_t i = 0; i < count; ++i) {
    TaskItem& t = out[i];
    t.id = "3f2b8c1e-5d4a-4c7b-9e1f-" + std::to_string(100000000000 + i);
    t.class_id = "class-" + std::to_string(i % 7);
    t.title = "Problem set " + std::to_string(i) + ": chapters on thermodynamics";
    t.notes = "Show all working. Bring the formula sheet and a calculator.";
    t.subtasks = {{"s1", "Read the chapter", true}, {"s2", "Do the exercises", false}};
    t.extra["remindLeads"] = Json::array({15, 1440});
    t.extra["createdAt"] = "2026-01-12T09:30:00Z";
  }
  return out;
}

std::string backup_text(std::size_t count) {
  std::vector<ClassItem> classes(7);
  for (std::size_t i = 0; i < classes.size(); ++i) {
    classes[i].id = "class-" + std::to_string(i);
    classes[i].name = "Class " + std::to_string(i);
    classes[i].start = 540;
    classes[i].end = 600;
  }
  return serialize_backup(build_backup(classes, tasks(count), Profile{}, Json::object(),
                                       "2026-03-05T14:07:09.123Z", "1.0.0"));
}

// A backup of about kTargetBytes, sized from a small sample.
const std::string& big_backup() {
  static const std::string text = [] {
    const std::size_t sample = 1000;
    const std::size_t per_task = backup_text(sample).size() / sample;
    return backup_text(kTargetBytes / per_task);
  }();
  return text;
}

void BM_ValidateBackup(benchmark::State& state) {
  const std::string& text = big_backup();
  for (auto _ : state) {
    auto v = validate_backup(text);
    if (!v) std::abort();
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

void BM_PlainParse(benchmark::State& state) {
  const std::string& text = big_backup();
  for (auto _ : state) {
    Json v = Json::parse(text.begin(), text.end());
    benchmark::DoNotOptimize(v);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(text.size()));
}

BENCHMARK(BM_ValidateBackup)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PlainParse)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  std::printf("backup of %.1f MiB\n", static_cast<double>(big_backup().size()) / (1024.0 * 1024.0));
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double validate = reporter.time("BM_ValidateBackup");
  const double plain = reporter.time("BM_PlainParse");
  if (validate > 0 && plain > 0) {
    std::printf("validate %.0f ms, plain parse %.0f ms: ratio %.2f (goal at most 2.00)\n", validate,
                plain, validate / plain);
  }
  benchmark::Shutdown();
  return 0;
}
