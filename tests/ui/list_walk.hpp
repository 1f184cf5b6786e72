#pragma once
// Tab down a long list of the real window past its end and Shift+Tab back up past its start,
// then in again from either end with the list left scrolled to the other: the stops Shift+Tab
// reaches are those Tab reached, reversed, each heard by its name and description.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QAccessible>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

namespace quillmark::app::testing {

// What a screen reader says of the item holding the keyboard.
inline std::string stop_heard(QQuickWindow* window) {
  QQuickItem* item = window->activeFocusItem();
  if (item == nullptr) return "(nothing)";
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
  if (face == nullptr) return item->objectName().toStdString();
  return (face->text(QAccessible::Name) + QStringLiteral(" / ") +
          face->text(QAccessible::Description))
      .toStdString();
}

// Whether the keyboard is in a made row of that object name.
inline bool in_row(QQuickWindow* window, const QString& row) {
  for (QQuickItem* up = window->activeFocusItem(); up != nullptr; up = up->parentItem()) {
    if (up->objectName() == row) return true;
  }
  return false;
}

struct ListWalk {
  QQuickWindow* window;
  QString row;  // the object name of the list's rows
  std::function<void()> settle;
  // Scrolls the list's page to its start (false) or end.
  std::function<void(bool end)> scroll;

  // Presses `key` until the keyboard leaves the rows, each stop heard; the stop past them last.
  std::vector<std::string> walk(Qt::Key key) const {
    std::vector<std::string> heard;
    for (int presses = 0; presses < 400; ++presses) {
      QTest::keyClick(window, key);
      settle();
      heard.push_back(stop_heard(window));
      if (!in_row(window, row)) break;
    }
    return heard;
  }

  // With the keyboard on a stop before the list.
  void check() const {
    QPointer<QQuickItem> before;
    std::string before_heard;
    for (int presses = 0; presses < 60 && !in_row(window, row); ++presses) {
      before = window->activeFocusItem();
      before_heard = stop_heard(window);
      QTest::keyClick(window, Qt::Key_Tab);
      settle();
    }
    ASSERT_TRUE(in_row(window, row)) << "Tab never reached a " << row.toStdString();
    ASSERT_NE(before, nullptr);
    std::vector<std::string> down{stop_heard(window)};
    for (const std::string& stop : walk(Qt::Key_Tab)) down.push_back(stop);
    QPointer<QQuickItem> after = window->activeFocusItem();
    ASSERT_NE(after, nullptr);
    // Back up from the stop past the list to the one before it.
    std::vector<std::string> up(down.rbegin() + 1, down.rend());
    up.push_back(before_heard);
    EXPECT_EQ(walk(Qt::Key_Backtab), up) << "Shift+Tab back up from below the list";
    // In again from below, the list left at its start, and from above, left at its end.
    scroll(false);
    settle();
    after->forceActiveFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(walk(Qt::Key_Backtab), up) << "Shift+Tab in from below, the list at its start";
    scroll(true);
    settle();
    before->forceActiveFocus(Qt::TabFocusReason);
    settle();
    EXPECT_EQ(walk(Qt::Key_Tab), down) << "Tab in from above, the list at its end";
  }};

// Scrolls `scroller` (a Flickable or a list view) to its start or end.
inline void scroll_to_edge(QQuickItem* scroller, bool end) {
  if (scroller->metaObject()->indexOfMethod("positionViewAtEnd()") >= 0) {
    QMetaObject::invokeMethod(scroller, end ? "positionViewAtEnd" : "positionViewAtBeginning");
    return;
  }
  const qreal origin = scroller->property("originY").toReal();
  const qreal highest = origin + scroller->property("contentHeight").toReal() - scroller->height();
  scroller->setProperty("contentY", end ? std::max(origin, highest) : origin);
}

}  // namespace quillmark::app::testing
