/*
 * Rebuilds the focus sheet's whole view from the open session each time it is refreshed, keeping
 * no state of its own. refresh_focus_models is registered for Changed::Focus; it reads the clock
 * once and build_focus_view derives the face, texts and ring from that single instant, so they
 * agree with each other. The helpers turn the timer's wide counts, its state and its progress into
 * the plain values that the view carries.
 */
#include "app/features/focus/focus_models.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/focus/focus_handlers.hpp"
#include "app/window/records/row_fill.hpp"

namespace quillmark::app {
namespace {

using domain::ambient::AmbientSound;
using domain::study::TimerState;

// Caps instead of wrapping: a count of 3,000,000,000 becomes 2,147,483,647, where a bare cast
// would give a negative number.
int clamped_int(std::uint64_t n) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  return static_cast<int>(std::min(n, kMax));
}

// std::to_chars ignores the locale, so the decimal mark is a point, as path data needs. It writes
// no terminating zero, hence the string is cut at `end.ptr`.
std::string two_decimals(double x) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::fixed, 2);
  return {buffer, end.ptr};
}

QString phase_text(TimerState state) {
  switch (state) {
    case TimerState::Running: return QStringLiteral("running");
    case TimerState::Paused: return QStringLiteral("paused");
    case TimerState::Done: return QStringLiteral("done");
    case TimerState::Idle: break;
  }
  return QStringLiteral("setup");
}

QVariantList sound_choices() {
  const auto choice = [](const char* key, const char* label, const char* detail) {
    FocusSound c;
    c.key = QString::fromUtf8(key);
    c.label = QString::fromUtf8(label);
    c.detail = QString::fromUtf8(detail);
    return QVariant::fromValue(c);
  };
  return {choice("", "Silent", ""), choice("rain", "Rain", "Steady rainfall"),
          choice("brown", "Deep noise", "Low, even hum"), choice("waves", "Waves", "Slow surf")};
}

}  // namespace

// Written as a negated comparison so that NaN, like a tiny or negative progress, gives an empty
// path.
QString progress_path(float progress) {
  // Compared as the 32-bit value the view carries.
  if (!(progress > 0.0005F)) return {};
  // Two half circles, because an arc that ends on its own starting point is not drawn.
  if (progress >= 0.9995F)
    return QStringLiteral("M 90 16 A 74 74 0 1 1 90 164 A 74 74 0 1 1 90 16");
  const double p = progress;
  // Turns the start from three o'clock to the top; y grows downwards, so the arc runs clockwise.
  // At 0.25 theta is 0 and the arc ends at 164.00 90.00.
  const double theta = 2 * std::numbers::pi * p - std::numbers::pi / 2;
  // The flag picks the longer way round past the half: 0.75 ends at 16.00 90.00 with flag 1, and
  // flag 0 would ask for the short arc.
  const std::string path = "M 90 16 A 74 74 0 " + std::string(p > 0.5 ? "1" : "0") + " 1 " +
                           two_decimals(90 + 74 * std::cos(theta)) + " " +
                           two_decimals(90 + 74 * std::sin(theta));
  return qs(path);
}

FocusView build_focus_view(const FocusSession& session, std::optional<AmbientSound> sound,
                           const std::string& sound_error, domain::Instant now) {
  const auto& timer = session.timer;
  const auto view = timer.view(now, session.task_title);
  FocusView out;
  out.can_complete = session.can_mark_done;
  out.block_minutes = clamped_int(timer.round_minutes);
  out.on_break = view.on_break;
  out.minutes = clamped_int(timer.minutes);
  out.pomodoro = timer.use_rounds;
  // NaN is caught first, since std::clamp would hand it through unchanged.
  out.progress = std::isnan(view.progress) ? 0.0F : std::clamp(view.progress, 0.0F, 1.0F);
  out.rounds = clamped_int(timer.rounds);
  // The setting alone is not enough: before the start and after the end the sheet is shown even
  // with full_screen set.
  out.whole_window = timer.full_screen &&
                     (timer.state == TimerState::Running || timer.state == TimerState::Paused);
  out.clock_note = qs(view.status);
  out.clock = qs(view.clock);
  out.done_text = qs(view.done_text);
  for (const auto mark : view.marks) out.marks.push_back(mark);
  out.label = qs(view.label);
  out.heading = out.label.toUpper();
  out.minutes_text = qs(timer.minutes_text);
  out.phase = phase_text(timer.state);
  out.presets = {15, 25, 45, 60};
  // Uses the progress already clamped above, so it has to follow that assignment.
  out.ring_path = progress_path(out.progress);
  out.round_choices = {2, 3, 4, 6};
  out.sound = sound ? qs(ambient_sound_key(*sound)) : QString();
  out.sound_error = qs(sound_error);
  out.sounds = sound_choices();
  out.start_text = qs(view.start_label);
  out.summary = qs(view.summary);
  out.title = qs(view.subject);
  out.toggle_text = qs(view.pause_label);
  out.round_line = qs(view.round_line).toUpper();
  return out;
}

// With no open session the window keeps the view it was last given.
void refresh_focus_models(MainWindow& window, const AppState& state) {
  if (!state.focus) return;
  window.set_focus(build_focus_view(*state.focus, state.focus_sound, state.sound_error, now_ms()));
}

void register_focus_builders(ViewBuilders& builders) {
  builders.add("focus session", Changed::Focus, refresh_focus_models);
}

}  // namespace quillmark::app
