/*
 * Connects the task sheet's callbacks to their handlers and names three demo words that put an
 * open task into a state worth showing. The demo functions change the task only through the
 * feature's handlers, and two of them first check that a task or the task sheet is open.
 */
#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/wire_rows.hpp"
#include "domain/core/date_bounds.hpp"
#include "domain/core/typed.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/tasks/recurrence.hpp"

namespace quillmark::app {
namespace {

// The open task's nudges switched on and held for three hours.
void demo_snoozed(MainWindow& window, AppState& state) {
  if (const auto* t = open_task_item(state)) {
    const domain::Json* on = domain::extra_member(*t, "reminder");
    // The handler toggles, so it runs only while nudges are off; a missing "reminder" member or
    // any value but true counts as off.
    if (on == nullptr || *on != true) task_detail::on_toggle_nudge(window, state);
    task_detail::on_snooze(window, state, 1);
  }
}

void demo_ladder(MainWindow& window, AppState& state) {
  if (state.sheet == SheetId::TaskDetailSheet) task_detail::on_build_prep_ladder(window, state);
}

}  // namespace

void wire_task_detail(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(*window.task_detail_actions(), QM_TASK_DETAIL_ACTIONS_CALLBACKS);
}

std::span<const DemoWord> task_detail_demo_words() {
  // Static, because the returned span only points at the array and outlives this call.
  static constexpr DemoWord words[] = {
      {"snoozed", demo_snoozed},
      {"suggested", task_detail::on_suggest_blocks},
      {"ladder", demo_ladder},
  };
  return words;
}

void register_task_detail_quit_work(QuitWork&) {}

}  // namespace quillmark::app
