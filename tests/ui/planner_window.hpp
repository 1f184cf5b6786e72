#pragma once
// A window on a planner of its own, its clock and the handlers' delays in the test's hands: a
// completion's moment or the undo toast's time passes only when the test advances `timers`.

#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/features.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app::testing {

class PlannerWindow : public ShownWindow {
 protected:
  // Shows the window on these records, stored as if saved earlier.
  void show_planner(const std::vector<domain::ClassItem>& classes,
                    const std::vector<domain::TaskItem>& tasks) {
    show_window();
    cell = make_state();
    {
      auto state = cell->borrow_mut();
      ASSERT_TRUE(state->store.import(classes, tasks, start_of_test()).has_value());
      ASSERT_TRUE(reload_all(*state).has_value());
    }
    wire_all_features(*window_, cell);
    show_everything(*window_, *cell->borrow_mut());
  }

  ManualScheduler timers{start_of_test()};
  ScopedClock installed_clock{timers};
  ScopedScheduler installed{timers};
  AppCellRef cell;
};

}  // namespace quillmark::app::testing
