// The Week page follows the clock and the planner while a block holds the keyboard: the block
// stays the same item, so the keyboard never moves and a screen reader hears nothing until the
// student acts; a block whose class changed reads its new name in place.

#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>

#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace week_refresh_test {

struct StillClock : Clock {
  domain::Instant at = 0;
  domain::Instant now_ms() const override { return at; }
};

class WeekRefresh : public testing::DemoWindow {
 protected:
  // The sample week at 10:30 on a Tuesday in term, the keyboard on its first block by Tab.
  void SetUp() override {
    clock_.at = testing::start_of_test() + 30 * 60'000;
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "week"}}));
    const auto blocks = find_all("weekBlock", true);
    ASSERT_FALSE(blocks.empty());
    blocks.front()->forceActiveFocus(Qt::TabFocusReason);
    settle();
    held_ = quick()->activeFocusItem();
    ASSERT_EQ(held_.data(), blocks.front());
  }

  void refresh(Changed changed) {
    after_change(*window_, *cell->borrow_mut(), changed);
    settle();
  }

  StillClock clock_;
  ScopedClock installed_{clock_};
  QPointer<QQuickItem> held_;
};

TEST_F(WeekRefresh, EachMinuteLeavesTheKeyboardOnTheSameBlock) {
  QQuickItem* now_line = find_first("weekNowLine");
  ASSERT_NE(now_line, nullptr);
  const double line_was = now_line->y();
  QSignalSpy moved(quick(), &QQuickWindow::activeFocusItemChanged);
  for (int minute = 0; minute < 3; ++minute) {
    clock_.at += 60'000;
    refresh(Changed::Clock);
  }
  // The week was published anew: its now line moved down.
  EXPECT_GT(now_line->y(), line_was);
  EXPECT_EQ(moved.count(), 0);
  ASSERT_FALSE(held_.isNull()) << "the block was made anew";
  EXPECT_EQ(quick()->activeFocusItem(), held_.data());
}

TEST_F(WeekRefresh, AClassRenamedChangesItsFocusedBlockInPlace) {
  const QString before = held_->property("caption").toString();
  QSignalSpy moved(quick(), &QQuickWindow::activeFocusItemChanged);
  {
    auto state = cell->borrow_mut();
    const std::string key = held_->property("meetingKey").toString().toStdString();
    for (auto& c : state->planner.classes) {
      if (key == c.id || key.starts_with(c.id + ":")) c.name = "Renamed Class";
    }
  }
  refresh(Changed::Classes);
  EXPECT_EQ(moved.count(), 0);
  ASSERT_FALSE(held_.isNull()) << "the block was made anew";
  EXPECT_EQ(quick()->activeFocusItem(), held_.data());
  const QString after = held_->property("caption").toString();
  EXPECT_NE(after, before);
  EXPECT_TRUE(after.startsWith(QStringLiteral("Renamed Class, "))) << after.toStdString();
}

}  // namespace week_refresh_test
}  // namespace quillmark::app
