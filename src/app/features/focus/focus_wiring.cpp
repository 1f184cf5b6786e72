#include "app/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/focus/focus_handlers.hpp"
#include "app/window/main_window.hpp"

namespace quillmark::app {

void wire_focus(MainWindow& window, const AppCellRef& cell) {
  const WeakWindow weak(&window);
  // Created stopped; the sound's sync runs it while a session's timer runs. It holds the cell
  // weakly: the state owns the ticker.
  {
    auto state = cell->borrow_mut();
    state->focus_ticker = std::make_unique<RepeatingShot>(
        kFocusTickPeriod, [weak, held = std::weak_ptr<AppCell>(cell)] {
          if (auto c = held.lock()) focus_ticker_fired(weak, *c);
        });
    // A session opened before the wiring (a demonstration's) gets its ticker now.
    sync_focus_sound(*state);
  }

  const auto setting = [weak, cell](TimerSetting which) {
    return [weak, cell, which](int value) {
      with_state(weak, cell, [which, value](MainWindow& w, AppState& s) {
        apply_timer_setting(w, s, which, value);
      });
    };
  };
  const auto action = [weak, cell](TimerAction which) {
    return [weak, cell, which] {
      with_state(weak, cell, [which](MainWindow& w, AppState& s) {
        apply_timer_action(w, s, which, now_ms());
      });
    };
  };
  window.on_set_focus_use_rounds(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) {
      apply_timer_setting(w, s, TimerSetting::UseRounds, on ? 1 : 0);
    });
  });
  window.on_set_focus_minutes(&window, setting(TimerSetting::Minutes));
  window.on_set_focus_round_minutes(&window, setting(TimerSetting::RoundMinutes));
  window.on_set_focus_rounds(&window, setting(TimerSetting::Rounds));
  window.on_start_focus(&window, action(TimerAction::Start));
  window.on_pause_resume_focus(&window, action(TimerAction::PauseResume));
  // "Stop" while running and "Another session" once finished are both a reset.
  window.on_stop_focus(&window, action(TimerAction::Reset));
  window.on_reset_focus(&window, action(TimerAction::Reset));

  window.on_type_focus_minutes(&window, [weak, cell](const QString& text) {
    with_state(weak, cell, [text](MainWindow&, AppState& s) { on_focus_typed_minutes(s, text); });
  });
  window.on_choose_focus_sound(&window, [weak, cell](const QString& key) {
    with_state(weak, cell, [key](MainWindow& w, AppState& s) { on_focus_sound(w, s, key); });
  });
  window.on_set_focus_overlay(&window, [weak, cell](bool on) {
    with_state(weak, cell, [on](MainWindow& w, AppState& s) { on_set_focus_mode(w, s, on); });
  });
  window.on_complete_focus_task(&window, [weak, cell] {
    with_state(weak, cell,
               [cell](MainWindow& w, AppState& s) { on_focus_complete_task(w, cell, s); });
  });
}

}  // namespace quillmark::app
