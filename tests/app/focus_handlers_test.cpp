/*
 * Drives the focus timer through the window's invoke calls and the handlers behind them, then
 * checks the session, the player calls, the recorded study sessions, the notices and the view.
 * Time is under the tests' control: some pass made-up instants straight to the handlers, others
 * advance the scheduler the ticker runs on. A block's end is recorded by a worker, so
 * workers.join() has to come before stored sessions or notices are read. The fixture swaps in a
 * player that logs its calls, and tests empty that log before the step they want to judge. The
 * last two tests need no window and check the view's arc and numbers alone.
 */
#include "app/features/focus/focus_handlers.hpp"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/focus/focus_models.hpp"
#include "app/joined_workers.hpp"
#include "app/refuse_writes.hpp"
#include "app/core/scheduler.hpp"

namespace quillmark::app {
namespace focus_handlers_test {

using namespace std::chrono_literals;
using domain::study::TimerState;

// Instants count milliseconds, so a 25 minute block lasts 25 * 60'000 = 1'500'000.
constexpr domain::Instant kMinute = 60'000;

// Remembers what it was asked to do, one line per call.
class RecordingPlayer final : public integrations::sound::LoopPlayer {
 public:
  // The call is logged before the failure is returned, so a refused play still shows up in the
  // list. Just the file name is kept, because the folder differs from one run to the next.
  std::expected<void, std::string> play(std::string_view path) override {
    calls.push_back("play " + std::filesystem::path(path).filename().string());
    if (!failure.empty()) return std::unexpected(failure);
    return {};
  }
  void pause() override { calls.push_back("pause"); }
  void resume() override { calls.push_back("resume"); }
  void stop() override { calls.push_back("stop"); }
  // Hands over the log and leaves it empty, so the next check sees just the calls made after this
  // one.
  std::vector<std::string> take() { return std::exchange(calls, {}); }

  std::vector<std::string> calls;
  // While this holds text, play() fails with it; the other calls ignore it.
  std::string failure;
};

// Seeds one task with a class and one without, so tests can check that a class is carried along or
// left out. The state owns the player; the raw pointer kept here is valid as long as that player
// stays in the adapters, and SetUp() points it at the new one when run again.
class Focus : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    auto biology = domain::ClassItem{};
    biology.id = "c1";
    biology.name = "Biology";
    auto essay = testing::task("t1", "Essay");
    essay.class_id = "c1";
    seed({biology}, {essay, testing::task("t2", "Inbox chores")});
    wire_all_features(*window, cell);
    auto state = cell->borrow_mut();
    auto owned = std::make_unique<RecordingPlayer>();
    // Taken before the move below, which leaves `owned` empty.
    player = owned.get();
    state->adapters.player = std::move(owned);
    state->sound_temp_dir = testing::fresh_database_path().replace_extension("sounds");
    std::filesystem::create_directories(state->sound_temp_dir);
  }

  // The mutable borrow lasts for this one statement, so it is released before the test borrows the
  // state again.
  void open(const char* task_id) { open_focus_session(*window, *cell->borrow_mut(), task_id); }
  // Needs an open session, since an empty optional is dereferenced otherwise. The reference
  // outlives the borrow it came from: read it at once, and don't keep it over a step that ends or
  // replaces the session.
  const FocusSession& session() const { return *cell->borrow()->focus; }
  bool ticking() const { return cell->borrow()->focus_ticker->running(); }
  std::vector<integrations::Notice> notices() const {
    // The cast is unchecked and relies on the fixture having put a RecordingNotifier in the
    // adapters.
    return static_cast<integrations::RecordingNotifier&>(*cell->borrow()->adapters.notifier)
        .notices();
  }
  std::vector<domain::StudySession> sessions() { return stored().study_sessions; }

  // Members go in reverse order, so the workers are destroyed while this scheduler is still
  // installed.
  ScopedScheduler installed{timers};
  testing::JoinedWorkers workers;
  RecordingPlayer* player = nullptr;
};

