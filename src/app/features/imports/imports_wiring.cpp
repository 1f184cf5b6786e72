#include "app/features/classes/timetable_paste_actions_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/imports/import_handlers.hpp"
#include "app/features/settings/term_dates_actions_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_imports(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  // Every handler here ends by showing the import section as the handler left it.
  const auto run = [weak, cell](void (*handler)(AppState&)) {
    return [weak, cell, handler] {
      with_state(weak, cell, [handler](MainWindow& w, AppState& s) {
        handler(s);
        refresh_import_models(w, s);
      });
    };
  };
  window.on_import_calendar_file(&window, run(on_import_calendar_file));
  window.on_import_schedule_file(&window, run(on_import_schedule_file));
  window.on_cancel_import(&window, run(on_cancel_import));
  window.on_set_import_option(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) {
      on_set_import_option(s, on);
      refresh_import_models(w, s);
    });
  });
  window.on_confirm_import(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_apply_import(w, s); });
  });

  // The sheets that bring classes in and the term prompt they lead to.
  wire_timetable_paste_actions(window, cell);
  handout::wire_handout_actions(window, cell);
  wire_term_dates_actions(window, cell);
}

}  // namespace quillmark::app
