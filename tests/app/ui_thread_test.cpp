/*
 * Covers the tools that keep state on one thread: the borrow-tracking cell, jobs that wait for it,
 * timers, posting from a worker, the weak handle and the result slot. Where delays matter a
 * ManualScheduler stands in for the clock, so shots fire only when a test advances it. The
 * when_state_free tests hold a borrow, advance past some retries, release it and advance again,
 * which shows on which retry the job runs.
 */
#include "app/core/ui_thread.hpp"

#include <thread>

#include <gtest/gtest.h>
#include <QObject>

#include "app/qt_app.hpp"
#include "app/core/scheduler.hpp"

namespace quillmark::app {
namespace ui_thread_test {

using namespace std::chrono_literals;
using testing::spin_until;

using IntCell = SharedCell<int>;

TEST(StateCell, BorrowFlagTracksReadersAndWriter) {
  IntCell cell(1);
  EXPECT_FALSE(cell.in_use());
  {
    auto r1 = cell.borrow();
    auto r2 = cell.try_borrow();
    EXPECT_TRUE(cell.in_use());
    EXPECT_TRUE(r2.has_value());
    // One reader is enough to refuse a writer, while two readers may share the cell.
    EXPECT_FALSE(cell.try_borrow_mut().has_value());
  }
  {
    auto w = cell.borrow_mut();
    *w = 2;
    EXPECT_FALSE(cell.try_borrow().has_value());
  }
  EXPECT_FALSE(cell.in_use());
  EXPECT_EQ(*cell.borrow(), 2);
}

TEST(WhenStateFree, RunsAtOnceWhenFree) {
  testing::qt_app();
  auto cell = std::make_shared<IntCell>(0);
  bool ran = false;
  when_state_free(cell, [&] { ran = true; });
  EXPECT_TRUE(ran);
}

TEST(WhenStateFree, WaitsForTheBorrowAndNeverRunsInsideIt) {
  testing::qt_app();
  ManualScheduler timers;
  // Declared after timers, so it is destroyed first, while the scheduler it refers to still
  // exists.
  ScopedScheduler installed(timers);
  auto cell = std::make_shared<IntCell>(0);
  auto holder = std::make_unique<IntCell::RefMut>(cell->borrow_mut());
  bool ran = false;
  bool ran_while_borrowed = false;
  when_state_free(cell, [&] {
    ran = true;
    // Read before the job takes its own borrow on the next line, which would itself make the cell
    // count as in use.
    ran_while_borrowed = cell->in_use();
    *cell->borrow_mut() += 1;
  });
  EXPECT_FALSE(ran);
  timers.advance(350ms);  // several 100 ms retries while the state stays in use
  EXPECT_FALSE(ran);
  holder.reset();
  timers.advance(49ms);  // the next retry is at 400 ms
  EXPECT_FALSE(ran);
  timers.advance(1ms);
  EXPECT_TRUE(ran);
  EXPECT_FALSE(ran_while_borrowed);
  EXPECT_EQ(*cell->borrow(), 1);
}

TEST(WhenStateFree, ASharedBorrowCountsAsInUse) {
  testing::qt_app();
  ManualScheduler timers;
  ScopedScheduler installed(timers);
  auto cell = std::make_shared<IntCell>(0);
  std::optional<IntCell::Ref> reader(cell->borrow());
  bool ran = false;
  when_state_free(cell, [&] { ran = true; });
  // The retry at 100 ms still finds the reader. It is released at 150 ms, so the retry at 200 ms
  // runs the job.
  timers.advance(150ms);
  EXPECT_FALSE(ran);
  reader.reset();
  timers.advance(100ms);
  EXPECT_TRUE(ran);
}

TEST(WhenStateFree, WaitingJobsRunInTheOrderTheirTimersFire) {
  testing::qt_app();
  ManualScheduler timers;
  ScopedScheduler installed(timers);
  auto cell = std::make_shared<IntCell>(0);
  std::optional<IntCell::RefMut> holder(cell->borrow_mut());
  std::vector<int> order;
  when_state_free(cell, [&] { order.push_back(1); });
  // The 30 ms gap keeps the two jobs' retries apart: the first tries at 100 and 200 ms, the second
  // at 130 and 230 ms. The borrow ends at 150 ms, so they run at 200 and then 230 ms.
  timers.advance(30ms);
  when_state_free(cell, [&] { order.push_back(2); });
  timers.advance(120ms);
  holder.reset();
  timers.advance(100ms);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
}

TEST(ManualScheduler, RunsShotsInDueOrderIncludingThoseScheduledOnTheWay) {
  ManualScheduler timers;
  std::vector<std::string> seen;
  timers.single_shot(200ms, [&] { seen.push_back("b"); });
  timers.single_shot(100ms, [&] {
    seen.push_back("a");
    timers.single_shot(50ms, [&] { seen.push_back("a+50"); });  // due at 150 ms
    timers.single_shot(500ms, [&] { seen.push_back("late"); });
  });
  timers.single_shot(200ms, [&] { seen.push_back("b2"); });  // same time: scheduling order
  timers.advance(200ms);
  EXPECT_EQ(seen, (std::vector<std::string>{"a", "a+50", "b", "b2"}));
  // Only "late" is left: it was scheduled at 100 ms for 500 ms on, so it is due at 600 ms.
  EXPECT_EQ(timers.pending(), 1u);
  EXPECT_EQ(timers.now(), 200ms);
}

TEST(Debounce, OnlyTheLastStartOfABurstFiresAndStopCancels) {
  ManualScheduler timers;
  ScopedScheduler installed(timers);
  int fired = 0;
  {
    Debounce save(500ms, [&] { ++fired; });
    save.start();
    timers.advance(400ms);
    // The restart at 400 ms moves the shot from 500 to 900 ms, so nothing has fired at 899 ms.
    save.start();
    timers.advance(499ms);
    EXPECT_EQ(fired, 0);
    timers.advance(1ms);
    EXPECT_EQ(fired, 1);
    save.start();
    save.stop();
    timers.advance(1s);
    EXPECT_EQ(fired, 1);
    save.start();
  }
  timers.advance(1s);  // outlived by its shot: nothing runs
  EXPECT_EQ(fired, 1);
}

TEST(RunUnlessBusy, SkipsABusyTickAndRunsTheNext) {
  IntCell cell(0);
  int ticks = 0;
  const auto tick = [&] { ++ticks; };
  {
    auto w = cell.borrow_mut();
    EXPECT_FALSE(run_unless_busy(cell, tick));
  }
  {
    auto r = cell.borrow();
    EXPECT_FALSE(run_unless_busy(cell, tick));
  }
  // Both refused ticks are lost, not queued: the later free call brings the count to 1, not 3.
  EXPECT_EQ(ticks, 0);
  EXPECT_TRUE(run_unless_busy(cell, tick));
  EXPECT_EQ(ticks, 1);
}

TEST(PostToUi, RunsOnTheUiThreadInPostingOrder) {
  testing::qt_app();
  const auto ui = std::this_thread::get_id();
  std::vector<int> seen;
  bool on_ui = true;
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i) {
      // i is copied because the jobs run after the loop has moved on. seen and on_ui need no lock,
      // as the worker only posts and never touches them itself.
      post_to_ui([&, i] {
        on_ui = on_ui && std::this_thread::get_id() == ui;
        seen.push_back(i);
      });
    }
  });
  worker.join();
  ASSERT_TRUE(spin_until([&] { return seen.size() == 3; }, 60s));
  EXPECT_TRUE(on_ui);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(WeakHandle, YieldsOnlyOnItsThreadAndWhileAlive) {
  auto object = std::make_unique<QObject>();
  WeakHandle<QObject> handle(object.get());
  EXPECT_EQ(handle.get(), object.get());
  // Starts as a real pointer, so the null found after the join must come from the handle refusing
  // the other thread.
  QObject* from_worker = object.get();
  std::thread([&] { from_worker = handle.get(); }).join();
  EXPECT_EQ(from_worker, nullptr);
  object.reset();
  EXPECT_EQ(handle.get(), nullptr);
}

TEST(ResultSlot, TakeEmptiesTheSlot) {
  ResultSlot<std::string> slot;
  EXPECT_EQ(slot.take(), std::nullopt);
  slot.put("first");
  slot.put("second");
  // The slot holds one value: the second put replaced "first", which nobody had taken.
  EXPECT_EQ(slot.take(), "second");
  EXPECT_EQ(slot.take(), std::nullopt);
}

}  // namespace ui_thread_test
}  // namespace quillmark::app
