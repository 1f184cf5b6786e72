#include "app/after_change.hpp"
#include "app/features/features.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/ui_thread.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_tasks(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_complete_task_soon(&window, [weak, cell](const QString& id) {
    with_state(weak, cell, [cell, id = id.toStdString()](MainWindow& w, AppState& s) {
      on_complete_task_soon(w, cell, s, id);
    });
  });
  window.on_toggle_task_done(&window, [weak, cell](const QString& id) {
    with_state(weak, cell, [id = id.toStdString()](MainWindow& w, AppState& s) {
      on_toggle_task_done(w, s, id);
    });
  });
  window.on_defer_item(&window, [weak, cell](const QString& id) {
    // The item stays put aside even when the window is gone before it can be rebuilt.
    when_state_free(cell, [weak, cell, id = id.toStdString()] {
      auto state = cell->borrow_mut();
      on_defer_item(*state, id);
      if (MainWindow* w = weak.get()) after_change(*w, *state, Changed::Today);
    });
  });
  window.on_task_list_choice(&window, [weak, cell](const QString& key, const QString& value) {
    with_state(weak, cell,
               [key = key.toStdString(), value = value.toStdString()](MainWindow& w, AppState& s) {
                 on_task_list_choice(w, s, key, value);
               });
  });
  window.on_clear_task_filters(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_clear_task_filters(w, s); });
  });
  window.on_task_list_show(&window, [weak, cell](const QString& tab) {
    with_state(weak, cell, [tab = tab.toStdString()](MainWindow& w, AppState& s) {
      on_task_list_show(w, s, tab);
    });
  });
}

}  // namespace quillmark::app
