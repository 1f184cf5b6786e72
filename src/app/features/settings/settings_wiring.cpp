#include "app/features/features.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/handler_support.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_settings(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_set_open_at_login(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) { set_open_at_login(w, s, on); });
  });
}

}  // namespace quillmark::app
