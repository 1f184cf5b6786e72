// The Notes page on a planner of 400 notes across 40 classes, in the real window offscreen: the
// time from switching to the page to its first frame, beside the Today page's, then a search
// typed key by key, timing each key from the callback to the rebuilt note list (the search
// included) and to the next frame. Goals: under 4 ms a key to the rebuilt list; the Notes
// page's first frame within 1.2 times the Today page's.


#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <QElapsedTimer>
#include <QQuickWindow>

#include <benchmark/benchmark.h>

#include "app/composition/main_window.hpp"
#include "app/state/app_state.hpp"
#include "page_window.hpp"
#include "storage/database.hpp"
#include "temp_planner.hpp"

namespace notes_page_bench {
namespace {

using namespace quillmark;
using namespace quillmark::app;

constexpr int kClasses = 40;
constexpr int kNotes = 400;

// 40 classes and 400 notes of a few lines each, written once to a temporary file.
struct NotesPlanner : bench::TempPlanner {
  NotesPlanner() : TempPlanner("quillmark-notes-bench") {
    auto db = open();
    std::vector<domain::ClassItem> classes;
    for (int i = 0; i < kClasses; ++i) classes.push_back(bench::numbered_class(i, {0, 2, 4}, 540, 590));
    if (!db.import(classes, {}, 1)) std::abort();
    storage::PlannerContents more;
    more.kept = domain::Json::object();
    domain::Json notes = domain::Json::array();
    const char* topics[] = {"Cell membranes", "Derivatives", "Baroque painting", "Recursion",
                            "Thermodynamics"};
    for (int i = 0; i < kNotes; ++i) {
      std::string body;
      for (int line = 0; line < 12; ++line) {
        body += "- point " + std::to_string(line) + " about " + topics[(i + line) % 5] + "\n";
      }
      notes.push_back({{"id", "note-" + std::to_string(i)},
                       {"classId", "class-" + std::to_string(i % kClasses)},
                       {"date", "2026-10-02"},
                       {"title", std::string(topics[i % 5]) + " " + std::to_string(i)},
                       {"body", body},
                       {"updatedAt", 5 + i}});
    }
    more.kept["notes"] = notes;
    if (!db.restore(more, false, 2)) std::abort();
  }
};

void BM_NotesPage(benchmark::State& state) {
  bench::application();
  NotesPlanner planner;
  bench::OpenedWindow opened = bench::open_window(planner.file);
  MainWindow& window = *opened.window;
  QQuickWindow& quick = *window.quick_window();
  bench::show_window(window);

  const QString query = QStringLiteral("thermodynamics 4");
  double today_ms = 0;
  double notes_ms = 0;
  double key_ms = 0;
  double worst_key_ms = 0;
  double key_frame_ms = 0;
  int keys = 0;
  int rounds = 0;
  for (auto _ : state) {
    today_ms += bench::ms_to_open(window, PageId::Today);
    notes_ms += bench::ms_to_open(window, PageId::Notes);
    ++rounds;

    // The search field raises the callback with the whole text after every key.
    for (qsizetype typed = 1; typed <= query.size(); ++typed) {
      const QString text = query.first(typed);
      double handled = 0;
      const double frame = bench::ms_to_next_frame(quick, [&] {
        QElapsedTimer clock;
        clock.start();
        window.invoke_search_notes(text);
        handled = static_cast<double>(clock.nsecsElapsed()) / 1e6;
      });
      if (window.get_notes_search() != text) {
        state.SkipWithError("the search did not reach the notes list");
        return;
      }
      key_ms += handled;
      worst_key_ms = std::max(worst_key_ms, handled);
      key_frame_ms += frame;
      ++keys;
    }
    bench::ms_to_next_frame(quick, [&] { window.invoke_search_notes(QString()); });
  }
  state.counters["today_first_frame_ms"] = today_ms / rounds;
  state.counters["notes_first_frame_ms"] = notes_ms / rounds;
  state.counters["ratio_to_today"] = notes_ms / today_ms;
  state.counters["ratio_goal"] = 1.2;
  state.counters["key_to_list_ms"] = key_ms / keys;
  state.counters["worst_key_to_list_ms"] = worst_key_ms;
  state.counters["key_goal_ms"] = 4;
  state.counters["key_to_frame_ms"] = key_frame_ms / keys;
}
BENCHMARK(BM_NotesPage)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace notes_page_bench
