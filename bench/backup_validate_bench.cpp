// Checking a backup file before a restore, on a file near the size cap: the check must stay
// linear in the file's size. Goal: validating takes at most 2x a plain parse of the same bytes.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "domain/documents/backup_file.hpp"
#include "big_backup.hpp"
#include "times_reporter.hpp"

namespace backup_validate_bench {
namespace {

using namespace quillmark::domain;
using quillmark::bench::big_backup;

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
}  // namespace backup_validate_bench

int main(int argc, char** argv) {
  using namespace backup_validate_bench;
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
