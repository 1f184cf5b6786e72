#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/focus/focus_handlers.hpp"
#include "app/features/wire_rows.hpp"

namespace quillmark::app {
namespace {

void set_focus_use_rounds(MainWindow& w, AppState& s, bool on) {
  apply_timer_setting(w, s, TimerSetting::UseRounds, on ? 1 : 0);
}
void set_focus_minutes(MainWindow& w, AppState& s, int value) {
  apply_timer_setting(w, s, TimerSetting::Minutes, value);
}
void set_focus_round_minutes(MainWindow& w, AppState& s, int value) {
  apply_timer_setting(w, s, TimerSetting::RoundMinutes, value);
}
void set_focus_rounds(MainWindow& w, AppState& s, int value) {
  apply_timer_setting(w, s, TimerSetting::Rounds, value);
}
void start_focus(MainWindow& w, AppState& s) {
  apply_timer_action(w, s, TimerAction::Start, now_ms());
}
void pause_resume_focus(MainWindow& w, AppState& s) {
  apply_timer_action(w, s, TimerAction::PauseResume, now_ms());
}
// "Stop" while running and "Another session" once finished are both a reset.
void reset_focus(MainWindow& w, AppState& s) {
  apply_timer_action(w, s, TimerAction::Reset, now_ms());
}

// The demonstration's session states: paused, on its first break (a four-round session), and
// finished. Only the timer moves; nothing is recorded.
void demo_paused(MainWindow& w, AppState& s) {
  if (s.focus && s.focus->timer.state == domain::study::TimerState::Running) pause_resume_focus(w, s);
}
void demo_break(MainWindow& w, AppState& s) {
  if (!s.focus) return;
  auto& timer = s.focus->timer;
  const auto now = now_ms();
  timer.use_rounds = true;
  timer.start(now);
  // The first round ends now, so the break starts with its whole length.
  timer.block_ends_at = now;
  timer.tick(now, s.focus->task_title);
  after_change(w, s, Changed::Focus);
}
void demo_finished(MainWindow& w, AppState& s) {
  if (!s.focus) return;
  auto& timer = s.focus->timer;
  const auto now = now_ms();
  if (timer.state != domain::study::TimerState::Running) timer.start(now);
  while (timer.state == domain::study::TimerState::Running) {
    timer.block_ends_at = now;
    timer.tick(now, s.focus->task_title);
  }
  sync_focus_sound(s);
  after_change(w, s, Changed::Focus);
}

}  // namespace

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
  QM_WIRE_ROWS(window, QM_FOCUS_CALLBACKS);
}

std::span<const DemoWord> focus_demo_words() {
  static constexpr DemoWord words[] = {
      {"focus-paused", demo_paused}, {"focus-break", demo_break}, {"focus-finished", demo_finished}};
  return words;
}

void register_focus_quit_work(QuitWork&) {}

}  // namespace quillmark::app
