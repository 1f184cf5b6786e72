// Big inputs in the real window offscreen: a 1 MiB handout pasted into the handout sheet, undone,
// redone, typed into at its end and start, scrolled through, its scroll bar moved, all of it
// deleted and undone, and then searched for dated work; single lines with no line break (up to 1 MiB) pasted there,
// undone, scrolled to the end and back and typed into at both; and a 60 MiB backup (81,500 tasks) chosen and
// restored. Goal: the window's thread never stalls over 100 ms, from the action until all of it
// is shown.

#include <algorithm>
#include <deque>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include <benchmark/benchmark.h>

#include "app/composition/main_window.hpp"
#include "app/desktop/file_dialogs.hpp"
#include "app/features/imports/handout_actions.hpp"
#include "app/features/settings/profile_more_actions.hpp"
#include "app/state/app_state.hpp"
#include "big_backup.hpp"
#include "domain/documents/backup_file.hpp"
#include "page_window.hpp"
#include "storage/backup_io.hpp"
#include "temp_planner.hpp"

namespace big_inputs_bench {
namespace {

using namespace quillmark;
using namespace quillmark::app;

constexpr double kGoalMs = 100;

// A case's figures, each the longest stall of what it names, reported in the order named.
class Figures {
 public:
  // A figure reported as `counter` and told as `what`; the place its measure goes.
  double& add(const char* counter, const char* what) {
    figures_.push_back({counter, what, 0});
    return figures_.back().ms;
  }

  void report(benchmark::State& state) const {
    for (const Figure& figure : figures_) {
      state.counters[figure.counter] = figure.ms;
      std::printf("%s: longest stall %.0f ms (goal under %.0f ms)\n", figure.what, figure.ms,
                  kGoalMs);
    }
  }

 private:
  struct Figure {
    const char* counter;
    const char* what;
    double ms;
  };
  std::deque<Figure> figures_;  // a deque, so that a measure's place stays put
};

// An empty planner file of its own, opened in the real window as the program opens it, and
// shown on the page `prepare` chooses (a light one unless it does).
struct ShownPlanner {
  bench::TempPlanner planner;
  bench::OpenedWindow opened;

  explicit ShownPlanner(const std::string& prefix,
                        const std::function<void(AppState&)>& prepare = {})
      : planner(prefix) {
    bench::application();
    { auto store = planner.open(); }
    opened = bench::open_window(planner.file, prepare);
    bench::show_window(*opened.window);
  }
  MainWindow& window() const { return *opened.window; }
};

// The longest gap between the window thread's turns, from `action` (run from the event loop, so
// that it counts) until `done` holds and then a quiet half second has passed.
double longest_stall_ms(const std::function<void()>& action, const std::function<bool()>& done) {
  QElapsedTimer clock;
  clock.start();
  double worst = 0;
  double last = 0;
  QTimer tick;
  tick.setTimerType(Qt::PreciseTimer);
  tick.setInterval(2);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    worst = std::max(worst, now - last);
    last = now;
  });
  tick.start();
  QTimer::singleShot(0, action);
  double done_at = -1;
  while (clock.elapsed() < 60'000) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    const double now = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    worst = std::max(worst, now - last);
    last = now;
    if (done_at < 0 && done()) done_at = now;
    if (done_at >= 0 && now - done_at > 500) return worst;
  }
  return -1;
}

// About 1 MiB of a syllabus's text, with dated work in it now and then.
QString handout_text() {
  QString text;
  int week = 0;
  while (text.size() < 1024 * 1024 - 200) {
    ++week;
    text += QStringLiteral("Week %1: reading on thermodynamics, chapters %1 and %2, with the "
                           "lecture notes and the worked examples from the seminar.\n")
                .arg(week)
                .arg(week + 1);
    if (week % 40 == 0) {
      text += QStringLiteral("Problem set %1 due 2027-02-%2\n").arg(week / 40).arg(1 + week % 27);
    }
  }
  return text;
}

// The handout text's length as held in the state.
std::size_t handout_length(const bench::OpenedWindow& opened) {
  auto s = opened.cell->borrow_mut();
  return s->handout ? s->handout->text.size() : 0;
}