// An id that matches no loaded task opens neither a session nor the sheet. With a real one the
// view must already be complete before anything is chosen: 25 minutes reads as "25", "Start 25
// minutes" and "25:00" alike, and the ring is empty because no time has passed.
TEST_F(Focus, OpensForALoadedTaskWithTheStartingValues) {
  open("missing");
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));

  open("t1");
  ASSERT_TRUE(cell->borrow()->focus.has_value());
  EXPECT_EQ(session().task_title, "Essay");
  EXPECT_EQ(session().class_id, "c1");
  EXPECT_TRUE(session().can_mark_done);
  EXPECT_EQ(session().timer.state, TimerState::Idle);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::FocusSession));
  const FocusView& view = window->get_focus();
  EXPECT_EQ(view.phase, "setup");
  EXPECT_EQ(view.minutes, 25);
  EXPECT_EQ(view.minutes_text, "25");
  EXPECT_EQ(view.block_minutes, 25);
  EXPECT_EQ(view.rounds, 4);
  EXPECT_FALSE(view.pomodoro);
  EXPECT_EQ(view.presets, (QList<int>{15, 25, 45, 60}));
  EXPECT_EQ(view.round_choices, (QList<int>{2, 3, 4, 6}));
  EXPECT_EQ(view.heading, "WORKING ON");
  EXPECT_EQ(view.title, "Essay");
  EXPECT_EQ(view.start_text, "Start 25 minutes");
  EXPECT_EQ(view.clock, "25:00");
  EXPECT_EQ(view.round_line, "FOCUS");
  EXPECT_EQ(view.ring_path, "");
  ASSERT_EQ(view.sounds.size(), 4);
  const auto third = view.sounds[2].value<FocusSound>();
  EXPECT_EQ(third.key, "brown");
  EXPECT_EQ(third.label, "Deep noise");
  EXPECT_EQ(third.detail, "Low, even hum");
  EXPECT_EQ(view.sounds[0].value<FocusSound>().label, "Silent");
}

// One session runs through the whole table, so each step depends on those before it. Choosing a
// sound makes no player call by itself; the change is taken up at the next start or resume.
TEST_F(Focus, TheSoundFollowsTheTimerWithTheFewestPlayerCalls) {
  open("t1");
  // The same path prepare_sound_file builds: a folder named after the effective user id, then the
  // sound's file.
  const auto rain_file = cell->borrow()->sound_temp_dir /
                         ("quillmark-" + std::to_string(::geteuid())) / "quillmark-rain-1.wav";
  struct Step {
    const char* what;
    std::function<void()> act;
    std::vector<std::string> calls;
    bool ticking;
  };
  // Resume is passed on when the player still holds the chosen sound, otherwise the new one is
  // played. Rain paused and resumed gives "pause", "resume"; with waves chosen in between it gives
  // "pause", "play quillmark-waves-1.wav". With silence chosen, the next pause becomes "stop", and
  // after that the player holds nothing, so the later "stop" step calls nothing at all.
  const std::vector<Step> steps = {
      {"choose rain", [&] { window->invoke_choose_focus_sound("rain"); }, {}, false},
      {"start", [&] { window->invoke_start_focus(); }, {"play quillmark-rain-1.wav"}, true},
      {"pause", [&] { window->invoke_pause_resume_focus(); }, {"pause"}, false},
      {"resume", [&] { window->invoke_pause_resume_focus(); }, {"resume"}, true},
      {"choose waves while rain plays",
       [&] { window->invoke_choose_focus_sound("waves"); },
       {},
       true},
      {"pause", [&] { window->invoke_pause_resume_focus(); }, {"pause"}, false},
      {"resume",
       [&] { window->invoke_pause_resume_focus(); },
       {"play quillmark-waves-1.wav"},
       true},
      {"pause", [&] { window->invoke_pause_resume_focus(); }, {"pause"}, false},
      {"choose brown while paused", [&] { window->invoke_choose_focus_sound("brown"); }, {}, false},
      {"resume",
       [&] { window->invoke_pause_resume_focus(); },
       {"play quillmark-brown-1.wav"},
       true},
      {"silence while running", [&] { window->invoke_choose_focus_sound("none"); }, {}, true},
      {"pause", [&] { window->invoke_pause_resume_focus(); }, {"stop"}, false},
      {"resume silent", [&] { window->invoke_pause_resume_focus(); }, {}, true},
      {"rain again", [&] { window->invoke_choose_focus_sound("rain"); }, {}, true},
      {"stop", [&] { window->invoke_stop_focus(); }, {}, false},
      {"start", [&] { window->invoke_start_focus(); }, {"play quillmark-rain-1.wav"}, true},
      {"reset", [&] { window->invoke_reset_focus(); }, {"stop"}, false},
  };
  // Stays 0 until the rain file first exists, then keeps that first inode for the comparison at
  // the end.
  ino_t rain_inode = 0;
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.act();
    EXPECT_EQ(player->take(), step.calls);
    EXPECT_EQ(ticking(), step.ticking);
    EXPECT_EQ(window->get_focus().sound_error, "");
    struct stat info {};
    if (rain_inode == 0 && ::stat(rain_file.c_str(), &info) == 0) rain_inode = info.st_ino;
  }
  // Starting rain a second time played the file already written.
  struct stat info {};
  ASSERT_EQ(::stat(rain_file.c_str(), &info), 0);
  // A replaced file would have another inode, even with equal bytes.
  EXPECT_EQ(info.st_ino, rain_inode);
}

