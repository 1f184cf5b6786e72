#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/core/ui_thread.hpp"
#include "app/features/features.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/features/wire_rows.hpp"
#include "app/shared/quit_work.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app {

void wire_tasks(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_TASKS_CALLBACKS);
  // By hand: the item stays put aside even when the window is gone before it can be rebuilt.
  window.on_defer_item(&window, [weak = WeakWindow(&window), cell](const QString& id) {
    when_state_free(cell, [weak, cell, id = to_std(id)] {
      auto state = cell->borrow_mut();
      on_defer_item(*state, id);
      if (MainWindow* w = weak.get()) after_change(*w, *state, Changed::Today);
    });
  });
}

namespace {

// Forty more assignments, one due each day from tomorrow, so that the list runs past the
// window and its rows are kept for reuse while it scrolls.
void demo_many_tasks(MainWindow& window, AppState& state) {
  const domain::Date today = local_today();
  for (int i = 1; i <= 40; ++i) {
    domain::TaskItem t;
    t.id = "demo-many-task-" + std::to_string(i);
    t.title = "Reading " + std::to_string(i);
    t.due = domain::add_days(today, i);
    if (auto saved = state.store.tasks().save(t, now_ms()); !saved) report_storage_error(saved.error());
  }
  after_change(window, state, Changed::Tasks);
}

// The tasks still waiting out their completion delay are completed.
void finish_waiting_completions(AppState& state) {
  const auto waiting = std::exchange(state.completing_tasks, {});
  for (const auto& id : waiting) {
    if (auto done = complete_task_and_learn(state, id); !done) report_storage_error(done.error());
    // The next completion reads the planner: its next occurrences and its examples.
    read_back(state, Changed::Tasks);
  }
}

}  // namespace

std::span<const DemoWord> tasks_demo_words() {
  static constexpr DemoWord words[] = {
      {"done", [](MainWindow&, AppState& s) { s.list_choices.tab = domain::TaskTab::Done; }},
      {"many-tasks", demo_many_tasks},
      {"widgets", [](MainWindow&, AppState& s) { s.list_choices.widgets = true; }},
      {"by-class", [](MainWindow&, AppState& s) { s.list_choices.by_class = true; }},
      {"filtered", [](MainWindow&, AppState& s) { s.list_choices.kind = domain::TaskKind::Exam; }},
      {"archived-hidden",
       [](MainWindow&, AppState& s) { s.list_choices.include_archived = false; }},
  };
  return words;
}

void register_tasks_quit_work(QuitWork& work) {
  work.add(QuitWork::Round::Waiting, finish_waiting_completions);
}

}  // namespace quillmark::app
