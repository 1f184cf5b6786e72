// The road of one change as the window walks it on a busy planner (10,000 tasks, 200 classes,
// 2,000 grades, 400 notes): one task edited on the Tasks page, the planner reloaded and every
// model that reads tasks rebuilt (the Today record and its lists, the Tasks badge, the Tasks page,
// the extras; the models of pages not shown wait for their page), beside the raw read of the same
// rows; a grade edit and a note edit, which rebuild only what reads grades or notes; and the
// 30-second refresh, which rebuilds what follows the clock.
// Goals: each edit, its reload and its rebuild under 8 ms.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/state/app_state.hpp"
#include "app/window/records/row_model.hpp"
#include "busy_planner.hpp"
#include "integrations/link_opener.hpp"
#include "integrations/login_item.hpp"
#include "integrations/notifier.hpp"
#include "integrations/secret_store.hpp"
#include "integrations/sound.hpp"
#include "times_reporter.hpp"

namespace planner_reload_bench {
namespace {

using namespace quillmark;
using namespace quillmark::bench;
using quillmark::app::AppState;
using quillmark::app::Changed;
using quillmark::app::MainWindow;

QApplication& qt_app() {
  static int argc = 1;
  static char name[] = "planner_reload_bench";
  static char* argv[] = {name, nullptr};
  static QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  return *app;
}

// The application state over the busy planner, loaded and shown once, as after start-up, on the
// page given (the builders of the other pages wait for theirs).
struct Shown {
  std::unique_ptr<AppState> state;
  std::unique_ptr<MainWindow> window;

  explicit Shown(app::PageId page = app::PageId::Tasks) {
    qt_app();
    auto db = storage::Database::open(planner().file);
    if (!db) std::abort();
    state = std::make_unique<AppState>(std::move(*db));
    state->adapters.secrets = std::make_shared<integrations::MemorySecretStore>();
    state->adapters.notifier = std::make_shared<integrations::RecordingNotifier>();
    state->adapters.links = std::make_shared<integrations::RecordingLinkOpener>();
    state->adapters.login_item = std::make_unique<integrations::login::MemoryLoginItem>();
    state->adapters.player = std::make_unique<integrations::sound::SilentPlayer>();
    state->sign_in = std::make_shared<app::SignInShared>();
    window = std::make_unique<MainWindow>();
    if (!app::reload_all(*state)) std::abort();
    // The Tasks page's list is built only while it is shown, and rebuilt with the rest.
    state->page = page;
    app::show_everything(*window, *state);
  }
};

// The rows every list model of the window announced as changed, inserted or removed, per
// iteration of a benchmark, by its name: what a change cost the views.
std::map<std::string, double>& rows_touched() {
  static std::map<std::string, double> by_benchmark;
  return by_benchmark;
}

// Counts the rows the window's list models announce while it lives.
class RowsTouched {
 public:
  explicit RowsTouched(MainWindow& window) {
    for (app::RowModel* model : window.findChildren<app::RowModel*>()) {
      const auto count = [this](const QModelIndex&, int first, int last) {
        rows_ += last - first + 1;
      };
      QObject::connect(model, &QAbstractItemModel::dataChanged,
                       [this](const QModelIndex& a, const QModelIndex& b) {
                         rows_ += b.row() - a.row() + 1;
                       });
      QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, count);
      QObject::connect(model, &QAbstractItemModel::modelReset,
                       [this, model] { rows_ += model->rowCount(); });
    }
  }
  // Kept beside the time, per iteration.
  void report(benchmark::State& st, const char* name) const {
    const double per = st.iterations() > 0 ? static_cast<double>(rows_) /
                                                 static_cast<double>(st.iterations())
                                           : 0;
    st.counters["rows_touched"] = per;
    rows_touched()[name] = per;
  }

