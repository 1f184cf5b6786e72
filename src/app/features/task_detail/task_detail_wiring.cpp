#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_task_detail(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  TaskDetailActions& actions = *window.task_detail_actions();
  using Action = void (*)(MainWindow&, AppState&);
  using IndexAction = void (*)(MainWindow&, AppState&, int);
  using TextAction = void (*)(MainWindow&, AppState&, const std::string&);
  const auto run = [&](Action handler) {
    return [weak, cell, handler] { with_state(weak, cell, handler); };
  };
  // A negative index from the sheet names nothing: it ends before the state is taken.
  const auto with_index = [&](IndexAction handler) {
    return [weak, cell, handler](int value) {
      if (value < 0) return;
      with_state(weak, cell,
                 [handler, value](MainWindow& w, AppState& s) { handler(w, s, value); });
    };
  };
  const auto with_text = [&](TextAction handler) {
    return [weak, cell, handler](const QString& value) {
      with_state(weak, cell, [handler, typed = value.toStdString()](MainWindow& w, AppState& s) {
        handler(w, s, typed);
      });
    };
  };
  // Typed texts change the state only; nothing is rebuilt.
  const auto state_only = [&](void (*handler)(AppState&, const std::string&)) {
    return [weak, cell, handler](const QString& value) {
      with_state(weak, cell, [handler, typed = value.toStdString()](MainWindow&, AppState& s) {
        handler(s, typed);
      });
    };
  };

  actions.on_open_task(&window, with_text(task_detail::open_task));
  actions.on_toggle_open_task_done(&window, run(task_detail::on_toggle_done));
  actions.on_delete_open_task(&window, [weak, cell] {
    with_state(weak, cell,
               [cell](MainWindow& w, AppState& s) { task_detail::on_delete_task(w, cell, s); });
  });
  actions.on_add_checklist_item(&window, with_text(task_detail::on_add_subtask));
  actions.on_toggle_checklist_item(&window, with_index(task_detail::on_toggle_subtask));
  actions.on_set_task_reminder(&window, run(task_detail::on_toggle_nudge));
  actions.on_toggle_reminder_lead(&window, with_index(task_detail::on_toggle_lead));
  actions.on_snooze_task(&window, with_index(task_detail::on_snooze));
  actions.on_clear_snooze(&window, run(task_detail::on_wake));
  actions.on_estimate_duration(&window, run(task_detail::on_adjust_minutes));
  actions.on_estimate_text_edited(&window, state_only(task_detail::on_planning_minutes_text));
  actions.on_save_estimate(&window, run(task_detail::on_save_minutes));
  actions.on_cancel_estimate_edit(&window, run(task_detail::on_cancel_minutes));
  actions.on_clear_estimate_override(&window, run(task_detail::on_use_suggested_minutes));
  actions.on_suggest_study_plan(&window, run(task_detail::on_suggest_blocks));
  actions.on_accept_study_plan(&window, run(task_detail::on_accept_blocks));
  actions.on_update_study_block(&window, with_text(task_detail::on_remove_block));
  actions.on_clear_study_edit(&window, run(task_detail::on_cancel_blocks));
  actions.on_add_exam_prep(&window, run(task_detail::on_build_prep_ladder));
  actions.on_plan_exam_prep(&window, run(task_detail::on_plan_prep_day));
  actions.on_work_day_text_edited(&window, state_only(task_detail::on_work_day_text));
  actions.on_save_work_day(&window, run(task_detail::on_plan_work_day));
  actions.on_clear_work_day(&window, run(task_detail::on_remove_work_day));
  actions.on_link_note(&window, with_text(task_detail::on_link_note));
  actions.on_unlink_note(&window, with_text(task_detail::on_unlink_note));
  actions.on_open_task_note(&window, with_text(task_detail::on_open_linked_note));
  actions.on_new_task_note(&window, run(task_detail::on_new_task_note));
  actions.on_open_task_notebook(&window, with_text(task_detail::on_show_class_notes));
}

}  // namespace quillmark::app
