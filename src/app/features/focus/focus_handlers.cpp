/*
 * Runs the focus session held in state.focus: its timer settings and buttons, the regular tick,
 * the record of finished study blocks and the background sound. Timer actions change the timer
 * first and then call sync_focus_sound, which brings both the player and the ticker into line with
 * the timer's state. The ticker in turn drives focus_timer_tick, which notices the end of a block,
 * sends the notice and stores the study time.
 */
#include "app/features/focus/focus_handlers.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <numbers>

#include <QUuid>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/detached_worker.hpp"
#include "app/desktop/focus_sound.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/window/records/row_fill.hpp"

namespace quillmark::app {
namespace {

using domain::ambient::AmbientSound;
using domain::study::TimerState;

std::uint32_t at_least_one(int n) { return n < 0 ? 1U : static_cast<std::uint32_t>(n); }

void start_sound(AppState& state, AmbientSound sound) {
  // Set before the file is ready, so a failed start still counts as playing. Later syncs then find
  // the sound already held and don't try again each time; the reason stays in sound_error.
  state.playback = {PlaybackState::Playing, sound};
  // The folder, then the file in it.
  auto file = state.sound_temp_dir.empty() ? user_temp_dir() : state.sound_temp_dir;
  if (file) file = prepare_sound_file(*file, ambient_sound_key(sound), domain::ambient::wav(sound));
  if (!file) {
    state.sound_error = "Could not prepare the sound: " + file.error();
    return;
  }
  if (!state.adapters.player) return;
  auto played = state.adapters.player->play(file->string());
  state.sound_error = played ? std::string() : played.error();
}

// Forgets the held sound too, so the next play goes through start_sound and not through resume.
void stop_sound(AppState& state) {
  if (state.adapters.player) state.adapters.player->stop();
  state.playback = {};
}

// Minutes and mode come from the block that ended, task and class from the session. A failed add
// is reported and goes no further, so the timer carries on.
void record_study_block(AppState& state, const FocusSession& session,
                        const domain::study::TickOutcome& ended, domain::Instant now) {
  domain::StudySession record;
  record.id = QUuid::createUuid().toString(QUuid::WithoutBraces).toLower().toStdString();
  record.task_id = session.task_id;
  record.class_id = session.class_id;
  record.minutes = ended.minutes;
  record.completed_at = now;
  record.mode = ended.rounds_mode ? domain::StudyMode::Pomodoro : domain::StudyMode::Timer;
  if (auto added = state.store.study_sessions().add(record); !added) {
    report_storage_error(added.error());
  }
}

}  // namespace

// The inverse of ambient_sound_key, so a new sound needs its key in both. An unknown key gives no
// sound at all.
std::optional<AmbientSound> ambient_sound_of(std::string_view key) {
  if (key == "rain") return AmbientSound::Rain;
  if (key == "brown") return AmbientSound::Brown;
  if (key == "waves") return AmbientSound::Waves;
  return std::nullopt;
}

std::string_view ambient_sound_key(AmbientSound sound) {
  switch (sound) {
    case AmbientSound::Rain: return "rain";
    case AmbientSound::Brown: return "brown";
    case AmbientSound::Waves: break;
  }
  return "waves";
}

void open_focus_session(MainWindow& window, AppState& state, const std::string& task_id) {
  const domain::TaskItem* task = state.planner.find_task(task_id);
  // An unknown task leaves a session that is already open untouched.
  if (task == nullptr) return;
  FocusSession session;
  session.task_id = task->id;
  session.task_title = task->title;
  // Left unset for a task without a class, so its study blocks carry no class id in place of an
  // empty one.
  if (!task->class_id.empty()) session.class_id = task->class_id;
  session.can_mark_done = !task->done;
  state.focus = std::move(session);
  // A session replaced while it ran must not leave its sound playing.
  sync_focus_sound(state);
  state.sheet = SheetId::FocusSession;
  after_change(window, state, Changed::Focus | Changed::Page);
}

void on_focus_sound(MainWindow& window, AppState& state, const QString& key) {
  state.focus_sound = ambient_sound_of(key.toStdString());
  state.sound_error.clear();
  after_change(window, state, Changed::Focus);
}

void on_focus_typed_minutes(MainWindow& window, AppState& state, const QString& text) {
  if (!state.focus) return;
  state.focus->timer.type_minutes(text.toStdString());
  // The Start button names the minutes it will start, so it follows every keystroke.
  after_change(window, state, Changed::Focus);
}

void on_set_focus_mode(MainWindow& window, AppState& state, bool on) {
  if (state.focus) state.focus->timer.full_screen = on;
  after_change(window, state, Changed::Focus);
}

void on_focus_complete_task(MainWindow& window, const AppCellRef& cell, AppState& state) {
  if (!state.focus) return;
  // Taken out because the title and id are needed after the session is gone. A moved-from optional
  // still holds a value, so the reset below is what really ends the session and lets the sync stop
  // the sound.
  const FocusSession session = std::move(*state.focus);
  state.focus.reset();
  sync_focus_sound(state);
  std::string label = session.task_title + " done";
  UndoKind kind = UndoKind::TaskCompleted;
  if (auto done = complete_task_and_learn(state, session.task_id); !done) {
    report_storage_error(done.error());
    // Never "done" with an undo for a completion that was not saved.
    label = "Could not complete this task: " + done.error().message();
    kind = UndoKind::Failed;
  }
  state.sheet = SheetId::None;
  remember_undo(window, cell, state, UndoEntry{session.task_id, label, now_ms(), kind},
                Changed::Tasks | Changed::Page);
}

void apply_timer_setting(MainWindow& window, AppState& state, TimerSetting setting, int value) {
  if (state.focus) {
    auto& timer = state.focus->timer;
    switch (setting) {
      // The switch arrives as an int like the other settings: 0 is off and anything else is on.
      case TimerSetting::UseRounds: timer.use_rounds = value != 0; break;
      case TimerSetting::Minutes: timer.set_minutes(at_least_one(value)); break;
      case TimerSetting::RoundMinutes: timer.round_minutes = at_least_one(value); break;
      case TimerSetting::Rounds: timer.rounds = at_least_one(value); break;
    }
  }
  after_change(window, state, Changed::Focus);
}

void apply_timer_action(MainWindow& window, AppState& state, TimerAction action,
                        domain::Instant now) {
  if (state.focus) {
    auto& timer = state.focus->timer;
    switch (action) {
      case TimerAction::Start: timer.start(now); break;
      case TimerAction::PauseResume: timer.toggle_pause(now); break;
      case TimerAction::Reset: timer.reset(); break;
    }
  }
  // Reads the timer's state, so it has to follow the switch. It also runs with no session, where
  // it stops any sound and the ticker.
  sync_focus_sound(state);
  after_change(window, state, Changed::Focus);
}

void focus_timer_tick(MainWindow& window, AppState& state, domain::Instant now) {
  Changed changed = Changed::Focus;
  if (state.focus) {
    auto ended = state.focus->timer.tick(now, state.focus->task_title);
    if (ended) {
      if (state.adapters.notifier) {
        // The worker gets its own notice and a shared hold on the notifier, because it may still
        // be running after this handler has returned.
        start_detached_worker(
            [notice = integrations::Notice{ended->title, ended->body},
             notifier = state.adapters.notifier] { notify_in_background(notice, notifier); });
      }
      // Breaks are rest, not study: only a finished study block is recorded.
      if (ended->studied) {
        record_study_block(state, *state.focus, *ended, now);
        changed = changed | Changed::Study;
      }
      // The end of a block can change the timer's state, so sound and ticker are matched again.
      // Ticks within a block skip this.
      sync_focus_sound(state);
    }
  }
  after_change(window, state, changed);
}

void focus_ticker_fired(const WeakWindow& window, AppCell& cell) {
  MainWindow* w = window.get();
  if (w == nullptr) return;
  // A busy state skips this tick; the block end is taken at the next free one.
  run_unless_busy(cell, [&] { focus_timer_tick(*w, *cell.borrow_mut(), now_ms()); });
}

// Works out the wanted playback from the session, the chosen sound and the timer, then makes only
// the calls that lead there from what is held, so calling it twice does no harm. Rain playing when
// the timer pauses is paused, and resumes with the timer. If waves was chosen in between, the held
// sound no longer matches and waves starts from its beginning.
void sync_focus_sound(AppState& state) {
  const TimerState timer_state = state.focus ? state.focus->timer.state : TimerState::Idle;
  PlaybackState wanted = PlaybackState::Stopped;
  if (state.focus && state.focus_sound) {
    if (timer_state == TimerState::Running) wanted = PlaybackState::Playing;
    if (timer_state == TimerState::Paused) wanted = PlaybackState::Paused;
  }
  // A reference to the live playback, so each case tests it before changing it.
  const auto& held = state.playback;
  const bool holds_chosen = held.sound.has_value() && held.sound == state.focus_sound;
  switch (wanted) {
    case PlaybackState::Stopped:
      if (held.state != PlaybackState::Stopped) stop_sound(state);
      break;
    case PlaybackState::Playing:
      if (held.state == PlaybackState::Playing && holds_chosen) break;
      if (held.state == PlaybackState::Paused && holds_chosen) {
        if (state.adapters.player) state.adapters.player->resume();
        state.playback.state = PlaybackState::Playing;
        break;
      }
      start_sound(state, *state.focus_sound);
      break;
    case PlaybackState::Paused:
      if (held.state == PlaybackState::Paused && holds_chosen) break;
      if (held.state == PlaybackState::Playing) {
        if (state.adapters.player) state.adapters.player->pause();
        state.playback.state = PlaybackState::Paused;
        break;
      }
      // Nothing is playing and any paused sound is not the chosen one, so it is dropped; the
      // chosen one starts when the timer runs again.
      stop_sound(state);
      break;
  }

  // The ticker runs exactly while the timer does, with or without a sound. Code that changes the
  // timer's state must therefore call this function, or the countdown won't start or stop with it.
  const bool tick = state.focus && timer_state == TimerState::Running;
  if (state.focus_ticker) {
    if (tick && !state.focus_ticker->running()) state.focus_ticker->start();
    if (!tick && state.focus_ticker->running()) state.focus_ticker->stop();
  }
}

// Closes in two steps: true means only full screen was left and the session goes on, false means
// the session has ended. The second path raises no change and leaves state.sheet alone, so both
// fall to the caller.
bool close_focus_session(MainWindow& window, AppState& state) {
  if (state.focus && state.focus->timer.full_screen) {
    state.focus->timer.full_screen = false;
    after_change(window, state, Changed::Focus);
    return true;
  }
  state.focus.reset();
  sync_focus_sound(state);
  return false;
}

// Runs on the detached worker, so it takes its arguments by value and touches no application
// state. The notifier must not be null; focus_timer_tick checks that before starting the worker.
void notify_in_background(integrations::Notice notice,
                          std::shared_ptr<integrations::Notifier> notifier) {
  if (auto shown = notifier->notify(notice); !shown) {
    std::fprintf(stderr, "could not show the block's end: %s\n", shown.error().c_str());
  }
}

}  // namespace quillmark::app