 private:
  long long rows_ = 0;
};

// One edit stored per iteration by `edit` (given the loaded planner's row to change) on `page`,
// then the window's after_change for `changed`; the reload must have read every row back.
template <class Row, class Rows, class Edit>
void edit_reload_rebuild(benchmark::State& st, const char* name, Changed changed, Rows rows,
                         std::size_t count, app::PageId page, Edit edit) {
  Shown shown(page);
  Row row = (shown.state->planner.*rows)[42];
  std::int64_t now_ms = 1'900'000'000'000;
  const RowsTouched touched(*shown.window);
  for (auto _ : st) {
    if (!edit(shown.state->store, row, ++now_ms)) std::abort();
    app::after_change(*shown.window, *shown.state, changed);
    if ((shown.state->planner.*rows).size() != count) std::abort();
  }
  touched.report(st, name);
}

void BM_EditReloadRebuild(benchmark::State& st) {
  edit_reload_rebuild<domain::TaskItem>(
      st, "BM_EditReloadRebuild", Changed::Tasks, &storage::PlannerData::tasks, kTasks,
      app::PageId::Tasks, [](storage::Database& db, domain::TaskItem& task, std::int64_t now) {
        task.done = !task.done;
        return db.tasks().save(task, now).has_value();
      });
}

// The same edit with the reload alone, to tell the reload's share from the rebuild's.
void BM_EditReloadOnly(benchmark::State& st) {
  Shown shown;
  domain::TaskItem task = shown.state->planner.tasks[42];
  std::int64_t now_ms = 1'920'000'000'000;
  for (auto _ : st) {
    task.done = !task.done;
    if (!shown.state->store.tasks().save(task, ++now_ms)) std::abort();
    if (!app::reload_all(*shown.state)) std::abort();
  }
}

// The 30-second refresh: nothing stored changed, what follows the clock is rebuilt and compared.
void BM_RebuildUnchanged(benchmark::State& st) {
  Shown shown;
  const RowsTouched touched(*shown.window);
  for (auto _ : st) app::after_change(*shown.window, *shown.state, Changed::Clock);
  touched.report(st, "BM_RebuildUnchanged");
}

// One grade rescored on the Grades page: the reload, then the page and the grade form.
void BM_GradeEdit(benchmark::State& st) {
  edit_reload_rebuild<domain::GradeItem>(
      st, "BM_GradeEdit", Changed::Grades, &storage::PlannerData::grades, kGrades,
      app::PageId::Grades, [](storage::Database& db, domain::GradeItem& grade, std::int64_t now) {
        grade.score = grade.score == 7 ? 8 : 7;
        return db.grades().save(grade, now).has_value();
      });
}

// One note's text edited on the Notes page: the reload, then the page and its tools.
void BM_NoteEdit(benchmark::State& st) {
  edit_reload_rebuild<domain::Note>(
      st, "BM_NoteEdit", Changed::Notes, &storage::PlannerData::notes, kNotes,
      app::PageId::Notes, [](storage::Database& db, domain::Note& note, std::int64_t now) {
        note.body = note.body == "Edited" ? "Edited again" : "Edited";
        note.updated_at = now;
        return db.notes().save(note).has_value();
      });
}

// A reload after a commit of another connection (the sync worker's), then the rebuild.
void BM_OtherConnectionEdit(benchmark::State& st) {
  Shown shown;
  auto other = storage::Database::open(planner().file);
  if (!other) std::abort();
  domain::TaskItem task = shown.state->planner.tasks[77];
  std::int64_t now_ms = 1'950'000'000'000;
  const RowsTouched touched(*shown.window);
  for (auto _ : st) {
    task.title = task.title == "Moved" ? "Moved back" : "Moved";
    if (!other->tasks().save(task, ++now_ms)) std::abort();
    app::after_change(*shown.window, *shown.state, Changed::Tasks);
  }
  touched.report(st, "BM_OtherConnectionEdit");
}

void BM_RawRead(benchmark::State& st) { raw_read(st); }

BENCHMARK(BM_EditReloadRebuild)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_EditReloadOnly)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_OtherConnectionEdit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RebuildUnchanged)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_GradeEdit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_NoteEdit)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_RawRead)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace planner_reload_bench

int main(int argc, char** argv) {
  using namespace planner_reload_bench;
  benchmark::Initialize(&argc, argv);
  planner();
  quillmark::bench::TimesReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  const double edit = reporter.time("BM_EditReloadRebuild/min_time:2.000");
  const double reload = reporter.time("BM_EditReloadOnly/min_time:2.000");
  const double other = reporter.time("BM_OtherConnectionEdit/min_time:2.000");
  const double tick = reporter.time("BM_RebuildUnchanged/min_time:2.000");
  const double raw = reporter.time("BM_RawRead/min_time:2.000");
  const double grade = reporter.time("BM_GradeEdit/min_time:2.000");
  const double note = reporter.time("BM_NoteEdit/min_time:2.000");
  const auto rows = [](const char* name) {
    const auto& touched = rows_touched();
    const auto it = touched.find(name);
    return it == touched.end() ? 0.0 : it->second;
  };
  if (edit > 0) {
    std::printf(
        "task edit, reload and rebuild of what reads tasks: %.2f ms (goal under 8 ms), %.0f rows "
        "touched; raw read of every row %.2f ms\n",
        edit, rows("BM_EditReloadRebuild"), raw);
    std::printf("of which the edit and reload %.2f ms, the rebuild %.2f ms\n", reload,
                edit - reload);
    std::printf(
        "another connection's edit %.2f ms, %.0f rows touched; the 30-second refresh %.2f ms, "
        "%.0f rows touched\n",
        other, rows("BM_OtherConnectionEdit"), tick, rows("BM_RebuildUnchanged"));
    std::printf("grade edit, reload and rebuild: %.2f ms (goal under 8 ms), %.0f rows touched\n",
                grade, rows("BM_GradeEdit"));
    std::printf("note edit, reload and rebuild: %.2f ms (goal under 8 ms), %.0f rows touched\n",
                note, rows("BM_NoteEdit"));
  }
  benchmark::Shutdown();
  return 0;
}
