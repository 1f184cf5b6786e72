/*
 * Runs a focus timer through a plan of work and break blocks. The caller passes in the time: start
 * fixes the plan, tick moves it on when a block has run out, and view derives the display without
 * changing anything. While running, block_ends_at is what counts; while paused or done, block_ms
 * holds the time left. Settings changed after start reach the next plan, not the one under way.
 */
#include "domain/planning/focus_timer.hpp"

#include <algorithm>
#include <cmath>

#include "domain/core/js_number.hpp"
#include "domain/planning/wall_clock.hpp"

namespace quillmark::domain::study {

namespace {

// floor(x + 0.5), then at least 1 and at most `upper`.
std::uint32_t bound(double x, std::uint32_t upper) {
  const double r = std::floor(x + 0.5);
  // Written as a negation so that NaN also ends up as 1.
  if (!(r >= 1)) return 1;
  if (r > upper) return upper;
  return static_cast<std::uint32_t>(r);
}

std::int64_t block_length_ms(std::uint32_t minutes) {
  return static_cast<std::int64_t>(minutes) * planning::kMinuteMs;
}

}  // namespace

// Puts a break after each round but the last, a long one after every fourth. Five rounds give nine
// blocks with the long break after round 4, while four rounds have no long break at all. At least
// one round is always present, so callers may take front() unchecked.
std::vector<StudyBlock> build_plan(std::uint32_t round_minutes, std::uint32_t short_break_minutes,
                                   std::uint32_t long_break_minutes, std::uint32_t rounds) {
  const auto round = bound(round_minutes, 240);
  const auto short_break = bound(short_break_minutes, 60);
  const auto long_break = bound(long_break_minutes, 60);
  const auto n = bound(rounds, 8);
  std::vector<StudyBlock> plan;
  for (std::uint32_t i = 1; i <= n; ++i) {
    plan.push_back({round, false, false});
    if (i < n) {
      const bool is_long = i % 4 == 0;
      plan.push_back({is_long ? long_break : short_break, true, is_long});
    }
  }
  return plan;
}

// 45 gives "45 min", 90 gives "1h 30m" and 120 gives "2h".
std::string duration_text(std::uint32_t t) {
  if (t < 60) return std::to_string(t) + " min";
  if (t % 60 != 0) return std::to_string(t / 60) + "h " + std::to_string(t % 60) + "m";
  return std::to_string(t / 60) + "h";
}

void Timer::set_minutes(std::uint32_t value) {
  minutes = value == 0 ? 1 : std::min<std::uint32_t>(value, 240);
  minutes_text = std::to_string(minutes);
}

// The text is kept exactly as typed so that editing isn't disturbed, while minutes follows only
// when it parses to a finite number: 25.5 becomes 26, and 300 becomes 240. Otherwise the previous
// minutes stay.
void Timer::type_minutes(std::string_view text) {
  minutes_text = std::string(text);
  const double x = parse_decimal_number(trim_js_space(text));
  if (std::isfinite(x)) minutes = bound(x, 240);
}

std::vector<StudyBlock> Timer::next_plan() const {
  if (use_rounds) return build_plan(round_minutes, short_break_minutes, long_break_minutes, rounds);
  return {{bound(minutes, 240), false, false}};
}

void Timer::start(std::int64_t now) {
  // The plan must be in place before its first block is read below. Starting works from any state
  // and replaces whatever was running.
  plan = next_plan();
  position = 0;
  block_ms = block_length_ms(plan.front().minutes);
  block_ends_at = planning::saturating_add(now, block_ms);
  state = TimerState::Running;
}

// Pausing turns the end time into time left, and resuming turns it back, so the pause itself costs
// nothing. A block ending at 100,000 and paused at 40,000 keeps 60,000; resumed at 500,000, it
// ends at 560,000. Idle and Done are left alone.
void Timer::toggle_pause(std::int64_t now) {
  if (state == TimerState::Running) {
    block_ms = std::max<std::int64_t>(block_ends_at - now, 0);
    state = TimerState::Paused;
  } else if (state == TimerState::Paused) {
    block_ends_at = planning::saturating_add(now, block_ms);
    state = TimerState::Running;
  }
}

void Timer::reset() {
  state = TimerState::Idle;
  position = 0;
  full_screen = false;
}

std::int64_t Timer::remaining_ms(std::int64_t now) const {
  switch (state) {
    case TimerState::Paused:
    // tick sets block_ms to 0 on completion, so Done reports nothing left.
    case TimerState::Done: return block_ms;
    case TimerState::Running: return std::max<std::int64_t>(block_ends_at - now, 0);
    case TimerState::Idle: break;
  }
  // While idle this previews the first block the current settings would give.
  return block_length_ms(next_plan().front().minutes);
}

// Call it repeatedly while the timer runs; it returns a message only when a block has just ended.
// One call moves on by at most one block, even after a long gap.
std::optional<TickOutcome> Timer::tick(std::int64_t now, std::string_view task_title) {
  if (state != TimerState::Running || block_ends_at - now > 0 || position >= plan.size()) {
    return std::nullopt;
  }
  // Copied before position moves, because the outcome reports the kind and length of the block
  // that ended, while the title and body announce what comes next.
  const StudyBlock current = plan[position];
  TickOutcome out{"", "", !current.is_break, current.minutes, use_rounds};
  if (position + 1 < plan.size()) {
    ++position;
    const StudyBlock& next = plan[position];
    block_ms = block_length_ms(next.minutes);
    // Counted from now rather than from the old end, so a late tick doesn't shorten the next
    // block.
    block_ends_at = planning::saturating_add(now, block_ms);
    if (next.is_break) {
      out.title = next.long_break ? "Long break" : "Break time";
      out.body = std::to_string(next.minutes) + " minutes off. Stand up.";
    } else {
      const auto is_round = [](const StudyBlock& b) { return !b.is_break; };
      // Position counts breaks too, so the round number comes from counting work blocks up to and
      // including the current one: position 2 is round 2.
      const auto round = std::count_if(
          plan.begin(), plan.begin() + static_cast<std::ptrdiff_t>(position) + 1, is_round);
      const auto total = std::count_if(plan.begin(), plan.end(), is_round);
      out.title = "Round " + std::to_string(round) + " of " + std::to_string(total);
      out.body = std::to_string(next.minutes) + " more minutes on \u201c" +
                 std::string(task_title) + "\u201d.";
    }
    return out;
  }
  // Breaks are included: four rounds of 25 with three breaks of 5 give 115 minutes, shown as "1h
  // 55m".
  std::uint32_t total = 0;
  for (const auto& b : plan) total += b.minutes;
  block_ms = 0;
  full_screen = false;
  state = TimerState::Done;
  out.title = "Session complete";
  out.body = duration_text(total) + " on \u201c" + std::string(task_title) + "\u201d. Nice work.";
  return out;
}

TimerView Timer::view(std::int64_t now, std::string_view task_title) const {
  TimerView v;
  const bool active = state == TimerState::Running || state == TimerState::Paused;
  // The plan is the live one except when idle, where the settings are previewed instead.
  const auto shown = state == TimerState::Idle ? next_plan() : plan;
  const auto is_round = [](const StudyBlock& b) { return !b.is_break; };
  const auto rounds_shown = std::count_if(shown.begin(), shown.end(), is_round);
  const bool has_current = position < plan.size();
  v.on_break = active && has_current && plan[position].is_break;
  const std::int64_t remaining = remaining_ms(now);

  // Done usually comes through here as well, since tick leaves position on the last block; with 0
  // remaining the progress is 1. With 375,000 of 1,500,000 ms left it is 0.75.
  if (state != TimerState::Idle && has_current) {
    const double full = static_cast<double>(block_length_ms(plan[position].minutes));
    const double left = full > 0 ? std::min(static_cast<double>(remaining) / full, 1.0) : 1.0;
    v.progress = static_cast<float>(1.0 - left);
  } else if (state == TimerState::Done) {
    v.progress = 1;
  }

  if (rounds_shown <= 1) {
    v.round_line = "Focus";
  } else {
    // Capped at the size of the shown plan, so the count can't run past its end.
    const auto upto = std::min(position + 1, shown.size());
    const auto round =
        std::count_if(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(upto), is_round);
    v.round_line = "Round " + std::to_string(round) + " of " + std::to_string(rounds_shown);
  }
  if (v.on_break) v.round_line = "Break";

  if (state == TimerState::Done) {
    v.label = "Session complete";
    v.subject = std::string(task_title);
  } else if (v.on_break) {
    v.label = "Break";
    v.subject = "Rest";
  } else {
    v.label = "Working on";
    v.subject = std::string(task_title);
  }

  // Rounds up to whole seconds, so the clock reads 0:00 only when no time is left; 59,001 ms shows
  // as 1:00. From an hour on the hours get their own field: 3,725 seconds is 1:02:05.
  const std::int64_t s = std::max<std::int64_t>((remaining + 999) / 1000, 0);
  const auto two = [](std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); };
  v.clock = s < 3600 ? std::to_string(s / 60) + ":" + two(s % 60)
                     : std::to_string(s / 3600) + ":" + two(s % 3600 / 60) + ":" + two(s % 60);
  v.status = state == TimerState::Paused ? "Paused" : v.on_break ? "break" : "left";

