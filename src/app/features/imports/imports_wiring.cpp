#include "app/features/classes/timetable_paste_actions_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/imports/feed_handlers.hpp"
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
        after_change(w, s, Changed::Imports);
      });
    };
  };
  window.on_import_calendar_file(&window, run(on_import_calendar_file));
  window.on_import_schedule_file(&window, run(on_import_schedule_file));
  window.on_cancel_import(&window, run(on_cancel_import));
  window.on_set_import_option(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) {
      on_set_import_option(s, on);
      after_change(w, s, Changed::Imports);
    });
  });
  // Saved calendar feeds: a fetch's outcome comes back as calendarFeedsReady on the UI thread.
  const FeedDelivery deliver = [weak] {
    post_to_ui([weak] {
      if (MainWindow* w = weak.get()) w->invoke_calendar_feeds_ready();
    });
  };
  const auto with_text = [weak, cell](auto handler) {
    return [weak, cell, handler](const QString& text) {
      with_state(weak, cell, [handler, text = text.toStdString()](MainWindow& w, AppState& s) {
        handler(s, text);
        after_change(w, s, Changed::Imports);
      });
    };
  };
  window.on_feed_address_edited(
      &window, with_text([](AppState& s, const std::string& t) { on_feed_address_edited(s, t); }));
  window.on_toggle_import_item(&window, with_text(on_toggle_import_item));
  window.on_remove_calendar_feed(&window, with_text([](AppState& s, const std::string& id) {
    on_remove_calendar_feed(s, id);
  }));
  window.on_refresh_calendar_feed(&window, with_text([deliver](AppState& s, const std::string& id) {
    on_refresh_calendar_feed(s, id, deliver);
  }));
  window.on_add_calendar_feed(&window, [weak, cell, deliver] {
    with_state(weak, cell, [deliver](MainWindow& w, AppState& s) {
      on_add_calendar_feed(s, deliver);
      after_change(w, s, Changed::Imports);
    });
  });
  window.on_calendar_feeds_ready(&window, run(apply_fetched_feed));
  window.on_confirm_import(&window, [weak, cell] {
    with_state(weak, cell, [](MainWindow& w, AppState& s) { on_apply_import(w, s); });
  });

  // The sheets that bring classes in and the term prompt they lead to.
  setup::wire_timetable_paste_actions(window, cell);
  handout::wire_handout_actions(window, cell);
  wire_term_dates_actions(window, cell);
}

}  // namespace quillmark::app