// A key, with the text it types if it types one.
struct Key {
  Qt::Key key;
  Qt::KeyboardModifiers modifiers = Qt::NoModifier;
  QString text = {};
};
const Key kUndo{Qt::Key_Z, Qt::ControlModifier};
const Key kRedo{Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier};
const Key kBackspace{Qt::Key_Backspace};

// A small letter's key, typing it.
Key letter(char c) {
  return {static_cast<Qt::Key>(Qt::Key_A + (c - 'a')), Qt::NoModifier, QString(QLatin1Char(c))};
}

// A key typed into the focused input.
void type_key(QQuickWindow* window, const Key& key) {
  QKeyEvent press(QEvent::KeyPress, key.key, key.modifiers, key.text);
  QCoreApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key.key, key.modifiers, key.text);
  QCoreApplication::sendEvent(window, &release);
}

// The handout sheet opened on its text step: its text area, or null.
QQuickItem* open_handout_text(MainWindow& window) {
  window.handout_actions()->invoke_handout_open();
  QCoreApplication::processEvents();
  return bench::find_item(window.quick_window()->contentItem(), "handoutText");
}

// What the clipboard holds pasted into a text area.
void paste_into(QQuickItem* area) {
  QMetaObject::invokeMethod(area, "focusInput");
  QMetaObject::invokeMethod(area, "paste");
}

// Scrolls a text area's view a screenful at a time, one every 20 ms, until its end is shown
// (or, `back`, its start).
double scroll_through_stall_ms(QQuickItem* area, bool back = false) {
  QQuickItem* view = bench::find_item(area, "areaView");
  QTimer step;
  step.setInterval(20);
  QObject::connect(&step, &QTimer::timeout, [&] {
    const double end = view->property("contentHeight").toDouble() - view->height();
    const double y = view->property("contentY").toDouble();
    view->setProperty("contentY", back ? std::max(0.0, y - view->height())
                                       : std::min(end, y + view->height()));
  });
  const double ms = longest_stall_ms([&] { step.start(); }, [&] {
    const double y = view->property("contentY").toDouble();
    if (back) return !area->property("moreAbove").toBool() && y <= 0;
    return !area->property("moreBelow").toBool() &&
           y + view->height() >= view->property("contentHeight").toDouble() - 1;
  });
  step.stop();
  return ms;
}

// Moves a text area's whole-text scroll bar from its end to its start a twentieth at a time, one
// every 20 ms as a drag would, until the view shows the start.
double scroll_bar_stall_ms(QQuickItem* area) {
  QQuickItem* bar = bench::find_item(area, "wholeScrollBar");
  QQuickItem* view = bench::find_item(area, "areaView");
  if (bar == nullptr || view == nullptr) return -1;
  int left = 20;
  QTimer step;
  step.setInterval(20);
  QObject::connect(&step, &QTimer::timeout, [&] {
    if (left < 0) return;
    const double size = bar->property("size").toDouble();
    bar->setProperty("position", (1 - size) * left-- / 20.0);
  });
  const double ms = longest_stall_ms([&] { step.start(); }, [&] {
    return left < 0 && !area->property("moreAbove").toBool() &&
           view->property("contentY").toDouble() <= 0;
  });
  step.stop();
  return ms;
}

// The longest stall of a key typed into `quick`'s focused input, until `done` holds.
double key_stall_ms(QQuickWindow* quick, const Key& key, const std::function<bool()>& done) {
  return longest_stall_ms([&] { type_key(quick, key); }, done);
}

// The same until the state's handout text holds `length` characters.
double key_stall_ms(const bench::OpenedWindow& opened, QQuickWindow* quick, const Key& key,
                    std::size_t length) {
  return key_stall_ms(quick, key, [&] { return handout_length(opened) == length; });
}