// The log is not emptied on the way, so the last check covers start, pause, resume and marking
// done together.
TEST_F(Focus, WithoutASoundThePlayerIsNeverCalledButTheTickerRuns) {
  open("t1");
  window->invoke_start_focus();
  EXPECT_TRUE(ticking());
  window->invoke_pause_resume_focus();
  EXPECT_FALSE(ticking());
  window->invoke_pause_resume_focus();
  EXPECT_TRUE(ticking());
  window->invoke_complete_focus_task();
  EXPECT_FALSE(ticking());
  EXPECT_TRUE(player->calls.empty());
}

// Covers two failures: the file cannot be written, so play is not reached, and play itself
// refuses. In the first the timer and its ticker must go on as if no sound had been chosen.
TEST_F(Focus, ASoundThatCannotBePreparedOrPlayedLeavesTheSessionRunningSilently) {
  open("t1");
  cell->borrow_mut()->sound_temp_dir = "/proc/version";  // a file: no folder can go in it
  window->invoke_choose_focus_sound("rain");
  window->invoke_start_focus();
  EXPECT_TRUE(player->take().empty());
  EXPECT_EQ(session().timer.state, TimerState::Running);
  EXPECT_TRUE(ticking());
  EXPECT_TRUE(window->get_focus().sound_error.startsWith("Could not prepare the sound: "))
      << window->get_focus().sound_error.toStdString();

  // Choosing again clears the message; the next start tries again, and the player's own
  // failure is shown as it gave it.
  window->invoke_choose_focus_sound("waves");
  EXPECT_EQ(window->get_focus().sound_error, "");
  // A usable folder has to be in place before the resume below, or preparing waves would fail as
  // rain did and the player would not be asked.
  cell->borrow_mut()->sound_temp_dir = testing::fresh_database_path().replace_extension("s2");
  std::filesystem::create_directories(cell->borrow()->sound_temp_dir);
  player->failure = "the system could not play the sound";
  // The first call pauses and the second resumes. It is the resume that prepares and plays waves.
  window->invoke_pause_resume_focus();
  window->invoke_pause_resume_focus();
  // The failed start still counts as holding rain, so the pause is passed on before waves start.
  EXPECT_EQ(player->take(), (std::vector<std::string>{"pause", "play quillmark-waves-1.wav"}));
  EXPECT_EQ(window->get_focus().sound_error, "the system could not play the sound");
}

