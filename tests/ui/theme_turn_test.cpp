// Turning the appearance while the window runs (the page header's sun and moon, Settings) redraws
// every colour: each page of a window turned to dark draws as the page of a window built dark,
// and back. A colour a binding reads through one of the theme's functions follows the turn only
// where the binding reads Theme.dark as well.

#include <gtest/gtest.h>

#include <QImage>
#include <QQuickWindow>

#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "app/window/drawn/theme.hpp"
#include "ui/picture_difference.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app {
namespace theme_turn_test {

// A window over its own sample planner, every handler wired, on `page`.
struct Running {
  std::unique_ptr<MainWindow> window;
  AppCellRef cell;
};

Running run_window(bool dark, bool ocean) {
  testing::test_app();
  auto made = MainWindow::create([&](MainWindow& w) { w.theme_global()->apply(dark, ocean); });
  EXPECT_TRUE(made.has_value());
  Running running{std::move(*made), testing::make_state()};
  running.window->quick_window()->resize(1360, 880);
  running.window->show();
  wire_all_features(*running.window, running.cell);
  auto state = running.cell->borrow_mut();
  EXPECT_TRUE(state->store.import(sample_classes("turn"), sample_tasks(local_today(), "turn"), 1)
                  .has_value());
  EXPECT_TRUE(reload_all(*state).has_value());
  show_everything(*running.window, *state);
  return running;
}

QImage picture_of(Running& running, PageId page) {
  running.window->invoke_go_to_page(page);
  EXPECT_TRUE(testing::still(*running.window->quick_window()));
  return testing::whole_picture(*running.window->quick_window());
}

// One instant for both windows: the Week page's now line moves with the minute.
struct StillClock : Clock {
  domain::Instant at = 0;
  domain::Instant now_ms() const override { return at; }
};

TEST(ThemeTurn, EachPageOfATurnedWindowDrawsAsOneBuiltInTheAppearance) {
  StillClock clock;
  clock.at = now_ms();
  const ScopedClock installed(clock);
  const PageId pages[] = {PageId::Today,  PageId::Tasks, PageId::Week,
                          PageId::Grades, PageId::Notes, PageId::Settings};
  Running turned = run_window(false, false);
  // Every page is made before the turn, so that each has to follow it rather than be made in it.
  // These are the pages of a window built light-pink, which the turn back is held to.
  std::vector<QImage> built_light;
  for (const PageId page : pages) built_light.push_back(picture_of(turned, page));
  struct Appearance {
    const char* name;
    bool dark;
    bool ocean;
  };
  for (const Appearance to :
       {Appearance{"dark-ocean", true, true}, Appearance{"light-pink", false, false}}) {
    turned.window->theme_global()->apply(to.dark, to.ocean);
    std::optional<Running> built;
    if (to.dark) built = run_window(to.dark, to.ocean);
    for (std::size_t i = 0; i < std::size(pages); ++i) {
      const PageId page = pages[i];
      const std::string what =
          std::string("turned to ") + to.name + ", page " + std::to_string(static_cast<int>(page));
      const QImage after_turn = picture_of(turned, page);
      const QImage as_built = built ? picture_of(*built, page) : built_light[i];
      const testing::Difference d = testing::difference(after_turn, as_built);
      EXPECT_EQ(d.pixels, 0) << what << ": differs within " << d.bounds.x() << "," << d.bounds.y()
                             << " " << d.bounds.width() << "x" << d.bounds.height()
                             << testing::keep_pictures(
                                    what, {{"turned", after_turn}, {"built", as_built}});
    }
  }
}

}  // namespace theme_turn_test
}  // namespace quillmark::app
