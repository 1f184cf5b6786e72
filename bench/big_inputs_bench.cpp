// Big inputs in the real window offscreen: a 1 MiB handout pasted into the handout sheet, undone,
// redone, typed into at its end and start, scrolled through, its scroll bar moved, all of it
// deleted and undone, and then searched for dated work; single lines with no line break (up to 1 MiB) pasted there,
// undone, scrolled to the end and back and typed into at both; and a 60 MiB backup (81,500 tasks) chosen and
// restored. Goal: the window's thread never stalls over 100 ms, from the action until all of it
// is shown.

#include <algorithm>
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

namespace {

using namespace quillmark;
using namespace quillmark::app;

constexpr double kGoalMs = 100;

void report(benchmark::State& state, const char* counter, const char* what, double ms) {
  state.counters[counter] = ms;
  std::printf("%s: longest stall %.0f ms (goal under %.0f ms)\n", what, ms, kGoalMs);
}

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
std::size_t handout_length(bench::OpenedWindow& opened) {
  auto s = opened.cell->borrow_mut();
  return s->handout ? s->handout->text.size() : 0;
}

// A key typed into the focused input.
void type_key(QQuickWindow* window, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
  QCoreApplication::sendEvent(window, &press);
  QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
  QCoreApplication::sendEvent(window, &release);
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

// The longest stall of a key typed into `quick`'s focused input, until the state holds `length`.
double key_stall_ms(bench::OpenedWindow& opened, QQuickWindow* quick, Qt::Key key,
                    Qt::KeyboardModifiers modifiers, const QString& text, std::size_t length) {
  return longest_stall_ms([&] { type_key(quick, key, modifiers, text); },
                          [&] { return handout_length(opened) == length; });
}

void BM_HandoutPaste(benchmark::State& state) {
  bench::application();
  bench::TempPlanner planner("quillmark-big-inputs");
  { auto store = planner.open(); }
  bench::OpenedWindow opened = bench::open_window(planner.file);
  MainWindow& window = *opened.window;
  bench::show_window(window);
  const QString text = handout_text();

  double paste_ms = 0;
  double undo_ms = 0;
  double redo_ms = 0;
  double find_ms = 0;
  double first_key_ms = 0;
  double scroll_ms = 0;
  double bar_ms = 0;
  double end_key_ms = 0;
  double start_key_ms = 0;
  double select_all_ms = 0;
  double undo_all_ms = 0;
  const auto length = static_cast<std::size_t>(text.size());
  for (auto _ : state) {
    window.handout_actions()->invoke_handout_open();
    QCoreApplication::processEvents();
    QQuickItem* area = bench::find_item(window.quick_window()->contentItem(), "handoutText");
    if (area == nullptr) return state.SkipWithError("no handout text");
    QGuiApplication::clipboard()->setText(text);
    const auto held = [&] {
      auto s = opened.cell->borrow_mut();
      return s->handout && s->handout->text.size() >= static_cast<std::size_t>(text.size());
    };
    paste_ms = longest_stall_ms([&] { QMetaObject::invokeMethod(area, "focusInput");
                                      QMetaObject::invokeMethod(area, "paste"); },
                                held);
    QQuickWindow* quick = window.quick_window();
    undo_ms = longest_stall_ms([&] { type_key(quick, Qt::Key_Z, Qt::ControlModifier, {}); },
                               [&] { return handout_length(opened) == 0; });
    redo_ms = longest_stall_ms(
        [&] { type_key(quick, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}); }, held);
    // The caret is at the paste's end, the window and the view there.
    first_key_ms = key_stall_ms(opened, quick, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), length + 1);
    scroll_ms = std::max(scroll_through_stall_ms(area, true), scroll_through_stall_ms(area));
    bar_ms = scroll_bar_stall_ms(area);
    type_key(quick, Qt::Key_End, Qt::ControlModifier, {});
    end_key_ms = key_stall_ms(opened, quick, Qt::Key_Backspace, Qt::NoModifier, {}, length);
    type_key(quick, Qt::Key_Home, Qt::ControlModifier, {});
    start_key_ms = key_stall_ms(opened, quick, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), length + 1);
    start_key_ms = std::max(start_key_ms, key_stall_ms(opened, quick, Qt::Key_Backspace, Qt::NoModifier, {}, length));
    select_all_ms = longest_stall_ms([&] { type_key(quick, Qt::Key_A, Qt::ControlModifier, {});
                                           type_key(quick, Qt::Key_Delete, Qt::NoModifier, {}); },
                                     [&] { return handout_length(opened) == 0; });
    undo_all_ms = key_stall_ms(opened, quick, Qt::Key_Z, Qt::ControlModifier, {}, length);
    const auto reviewing = [&] {
      auto s = opened.cell->borrow_mut();
      return s->handout && s->handout->reviewing;
    };
    find_ms = longest_stall_ms([&] { window.handout_actions()->invoke_handout_analyze_text(); },
                               reviewing);
    window.invoke_close_sheet();
  }
  report(state, "paste_longest_stall_ms", "1 MiB handout pasted", paste_ms);
  report(state, "undo_longest_stall_ms", "then Ctrl+Z", undo_ms);
  report(state, "redo_longest_stall_ms", "then Ctrl+Shift+Z", redo_ms);
  report(state, "find_longest_stall_ms", "then Find dated work", find_ms);
  report(state, "first_key_longest_stall_ms", "first key typed (at the paste's end)", first_key_ms);
  report(state, "scroll_longest_stall_ms", "scrolled to the start and to the end", scroll_ms);
  report(state, "scroll_bar_longest_stall_ms", "its scroll bar moved from the end to the start", bar_ms);
  report(state, "end_key_longest_stall_ms", "then Backspace at the end", end_key_ms);
  report(state, "start_key_longest_stall_ms", "Ctrl+Home, a key and Backspace", start_key_ms);
  report(state, "select_all_longest_stall_ms", "Select All, Delete", select_all_ms);
  report(state, "undo_all_longest_stall_ms", "then Ctrl+Z", undo_all_ms);
}
BENCHMARK(BM_HandoutPaste)->Unit(benchmark::kMillisecond)->Iterations(1);