// A temporary directory that is not there is a failure told: the sound is never written into
// the folder the program runs in instead.
TEST_F(Focus, AMissingTemporaryDirectoryIsToldAndNothingIsWrittenElsewhere) {
  namespace fs = std::filesystem;
  const fs::path here = testing::fresh_database_path().replace_extension("cwd");
  fs::create_directories(here);
  const fs::path before = fs::current_path();
  // The working directory belongs to the whole process, so it is put back before the checks;
  // nothing in between may return early.
  fs::current_path(here);
  {
    testing::ScopedVariable tmpdir("TMPDIR", (here / "missing").string());
    // With no folder set in the state, the sound has to go by the system's temporary directory,
    // which TMPDIR points at a missing place.
    cell->borrow_mut()->sound_temp_dir.clear();
    open("t1");
    window->invoke_choose_focus_sound("rain");
    window->invoke_start_focus();
  }
  fs::current_path(before);
  EXPECT_TRUE(player->take().empty());
  EXPECT_EQ(session().timer.state, TimerState::Running);
  EXPECT_TRUE(window->get_focus().sound_error.startsWith("Could not prepare the sound: "))
      << window->get_focus().sound_error.toStdString();
  // Being empty also shows that the missing directory was not created, as it would lie in here.
  EXPECT_TRUE(fs::is_empty(here));
  fs::remove_all(here);
}

// Runs one block to its end for a task with a class and for one without, and expects exactly one
// record and one notice each time.
TEST_F(Focus, ABlockSessionRecordsOneStudySessionAndOneNotice) {
  struct Case {
    const char* task;
    std::optional<std::string> class_id;
  };
  for (const auto& c : {Case{"t1", "c1"}, Case{"t2", std::nullopt}}) {
    SCOPED_TRACE(c.task);
    // The framework has run this once already. Running it again gives each case a fresh planner
    // and notifier, or the second case would count the first one's record and notice too.
    SetUp();
    open(c.task);
    const domain::Instant t0 = 1'700'000'000'000;
    apply_timer_action(*window, *cell->borrow_mut(), TimerAction::Start, t0);
    // One millisecond short of the end, at t0 + 1'499'999, nothing may be recorded; the tick at t0
    // + 1'500'000 ends the block.
    focus_timer_tick(*window, *cell->borrow_mut(), t0 + 25 * kMinute - 1);
    EXPECT_TRUE(sessions().empty());
    focus_timer_tick(*window, *cell->borrow_mut(), t0 + 25 * kMinute);
    workers.join();
    const auto recorded = sessions();
    ASSERT_EQ(recorded.size(), 1u);
    EXPECT_EQ(recorded[0].minutes, 25u);
    EXPECT_EQ(recorded[0].mode, domain::StudyMode::Timer);
    EXPECT_EQ(recorded[0].task_id, c.task);
    EXPECT_EQ(recorded[0].class_id, c.class_id);
    EXPECT_EQ(recorded[0].completed_at, t0 + 25 * kMinute);
    // The id has the shape of a random UUID in lower case: 36 characters in groups of 8-4-4-4-12,
    // with the version digit first in the third group, at index 14.
    EXPECT_EQ(recorded[0].id.size(), 36u);
    EXPECT_EQ(recorded[0].id[14], '4');
    EXPECT_EQ(QString::fromStdString(recorded[0].id).toLower().toStdString(), recorded[0].id);
    // The reloaded planner holds it too.
    EXPECT_EQ(cell->borrow()->planner.study_sessions.size(), 1u);
    const auto shown = notices();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].title, "Session complete");
    EXPECT_EQ(window->get_focus().phase, "done");
    EXPECT_EQ(window->get_focus().heading, "SESSION COMPLETE");
    EXPECT_FALSE(ticking());
  }
}

