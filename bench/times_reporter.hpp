#pragma once
// Keeps each benchmark's time per iteration, so a bench can print its figures side by side.

#include <benchmark/benchmark.h>

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::bench {

class TimesReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  // The time of the benchmark called `name`, whatever arguments follow it; 0 if it did not run.
  double time(std::string_view name) const {
    for (const auto& [run, t] : times_) {
      if (run == name || (run.starts_with(name) && run[name.size()] == '/')) return t;
    }
    return 0;
  }

 private:
  std::map<std::string, double> times_;
};

}  // namespace quillmark::bench