// Words with no line break, as a PDF's text can come out.
QString one_long_line(qsizetype length) {
  QString line;
  while (line.size() < length) line += QStringLiteral("thermodynamics reading chapter ");
  return line;
}

void BM_HandoutLongLine(benchmark::State& state) {
  bench::application();
  bench::TempPlanner planner("quillmark-big-line");
  { auto store = planner.open(); }
  bench::OpenedWindow opened = bench::open_window(planner.file);
  MainWindow& window = *opened.window;
  bench::show_window(window);
  const QString line = one_long_line(state.range(0));
  const auto length = static_cast<std::size_t>(line.size());

  double paste_ms = 0;
  double undo_ms = 0;
  double scroll_ms = 0;
  double key_ms = 0;
  double back_ms = 0;
  double start_key_ms = 0;
  double redo_ms = 0;
  for (auto _ : state) {
    window.handout_actions()->invoke_handout_open();
    QCoreApplication::processEvents();
    QQuickItem* area = bench::find_item(window.quick_window()->contentItem(), "handoutText");
    if (area == nullptr) return state.SkipWithError("no handout text");
    QQuickWindow* quick = window.quick_window();
    QGuiApplication::clipboard()->setText(line);
    const auto paste = [&] {
      QMetaObject::invokeMethod(area, "focusInput");
      QMetaObject::invokeMethod(area, "paste");
    };
    const auto held = [&] { return handout_length(opened) >= length; };
    paste_ms = longest_stall_ms(paste, held);
    undo_ms = longest_stall_ms([&] { type_key(quick, Qt::Key_Z, Qt::ControlModifier, {}); },
                               [&] { return handout_length(opened) == 0; });
    paste_ms = std::max(paste_ms, longest_stall_ms(paste, held));
    scroll_ms = scroll_through_stall_ms(area);
    key_ms = longest_stall_ms([&] { type_key(quick, Qt::Key_X, Qt::NoModifier, QStringLiteral("x")); },
                              [&] { return handout_length(opened) > length; });
    back_ms = scroll_through_stall_ms(area, true);
    type_key(quick, Qt::Key_Home, Qt::ControlModifier, {});
    start_key_ms = key_stall_ms(opened, quick, Qt::Key_Y, Qt::NoModifier, QStringLiteral("y"), length + 2);
    undo_ms = std::max(undo_ms, key_stall_ms(opened, quick, Qt::Key_Z, Qt::ControlModifier, {}, length + 1));
    redo_ms = key_stall_ms(opened, quick, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier, {}, length + 2);
    window.invoke_close_sheet();
  }
  std::printf("A single line of %lld characters:\n", static_cast<long long>(state.range(0)));
  report(state, "line_paste_longest_stall_ms", "single line pasted", paste_ms);
  report(state, "line_undo_longest_stall_ms", "then Ctrl+Z", undo_ms);
  report(state, "line_scroll_longest_stall_ms", "pasted again (its end shown), scrolled to its end", scroll_ms);
  report(state, "line_key_longest_stall_ms", "then a key typed", key_ms);
  report(state, "line_back_longest_stall_ms", "scrolled back to its start", back_ms);
  report(state, "line_start_key_longest_stall_ms", "then Ctrl+Home and a key", start_key_ms);
  report(state, "line_redo_longest_stall_ms", "then Ctrl+Z, Ctrl+Shift+Z", redo_ms);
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
  bench::application();
  bench::TempPlanner planner("quillmark-big-backup");
  { auto store = planner.open(); }
  const auto backup = planner.dir / "backup.json";
  if (!storage::write_file_atomically(backup, bench::big_backup())) std::abort();
  ScopedFileChooser chooser(std::make_shared<OneFile>(backup));
  bench::OpenedWindow opened =
      bench::open_window(planner.file, [](AppState& s) { s.page = PageId::Settings; });
  MainWindow& window = *opened.window;
  bench::show_window(window);

  double choose_ms = 0;
  double restore_ms = 0;
  double undo_ms = 0;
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
  report(state, "choose_longest_stall_ms", "60 MiB backup chosen", choose_ms);
  report(state, "restore_longest_stall_ms", "then Replace everything", restore_ms);
  report(state, "undo_longest_stall_ms", "then Undo restore", undo_ms);
}
BENCHMARK(BM_BackupRestore)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