// Four rounds have three breaks between them, so the plan holds 7 blocks, of which the 4 rounds
// are recorded. The settings must come before the start, which lays out the plan.
TEST_F(Focus, APomodoroRecordsEachRoundButNoBreak) {
  open("t1");
  window->invoke_set_focus_use_rounds(true);
  window->invoke_set_focus_round_minutes(30);
  window->invoke_set_focus_rounds(4);
  domain::Instant now = 1'700'000'000'000;
  apply_timer_action(*window, *cell->borrow_mut(), TimerAction::Start, now);
  // A copy, so the loop does not walk a list inside the session that the ticks are changing.
  const auto plan = session().timer.plan;
  ASSERT_EQ(plan.size(), 7u);
  for (const auto& block : plan) {
    // Each tick lands exactly on its block's end, which is where the next block begins.
    now += block.minutes * kMinute;
    focus_timer_tick(*window, *cell->borrow_mut(), now);
    // One worker per block end; waiting for each keeps the notices in order.
    EXPECT_EQ(workers.join(), 1u);
  }
  const auto recorded = sessions();
  ASSERT_EQ(recorded.size(), 4u);
  for (const auto& s : recorded) {
    EXPECT_EQ(s.minutes, 30u);
    EXPECT_EQ(s.mode, domain::StudyMode::Pomodoro);
  }
  // Each notice names the block that starts, not the one that ended, so round 1 has none and the
  // seventh announces the end.
  std::vector<std::string> titles;
  for (const auto& n : notices()) titles.push_back(n.title);
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Break time", "Round 2 of 4", "Break time", "Round 3 of 4",
                                      "Break time", "Round 4 of 4", "Session complete"}));
}

// A tick that finds the state borrowed must leave the block end for later without losing it or
// recording it twice.
TEST_F(Focus, TheTickerSkipsABusyStateAndTakesTheBlockEndAtTheNextFreeTick) {
  open("t1");
  // Started long enough ago that the block has ended by the first tick.
  apply_timer_action(*window, *cell->borrow_mut(), TimerAction::Start, clock_now() - 26 * kMinute);
  ASSERT_TRUE(ticking());
  {
    // Held while the ticker fires, so the tick cannot get the state; the braces release it before
    // the next advance.
    auto busy = cell->borrow();
    timers.advance(500ms);
  }
  EXPECT_TRUE(sessions().empty());
  const domain::Instant freed = clock_now();
  timers.advance(500ms);
  workers.join();
  const auto recorded = sessions();
  ASSERT_EQ(recorded.size(), 1u);
  // The record carries the time of the tick that noticed the end. The block itself ran out about a
  // minute earlier, 25 minutes into the 26.
  EXPECT_GE(recorded[0].completed_at, freed);
  EXPECT_EQ(notices().size(), 1u);
  // Done: the ticker has stopped and nothing more is armed by it.
  EXPECT_FALSE(ticking());
  timers.advance(5s);
  EXPECT_EQ(sessions().size(), 1u);
}

TEST_F(Focus, TimerSettingsAndActionsWithAndWithoutASession) {
  // No session: nothing happens and nothing breaks.
  window->invoke_set_focus_minutes(30);
  window->invoke_start_focus();
  window->invoke_type_focus_minutes("40");
  window->invoke_set_focus_overlay(true);
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_FALSE(ticking());

  open("t1");
  struct Case {
    TimerSetting setting;
    int value;
    std::uint32_t minutes, round_minutes, rounds;
  };
  // Rows build on each other: a number a row does not set keeps its value from the row before.
  // Minutes are held to 1 to 240, so -5 gives 1 and 500 gives 240. Round minutes and rounds are
  // raised to at least 1, but 500 round minutes pass unchanged. The last row leaves 6 rounds,
  // which the reset below must keep.
  const Case cases[] = {
      {TimerSetting::Minutes, -5, 1, 25, 4},     {TimerSetting::Minutes, 500, 240, 25, 4},
      {TimerSetting::Minutes, 0, 1, 25, 4},      {TimerSetting::RoundMinutes, 500, 1, 500, 4},
      {TimerSetting::RoundMinutes, -1, 1, 1, 4}, {TimerSetting::Rounds, -3, 1, 1, 1},
      {TimerSetting::Rounds, 6, 1, 1, 6},
  };
  for (const auto& c : cases) {
    apply_timer_setting(*window, *cell->borrow_mut(), c.setting, c.value);
    const auto& timer = session().timer;
    EXPECT_EQ(timer.minutes, c.minutes) << c.value;
    EXPECT_EQ(timer.round_minutes, c.round_minutes) << c.value;
    EXPECT_EQ(timer.rounds, c.rounds) << c.value;
  }
  window->invoke_type_focus_minutes("45");
  EXPECT_EQ(session().timer.minutes, 45u);
  window->invoke_set_focus_minutes(50);
  // Setting the minutes replaces the text typed before, "45", so field and timer agree.
  EXPECT_EQ(window->get_focus().minutes_text, "50");

  // Pause does nothing while idle; a reset keeps the chosen numbers for the next start.
  window->invoke_pause_resume_focus();
  EXPECT_EQ(session().timer.state, TimerState::Idle);
  window->invoke_set_focus_use_rounds(true);
  window->invoke_start_focus();
  window->invoke_reset_focus();
  EXPECT_EQ(session().timer.state, TimerState::Idle);
  EXPECT_TRUE(session().timer.use_rounds);
  EXPECT_EQ(session().timer.rounds, 6u);
  EXPECT_EQ(window->get_focus().phase, "setup");
}

