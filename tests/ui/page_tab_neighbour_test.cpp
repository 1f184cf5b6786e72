// On each page whose Tab order is not its drawn order (two columns side by side, the Week's days
// across), a control that can no longer take the keyboard hands it to its neighbour in the
// page's Tab order: the stop Tab reached from it, or the one Shift+Tab reached where the rule
// keeps to the innermost part that still holds controls, never to a control drawn next to it
// that Tab does not reach next.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QQuickItem>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace page_tab_neighbour_test {

class PageTabNeighbour : public testing::DemoWindow {
 protected:
  // The sample planner's week in term, the same on every day the test runs.
  ManualScheduler clock_{testing::start_of_test()};
  ScopedClock installed_{clock_};

  static bool acts_on_row(const QQuickItem* item) {
    return item->property("destructive").toBool() || item->property("takesRowAway").toBool() ||
           item->property("changesRow").toBool();
  }
  static bool inside(const QQuickItem* item, const QQuickItem* ancestor) {
    for (; item != nullptr; item = item->parentItem()) {
      if (item == ancestor) return true;
    }
    return false;
  }
  // A control as a screen reader names it.
  static std::string named(QQuickItem* item) {
    if (item == nullptr) return "nothing";
    QAccessibleInterface* read = QAccessible::queryAccessibleInterface(item);
    const QString name = read != nullptr ? read->text(QAccessible::Name) : QString();
    return item->objectName().toStdString() + " \"" + name.toStdString() + "\"";
  }
  // The page's Tab stops in Tab order, as Tab walks them from the page's first.
  std::vector<QQuickItem*> page_stops(QQuickItem* page) {
    std::vector<QQuickItem*> stops;
    for (QQuickItem* s = page->nextItemInFocusChain(true); s != nullptr && stops.size() < 300;
         s = s->nextItemInFocusChain(true)) {
      if (!inside(s, page) || std::find(stops.begin(), stops.end(), s) != stops.end()) break;
      stops.push_back(s);
    }
    return stops;
  }
};

TEST_F(PageTabNeighbour, AControlDisabledUnderTheKeyboardHandsItToItsTabNeighbour) {
  for (const char* screen : {"today", "notes", "grades", "settings", "week"}) {
    SCOPED_TRACE(screen);
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", screen}}));
    QQuickItem* page = find_first("pageArea", true);
    ASSERT_NE(page, nullptr);
    const std::vector<QQuickItem*> stops = page_stops(page);
    ASSERT_GT(stops.size(), 4u);
    int checked = 0;
    for (std::size_t i = 1; i + 1 < stops.size(); ++i) {
      QQuickItem* stop = stops[i];
      QQuickItem* before = stops[i - 1];
      QQuickItem* after = stops[i + 1];
      // A control that acts on its row hands over to a row's main control, and a text input
      // keeps its own rules.
      if (acts_on_row(stop) || acts_on_row(before) || acts_on_row(after) ||
          stop->inherits("QQuickTextInput") || stop->inherits("QQuickTextEdit") || !stop->isEnabled())
        continue;
      stop->forceActiveFocus(Qt::TabFocusReason);
      settle();
      if (quick()->activeFocusItem() != stop) continue;
      stop->setEnabled(false);
      settle();
      QQuickItem* now = quick()->activeFocusItem();
      EXPECT_TRUE(now == after || now == before)
          << "disabled " << named(stop) << ": landed on " << named(now) << ", between "
          << named(before) << " and " << named(after);
      stop->setEnabled(true);
      settle();
      ++checked;
    }
    EXPECT_GT(checked, 2);
  }
}

