/*
 * Connects the buttons of Today's extras to their handlers. The callback table covers the plain
 * ones, while the four card buttons go through on_shown, which reads the id from the panel before
 * it enters the state and passes that id on.
 */
#include "app/composition/main_window.hpp"
#include "app/features/features.hpp"
#include "app/features/today/today_extras_actions.hpp"
#include "app/features/today/today_extras_actions_handlers.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace {

using Shown = void (*)(MainWindow&, AppState&, const std::string&);

// The after-class card's and the follow-up card's buttons act on what the card shows at the
// press, not on whatever a later refresh would choose.
template <class Read>
auto on_shown(const WeakWindow& weak, const AppCellRef& cell, Shown handler, Read read) {
  return [weak, cell, handler, read] {
    // The weak reference is tested at each press, so one that comes after the window is gone does
    // nothing.
    MainWindow* shown_in = weak.get();
    if (shown_in == nullptr) return;
    const std::string shown =
        to_std(read(shown_in->today_extras_actions()->get_today_extras_panel()));
    with_state(weak, cell, [handler, shown](MainWindow& w, AppState& s) {
      handler(w, s, shown);
      // Runs even when the handler changed nothing, so a card that has gone stale is refreshed.
      after_change(w, s, Changed::TodayExtras);
    });
  };
}

}  // namespace

void wire_today(MainWindow& window, const AppCellRef& cell) {
  TodayExtrasActions& actions = *window.today_extras_actions();
  QM_WIRE_ROWS(actions, QM_TODAY_EXTRAS_ACTIONS_CALLBACKS);
  const WeakWindow weak(&window);
  // Each card's two buttons share one reader, so both act on the same id.
  const auto just_ended = [](const TodayExtrasPanel& p) { return p.just_ended_class_id; };
  const auto follow_up = [](const TodayExtrasPanel& p) { return p.follow_up_task_id; };
  actions.on_open_after_class(&window,
                              on_shown(weak, cell, today_extras::on_log_after_class, just_ended));
  actions.on_dismiss_after_class(
      &window, on_shown(weak, cell, today_extras::on_dismiss_just_ended, just_ended));
  actions.on_log_follow_up_grade(
      &window, on_shown(weak, cell, today_extras::on_enter_follow_up_grade, follow_up));
  actions.on_skip_follow_up(&window,
                            on_shown(weak, cell, today_extras::on_skip_follow_up_grade, follow_up));
}

std::span<const DemoWord> today_demo_words() {
  // Static storage keeps the words alive after the return, as the span only points at them.
  static constexpr DemoWord words[] = {
      // The quotes editor open.
      {"quotes", today_extras::on_edit_quotes},
  };
  return words;
}

void register_today_quit_work(QuitWork&) {}

}  // namespace quillmark::app
