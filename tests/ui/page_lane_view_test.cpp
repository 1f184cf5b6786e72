// The pages' columns, read off the real window offscreen in the states they pass through: the
// page scrolling or not, few rows or many, the least window and a wide one, signed in or out.
// Each keeps the width and place its page gives it from the page's own width alone.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <vector>

#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QTimer>

#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace page_lane_view_test {

using testing::DemoVars;

// A column's place and width as its page gives them, from the page's width P and the window's W.
struct Lane {
  double x;
  double width;
};

struct Case {
  const char* what;
  DemoVars vars;
  const char* item;
  const char* scroller;
  std::function<Lane(double page, int window)> lane;
};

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
  // The item of `c` in each of the windows tried, resized to each in turn.
  void expect_lanes(const Case& c);
};

// A Tasks row keeps the page's width less its margins.
Lane tasks_lane(double page, int) { return Lane{48, page - 96}; }

// The Tasks page's rows of a long list, made a short way past the list's edges.
Case many_tasks() {
  return {"a Tasks row of many",
          {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "many-tasks"}},
          "taskRow",
          "taskLines",
          tasks_lane};
}

std::vector<Case> cases() {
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
  const auto tasks = tasks_lane;
  const auto section = [](double page, int window) {
    if (window >= 1100) return Lane{40 + 380 + 28, std::min(760.0, page - 80 - 380 - 28)};
    return Lane{32, std::min(760.0, page - 64)};
  };
  const DemoVars signed_in = {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_SHEET", "account-demo"}};
  return {
      {"Today's main column", {{"QUILLMARK_SCREEN", "today"}}, "todayMainColumn",
       "todayScroller", today},
      {"Today's main column, signed in", signed_in, "todayMainColumn", "todayScroller", today},
      {"Today's side column", {{"QUILLMARK_SCREEN", "today"}}, "widgetsColumn", "todayScroller",
       widgets},
      {"a Tasks row", {{"QUILLMARK_SCREEN", "tasks"}}, "taskRow", "taskLines", tasks},
      many_tasks(),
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
}

// Makes what the engine asks for in the background one least step at a time, at every turn of
// the event loop: a machine slower than its frames, as two cores shared with busy programs are.
// The engine's own maker takes over again when it goes.
class SlowMaker : public QQmlIncubationController {
 public:
  explicit SlowMaker(QQmlEngine& engine) : engine_(engine), before_(engine.incubationController()) {
    QObject::connect(&turn_, &QTimer::timeout, [this] {
      std::atomic<bool> more{false};
      incubateWhile(&more);
    });
    turn_.start(1);
    engine.setIncubationController(this);
  }
  ~SlowMaker() { engine_.setIncubationController(before_); }
  SlowMaker(const SlowMaker&) = delete;
  SlowMaker& operator=(const SlowMaker&) = delete;

 private:
  QQmlEngine& engine_;
  QQmlIncubationController* before_;
  QTimer turn_;
};

void PageLane::expect_lanes(const Case& c) {
  struct Window {
    int width;
    int height;
  };
  // The least window, a wide one where the page fits and a wide one where it scrolls.
  const Window windows[] = {{960, 680}, {1920, 1400}, {1920, 680}, {1180, 680}};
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

TEST_F(PageLane, ColumnsKeepTheirLaneInEveryState) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    expect_lanes(c);
  }
}

// The rows a list makes past its edges are made between frames, over several of them on a
// loaded machine: each row measured is one the list has made and placed.
TEST_F(PageLane, ARowMadeOverManyFramesIsMeasuredOnceMade) {
  const Case tasks = many_tasks();
  SCOPED_TRACE(tasks.what);
  ASSERT_NO_FATAL_FAILURE(start_demo_window(tasks.vars));
  QQmlEngine* engine = qmlEngine(quick());
  ASSERT_NE(engine, nullptr);
  const SlowMaker slow(*engine);
  expect_lanes(tasks);
}

}  // namespace page_lane_view_test
}  // namespace quillmark::app
