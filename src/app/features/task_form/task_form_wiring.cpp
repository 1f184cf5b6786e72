// The records' meta-objects are generated from the header next to this file.
#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/task_form/task_form_records.hpp"
#include "app/features/wire_rows.hpp"
#include "domain/core/date_bounds.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/recurrence.hpp"

namespace quillmark::app {
namespace {

// The draft keeps every edit even when nothing can be shown; what the edit changed is shown
// through the change flow while the window is there.
void edit_draft(const WeakWindow& weak, const AppCellRef& cell,
                std::function<Changed(AppState&)> edit) {
  when_state_free(cell, [weak, cell, edit = std::move(edit)] {
    auto state = cell->borrow_mut();
    const Changed changed = edit(*state);
    if (MainWindow* w = weak.get()) after_change(*w, *state, changed);
  });
}

// "repeat" and "error" act on the task sheet or the task form that is open.

// The open task (in its sheet or its form) repeats weekly for a month.
void demo_repeat(MainWindow& window, AppState& state) {
  if (state.sheet == SheetId::TaskFormSheet) {
    auto& draft = state.task_form.draft;
    draft.repeat = domain::Repeat::Weekly;
    if (const auto due = draft.due_day(local_today())) {
      if (const auto end = domain::add_days_bounded(*due, 28)) {
        draft.repeat_until = domain::day_text(*end);
      }
    }
    return after_change(window, state, Changed::TaskForm);
  }
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr || !task->due) return;
  const auto until = domain::add_days_bounded(*task->due, 28);
  change_task(window, state, *task, [until](domain::TaskItem& stored) {
    domain::set_repeat(stored, domain::Repeat::Weekly, until);
  });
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

void wire_task_form(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_TASK_FORM_CALLBACKS);
  // By hand: the draft edits (see edit_draft).
  const WeakWindow weak(&window);
  const auto form = [weak, cell](std::function<void(AppState&)> edit) {
    edit_draft(weak, cell, [edit = std::move(edit)](AppState& s) {
      edit(s);
      return Changed::TaskForm;
    });
  };
  window.on_task_field_edited(&window, [weak, cell](const QString& key, const QString& text) {
    edit_draft(weak, cell, [key = to_std(key), text = to_std(text)](AppState& s) {
      return on_task_text_field(s, key, text);
    });
  });
  window.on_task_form_choice(&window, [form](const QString& key, const QString& value) {
    form([key = to_std(key), value = to_std(value)](AppState& s) { on_task_field(s, key, value); });
  });
  window.on_choose_due_preset(
      &window, [form](int index) { form([index](AppState& s) { on_task_due_preset(s, index); }); });
  window.on_add_subtask(&window, [form](const QString& title) {
    form([title = to_std(title)](AppState& s) { on_add_task_step(s, title); });
  });
  window.on_toggle_subtask(&window, [form](int index) {
    form([index](AppState& s) { on_toggle_task_step(s, index); });
  });
  window.on_remove_subtask(&window, [form](int index) {
    form([index](AppState& s) { on_remove_task_step(s, index); });
  });
}

std::span<const DemoWord> task_form_demo_words() {
  static constexpr DemoWord words[] = {{"repeat", demo_repeat}, {"error", demo_error}};
  return words;
}

void register_task_form_quit_work(QuitWork&) {}

}  // namespace quillmark::app