void BM_HandoutPaste(benchmark::State& state) {
  const ShownPlanner shown("quillmark-big-inputs");
  const bench::OpenedWindow& opened = shown.opened;
  MainWindow& window = shown.window();
  const QString text = handout_text();

  Figures figures;
  double& paste_ms = figures.add("paste_longest_stall_ms",
                                 "1 MiB handout pasted, its lines measured for its scroll bar");
  double& undo_ms = figures.add("undo_longest_stall_ms", "then Ctrl+Z");
  double& redo_ms = figures.add("redo_longest_stall_ms", "then Ctrl+Shift+Z, measured again");
  double& find_ms = figures.add("find_longest_stall_ms", "then Find dated work");
  double& first_key_ms =
      figures.add("first_key_longest_stall_ms", "first key typed (at the paste's end)");
  double& scroll_ms = figures.add("scroll_longest_stall_ms", "scrolled to the start and to the end");
  double& bar_ms = figures.add("scroll_bar_longest_stall_ms",
                               "its scroll bar moved from the end to the start");
  double& end_key_ms = figures.add("end_key_longest_stall_ms", "then Backspace at the end");
  double& start_key_ms =
      figures.add("start_key_longest_stall_ms", "Ctrl+Home, a key and Backspace");
  double& select_all_ms = figures.add("select_all_longest_stall_ms", "Select All, Delete");
  double& undo_all_ms = figures.add("undo_all_longest_stall_ms", "then Ctrl+Z");
  const auto length = static_cast<std::size_t>(text.size());
  const auto held = [&] { return handout_length(opened) >= length; };
  const auto emptied = [&] { return handout_length(opened) == 0; };
  for (auto _ : state) {
    QQuickItem* area = open_handout_text(window);
    if (area == nullptr) return state.SkipWithError("no handout text");
    QGuiApplication::clipboard()->setText(text);
    // Its lines are measured a slice at a time after the paste: those slices count too.
    const QObject* text_window = area->findChild<QObject*>(QStringLiteral("textWindow"));
    const auto measured = [&] {
      return held() && text_window != nullptr && text_window->property("measured").toBool();
    };
    paste_ms = longest_stall_ms([&] { paste_into(area); }, measured);
    QQuickWindow* quick = window.quick_window();
    undo_ms = key_stall_ms(quick, kUndo, emptied);
    redo_ms = key_stall_ms(quick, kRedo, measured);
    // The caret is at the paste's end, the window and the view there.
    first_key_ms = key_stall_ms(opened, quick, letter('x'), length + 1);
    scroll_ms = std::max(scroll_through_stall_ms(area, true), scroll_through_stall_ms(area));
    bar_ms = scroll_bar_stall_ms(area);
    type_key(quick, {Qt::Key_End, Qt::ControlModifier});
    end_key_ms = key_stall_ms(opened, quick, kBackspace, length);
    type_key(quick, {Qt::Key_Home, Qt::ControlModifier});
    start_key_ms = key_stall_ms(opened, quick, letter('y'), length + 1);
    start_key_ms = std::max(start_key_ms, key_stall_ms(opened, quick, kBackspace, length));
    select_all_ms = longest_stall_ms([&] { type_key(quick, {Qt::Key_A, Qt::ControlModifier});
                                           type_key(quick, {Qt::Key_Delete}); },
                                     emptied);
    undo_all_ms = key_stall_ms(opened, quick, kUndo, length);
    const auto reviewing = [&] {
      auto s = opened.cell->borrow_mut();
      return s->handout && s->handout->reviewing;
    };
    find_ms = longest_stall_ms([&] { window.handout_actions()->invoke_handout_analyze_text(); },
                               reviewing);
    window.invoke_close_sheet();
  }
  figures.report(state);
}
BENCHMARK(BM_HandoutPaste)->Unit(benchmark::kMillisecond)->Iterations(1);

// Words with no line break, as a PDF's text can come out.
QString one_long_line(qsizetype length) {
  QString line;
  while (line.size() < length) line += QStringLiteral("thermodynamics reading chapter ");
  return line;
}

