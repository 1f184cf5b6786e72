// The pages' columns, read off the real window offscreen in the states they pass through: the
// page scrolling or not, few rows or many, the least window and a wide one, signed in or out.
// Each keeps the width and place its page gives it from the page's own width alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QQuickItem>

#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace page_lane_view_test {

using testing::DemoVars;

class PageLane : public testing::DemoWindow {
 protected:
  double page_width() const { return find_first("pageArea")->width(); }
  // Where `item` stands from the left edge of the page's scrolled content.
  double x_in_page(QQuickItem* item, const char* scroller) const {
    QQuickItem* view = find_first(scroller, true);
    QQuickItem* content = qvariant_cast<QQuickItem*>(view->property("contentItem"));
    return item->mapToItem(content, QPointF(0, 0)).x();
  }
  // The shown items of that name; for a Loader or a Repeater, the item it made.
  std::vector<QQuickItem*> made(const char* name) const {
    std::vector<QQuickItem*> items;
    for (QQuickItem* item : find_all(name, true)) {
      if (item->inherits("QQuickLoader")) {
        if (auto* loaded = qvariant_cast<QQuickItem*>(item->property("item"))) items.push_back(loaded);
      } else if (item->inherits("QQuickRepeater")) {
        QQuickItem* first = nullptr;
        QMetaObject::invokeMethod(item, "itemAt", Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
        if (first != nullptr) items.push_back(first);
      } else {
        items.push_back(item);
      }
    }
    return items;
  }
};

// A column's place and width as its page gives them, from the page's width P and the window's W.
struct Lane {
  double x;
  double width;
};

TEST_F(PageLane, ColumnsKeepTheirLaneInEveryState) {
  struct Case {
    const char* what;
    DemoVars vars;
    const char* item;
    const char* scroller;
    std::function<Lane(double page, int window)> lane;
  };
  const auto today = [](double page, int window) {
    const double inset = window >= 1180 ? 48 : 32;
    return Lane{inset, page - 2 * inset};
  };
  const auto widgets = [](double page, int) {
    // The side column takes its share of 1.6 : 1 of what is left, but never less than 340.
    const double row = page - 96;
    const double side = std::round(std::max(340.0, 10 + (row - 24 - 20) / 2.6));
    return Lane{48 + row - side, side};
  };
  const auto tasks = [](double page, int) { return Lane{48, page - 96}; };
  const auto section = [](double page, int window) {
    if (window >= 1100) return Lane{40 + 380 + 28, std::min(760.0, page - 80 - 380 - 28)};
    return Lane{32, std::min(760.0, page - 64)};
  };
  const DemoVars signed_in = {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "account-demo"}};
  const std::vector<Case> cases = {
      {"Today's main column", {{"QUILLMARK_SCREEN", "today"}}, "todayMainColumn",
       "todayScroller", today},
      {"Today's main column, signed in", signed_in, "todayMainColumn", "todayScroller", today},
      {"Today's side column", {{"QUILLMARK_SCREEN", "today"}}, "widgetsColumn", "todayScroller",
       widgets},
      {"a Tasks row", {{"QUILLMARK_SCREEN", "tasks"}}, "taskRow", "taskLines", tasks},
      {"a Tasks row of many", {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks"}},
       "taskRow", "taskLines", tasks},
      {"a Tasks row of none", {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "done"}},
       "taskRow", "taskLines", tasks},
      {"a Recently Deleted row", {{"QUILLMARK_SCREEN", "trash"}, {"QUILLMARK_STATE", "deleted"}},
       "trashRow", "recentlyDeletedScroller", tasks},
      {"the Account section, signed out",
       {{"QUILLMARK_SCREEN", "settings"}, {"QUILLMARK_SECTION", "account"}},
       "settingsSectionArea", "settingsScroller", section},
      {"the Account section, signed in",
       {{"QUILLMARK_SCREEN", "settings"},
        {"QUILLMARK_SECTION", "account"},
        {"QUILLMARK_SHEET", "account-demo"}},
       "settingsSectionArea", "settingsScroller", section},
  };
  struct Window {
    int width;
    int height;
  };
  // The least window, a wide one where the page fits and a wide one where it scrolls.
  const Window windows[] = {{960, 680}, {1920, 1400}, {1920, 680}, {1180, 680}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    for (const Window& w : windows) {
      SCOPED_TRACE(::testing::Message() << w.width << " x " << w.height);
      resize(w.width, w.height);
      const std::vector<QQuickItem*> items = made(c.item);
      if (std::string_view(c.item) == "widgetsColumn" && w.width < 1180) {
        EXPECT_TRUE(items.empty());
        continue;
      }
      if (std::string_view(c.what).ends_with("of none")) {
        EXPECT_TRUE(items.empty());
        continue;
      }
      ASSERT_FALSE(items.empty());
      const Lane lane = c.lane(page_width(), w.width);
      for (QQuickItem* item : items) {
        EXPECT_NEAR(item->width(), lane.width, 0.5);
        EXPECT_NEAR(x_in_page(item, c.scroller), lane.x, 0.5);
      }
    }
  }
}

}  // namespace page_lane_view_test
}  // namespace quillmark::app
