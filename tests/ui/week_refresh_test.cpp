// The Week page follows the clock and the planner while a block holds the keyboard: the block
// stays the same item, so the keyboard never moves and a screen reader hears nothing until the
// student acts; a block whose class changed reads its new name in place; a block taken away
// hands the keyboard to its neighbour in the Week's Tab order.

#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTest>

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

  static QString caption(QQuickItem* item) {
    return item != nullptr ? item->property("caption").toString() : QString();
  }
  QString class_id(const QString& name) {
    for (const auto& c : cell->borrow()->planner.classes) {
      if (QString::fromStdString(c.name) == name) return QString::fromStdString(c.id);
    }
    return {};
  }
  // The Week's blocks in the order Tab reaches them, from the page's first block back.
  std::vector<QString> block_tab_order() {
    std::vector<QString> order;
    find_all("weekBlock", true).front()->forceActiveFocus(Qt::TabFocusReason);
    for (int n = 0; n < 40 && quick()->activeFocusItem()->objectName() == u"weekBlock"_qs; ++n)
      QTest::keyClick(quick(), Qt::Key_Backtab);
    for (int n = 0; n < 60; ++n) {
      QTest::keyClick(quick(), Qt::Key_Tab);
      QQuickItem* now = quick()->activeFocusItem();
      if (now->objectName() == u"weekBlock"_qs) order.push_back(caption(now));
      else if (!order.empty()) break;
    }
    return order;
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

// A day taken off or given to another class through the class form drops or makes a block
// before the focused one in the list: the focused block stays the block of its own class and
// day (matched by place, it read the next block's class, and Return opened that one), and Tab
// and Shift+Tab go on from it in the grid's order, a block that came taking its place there.
TEST_F(WeekRefresh, ADayChangedOnAnotherClassLeavesTheKeyboardOnItsBlock) {
  // Blocks are listed day by day, each day's by class name.
  const struct {
    const char* what;
    const char* edited;
    int day;  // the weekday (Monday 0) the form switches
    const char* tab;
    const char* backtab;
  } cases[] = {
      {"Monday taken off Cell Biology", "Cell Biology", 0, "History of Modern Art, Tuesday",
       "Calculus II, Monday"},
      {"Monday given to History of Modern Art", "History of Modern Art", 0,
       "History of Modern Art, Tuesday", "History of Modern Art, Monday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "week"}}));
    QPointer<QQuickItem> held;
    for (QQuickItem* block : find_all("weekBlock", true)) {
      if (caption(block).startsWith(u"Calculus II, "_qs) && block->property("day").toInt() == 1)
        held = block;
    }
    ASSERT_FALSE(held.isNull());
    held->forceActiveFocus(Qt::TabFocusReason);
    settle();
    const QString before = caption(held);

    window_->invoke_edit_class(class_id(QString::fromUtf8(c.edited)));
    settle();
    window_->invoke_toggle_meeting_day(0, c.day);
    settle();
    window_->invoke_save_class(false);
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::None));

    ASSERT_FALSE(held.isNull()) << "the block was made anew";
    EXPECT_EQ(caption(held).toStdString(), before.toStdString());
    EXPECT_EQ(held->property("day").toInt(), 1);
    ASSERT_EQ(quick()->activeFocusItem(), held.data());

    QTest::keyClick(quick(), Qt::Key_Return);
    settle();
    EXPECT_EQ(cell->borrow()->week.card_meeting_key, class_id(u"Calculus II"_qs).toStdString());
    window_->invoke_close_week_detail();
    settle();

    held->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Tab);
    settle();
    EXPECT_TRUE(caption(quick()->activeFocusItem()).startsWith(QString::fromUtf8(c.tab)))
        << caption(quick()->activeFocusItem()).toStdString();
    held->forceActiveFocus(Qt::TabFocusReason);
    QTest::keyClick(quick(), Qt::Key_Backtab);
    settle();
    EXPECT_TRUE(caption(quick()->activeFocusItem()).startsWith(QString::fromUtf8(c.backtab)))
        << caption(quick()->activeFocusItem()).toStdString();
  }
}

TEST_F(WeekRefresh, AClassDeletedFromItsBlockHandsTheKeyboardToTheNextBlockInTabOrder) {
  // The sample week's Tab order: Cell Biology Monday 9:00, Calculus II Monday 11:00 and Tuesday
  // 11:00, History of Modern Art Tuesday 2:00 PM, Cell Biology Wednesday 9:00, Intro to
  // Programming Wednesday 1:00 PM, Calculus II Thursday 11:00, History of Modern Art Thursday
  // 2:00 PM, Cell Biology Friday 9:00.
  const struct {
    const char* block;  // the block that opens the class card, then the form
    int day_off;        // the weekday (Monday 0) the form takes off its first meeting, or -1
    const char* lands_on;
  } cases[] = {
      {"Calculus II, Monday", -1, "History of Modern Art, Tuesday"},
      {"History of Modern Art, Tuesday", -1, "Cell Biology, Wednesday"},
      {"Cell Biology, Wednesday", -1, "Intro to Programming, Wednesday"},
      // The week's last block: nothing follows it, the one before it.
      {"Cell Biology, Friday", -1, "History of Modern Art, Thursday"},
      // Only the block's own day taken off: the next block, not the same hour of another day.
      {"Calculus II, Tuesday", 1, "History of Modern Art, Tuesday"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.block);
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "week"}}));
    const std::vector<QString> order = block_tab_order();
    QPointer<QQuickItem> opener;
    for (QQuickItem* block : find_all("weekBlock", true)) {
      if (caption(block).startsWith(QString::fromUtf8(c.block))) opener = block;
    }
    ASSERT_FALSE(opener.isNull());
    opener->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(quick(), Qt::Key_Return);
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::ClassDetailSheet));
    window_->invoke_edit_class(class_id(QString::fromUtf8(c.block).section(u", "_qs, 0, 0)));
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
    if (c.day_off < 0) {
      window_->invoke_delete_class();
    } else {
      window_->invoke_toggle_meeting_day(0, c.day_off);
      settle();
      window_->invoke_save_class(false);
    }
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::None));
    ASSERT_TRUE(opener.isNull()) << "the block stayed";

    QQuickItem* now = quick()->activeFocusItem();
    std::string tab_order_text;
    for (const QString& block : order) tab_order_text += block.toStdString() + "\n";
    EXPECT_TRUE(caption(now).startsWith(QString::fromUtf8(c.lands_on)))
        << "landed on " << caption(now).toStdString() << " (" << now->objectName().toStdString()
        << "); the Tab order was\n"
        << tab_order_text;
  }
}

}  // namespace week_refresh_test
}  // namespace quillmark::app