void BM_HandoutLongLine(benchmark::State& state) {
  const ShownPlanner shown("quillmark-big-line");
  const bench::OpenedWindow& opened = shown.opened;
  MainWindow& window = shown.window();
  const QString line = one_long_line(state.range(0));
  const auto length = static_cast<std::size_t>(line.size());

  Figures figures;
  double& paste_ms = figures.add("line_paste_longest_stall_ms", "single line pasted");
  double& undo_ms = figures.add("line_undo_longest_stall_ms", "then Ctrl+Z");
  double& scroll_ms = figures.add("line_scroll_longest_stall_ms",
                                  "pasted again (its end shown), scrolled to its end");
  double& key_ms = figures.add("line_key_longest_stall_ms", "then a key typed");
  double& back_ms = figures.add("line_back_longest_stall_ms", "scrolled back to its start");
  double& start_key_ms = figures.add("line_start_key_longest_stall_ms", "then Ctrl+Home and a key");
  double& redo_ms = figures.add("line_redo_longest_stall_ms", "then Ctrl+Z, Ctrl+Shift+Z");
  for (auto _ : state) {
    QQuickItem* area = open_handout_text(window);
    if (area == nullptr) return state.SkipWithError("no handout text");
    QQuickWindow* quick = window.quick_window();
    QGuiApplication::clipboard()->setText(line);
    const auto paste = [&] { paste_into(area); };
    const auto held = [&] { return handout_length(opened) >= length; };
    paste_ms = longest_stall_ms(paste, held);
    undo_ms = key_stall_ms(quick, kUndo, [&] { return handout_length(opened) == 0; });
    paste_ms = std::max(paste_ms, longest_stall_ms(paste, held));
    scroll_ms = scroll_through_stall_ms(area);
    key_ms = key_stall_ms(quick, letter('x'), [&] { return handout_length(opened) > length; });
    back_ms = scroll_through_stall_ms(area, true);
    type_key(quick, {Qt::Key_Home, Qt::ControlModifier});
    start_key_ms = key_stall_ms(opened, quick, letter('y'), length + 2);
    undo_ms = std::max(undo_ms, key_stall_ms(opened, quick, kUndo, length + 1));
    redo_ms = key_stall_ms(opened, quick, kRedo, length + 2);
    window.invoke_close_sheet();
  }
  std::printf("A single line of %lld characters:\n", static_cast<long long>(state.range(0)));
  figures.report(state);
}
BENCHMARK(BM_HandoutLongLine)->Arg(25'000)->Arg(100'000)->Arg(1 << 20)->Unit(benchmark::kMillisecond)->Iterations(1);

// Answers every open dialog with one file.
struct OneFile : FileChooser {
  std::filesystem::path file;
  explicit OneFile(std::filesystem::path f) : file(std::move(f)) {}
  std::optional<std::filesystem::path> save_path(const std::string&, const std::string&,
                                                 const FileFilter&) override {
    return std::nullopt;
  }
  std::optional<std::filesystem::path> open_path(const std::string&, const FileFilter&) override {
    return file;
  }
};

void BM_BackupRestore(benchmark::State& state) {
  const ShownPlanner shown("quillmark-big-backup", [](AppState& s) { s.page = PageId::Settings; });
  const bench::OpenedWindow& opened = shown.opened;
  MainWindow& window = shown.window();
  const auto backup = shown.planner.dir / "backup.json";
  if (!storage::write_file_atomically(backup, bench::big_backup())) std::abort();
  ScopedFileChooser chooser(std::make_shared<OneFile>(backup));

  Figures figures;
  double& choose_ms = figures.add("choose_longest_stall_ms", "60 MiB backup chosen");
  double& restore_ms = figures.add("restore_longest_stall_ms", "then Replace everything");
  double& undo_ms = figures.add("undo_longest_stall_ms", "then Undo restore");
  for (auto _ : state) {
    const auto dialog_open = [&] {
      auto s = opened.cell->borrow_mut();
      return s->settings.pending_restore.has_value();
    };
    choose_ms = longest_stall_ms([&] { window.invoke_choose_backup_to_restore(); },
                                 dialog_open);
    window.invoke_set_restore_merge(false);
    const auto restored = [&] {
      auto s = opened.cell->borrow_mut();
      return !s->settings.restoring && !s->settings.pending_restore;
    };
    restore_ms =
        longest_stall_ms([&] { window.invoke_restore_backup(); }, restored);
    const auto undone = [&] {
      auto s = opened.cell->borrow_mut();
      return !s->settings.restoring && !s->settings.restore_undo;
    };
    undo_ms = longest_stall_ms([&] { window.profile_more_actions()->invoke_undo_restore(); },
                               undone);
    if (!opened.cell->borrow_mut()->planner.tasks.empty()) {
      return state.SkipWithError("the restore was not undone");
    }
  }
  figures.report(state);
}
BENCHMARK(BM_BackupRestore)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace big_inputs_bench
