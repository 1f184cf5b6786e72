#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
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
    if (on == nullptr || *on != true) task_detail::on_toggle_nudge(window, state);
    task_detail::on_snooze(window, state, 1);
  }
}

// "repeat", "ladder" and "error" act on the task sheet or the task form that is open.

// The open task (in its sheet or its form) repeats weekly for a month.
void demo_repeat(MainWindow& window, AppState& state) {
  if (state.sheet == SheetId::TaskFormSheet) {
    auto& draft = state.task_form.draft;
    draft.repeat = domain::Repeat::Weekly;
    if (const auto due = domain::parse_day(draft.due, local_today())) {
      if (const auto end = domain::add_days_bounded(*due, 28)) {
        draft.repeat_until = domain::day_text(*end);
      }
    }
    return after_change(window, state, Changed::TaskForm);
  }
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr || !task->due) return;
  domain::TaskItem copy = *task;
  domain::set_repeat(copy, domain::Repeat::Weekly, domain::add_days_bounded(*task->due, 28));
  finish_task_change(window, state, state.store.tasks().save(copy, now_ms()));
}

void demo_ladder(MainWindow& window, AppState& state) {
  if (state.sheet == SheetId::TaskDetailSheet) task_detail::on_build_prep_ladder(window, state);
}

// The sheet's refusal as a student meets it: a form saved without a title, a work day that
// reads as no day.
void demo_error(MainWindow& window, AppState& state) {
  if (state.sheet == SheetId::TaskFormSheet) {
    state.task_form.draft.title.clear();
    return on_save_task(window, state);
  }
  if (state.sheet == SheetId::TaskDetailSheet) {
    task_detail::on_work_day_text(state, "someday");
    task_detail::on_plan_work_day(window, state);
  }
}

}  // namespace

void wire_task_detail(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(*window.task_detail_actions(), QM_TASK_DETAIL_ACTIONS_CALLBACKS);
}

std::span<const DemoWord> task_detail_demo_words() {
  static constexpr DemoWord words[] = {
      {"snoozed", demo_snoozed}, {"suggested", task_detail::on_suggest_blocks},
      {"ladder", demo_ladder},   {"repeat", demo_repeat},
      {"error", demo_error},
  };
  return words;
}

}  // namespace quillmark::app
