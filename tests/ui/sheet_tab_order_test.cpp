// Tab round the sheets that hold a "Close" of their own beside the title's round one: the round
// Close is a stop too, right after the title, whichever the sheet's state, so that Tab meets both.
// A sheet whose step draws its own title opens on that text, read where it is drawn.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "ui/accessible_tree.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace sheet_tab_order_test {

class SheetTabOrder : public testing::DemoWindow {
 protected:
  // What holds the keyboard, as a screen reader names it; the title's round Close apart.
  std::string stop() const {
    QQuickItem* item = quick()->activeFocusItem();
    if (item == nullptr) return "(none)";
    if (item->objectName() == u"closeButton"_qs) return "round Close";
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    return face != nullptr ? face->text(QAccessible::Name).toStdString() : "(no name)";
  }
};

TEST_F(SheetTabOrder, TheTitlesRoundCloseIsAStopBeforeTheSheetsOwnClose) {
  struct Case {
    testing::DemoVars vars;
    // The stops one Tab after another from the title, round to the first again ("*" for a run
    // of rows named by the clock, as many as the day brings).
    std::vector<std::string> stops;
  };
  const Case cases[] = {
      // A note with nothing to tidy: the notice and the footer's Close.
      {{{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_SHEET", "tidy"}},
       {"round Close", "Close", "round Close"}},
      // A note to tidy: the panes, the changes toggle, Discard and Apply.
      {{{"QUILLMARK_SCREEN", "notes"},
        {"QUILLMARK_NOTE", "sample"},
        {"QUILLMARK_SHEET", "tidy"},
        {"QUILLMARK_TEXT", "# Cells\n*  glucose is broken down\n\n\n\n> Remember oxygen"}},
       {"round Close", "Original", "Suggested", "See exactly what changed", "Discard", "Apply",
        "round Close"}},
      {{{"QUILLMARK_SHEET", "pings"}},
       {"round Close", "*", "Mark all read", "Close", "round Close"}},
      {{{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_SHEET", "class-detail"}},
       {"round Close", "Edit class", "Close", "round Close"}},
      // A finished focus session.
      {{{"QUILLMARK_SHEET", "study-done"}},
       {"round Close", "Mark it done", "Another session", "Close", "round Close"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::demo_case_name(c.vars));
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    ASSERT_EQ(quick()->activeFocusItem(), find_first("sheetTitle", true));
    std::vector<std::string> reached;
    for (int press = 0; press < 40 && (reached.size() < 2 || reached.back() != reached.front());
         ++press) {
      QTest::keyClick(quick(), Qt::Key_Tab);
      settle();
      std::string name = stop();
      if (std::find(c.stops.begin(), c.stops.end(), name) == c.stops.end()) name = "*";
      if (name != "*" || reached.empty() || reached.back() != "*") reached.push_back(name);
    }
    EXPECT_EQ(reached, c.stops);
  }
}

// The check-in's title is its heading: the keyboard opens on it, and a magnifier or flat review
// taken to the heading lands on its words, not on the icon tile above them.
TEST_F(SheetTabOrder, TheCheckInIsReadWhereItsTitleIsDrawn) {
  const testing::ScreenReaderListening listening;
  const testing::DemoVars cases[] = {
      {{"QUILLMARK_SHEET", "post-class"}},
      {{"QUILLMARK_SHEET", "post-class"}, {"QUILLMARK_STATE", "checkin-answered"}},
      {{"QUILLMARK_SHEET", "post-class"}, {"QUILLMARK_STATE", "checkin-none"}},
  };
  for (const testing::DemoVars& vars : cases) {
    SCOPED_TRACE(testing::demo_case_name(vars));
    ASSERT_NO_FATAL_FAILURE(start_demo_window(vars));
    QQuickItem* drawn = find_first("checkInTitle", true);
    ASSERT_NE(drawn, nullptr);
    const QString title = drawn->property("text").toString();
    ASSERT_FALSE(title.isEmpty());
    EXPECT_EQ(quick()->activeFocusItem(), drawn);
    std::vector<QAccessibleInterface*> headings;
    for (QAccessibleInterface* element : testing::listed_elements(quick())) {
      if (element->role() == QAccessible::Heading && element->text(QAccessible::Name) == title)
        headings.push_back(element);
    }
    ASSERT_EQ(headings.size(), 1U);
    const double wide = drawn->property("contentWidth").toDouble();
    const double high = drawn->property("contentHeight").toDouble();
    const QRectF words =
        drawn->mapRectToScene(QRectF((drawn->width() - wide) / 2, 0, wide, high));
    const QRect on_screen(quick()->mapToGlobal(words.topLeft().toPoint()), words.size().toSize());
    EXPECT_TRUE(headings.front()->rect().contains(on_screen))
        << "read at " << headings.front()->rect().y() << "+" << headings.front()->rect().height()
        << ", drawn at " << on_screen.y() << "+" << on_screen.height();
  }
}

}  // namespace sheet_tab_order_test
}  // namespace quillmark::app
