#include "app/features/features.hpp"
#include "app/features/week/week_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_week(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  // Runs `work` with the window and the state once the state is free.
  const auto run = [weak, cell](std::function<void(MainWindow&, AppState&)> work) {
    with_state(weak, cell, std::move(work));
  };
  window.on_shift_week_page(&window, [run](int weeks) {
    run([weeks](MainWindow& w, AppState& s) { on_shift_week_page(w, s, weeks); });
  });
  window.on_open_class_detail(&window, [run](const QString& key, int weekday) {
    run([key = key.toStdString(), weekday](MainWindow& w, AppState& s) {
      on_open_week_class(w, s, key, weekday);
    });
  });
  window.on_close_week_detail(
      &window, [run] { run([](MainWindow& w, AppState& s) { on_close_week_class(w, s); }); });
  window.on_open_pings(&window,
                       [run] { run([](MainWindow& w, AppState& s) { on_open_pings(w, s); }); });
  window.on_mark_pings_read(
      &window, [run] { run([](MainWindow& w, AppState& s) { on_mark_pings_read(w, s); }); });
}

}  // namespace quillmark::app
