/*
 * Connects quick add's window actions to the open entry in state.capture. The setters share one
 * path: each wraps a single domain call in a lambda, and edit_capture runs it on the entry and
 * then reports Changed::QuickAdd. The demo word goes around that path, editing the entry itself
 * and then committing it.
 */
#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/features/capture/capture_actions.hpp"
#include "app/features/capture/capture_handlers.hpp"
#include "app/features/features.hpp"
#include "app/features/wire_rows.hpp"
#include "domain/capture/panel.hpp"
#include "domain/capture/quick_add.hpp"

namespace quillmark::app {
namespace {

namespace cap = domain::capture;

// An edit of the open entry, then its panel; nothing while quick add is closed.
template <class Change>
void edit_capture(MainWindow& window, AppState& state, const Change& change) {
  if (!state.capture) return;
  // The change runs before the report, so what is rebuilt for Changed::QuickAdd reads the edited
  // entry.
  change(*state.capture);
  after_change(window, state, Changed::QuickAdd);
}

void capture_set_title(MainWindow& w, AppState& s, const std::string& text) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::dispatch(c, cap::draft::SetTitle{text}); });
}
void capture_set_day(MainWindow& w, AppState& s, const std::string& text) {
  // Today is read again at each edit, so an entry left open past midnight is dated from the new
  // day.
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::edit_date(c, text, local_today()); });
}
void capture_set_time(MainWindow& w, AppState& s, const std::string& text) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::edit_time(c, text); });
}
void capture_pick_kind(MainWindow& w, AppState& s, const std::string& key) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::pick_kind(c, key); });
}
void capture_pick_class(MainWindow& w, AppState& s, const std::string& id) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::pick_class(c, id); });
}
void capture_keep_suggestion(MainWindow& w, AppState& s, int field) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::keep_suggestion(c, field); });
}
void capture_drop_suggestion(MainWindow& w, AppState& s, int field) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::drop_suggestion(c, field); });
}
void capture_pick_option(MainWindow& w, AppState& s, int field, int option) {
  edit_capture(w, s, [&](cap::CaptureState& c) { cap::pick_option(c, field, option); });
}

}  // namespace

void wire_capture(MainWindow& window, const AppCellRef& cell) {
  QM_WIRE_ROWS(*window.capture_actions(), QM_CAPTURE_ACTIONS_CALLBACKS);
}

std::span<const DemoWord> capture_demo_words() {
  // Static, because the returned span only points at the array and must stay valid after the call.
  static constexpr DemoWord words[] = {
      // Quick add with a due date it cannot read, added anyway: its error notice shows.
      {"refused",
       [](MainWindow& w, AppState& s) {
         if (!s.capture) return;
         // No report between the edit and the commit: the commit is handed the changed entry
         // directly.
         cap::edit_date(*s.capture, "someday", local_today());
         commit_capture(w, s);
       }},
  };
  return words;
}

// Quick add registers no work for quitting.
void register_capture_quit_work(QuitWork&) {}

}  // namespace quillmark::app
