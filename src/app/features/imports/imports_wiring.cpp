/*
 * Connects the window's import and handout callbacks to their handlers through the row tables that
 * wire_imports expands. The small wrappers cover handlers that need more than the state, such as
 * the window or a way to deliver a fetch.
 */
#include <string>

#include "app/composition/main_window.hpp"
#include "app/core/ui_thread.hpp"
#include "app/features/features.hpp"
#include "app/features/imports/feed_handlers.hpp"
#include "app/features/imports/handout_actions.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/imports/import_handlers.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace {

// A fetch's outcome comes back as calendarFeedsReady on the UI thread.
FeedDelivery feed_delivery(MainWindow& window) {
  // The window is held weakly and looked up only inside the posted call, so an outcome arriving
  // after it has closed is dropped.
  return [weak = WeakWindow(&window)] {
    post_to_ui([weak] {
      if (MainWindow* w = weak.get()) w->invoke_calendar_feeds_ready();
    });
  };
}

void add_calendar_feed(MainWindow& w, AppState& s) {
  on_add_calendar_feed(s, feed_delivery(w));
  after_change(w, s, Changed::Imports);
}

void refresh_calendar_feed(MainWindow& w, AppState& s, const std::string& id) {
  on_refresh_calendar_feed(s, id, feed_delivery(w));
  after_change(w, s, Changed::Imports);
}

// The wrapper lets the default reload apply, since a default argument is lost when a function is
// passed as a value.
void confirm_import(MainWindow& w, AppState& s) { on_apply_import(w, s); }

void choose_handout_file(MainWindow& w, AppState& s) { handout::on_choose_file(w, s); }

// The handout sheet on its text step with a syllabus of some 30,000 characters, more than its
// text area holds at once.
void demo_long_handout(MainWindow&, AppState& s) {
  if (!s.handout) return;
  std::string text;
  // The size is tested before each line is added, so the text ends just past the mark: week 263
  // brings it to 30,029 characters.
  for (int week = 1; text.size() < 30'000; ++week) {
    const std::string n = std::to_string(week);
    text += "Week " + n + ": reading on thermodynamics, chapter " + n +
            ", with the lecture notes and the worked examples from the seminar.\n";
  }
  s.handout->text = std::move(text);
  s.handout->reviewing = false;
}

}  // namespace

void wire_imports(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(window, QM_IMPORTS_CALLBACKS);
  QM_WIRE_ROWS(*window.handout_actions(), QM_HANDOUT_ACTIONS_CALLBACKS);
}

std::span<const DemoWord> imports_demo_words() {
  // Static because the returned span only points at the array, which must outlive the call.
  static constexpr DemoWord words[] = {{"handout-long", demo_long_handout}};
  return words;
}

void register_imports_quit_work(QuitWork&) {}

}  // namespace quillmark::app
