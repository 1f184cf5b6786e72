#include "app/features/features.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_tasks(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_complete_task_soon(&window, [weak, cell](const QString& id) {
    with_state(weak, cell, [cell, id = id.toStdString()](MainWindow& w, AppState& s) {
      on_complete_task_soon(w, cell, s, id);
    });
  });
}

}  // namespace quillmark::app