TEST_F(Focus, TheStartButtonNamesTheTypedMinutesAsTheyAreTypedAndStartsThem) {
  open("t1");
  // The field keeps what was typed, letter for letter, while the label shows the minutes
  // understood: "900" stays in the field and the button says 240. Order matters, as "" and "4x"
  // fall back on the 45 typed before them.
  struct Case {
    const char* typed;
    const char* label;
  };
  // What cannot be read as minutes keeps the last minutes that could, label and start alike.
  for (const Case& c : {Case{"4", "Start 4 minutes"}, Case{"45", "Start 45 minutes"},
                        Case{"", "Start 45 minutes"}, Case{"4x", "Start 45 minutes"},
                        Case{"900", "Start 240 minutes"}, Case{"0", "Start 1 minutes"},
                        Case{" 30 ", "Start 30 minutes"}}) {
    window->invoke_type_focus_minutes(c.typed);
    EXPECT_EQ(window->get_focus().start_text, c.label) << c.typed;
    EXPECT_EQ(window->get_focus().minutes_text, c.typed);
  }
  window->invoke_start_focus();
  // The last row, " 30 ", counts with its spaces ignored.
  EXPECT_EQ(session().timer.plan.front().minutes, 30u);
}

// The failure is told through the same pending entry that would offer the undo, marked by its
// kind. The stored task must still be open.
TEST_F(Focus, MarkingDoneThatCannotBeSavedSaysSoAndOffersNoUndo) {
  open("t1");
  testing::refuse_writes(cell->borrow()->store.path(), "tasks");
  window->invoke_complete_focus_task();
  const auto entry = cell->borrow()->pending_undo;
  ASSERT_TRUE(entry.has_value());
  EXPECT_EQ(entry->kind, UndoKind::Failed);
  EXPECT_TRUE(entry->label.starts_with("Could not complete this task: ")) << entry->label;
  for (const auto& t : stored().tasks) {
    if (t.id == "t1") {
      EXPECT_FALSE(t.done);
    }
  }
}

// The session remembers the wish for full screen even during setup, but the view reports it just
// for a running timer.
TEST_F(Focus, FullScreenModeIsReportedOnlyWhileTheTimerRunsAndClosingLeavesItFirst) {
  open("t1");
  window->invoke_set_focus_overlay(true);
  EXPECT_TRUE(session().timer.full_screen);
  EXPECT_FALSE(window->get_focus().whole_window);  // not while setting up
  window->invoke_choose_focus_sound("rain");
  window->invoke_start_focus();
  window->invoke_set_focus_overlay(true);
  EXPECT_TRUE(window->get_focus().whole_window);
  // Drops the play call of the start, so the empty log further down speaks for the first close
  // alone.
  player->take();

  // The first close leaves full-screen mode and keeps the sheet; the second ends the session.
  window->invoke_close_sheet();
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::FocusSession));
  EXPECT_FALSE(window->get_focus().whole_window);
  EXPECT_TRUE(cell->borrow()->focus.has_value());
  EXPECT_TRUE(player->calls.empty());
  window->invoke_close_sheet();
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  EXPECT_EQ(player->take(), std::vector<std::string>{"stop"});
  EXPECT_FALSE(ticking());
}

