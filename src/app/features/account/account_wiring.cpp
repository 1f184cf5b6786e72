#include "app/features/account/account_handlers.hpp"
#include "app/features/features.hpp"
#include "app/handler_support.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

// Starting and finishing a browser sign-in and signing out wait for the sign-in engine; their
// callbacks stay unwired until it joins.
void wire_account(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  window.on_sign_in_link_edited(&window, [weak, cell](const QString& text) {
    with_state(weak, cell, [text = text.toStdString()](MainWindow& w, AppState& s) {
      return_link_text(w, s, text);
    });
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