  std::uint32_t ran = 0;
  for (const auto& b : plan) ran += b.minutes;
  v.done_text = duration_text(ran) + " done";

  if (active && rounds_shown >= 2) {
    for (std::size_t i = 0; i < shown.size(); ++i) {
      if (shown[i].is_break) continue;
      // 0 is a finished round, 1 the current one and 2 one still to come. During a break no round
      // is current: at position 3 of a three-round plan the marks are 0, 0, 2.
      v.marks.push_back(i < position ? 0 : i == position ? 1 : 2);
    }
  }

  std::uint32_t all = 0;
  for (const auto& b : build_plan(round_minutes, short_break_minutes, long_break_minutes, rounds)) {
    all += b.minutes;
  }
  v.summary = std::to_string(rounds) + " \u00d7 " + std::to_string(round_minutes) + " min, " +
              std::to_string(short_break_minutes) + " min breaks, " + duration_text(all) +
              " in all";
  v.start_label = use_rounds ? "Start " + std::to_string(bound(rounds, 8)) + " rounds"
                             : "Start " + std::to_string(minutes) + " minutes";
  // Breaks count towards the planned minutes too.
  for (const auto& b : next_plan()) v.planned_minutes += b.minutes;
  v.pause_label = state == TimerState::Running ? "Pause" : "Resume";
  return v;
}

}  // namespace quillmark::domain::study