// Without a session the call leaves no undo entry. With one it stops the sound and the ticker,
// closes the sheet, saves the task as done and leaves an undo entry that carries the task's id.
TEST_F(Focus, MarkingDoneEndsTheSessionCompletesTheTaskAndOffersUndo) {
  window->invoke_complete_focus_task();
  EXPECT_FALSE(cell->borrow()->pending_undo.has_value());

  open("t1");
  window->invoke_choose_focus_sound("rain");
  window->invoke_start_focus();
  player->take();
  window->invoke_complete_focus_task();
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_EQ(player->take(), std::vector<std::string>{"stop"});
  EXPECT_FALSE(ticking());
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  bool done = false;
  for (const auto& t : stored().tasks) {
    if (t.id == "t1") done = t.done;
  }
  EXPECT_TRUE(done);
  const auto undo_entry = cell->borrow()->pending_undo;
  ASSERT_TRUE(undo_entry.has_value());
  EXPECT_EQ(undo_entry->label, "Essay done");
  EXPECT_EQ(undo_entry->kind, UndoKind::TaskCompleted);
  EXPECT_EQ(undo_entry->id, "t1");
}

// Opening another task drops the running session: the sound and ticker stop, and the new session
// waits to be started. The second task has no class, so a class left over from the first would
// show here.
TEST_F(Focus, ReplacingARunningSessionSilencesIt) {
  open("t1");
  window->invoke_choose_focus_sound("rain");
  window->invoke_start_focus();
  player->take();
  open("t2");
  EXPECT_EQ(player->take(), std::vector<std::string>{"stop"});
  EXPECT_FALSE(ticking());
  EXPECT_EQ(session().task_title, "Inbox chores");
  EXPECT_FALSE(session().class_id.has_value());
}

// The arc is an SVG path on a circle of radius 74 around (90, 90), clockwise from the top at (90,
// 16).
TEST(FocusView, ProgressArc) {
  struct Case {
    float progress;
    const char* path;
  };
  // A quarter ends at (90 + 74, 90) = (164, 90). Past one half the large-arc flag turns to 1, as
  // for 0.75, or the short way round would be drawn. A full ring is two half arcs, because SVG
  // draws nothing for an arc that ends where it starts. Values very near 0 or 1 count as empty or
  // full.
  const Case cases[] = {
      {0.0F, ""},
      {0.0005F, ""},
      {0.25F, "M 90 16 A 74 74 0 0 1 164.00 90.00"},
      {0.5F, "M 90 16 A 74 74 0 0 1 90.00 164.00"},
      {0.75F, "M 90 16 A 74 74 0 1 1 16.00 90.00"},
      {0.9995F, "M 90 16 A 74 74 0 1 1 90 164 A 74 74 0 1 1 90 16"},
      {1.0F, "M 90 16 A 74 74 0 1 1 90 164 A 74 74 0 1 1 90 16"},
  };
  for (const auto& c : cases) EXPECT_EQ(progress_path(c.progress), c.path) << c.progress;
}

// 4'000'000'000 fits the session's unsigned number but not the view's int, whose largest value is
// 2'147'483'647, so the view must cap it instead of letting it wrap to a negative one.
TEST(FocusView, NumbersAreCappedAndTheRoundLineUpperCased) {
  FocusSession session;
  session.task_title = "Essay";
  session.timer.use_rounds = true;
  session.timer.round_minutes = 4'000'000'000U;
  session.timer.rounds = 4;
  session.timer.start(0);
  // Set again so that the view is given the large number whatever start() made of it.
  session.timer.round_minutes = 4'000'000'000U;
  session.timer.tick(session.timer.block_ends_at, "Essay");  // into the first break
  session.timer.tick(session.timer.block_ends_at, "Essay");  // round 2
  const auto view = build_focus_view(session, domain::ambient::AmbientSound::Waves, "", 0);
  EXPECT_EQ(view.block_minutes, INT_MAX);
  EXPECT_EQ(view.round_line, "ROUND 2 OF 4");
  EXPECT_EQ(view.sound, "waves");
  // One mark per round: 0 for the finished first, 1 for the second now running, 2 for the two to
  // come.
  EXPECT_EQ(view.marks, (QList<int>{0, 1, 2, 2}));
  EXPECT_EQ(view.phase, "running");
}

}  // namespace focus_handlers_test
}  // namespace quillmark::app
