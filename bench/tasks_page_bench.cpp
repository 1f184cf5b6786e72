// The Tasks page on a busy planner (all 10,000 tasks listed), in the real window offscreen: the
// time from switching to the page to its first frame, beside the Today page's and a bare Qt
// Quick window's, then the list scrolled from top to bottom a wheel step at a time, timing every
// frame. Goals: the Tasks page's first frame within 1.5 times the Today page's; no scroll frame
// over 16 ms.

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/app_state.hpp"
#include "app/window/main_window.hpp"
#include "busy_planner.hpp"
#include "page_window.hpp"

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

void BM_TasksPage(benchmark::State& state) {
  bench::application();
  const double bare_ms = bare_window_first_frame_ms();
  bench::OpenedWindow opened = bench::open_window(
      bench::planner().file, [](AppState& s) { s.list_choices.tab = domain::TaskTab::All; });
  MainWindow& window = *opened.window;
  QQuickWindow& quick = *window.quick_window();
  if (bench::ms_to_next_frame(quick, [&] { window.show(); }) < 0) std::abort();

  double today_ms = 0;
  double tasks_ms = 0;
  double worst_scroll_ms = 0;
  int scroll_frames = 0;
  int rounds = 0;
  for (auto _ : state) {
    // Each page is opened from a light page, as a click in the sidebar would.
    bench::ms_to_next_frame(quick, [&] { window.set_page(PageId::About); });
    today_ms += bench::ms_to_next_frame(quick, [&] { window.set_page(PageId::Today); });
    bench::ms_to_next_frame(quick, [&] { window.set_page(PageId::About); });
    tasks_ms += bench::ms_to_next_frame(quick, [&] { window.set_page(PageId::Tasks); });
    ++rounds;

    QQuickItem* lines = find_item(quick.contentItem(), QStringLiteral("taskLines"));
    if (lines == nullptr) {
      state.SkipWithError("no task list on the Tasks page");
      return;
    }
    const double viewport = lines->height();
    const double top = lines->property("originY").toDouble();
    for (double y = top;; y += 120) {
      // The list view estimates its length from the lines it has made, so the end moves.
      const double end = lines->property("originY").toDouble() +
                         lines->property("contentHeight").toDouble() - viewport;
      if (y > end) break;
      const double ms =
          bench::ms_to_next_frame(quick, [&] { lines->setProperty("contentY", QVariant(y)); });
      if (ms < 0) {
        state.SkipWithError("a scroll step showed no frame");
        return;
      }
      worst_scroll_ms = std::max(worst_scroll_ms, ms);
      ++scroll_frames;
    }
  }
  state.counters["bare_window_ms"] = bare_ms;
  state.counters["today_first_frame_ms"] = today_ms / rounds;
  state.counters["tasks_first_frame_ms"] = tasks_ms / rounds;
  state.counters["ratio_to_today"] = tasks_ms / today_ms;
  state.counters["scroll_frames"] = scroll_frames;
  state.counters["worst_scroll_frame_ms"] = worst_scroll_ms;
}
BENCHMARK(BM_TasksPage)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
