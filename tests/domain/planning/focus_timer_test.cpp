/*
 * Drives the focus timer with made-up clock values, so no test waits for real time. build_plan()
 * lays out focus and break blocks, start() begins the first, and tick() moves on once a block's
 * time is up and returns what to announce. Between ticks, remaining_ms() and view() report the
 * state at the moment passed in. Pausing, late ticks and rounding of the displayed clock get their
 * own cases.
 */
#include <gtest/gtest.h>

#include "domain/planning/focus_timer.hpp"

namespace focus_timer_test {

using namespace quillmark::domain::study;

std::vector<std::uint32_t> minutes_of(const std::vector<StudyBlock>& plan) {
  std::vector<std::uint32_t> out;
  for (const auto& b : plan) out.push_back(b.minutes);
  return out;
}

// A start other than zero, so that code mistaking a moment for an elapsed time would give wrong
// results.
constexpr std::int64_t kT0 = 1'000'000;

TEST(FocusPlan, RoundsBreaksAndBounds) {
  const auto four = build_plan(25, 5, 15, 4);
  // No break follows the last round: four rounds make 4 + 3 = 7 blocks.
  EXPECT_EQ(minutes_of(four), (std::vector<std::uint32_t>{25, 5, 25, 5, 25, 5, 25}));
  EXPECT_TRUE(four[1].is_break);
  EXPECT_FALSE(four[1].long_break);

  std::vector<bool> long_breaks;
  for (const auto& b : build_plan(25, 5, 15, 6)) {
    if (b.is_break) long_breaks.push_back(b.long_break);
  }
  // The fourth break is the long one. A four-round plan has only three breaks and so never reaches
  // it.
  EXPECT_EQ(long_breaks, (std::vector<bool>{false, false, false, true, false}));
  EXPECT_EQ(build_plan(25, 5, 15, 0).size(), 1u);
  // Rounds are limited to 8, which gives 8 + 7 = 15 blocks; zero rounds above became one.
  EXPECT_EQ(build_plan(25, 5, 15, 9).size(), 15u);
  EXPECT_EQ(minutes_of(build_plan(0, 0, 0, 2)), (std::vector<std::uint32_t>{1, 1, 1}));
  // Focus blocks stop at 240 minutes and both kinds of break at 60; zero lengths above were raised
  // to 1.
  EXPECT_EQ(minutes_of(build_plan(300, 90, 90, 5)),
            (std::vector<std::uint32_t>{240, 60, 240, 60, 240, 60, 240, 60, 240}));
}

TEST(FocusPlan, DurationText) {
  EXPECT_EQ(duration_text(45), "45 min");
  EXPECT_EQ(duration_text(59), "59 min");
  EXPECT_EQ(duration_text(60), "1h");
  EXPECT_EQ(duration_text(115), "1h 55m");
  EXPECT_EQ(duration_text(120), "2h");
}

TEST(FocusTimer, MinutesFromTheFieldAndTheChoices) {
  Timer t;
  t.type_minutes("  12.5 ");
  EXPECT_EQ(t.minutes_text, "  12.5 ");
  // The typed text is kept as it stands, blanks included, while the number used is rounded: 12.5
  // gives 13.
  EXPECT_EQ(t.minutes, 13u);
  struct Case {
    const char* text;
    std::uint32_t minutes;
  };
  // The order matters, because all cases share one timer. "1e2" sets 100, and the unreadable texts
  // after it show that the last good value is kept.
  const Case cases[] = {{"0", 1},     {"-3", 1},    {"999", 240},      {"1e2", 100},
                        {"abc", 100}, {"inf", 100}, {"Infinity", 100}, {"", 100}};
  for (const auto& c : cases) {
    t.type_minutes(c.text);
    EXPECT_EQ(t.minutes, c.minutes) << c.text;
    EXPECT_EQ(t.minutes_text, c.text);
  }
  t.set_minutes(0);
  EXPECT_EQ(t.minutes, 1u);
  // Unlike typing, choosing a value rewrites the text to the limited number.
  EXPECT_EQ(t.minutes_text, "1");
  t.set_minutes(500);
  EXPECT_EQ(t.minutes, 240u);
  EXPECT_EQ(t.minutes_text, "240");
}

TEST(FocusTimer, OneBlockEndsTheSessionOnTheTickAtItsEnd) {
  Timer t;
  t.full_screen = true;
  EXPECT_EQ(t.remaining_ms(kT0), 1'500'000);
  // An idle timer ignores ticks, however late they come.
  EXPECT_EQ(t.tick(kT0 + 10'000'000, "Essay"), std::nullopt);  // idle
  t.start(kT0);
  EXPECT_TRUE(t.full_screen);
  EXPECT_EQ(t.remaining_ms(kT0 + 500'000), 1'000'000);
  EXPECT_EQ(t.tick(kT0 + 1'499'999, "Essay"), std::nullopt);
  const auto done = t.tick(kT0 + 1'500'000, "Essay");
  // The fourth value is the length in minutes of the block that has just ended, 25 here and 5 when
  // a break ends.
  ASSERT_TRUE(done);
  EXPECT_EQ(*done, (TickOutcome{"Session complete", "25 min on \u201cEssay\u201d. Nice work.", true,
                                25, false}));
  EXPECT_EQ(t.state, TimerState::Done);
  EXPECT_FALSE(t.full_screen);
  EXPECT_EQ(t.remaining_ms(kT0 + 2'000'000), 0);
  // The end is reported once; later ticks in Done return nothing.
  EXPECT_EQ(t.tick(kT0 + 2'000'000, "Essay"), std::nullopt);
}

TEST(FocusTimer, RoundsAnnounceBreaksAndRoundsTimedFromTheTick) {
  Timer t;
  t.use_rounds = true;
  t.start(kT0);
  const auto brk = t.tick(kT0 + 1'500'000, "Essay");
  ASSERT_TRUE(brk);
  EXPECT_EQ(*brk, (TickOutcome{"Break time", "5 minutes off. Stand up.", true, 25, true}));
  // Five minutes late: the next round still lasts its full length from the tick.
  const std::int64_t late = kT0 + 1'500'000 + 300'000 + 300'000;
  const auto round = t.tick(late, "Essay");
  ASSERT_TRUE(round);
  EXPECT_EQ(*round,
            (TickOutcome{"Round 2 of 4", "25 more minutes on \u201cEssay\u201d.", false, 5, true}));
  EXPECT_EQ(t.remaining_ms(late), 1'500'000);
  std::int64_t now = late;
  std::optional<TickOutcome> last;
  // Five blocks are left from here: round 2, break, round 3, break and round 4. Jumping by the
  // remaining time lands each tick exactly on a block's end.
  for (int i = 0; i < 5; ++i) {
    now += t.remaining_ms(now);
    last = t.tick(now, "Essay");
  }
  ASSERT_TRUE(last);
  EXPECT_EQ(last->title, "Session complete");
  // The total is the planned 4 * 25 + 3 * 5 = 115 minutes; the five minutes of lateness are not
  // added.
  EXPECT_EQ(last->body, "1h 55m on \u201cEssay\u201d. Nice work.");
}

TEST(FocusTimer, PauseHoldsTheRemainderAndResetKeepsThePlan) {
  Timer t;
  t.start(kT0);
  t.toggle_pause(kT0 + 600'000);
  EXPECT_EQ(t.state, TimerState::Paused);
  // Ten of 25 minutes were used, so 900,000 ms stay fixed for as long as the pause lasts.
  EXPECT_EQ(t.remaining_ms(kT0 + 5'000'000), 900'000);
  EXPECT_EQ(t.tick(kT0 + 5'000'000, "x"), std::nullopt);
  t.toggle_pause(kT0 + 5'000'000);
  EXPECT_EQ(t.remaining_ms(kT0 + 5'000'000), 900'000);
  // Resuming turns the remainder into the block's new length, counted from the moment of resuming.
  EXPECT_EQ(t.block_ms, 900'000);

  t.tick(kT0 + 5'900'000, "x");
  EXPECT_EQ(t.state, TimerState::Done);
  t.toggle_pause(kT0 + 6'000'000);  // nothing in Done
  EXPECT_EQ(t.state, TimerState::Done);
  t.reset();
  EXPECT_EQ(t.state, TimerState::Idle);
  EXPECT_EQ(t.plan.size(), 1u);
  t.set_minutes(50);
  EXPECT_EQ(t.remaining_ms(0), 3'000'000);  // the settings, not the old plan
}

TEST(FocusView, IdleOneBlockAndRounds) {
  Timer t;
  auto v = t.view(kT0, "Essay");
  EXPECT_EQ(v.label, "Working on");
  EXPECT_EQ(v.subject, "Essay");
  EXPECT_EQ(v.clock, "25:00");
  EXPECT_EQ(v.status, "left");
  EXPECT_EQ(v.round_line, "Focus");
  EXPECT_EQ(v.start_label, "Start 25 minutes");
  EXPECT_EQ(v.progress, 0.0f);
  // The summary describes the rounds setup even while rounds are off; planned_minutes below
  // follows the mode in use.
  EXPECT_EQ(v.summary, "4 \u00d7 25 min, 5 min breaks, 1h 55m in all");
  EXPECT_EQ(v.planned_minutes, 25u);
  // The label reads "Pause" only while the timer runs, so an idle timer shows "Resume" too.
  EXPECT_EQ(v.pause_label, "Resume");
  t.use_rounds = true;
  v = t.view(kT0, "Essay");
  EXPECT_EQ(v.round_line, "Round 1 of 4");
  EXPECT_EQ(v.start_label, "Start 4 rounds");
  EXPECT_EQ(v.planned_minutes, 115u);
  EXPECT_TRUE(v.marks.empty());
}

TEST(FocusView, ClockRoundsSecondsUp) {
  struct Case {
    std::uint32_t minutes;
    std::int64_t elapsed_ms;
    const char* clock;
  };
  // Part seconds round up: after 800 ms, 3,599.2 s are left and show as 1:00:00, and only a full
  // second gives 59:59. Hours appear from 60 minutes on.
  const Case cases[] = {{90, 0, "1:30:00"},
                        {60, 800, "1:00:00"},
                        {60, 1000, "59:59"},
                        {1, 55'000, "0:05"},
                        {1, 60'000, "0:00"}};
  for (const auto& c : cases) {
    Timer t;
    t.set_minutes(c.minutes);
    t.start(kT0);
    EXPECT_EQ(t.view(kT0 + c.elapsed_ms, "x").clock, c.clock) << c.minutes << " " << c.elapsed_ms;
  }
}

TEST(FocusView, MarksAndBreakLines) {
  Timer t;
  t.use_rounds = true;
  t.start(kT0);
  std::int64_t now = kT0 + 1'500'000;
  t.tick(now, "Essay");
  now += 300'000;
  t.tick(now, "Essay");  // round 2 running
  auto v = t.view(now + 60'000, "Essay");
  // One mark per round: 0 is finished, 1 is running and 2 is still ahead. During a break no round
  // is running, so no mark is 1.
  EXPECT_EQ(v.marks, (std::vector<std::uint8_t>{0, 1, 2, 2}));
  EXPECT_EQ(v.round_line, "Round 2 of 4");
  EXPECT_EQ(v.pause_label, "Pause");
  now += 1'500'000;
  t.tick(now, "Essay");  // the break after it
  v = t.view(now, "Essay");
  EXPECT_EQ(v.marks, (std::vector<std::uint8_t>{0, 0, 2, 2}));
  EXPECT_EQ(v.round_line, "Break");
  EXPECT_EQ(v.label, "Break");
  EXPECT_EQ(v.subject, "Rest");
  EXPECT_EQ(v.status, "break");
  EXPECT_TRUE(v.on_break);

  t.toggle_pause(now + 120'000);
  const auto paused = t.view(now + 200'000, "Essay");
  EXPECT_EQ(paused.status, "Paused");
  EXPECT_EQ(paused.pause_label, "Resume");
  // While paused, the view must not depend on the moment asked for.
  EXPECT_EQ(paused, t.view(now + 900'000, "Essay"));
  // The break was paused after 120,000 of its 300,000 ms, which is 0.4.
  EXPECT_FLOAT_EQ(paused.progress, 0.4f);

  t.toggle_pause(now + 900'000);
  // Starts at the moment of resuming and jumps from one block's end to the next. Each tick
  // finishes a block, so the loop ends when the plan does.
  for (now += 900'000; t.state != TimerState::Done;) {
    now += t.remaining_ms(now);
    t.tick(now, "Essay");
  }
  v = t.view(now, "Essay");
  EXPECT_EQ(v.label, "Session complete");
  EXPECT_EQ(v.clock, "0:00");
  EXPECT_EQ(v.progress, 1.0f);
  // Time spent paused is not counted; the planned 115 minutes are shown.
  EXPECT_EQ(v.done_text, "1h 55m done");
  EXPECT_TRUE(v.marks.empty());
}

}  // namespace focus_timer_test
