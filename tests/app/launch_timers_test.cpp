/*
 * Drives the work armed at launch: the refresh tick of Today, the repeating timer, the launch
 * message and the callback held back until a first frame. The refresh tests call today_tick
 * directly on the fixture's window and state cell, so they need no event loop. The others arm
 * something, check that it has not run yet, and then spin Qt's loop until it has or a 60 s limit
 * passes.
 */
#include "app/life/launch_timers.hpp"

#include <gtest/gtest.h>

#include <QQuickWindow>

#include "app/app_fixture.hpp"
#include "app/core/scheduler.hpp"

namespace quillmark::app {
namespace launch_timers_test {

using namespace std::chrono_literals;
using testing::AppFixture;

class TodayRefresh : public AppFixture {
 protected:
  // The borrow ends with this statement, so the cell is free again by the time a test ticks.
  void rename(const char* name) { cell->borrow_mut()->planner.profile.username = name; }
};

TEST_F(TodayRefresh, RebuildsWhenFree) {
  rename("Ada");
  today_tick(WeakWindow(window.get()), *cell);
  EXPECT_EQ(window->get_profile_name(), "Ada");
  EXPECT_EQ(window->get_profile_view().initials, "A");
}

TEST_F(TodayRefresh, SkipsABusyTickAndRunsTheNext) {
  rename("Ada");
  {
    // Holding this borrow is what makes the cell busy. Its scope closes before the second tick,
    // which can then take the state.
    auto busy = cell->borrow();
    today_tick(WeakWindow(window.get()), *cell);
  }
  EXPECT_EQ(window->get_profile_name(), "");
  today_tick(WeakWindow(window.get()), *cell);
  EXPECT_EQ(window->get_profile_name(), "Ada");
}

TEST_F(TodayRefresh, SkipsWhileTheNotesPageIsShown) {
  rename("Ada");
  cell->borrow_mut()->page = PageId::Notes;
  today_tick(WeakWindow(window.get()), *cell);
  EXPECT_EQ(window->get_profile_name(), "");
  cell->borrow_mut()->page = PageId::Today;
  today_tick(WeakWindow(window.get()), *cell);
  EXPECT_EQ(window->get_profile_name(), "Ada");
}

TEST_F(TodayRefresh, DoesNothingOnceTheWindowIsGone) {
  // Taken while the window still exists, since window.get() gives null after the reset.
  const WeakWindow weak(window.get());
  window.reset();
  today_tick(weak, *cell);  // must not touch a window that is gone
  SUCCEED();
}

TEST(RepeatingTimer, FirstRunsOnePeriodAfterStartAndStopsWhenDropped) {
  testing::qt_app();
  int ticks = 0;
  auto timer = start_repeating(50ms, [&] { ++ticks; });
  EXPECT_EQ(ticks, 0);
  ASSERT_TRUE(testing::spin_until([&] { return ticks >= 2; }, 60s));
  timer.reset();
  // Counted after the drop. The 150 ms that follow hold three 50 ms periods, so a timer still
  // alive would show.
  const int seen = ticks;
  testing::spin_for(150ms);
  EXPECT_EQ(ticks, seen);
}

TEST(LaunchMessage, DeliversTheLinkOnceTheLoopRuns) {
  testing::qt_app();
  MainWindow window;
  QStringList seen;
  window.on_handle_message(&window, [&](const QString& text) { seen << text; });
  arm_launch_message(WeakWindow(&window), "open quillmark-native://auth?ticket=t");
  EXPECT_TRUE(seen.isEmpty());  // not before the event loop's turn
  ASSERT_TRUE(testing::spin_until([&] { return !seen.isEmpty(); }, 60s));
  EXPECT_EQ(seen, QStringList{"open quillmark-native://auth?ticket=t"});
}

TEST(AfterFirstFrame, RunsOnceWhenTheWindowHasDrawn) {
  testing::qt_app();
  ManualScheduler timers;
  const ScopedScheduler installed(timers);
  auto made = MainWindow::create();
  ASSERT_TRUE(made.has_value());
  std::unique_ptr<MainWindow> window = std::move(*made);
  int runs = 0;
  bool drawn_before = false;
  bool drawn = false;
  // Connected before the callback is armed: Qt calls slots in connection order, so a callback hung
  // on the same signal finds the flag already set.
  QObject::connect(window->quick_window(), &QQuickWindow::frameSwapped, [&] { drawn = true; });
  after_first_frame(WeakWindow(window.get()), [&] {
    ++runs;
    drawn_before = drawn;
  });
  testing::spin_for(50ms);
  EXPECT_EQ(runs, 0);  // nothing is drawn while the window is hidden
  window->show();
  ASSERT_TRUE(testing::spin_until([&] { return runs > 0; }, 60s));
  EXPECT_TRUE(drawn_before);
  window->quick_window()->update();
  testing::spin_for(50ms);                  // a later frame does not run it again
  timers.advance(kFirstFrameWait + 200ms);  // nor does the fallback
  EXPECT_EQ(runs, 1);
}

TEST(AfterFirstFrame, WithoutAViewRunsOnTheNextTurn) {
  testing::qt_app();
  MainWindow window;
  int runs = 0;
  after_first_frame(WeakWindow(&window), [&] { ++runs; });
  EXPECT_EQ(runs, 0);
  ASSERT_TRUE(testing::spin_until([&] { return runs > 0; }, 60s));
  testing::spin_for(50ms);
  EXPECT_EQ(runs, 1);
}

}  // namespace launch_timers_test
}  // namespace quillmark::app
