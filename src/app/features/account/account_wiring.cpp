#include "app/features/account/account_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/handler_support.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_account(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_sign_in_link_edited(&window, [weak, cell](const QString& text) {
    with_state(weak, cell, [text = text.toStdString()](MainWindow& w, AppState& s) {
      return_link_text(w, s, text);
    });
  });
  window.on_start_browser_sign_in(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { open_sign_in_page(w, s); });
  });
  window.on_submit_sign_in_link(&window, [weak, cell] {
    with_state(weak, cell, [weak, cell](MainWindow& w, AppState& s) {
      finish_sign_in(w, s, [weak, cell] {
        with_state(weak, cell,
                   [](MainWindow& w2, AppState& s2) { refresh_settings_models(w2, s2); });
      });
    });
  });
  window.on_sign_out(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { sign_out_of_account(w, s); });
  });
  window.on_set_planner_on_device(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) { set_planner_on_device(w, s, on); });
  });
  window.on_open_account_planner(&window, [weak, cell](bool bring) {
    with_state(weak, cell,
               [bring](MainWindow& w, AppState& s) { choose_account_planner(w, s, bring); });
  });
}

}  // namespace quillmark::app
