#include "app/features/features.hpp"
#include "app/features/today/today_extras_actions_handlers.hpp"
#include "app/features/today/today_models.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_today(MainWindow& window, const AppCellRef& cell) {
  wire_today_extras_actions(window, cell);
  // The Today page's day arrows and week-strip cells.
  const WeakWindow weak(&window);
  window.on_shift_week(&window, [weak, cell](int days) {
    with_state(weak, cell, [days](MainWindow& w, AppState& s) { on_shift_week(w, s, days); });
  });
  window.on_set_week(&window, [weak, cell](int offset) {
    with_state(weak, cell, [offset](MainWindow& w, AppState& s) { on_set_week(w, s, offset); });
  });
}

}  // namespace quillmark::app
