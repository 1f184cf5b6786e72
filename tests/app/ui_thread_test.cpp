#include "app/ui_thread.hpp"

#include <thread>

#include <QObject>
#include <gtest/gtest.h>

#include "app/qt_app.hpp"

namespace quillmark::app {
namespace {

using namespace std::chrono_literals;
using testing::spin_for;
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
  auto cell = std::make_shared<IntCell>(0);
  auto holder = std::make_unique<IntCell::RefMut>(cell->borrow_mut());
  bool ran = false;
  bool ran_while_borrowed = false;
  when_state_free(cell, [&] {
    ran = true;
    ran_while_borrowed = cell->in_use();
    *cell->borrow_mut() += 1;
  });
  EXPECT_FALSE(ran);
  spin_for(350ms);  // several 100 ms retries while the state stays in use
  EXPECT_FALSE(ran);
  holder.reset();
  ASSERT_TRUE(spin_until([&] { return ran; }, 5s));
  EXPECT_FALSE(ran_while_borrowed);
  EXPECT_EQ(*cell->borrow(), 1);
}

TEST(WhenStateFree, ASharedBorrowCountsAsInUse) {
  testing::qt_app();
  auto cell = std::make_shared<IntCell>(0);
  std::optional<IntCell::Ref> reader(cell->borrow());
  bool ran = false;
  when_state_free(cell, [&] { ran = true; });
  spin_for(150ms);
  EXPECT_FALSE(ran);
  reader.reset();
  EXPECT_TRUE(spin_until([&] { return ran; }, 5s));
}

TEST(WhenStateFree, WaitingJobsRunInTheOrderTheirTimersFire) {
  testing::qt_app();
  auto cell = std::make_shared<IntCell>(0);
  std::optional<IntCell::RefMut> holder(cell->borrow_mut());
  std::vector<int> order;
  when_state_free(cell, [&] { order.push_back(1); });
  spin_for(30ms);
  when_state_free(cell, [&] { order.push_back(2); });
  spin_for(120ms);
  holder.reset();
  ASSERT_TRUE(spin_until([&] { return order.size() == 2; }, 5s));
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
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
      post_to_ui([&, i] {
        on_ui = on_ui && std::this_thread::get_id() == ui;
        seen.push_back(i);
      });
    }
  });
  worker.join();
  ASSERT_TRUE(spin_until([&] { return seen.size() == 3; }, 5s));
  EXPECT_TRUE(on_ui);
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2}));
}

TEST(WeakHandle, YieldsOnlyOnItsThreadAndWhileAlive) {
  auto object = std::make_unique<QObject>();
  WeakHandle<QObject> handle(object.get());
  EXPECT_EQ(handle.get(), object.get());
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
  EXPECT_EQ(slot.take(), "second");
  EXPECT_EQ(slot.take(), std::nullopt);
}

}  // namespace
}  // namespace quillmark::app
