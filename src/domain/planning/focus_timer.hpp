#pragma once
// The focus timer: one block or study rounds with breaks, advanced by the caller's ticks. It
// never reads a clock; every operation takes "now" in epoch milliseconds.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillmark::domain::study {

struct StudyBlock {
  std::uint32_t minutes = 0;
  bool is_break = false;
  bool long_break = false;
  friend bool operator==(const StudyBlock&, const StudyBlock&) = default;
};

enum class TimerState : std::uint8_t { Idle = 0, Running = 1, Paused = 2, Done = 3 };

struct TickOutcome {
  std::string title;
  std::string body;
  bool studied = false;
  std::uint32_t minutes = 0;
  bool rounds_mode = false;
  friend bool operator==(const TickOutcome&, const TickOutcome&) = default;
};

// Rounds of 1..240 minutes, breaks of 1..60, 1..8 rounds; a long break after every fourth
// round that is not the last.
std::vector<StudyBlock> build_plan(std::uint32_t round_minutes, std::uint32_t short_break_minutes,
                                   std::uint32_t long_break_minutes, std::uint32_t rounds);

// "45 min", "1h 55m", "2h".
std::string duration_text(std::uint32_t total_minutes);

struct TimerView {
  std::string label;
  std::string subject;
  std::string clock;
  std::string status;
  std::string round_line;
  std::string done_text;
  std::vector<std::uint8_t> marks;  // per study round: 0 done, 1 current, 2 ahead
  std::string summary;
  std::string start_label;
  std::string pause_label;
  float progress = 0;
  std::uint32_t planned_minutes = 0;
  bool on_break = false;
  friend bool operator==(const TimerView&, const TimerView&) = default;
};

struct Timer {
  std::string minutes_text = "25";
  std::uint32_t minutes = 25;
  bool use_rounds = false;
  std::uint32_t round_minutes = 25;
  std::uint32_t short_break_minutes = 5;
  std::uint32_t long_break_minutes = 15;
  std::uint32_t rounds = 4;
  std::vector<StudyBlock> plan = {{25, false, false}};
  std::size_t position = 0;
  std::int64_t block_ends_at = 0;
  std::int64_t block_ms = 1'500'000;
  bool full_screen = false;
  TimerState state = TimerState::Idle;

  void set_minutes(std::uint32_t value);
  void type_minutes(std::string_view text);
  void start(std::int64_t now);
  // Pauses a running timer, resumes a paused one; nothing otherwise.
  void toggle_pause(std::int64_t now);
  void reset();
  std::int64_t remaining_ms(std::int64_t now) const;
  // At most one step per call, the next block timed from `now`.
  std::optional<TickOutcome> tick(std::int64_t now, std::string_view task_title);
  TimerView view(std::int64_t now, std::string_view task_title) const;

 private:
  std::vector<StudyBlock> next_plan() const;
};

}  // namespace quillmark::domain::study
