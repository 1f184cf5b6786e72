#pragma once
// The focus session: starting it from a task, the timer's settings and actions, the 500 ms tick
// that moves it from block to block, the ambient sound kept in step with it, and marking its
// task done.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <QString>

#include "app/features/focus/focus_records.hpp"
#include "app/core/handler_support.hpp"
#include "integrations/notifier.hpp"

namespace quillmark::app {

inline constexpr std::chrono::milliseconds kFocusTickPeriod{500};

// Opens a new session for the loaded task `task_id` (replacing any open one) on the focus sheet;
// nothing when there is no such task.
void open_focus_session(MainWindow& window, AppState& state, const std::string& task_id);

// "rain", "brown" or "waves"; anything else is silence.
std::optional<domain::ambient::AmbientSound> ambient_sound_of(std::string_view key);
std::string_view ambient_sound_key(domain::ambient::AmbientSound sound);

void on_focus_sound(MainWindow& window, AppState& state, const QString& key);
void on_focus_typed_minutes(MainWindow& window, AppState& state, const QString& text);
void on_set_focus_mode(MainWindow& window, AppState& state, bool on);
// Ends the session and completes its task, with an undo.
void on_focus_complete_task(MainWindow& window, const AppCellRef& cell, AppState& state);

enum class TimerSetting : std::uint8_t { UseRounds, Minutes, RoundMinutes, Rounds };
enum class TimerAction : std::uint8_t { Start, PauseResume, Reset };

// Changes the open session's timer (a negative number counts as 1), then rebuilds the model.
void apply_timer_setting(MainWindow& window, AppState& state, TimerSetting setting, int value);
// Runs the action at `now` (epoch ms), brings the sound in line, then rebuilds the model.
void apply_timer_action(MainWindow& window, AppState& state, TimerAction action,
                        domain::Instant now);

// One tick at `now`: at a block's end shows its notification on a worker, records a finished
// study block as a study session, and brings the sound in line.
void focus_timer_tick(MainWindow& window, AppState& state, domain::Instant now);
// The focus ticker's body: skipped while the state is in use.
void focus_ticker_fired(const WeakWindow& window, AppCell& cell);

// Brings the sound player and the focus ticker in line with the session, with the fewest player
// operations; a failure to prepare or play ends up in `sound_error`.
void sync_focus_sound(AppState& state);

// The closing of the focus sheet: leaves full-screen focus mode when it is on (true: the sheet
// stays), otherwise discards the session and silences it (false).
bool close_focus_session(MainWindow& window, AppState& state);

// The worker's body for one block end: shows the notice; touches nothing else.
void notify_in_background(integrations::Notice notice,
                          std::shared_ptr<integrations::Notifier> notifier);

}  // namespace quillmark::app
