// The Tasks page on a busy planner (all 10,000 tasks listed), in the real window offscreen: the
// time from switching to the page to its first frame, beside the Today page's and a bare Qt
// Quick window's, then the list scrolled from top to bottom a wheel step at a time, timing every
// frame. Goals: the Tasks page's first frame within 1.5 times the Today page's; no scroll frame
// over 16 ms. Then the Today page on the same planner, scrolled the same way (its This week list
// holds every open task due within the week or overdue): no frame over 16 ms. Last, a Tasks list
// of 120 assignments walked by Tab to its last row and back up by Shift+Tab, timing each key to
// its next frame: every key within 100 ms, as a key that makes only the row it moves to.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/composition/main_window.hpp"
#include "app/state/app_state.hpp"
#include "busy_planner.hpp"
#include "domain/core/calendar.hpp"
#include "page_window.hpp"
#include "temp_planner.hpp"

namespace tasks_page_bench {
namespace {

using namespace quillmark;
using namespace quillmark::app;

double bare_window_first_frame_ms() {
  QQmlEngine engine;
  QQmlComponent component(&engine);
  component.setData(R"(
import QtQuick
import QtQuick.Window
Window {
  width: 1360
  height: 880
  color: "#f5f0e5"
  Text { anchors.centerIn: parent; text: "Tasks"; font.pixelSize: 28 }
}
)",
                    QUrl());
  std::unique_ptr<QObject> made(component.create());
  auto* window = qobject_cast<QQuickWindow*>(made.get());
  if (window == nullptr) return -1;
  return bench::ms_to_next_frame(*window, [window] { window->show(); });
}

using bench::find_item;

// Every frame of `view` scrolled from its top to its end a wheel step (120 px) at a time, at most
// `most` frames; empty if a step showed no frame. A list view estimates its length from the
// lines it has made, so the end is read again at every step.
std::vector<double> scroll_frames_ms(QQuickWindow& quick, QQuickItem& view, int most) {
  std::vector<double> frames;
  const double viewport = view.height();
  for (double y = view.property("originY").toDouble();
       static_cast<int>(frames.size()) < most; y += 120) {
    const double end = view.property("originY").toDouble() +
                       view.property("contentHeight").toDouble() - viewport;
    if (y > end) break;
    const double ms =
        bench::ms_to_next_frame(quick, [&] { view.setProperty("contentY", QVariant(y)); });
    if (ms < 0) return {};
    frames.push_back(ms);
  }
  return frames;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

// The frame that 99 in 100 frames come within, and how many frames miss the goal: the worst
// frame alone is one sample, which a busy machine moves most.
double percentile_99(std::vector<double> values) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<std::ptrdiff_t>(values.size() * 99 / 100);
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// How many of `what` were timed, and their worst, median and 99-in-100, as the counters
// "<what>s", "worst_<what>_ms", "median_<what>_ms" and "p99_<what>_ms".
void count_spread(benchmark::State& state, const std::string& what, const std::vector<double>& values) {
  state.counters[what + "s"] = static_cast<double>(values.size());
  state.counters["worst_" + what + "_ms"] = values.empty() ? 0 : *std::ranges::max_element(values);
  state.counters["median_" + what + "_ms"] = median(values);
  state.counters["p99_" + what + "_ms"] = percentile_99(values);
}

int frames_over(const std::vector<double>& values, double ms) {
  return static_cast<int>(std::ranges::count_if(values, [ms](double v) { return v > ms; }));
}

void BM_TasksPage(benchmark::State& state) {
  bench::application();
  const double bare_ms = bare_window_first_frame_ms();
  bench::OpenedWindow opened = bench::open_window(
      bench::planner().file, [](AppState& s) {
        s.list_choices.tab = domain::TaskTab::All;
        // The list is built while its page is shown.
        s.page = PageId::Tasks;
      });
  MainWindow& window = *opened.window;
  QQuickWindow& quick = *window.quick_window();
  bench::show_window(window);

  double today_ms = 0;
  double tasks_ms = 0;
  double worst_scroll_ms = 0;
  double median_scroll_ms = 0;
  double p99_scroll_ms = 0;
  int scroll_frames = 0;
  int slow_frames = 0;
  int rounds = 0;
  for (auto _ : state) {
    today_ms += bench::ms_to_open(window, PageId::Today);
    tasks_ms += bench::ms_to_open(window, PageId::Tasks);
    ++rounds;

    QQuickItem* lines = find_item(quick.contentItem(), QStringLiteral("taskLines"));
    if (lines == nullptr) {
      state.SkipWithError("no task list on the Tasks page");
      return;
    }
    const std::vector<double> frames = scroll_frames_ms(quick, *lines, 1 << 20);
    if (frames.empty()) {
      state.SkipWithError("a scroll step showed no frame");
      return;
    }
    worst_scroll_ms = std::max(worst_scroll_ms, *std::ranges::max_element(frames));
    scroll_frames += static_cast<int>(frames.size());
    slow_frames += frames_over(frames, 16);
    median_scroll_ms = median(frames);
    p99_scroll_ms = percentile_99(frames);
  }
  state.counters["bare_window_ms"] = bare_ms;
  state.counters["today_first_frame_ms"] = today_ms / rounds;
  state.counters["tasks_first_frame_ms"] = tasks_ms / rounds;
  state.counters["ratio_to_today"] = tasks_ms / today_ms;
  state.counters["scroll_frames"] = scroll_frames;
  state.counters["worst_scroll_frame_ms"] = worst_scroll_ms;
  state.counters["median_scroll_frame_ms"] = median_scroll_ms;
  state.counters["p99_scroll_frame_ms"] = p99_scroll_ms;
  state.counters["frames_over_16ms"] = slow_frames;
  std::printf("switch to Today %.1f ms (goal under 100 ms)\n", today_ms / rounds);
  std::printf("Tasks scroll: worst frame %.1f ms, median %.1f ms over %d frames (goal under 16 ms)\n",
              worst_scroll_ms, median_scroll_ms, scroll_frames);
  std::printf("Tasks scroll: 99%% of frames within %.1f ms, %d frames over 16 ms\n", p99_scroll_ms,
              slow_frames);
}
BENCHMARK(BM_TasksPage)->Unit(benchmark::kMillisecond)->Iterations(1);

// The Today page of the busy planner scrolled from its top through its This week list, which
// makes only the rows in view as the page moves. The first 2,000 wheel steps (240,000 px) are
// timed, which keeps the run short.
void BM_TodayScroll(benchmark::State& state) {
  bench::application();
  bench::OpenedWindow opened = bench::open_window(bench::planner().file);
  MainWindow& window = *opened.window;
  QQuickWindow& quick = *window.quick_window();
  bench::show_window(window);

  std::vector<double> frames;
  for (auto _ : state) {
    bench::ms_to_next_frame(quick, [&] { window.set_page(PageId::Today); });
    QQuickItem* page = find_item(quick.contentItem(), QStringLiteral("todayScroller"));
    if (page == nullptr) {
      state.SkipWithError("no scrolling Today page");
      return;
    }
    frames = scroll_frames_ms(quick, *page, 2000);
    if (frames.empty()) {
      state.SkipWithError("a scroll step showed no frame");
      return;
    }
    bench::ms_to_next_frame(quick, [&] { window.set_page(PageId::About); });
  }
  const double worst = *std::ranges::max_element(frames);
  const double middle = median(frames);
  count_spread(state, "scroll_frame", frames);
  state.counters["frames_over_16ms"] = frames_over(frames, 16);
  std::printf("Today scroll: worst frame %.1f ms, median %.1f ms over %zu frames (goal under 16 ms)\n",
              worst, middle, frames.size());
  std::printf("Today scroll: 99%% of frames within %.1f ms, %d frames over 16 ms\n",
              percentile_99(frames), frames_over(frames, 16));
}
BENCHMARK(BM_TodayScroll)->Unit(benchmark::kMillisecond)->Iterations(1);

// A planner of 120 open assignments, one due each day from the first, and no class.
struct LongListPlanner : bench::TempPlanner {
  LongListPlanner() : TempPlanner("quillmark-bench-walk") {
    auto db = open();
    std::vector<domain::TaskItem> tasks;
    for (int i = 1; i <= 120; ++i) {
      domain::TaskItem t;
      t.id = "walk-task-" + std::to_string(i);
      t.title = "Reading " + std::to_string(i);
      t.due = domain::add_days(domain::make_date(2026, 12, 15), i);
      tasks.push_back(std::move(t));
    }
    if (!db.import({}, tasks, 1)) std::abort();
  }
};

// What a screen reader would say the keyboard is on: the name of the item holding it.
QString keyboard_name(QQuickWindow& quick) {
  QQuickItem* item = quick.activeFocusItem();
  QAccessibleInterface* face = item != nullptr ? QAccessible::queryAccessibleInterface(item) : nullptr;
  return face != nullptr ? face->text(QAccessible::Name) : QString();
}

// Presses Tab (Shift+Tab, `back`) on the window, in milliseconds to the next frame.
double ms_for_key(QQuickWindow& quick, bool back) {
  return bench::ms_to_next_frame(quick, [&] {
    const Qt::KeyboardModifiers shift = back ? Qt::ShiftModifier : Qt::NoModifier;
    const int key = back ? Qt::Key_Backtab : Qt::Key_Tab;
    QKeyEvent press(QEvent::KeyPress, key, shift);
    QCoreApplication::sendEvent(&quick, &press);
    QKeyEvent release(QEvent::KeyRelease, key, shift);
    QCoreApplication::sendEvent(&quick, &release);
  });
}

// Lets the window finish what a key left to do (the rows made ahead between frames), as a
// student's next key comes a moment later.
void rest(int ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

void BM_TasksShiftTabUp(benchmark::State& state) {
  bench::application();
  // Screen readers ask for the tree as the keys move: the rows made are told to them.
  QAccessible::setActive(true);
  const LongListPlanner planner;
  bench::OpenedWindow opened = bench::open_window(planner.file, [](AppState& s) {
    s.page = PageId::Tasks;
  });
  MainWindow& window = *opened.window;
  QQuickWindow& quick = *window.quick_window();
  quick.resize(1360, 880);
  bench::show_window(window);

  std::vector<double> keys;
  QString slowest;  // where the slowest key went
  for (auto _ : state) {
    state.PauseTiming();
    // Down to the last row's tick, past the sidebar and the page's header.
    bool at_end = false;
    for (int presses = 0; presses < 400 && !at_end; ++presses) {
      ms_for_key(quick, false);
      rest(20);
      at_end = keyboard_name(quick) == QStringLiteral("Mark done: Reading 120");
    }
    if (!at_end) {
      state.SkipWithError("Tab never reached the list's last row");
      return;
    }
    rest(400);
    state.ResumeTiming();
    // Back up through every row.
    for (int presses = 0; presses < 240; ++presses) {
      const double ms = ms_for_key(quick, true);
      if (ms < 0) {
        state.SkipWithError("a Shift+Tab showed no frame");
        return;
      }
      if (keys.empty() || ms > *std::ranges::max_element(keys)) slowest = keyboard_name(quick);
      keys.push_back(ms);
      state.PauseTiming();
      rest(50);
      state.ResumeTiming();
    }
  }
  const double worst = *std::ranges::max_element(keys);
  const double middle = median(keys);
  count_spread(state, "key", keys);
  std::printf("Tasks Shift+Tab up 120 rows: worst key %.1f ms (to \"%s\"), median %.1f ms over "
              "%zu keys (goal under 100 ms)\n",
              worst, qPrintable(slowest), middle, keys.size());
}
BENCHMARK(BM_TasksShiftTabUp)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tasks_page_bench
