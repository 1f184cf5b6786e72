// The note editor on a 20,000-character note holding every kind of block, in the real window
// offscreen. Goals: a keystroke in the body (the edit, the autosave's scheduling, the status
// strip, the rendered blocks rebuilt) under 4 ms in the release build; opening the note to its
// first frame within 1.2 times the Notes page's; the rendered note scrolled a wheel step at a
// time with no frame over 16 ms.


#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/state/app_state.hpp"
#include "page_window.hpp"
#include "storage/database.hpp"
#include "temp_planner.hpp"

namespace note_editor_bench {
namespace {

using namespace quillmark;
using namespace quillmark::app;

QApplication& application() { return bench::application(); }
using bench::ms_to_next_frame;

using bench::find_item;

// Every kind of block, repeated to 20,000 characters.
std::string long_note_body() {
  const std::string part =
      "# Heading\n## Second\n### Third\nA paragraph with **bold**, *italic*, __under__, "
      "==marked== and [[blue|blue pen]] text and [a link](https://example.org).\n\n"
      "> A quote\n- bullet\n1. first\n2. second\n- [ ] open item\n- [x] done item\n"
      "```\ncode line\n```\n| a | b |\n| --- | --- |\n| 1 | 2 |\n"
      ":::columns\nleft\n:::col\n- [ ] right\n:::\n\n";
  std::string body;
  while (body.size() + part.size() <= 20'000) body += part;
  body.resize(20'000, 'x');
  return body;
}

// A planner holding only the long note, written once to a temporary file.
struct NotePlanner : bench::TempPlanner {
  NotePlanner() : TempPlanner("quillmark-note-bench") {
    auto store = open();
    domain::Note note;
    note.id = "long-note";
    note.title = "Long note";
    note.date = "2026-12-14";
    note.body = long_note_body();
    note.updated_at = 1;
    if (!store.notes().save(note)) std::abort();
  }
};

void BM_NoteEditor(benchmark::State& state) {
  application();
  NotePlanner planner;
  bench::OpenedWindow opened =
      bench::open_window(planner.file, [](AppState& s) { s.page = PageId::Notes; });
  MainWindow& window = *opened.window;
  QQuickWindow& quick = *window.quick_window();
  bench::show_window(window);
  const auto palette = palette_ink_colours(window);

  double page_ms = 0;
  double editor_ms = 0;
  double keystroke_ms = 0;
  double worst_scroll_ms = 0;
  int keystrokes = 0;
  int scroll_frames = 0;
  int rounds = 0;
  for (auto _ : state) {
    // The Notes page alone, then the note opened on it.
    ms_to_next_frame(quick, [&] { window.set_page(PageId::Today); });
    page_ms += ms_to_next_frame(quick, [&] { window.set_page(PageId::Notes); });
    editor_ms += ms_to_next_frame(quick, [&] { window.invoke_select_note("long-note"); });
    ++rounds;

    // Keystrokes at the end of the body: what the window does for each one.
    QString body = window.get_open_note().body;
    for (int i = 0; i < 50; ++i) {
      body += QLatin1Char(i % 2 == 0 ? 'a' : ' ');
      QElapsedTimer clock;
      clock.start();
      window.invoke_note_field_edited(QStringLiteral("body"), body);
      window.invoke_note_cursor_moved(body, static_cast<int>(body.size()));
      const auto blocks = render_note_blocks(body.toStdString(), palette);
      benchmark::DoNotOptimize(blocks);
      keystroke_ms += static_cast<double>(clock.nsecsElapsed()) / 1e6;
      ++keystrokes;
    }

    // The rendered note, scrolled from top to bottom.
    ms_to_next_frame(quick, [&] { window.invoke_set_note_reading(true); });
    QQuickItem* view = find_item(quick.contentItem(), QStringLiteral("renderedNote"));
    if (view == nullptr) {
      state.SkipWithError("no rendered note");
      return;
    }
    const double viewport = view->height();
    for (double y = view->property("originY").toDouble();; y += 120) {
      const double end = view->property("originY").toDouble() +
                         view->property("contentHeight").toDouble() - viewport;
      if (y > end) break;
      const double ms =
          ms_to_next_frame(quick, [&] { view->setProperty("contentY", QVariant(y)); });
      if (ms < 0) {
        state.SkipWithError("a scroll step showed no frame");
        return;
      }
      worst_scroll_ms = std::max(worst_scroll_ms, ms);
      ++scroll_frames;
    }
    ms_to_next_frame(quick, [&] { window.invoke_set_note_reading(false); });
  }
  const double keystroke = keystroke_ms / keystrokes;
  const double ratio = editor_ms / page_ms;
  state.counters["keystroke_ms"] = keystroke;
  state.counters["notes_page_first_frame_ms"] = page_ms / rounds;
  state.counters["editor_first_frame_ms"] = editor_ms / rounds;
  state.counters["ratio_to_notes_page"] = ratio;
  state.counters["worst_scroll_frame_ms"] = worst_scroll_ms;
  std::printf("keystroke %.2f ms (goal under 4 ms)\n", keystroke);
  std::printf("editor first frame %.1f ms, %.2f times the Notes page's (goal within 1.2)\n",
              editor_ms / rounds, ratio);
  std::printf("worst rendered-note scroll frame %.1f ms over %d frames (goal under 16 ms)\n",
              worst_scroll_ms, scroll_frames);
}
BENCHMARK(BM_NoteEditor)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace note_editor_bench