// Today's class chips, two columns of them: a class deleted from the form its chip opened hands
// the keyboard to the next chip in Tab order, or after the last chip to the one before it, not
// to the chip drawn above it in the same column.
TEST_F(PageTabNeighbour, AClassDeletedFromItsTodayChipHandsTheKeyboardToTheNextChip) {
  const struct {
    const char* deleted;
    const char* lands_on;
  } cases[] = {
      {"Calculus II", "Edit Cell Biology"},
      {"History of Modern Art", "Edit Intro to Programming"},
      {"Intro to Programming", "Edit History of Modern Art"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.deleted);
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "today"}}));
    const QString name = u"Edit "_qs + QString::fromUtf8(c.deleted);
    QQuickItem* chip = nullptr;
    for (QQuickItem* item : find_all("myClassChip", true)) {
      if (named(item) == "myClassChip \"" + name.toStdString() + "\"") chip = item;
    }
    ASSERT_NE(chip, nullptr);
    chip->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(quick(), Qt::Key_Return);
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
    window_->invoke_delete_class();
    settle();
    EXPECT_EQ(named(quick()->activeFocusItem()), "myClassChip \"" + std::string(c.lands_on) + "\"");
  }
}

// A sheet whose press deleted the record its opener stands for closes onto its change already
// shown and its lists laid out: the keyboard lands once, straight on the neighbour the page's rule
// names, never back on the opener on its way out nor for a moment on the page area, whatever
// the machine's speed. Every control it lands on is kept, in order.
TEST_F(PageTabNeighbour, ASheetThatDeletedItsOpenersRecordLandsOnceOnTheNeighbour) {
  const struct {
    const char* way;
    const char* screen;
    const char* opener;    // the start of its name, as a screen reader reads it
    const char* lands_on;  // the neighbour's name, or "" for any control but the opener
    std::function<void(MainWindow&)> delete_it;
    // The demo state that shows the opener, if any.
    const char* state = "";
  } cases[] = {
      {"Today's first class chip", "today", "Edit Calculus II", "Edit Cell Biology",
       [](MainWindow& w) { w.invoke_delete_class(); }},
      {"Today's last class chip", "today", "Edit Intro to Programming", "Edit History of Modern Art",
       [](MainWindow& w) { w.invoke_delete_class(); }},
      {"a task row's sheet", "tasks", "Open Problem set 7", "",
       [](MainWindow& w) { w.global<TaskDetailActions>()->invoke_delete_open_task(); }},
      {"a grade row's form", "grades", "Edit Check-in 18", "Edit Check-in 17",
       [](MainWindow& w) { w.invoke_delete_grade(); }, "many-grades"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.way);
    testing::DemoVars vars = {{"QUILLMARK_SCREEN", c.screen}};
    if (*c.state != '\0') vars.emplace("QUILLMARK_STATE", c.state);
    ASSERT_NO_FATAL_FAILURE(start_demo_window(vars));
    QQuickItem* page = find_first("pageArea", true);
    ASSERT_NE(page, nullptr);
    QQuickItem* opener = nullptr;
    for (QQuickItem* stop : page_stops(page)) {
      const std::string name = named(stop);
      if (opener == nullptr && name.find("\"" + std::string(c.opener)) != std::string::npos) opener = stop;
    }
    ASSERT_NE(opener, nullptr) << "no control named " << c.opener;
    const std::string opener_name = named(opener);
    opener->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(quick(), Qt::Key_Return);
    settle();
    ASSERT_NE(window_->get_sheet(), static_cast<int>(SheetId::None)) << opener_name << " opened no sheet";
    std::vector<std::string> landings;
    const auto watch = QObject::connect(quick(), &QQuickWindow::activeFocusItemChanged, [&] {
      QQuickItem* now = quick()->activeFocusItem();
      if (now != nullptr && (now->activeFocusOnTab() || now == page)) landings.push_back(named(now));
    });
    c.delete_it(*window_);
    settle();
    QObject::disconnect(watch);
    EXPECT_EQ(window_->get_sheet(), static_cast<int>(SheetId::None));
    ASSERT_EQ(landings.size(), 1u) << ::testing::PrintToString(landings);
    EXPECT_NE(landings.front(), opener_name);
    EXPECT_NE(landings.front(), named(page));
    if (*c.lands_on != '\0') {
      EXPECT_NE(landings.front().find("\"" + std::string(c.lands_on) + "\""), std::string::npos)
          << landings.front();
    }
  }
}

}  // namespace page_tab_neighbour_test
}  // namespace quillmark::app
