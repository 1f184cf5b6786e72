// The Week page on a planner of 200 classes meeting 1,000 times a week, in the real window
// offscreen: the time from switching to the page to its first frame, beside the Today page's in
// the same run. Goal: the Week page's first frame within 1.2 times the Today page's.

#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include <benchmark/benchmark.h>

#include "app/composition/main_window.hpp"
#include "app/state/app_state.hpp"
#include "page_window.hpp"
#include "temp_planner.hpp"

namespace week_page_bench {
namespace {

using namespace quillmark;
using namespace quillmark::app;

constexpr int kClasses = 200;
constexpr int kMeetingsPerClass = 5;

// Each class meets on five days in a row (so every day of the week, today included, is full)
// at one of twelve hours, written once to a temporary file.
struct WeekPlanner : bench::TempPlanner {
  WeekPlanner() : TempPlanner("quillmark-week-bench") {
    std::vector<domain::ClassItem> classes;
    for (int i = 0; i < kClasses; ++i) {
      std::vector<domain::DayIndex> days;
      for (int day = 0; day < kMeetingsPerClass; ++day)
        days.push_back(static_cast<domain::DayIndex>((i + day) % 7));
      const int start = 8 * 60 + (i % 12) * 60;
      domain::ClassItem c = bench::numbered_class(i, std::move(days), start, start + 50);
      c.extra = domain::Json{{"credits", 3}, {"instructor", "Dr. Example"}};
      classes.push_back(std::move(c));
    }
    if (!open().import(classes, {}, 1)) std::abort();
  }
};

void BM_WeekPage(benchmark::State& state) {
  bench::application();
  WeekPlanner planner;
  bench::OpenedWindow opened = bench::open_window(planner.file);
  MainWindow& window = *opened.window;
  bench::show_window(window);

  double today_ms = 0;
  double week_ms = 0;
  int rounds = 0;
  for (auto _ : state) {
    const double today = bench::ms_to_open(window, PageId::Today);
    const double week = bench::ms_to_open(window, PageId::Week);
    if (today < 0 || week < 0) {
      state.SkipWithError("a page showed no frame");
      return;
    }
    today_ms += today;
    week_ms += week;
    ++rounds;
  }
  state.counters["today_first_frame_ms"] = today_ms / rounds;
  state.counters["week_first_frame_ms"] = week_ms / rounds;
  state.counters["ratio_to_today"] = week_ms / today_ms;
  state.counters["ratio_goal"] = 1.2;
  std::printf("Week first frame %.1f ms, %.2f times the Today page's %.1f ms (goal at most 1.2)\n",
              week_ms / rounds, week_ms / today_ms, today_ms / rounds);
}
BENCHMARK(BM_WeekPage)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace week_page_bench
