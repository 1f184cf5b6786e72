/*
 * Lists the demo cases as sets of environment variables and brings a window into any one of them.
 * A case travels as a DemoVars map, which DemoWindow wraps in an Environment and hands to the two
 * halves of the demo harness, the first always before the second. A test either starts a new
 * window for each case with start_demo_window(), or opens one with show_demo_window() and moves it
 * from case to case with apply(). Both ways work on the state in `cell`, which the helpers change
 * and then show in the window, so one of the two starting methods must run before any helper.
 */
#pragma once
// The demo harness's screens, settings sections, sheets and states as one table, and a window
// that puts itself into each of them as the program's harness does at start-up.

#include <QGuiApplication>

#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/demo/demo_harness.hpp"
#include "app/features/features.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "ui/shown_window.hpp"

namespace quillmark::app::testing {

using DemoVars = std::map<std::string, std::string, std::less<>>;

// Every screen, settings section and sheet the harness offers, then the states of each.
inline std::vector<DemoVars> every_demo_case() {
    // The order is fixed: plain screens, settings sections, sheets, then the states, so a walk
    // over the list goes the same way on each run.
    std::vector<DemoVars> cases;
    for (const char* screen :
         {"today", "notes", "tasks", "grades", "settings", "about", "trash", "week"}) {
      cases.push_back({{"QUILLMARK_SCREEN", screen}});
    }
    for (const char* section :
         {"account", "appearance", "data", "grades", "import", "reminders", "semester"}) {
      // A section needs its screen named too, so these cases set two variables.
      cases.push_back({{"QUILLMARK_SCREEN", "settings"}, {"QUILLMARK_SECTION", section}});
    }
    // clang-format off
    for (const char* sheet :
         {"task", "class", "grade", "term", "tidy", "pings", "paste", "paste-first", "handout",
          "handout-first", "capture", "edit-class", "study-note", "post-class", "task-detail",
          "task-planning", "task-detail-plain", "edit-task", "account-demo", "class-detail",
          "quick-reminder", "quick-assignment", "study", "study-zen", "study-run"}) {
      // clang-format on
      cases.push_back({{"QUILLMARK_SHEET", sheet}});
    }
    // Each row is a complete case, naming the screen or sheet its state belongs to. One value can
    // carry several state words parted by commas, as in "notes-sample,inbox"; the two sample note
    // rows use QUILLMARK_NOTE and no state word.
    const DemoVars states[] = {
        {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_STATE", "menu,undo,open,quotes"}},
        {{"QUILLMARK_SCREEN", "today"}, {"QUILLMARK_STATE", "checkin-answered"}},
        {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-live,week-unscheduled"}},
        {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-unscheduled-many"}},
        {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-soon"}},
        {{"QUILLMARK_SCREEN", "week"}, {"QUILLMARK_STATE", "week-outside"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,inbox"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notebook"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notes-search"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-no-match"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notes-widgets"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample,notes-covers"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-archived"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample-read"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "note-long"}},
        {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "note-error"}},
        {{"QUILLMARK_SHEET", "handout-first"}, {"QUILLMARK_STATE", "handout-long"}},
        {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "done"}},
        {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "widgets,by-class"}},
        {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_STATE", "options"}},
        {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_STATE", "many-grades"}},
        {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_STATE", "past-terms"}},
        {{"QUILLMARK_SCREEN", "grades"}, {"QUILLMARK_STATE", "over-budget"}},
        {{"QUILLMARK_SHEET", "grade"}, {"QUILLMARK_STATE", "scale-problems"}},
        {{"QUILLMARK_SCREEN", "trash"}, {"QUILLMARK_STATE", "deleted"}},
        {{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "data"},
         {"QUILLMARK_STATE", "restore"}},
        {{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "data"},
         {"QUILLMARK_STATE", "restore-failed"}},
        {{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "data"},
         {"QUILLMARK_STATE", "restored"}},
        {{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "reminders"},
         {"QUILLMARK_STATE", "quiet-hours"}},
        {{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "reminders"},
         {"QUILLMARK_STATE", "quiet-error"}},
        {{"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "account"},
         {"QUILLMARK_STATE", "photo"}},
        {{"QUILLMARK_SHEET", "account-demo"},
         {"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "account"},
         {"QUILLMARK_STATE", "sign-in-refused"}},
        {{"QUILLMARK_SHEET", "account-demo"},
         {"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "account"},
         {"QUILLMARK_STATE", "choosing-planner"}},
        {{"QUILLMARK_SHEET", "account-demo"},
         {"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "account"},
         {"QUILLMARK_STATE", "device-only"}},
        {{"QUILLMARK_SHEET", "account-demo"},
         {"QUILLMARK_SCREEN", "settings"},
         {"QUILLMARK_SECTION", "account"},
         {"QUILLMARK_STATE", "review-sent"}},
        {{"QUILLMARK_SCREEN", "about"}, {"QUILLMARK_STATE", "update-available"}},
        {{"QUILLMARK_SCREEN", "about"}, {"QUILLMARK_STATE", "update-failed"}},
        {{"QUILLMARK_SCREEN", "about"}, {"QUILLMARK_STATE", "update-current"}},
        {{"QUILLMARK_SHEET", "study"}, {"QUILLMARK_STATE", "focus-paused"}},
        {{"QUILLMARK_SHEET", "study-run"}, {"QUILLMARK_STATE", "focus-break"}},
        {{"QUILLMARK_SHEET", "study-run"}, {"QUILLMARK_STATE", "focus-finished"}},
        {{"QUILLMARK_SHEET", "class"}, {"QUILLMARK_STATE", "meetings-20,class-refused"}},
        {{"QUILLMARK_SHEET", "class"}, {"QUILLMARK_STATE", "fully-online"}},
        {{"QUILLMARK_SHEET", "class-detail"}, {"QUILLMARK_STATE", "online"}},
        {{"QUILLMARK_SHEET", "class-detail"}, {"QUILLMARK_STATE", "unscheduled"}},
    };
    cases.insert(cases.end(), std::begin(states), std::end(states));
  return cases;
}

// A case as its variables read: " SCREEN=week STATE=week-soon".
inline std::string demo_case_name(const DemoVars& vars) {
  // substr(10) cuts "QUILLMARK_", which is ten characters long; a shorter key would make it throw.
  // The map sorts its keys, so the name does not depend on how the case was written: a sheet
  // listed first still reads " SCREEN=settings SECTION=account SHEET=account-demo
  // STATE=device-only".
  std::string name;
  for (const auto& [variable, value] : vars) name += " " + variable.substr(10) + "=" + value;
  return name;
}

// Fixture for tests that need the window in a demo state; `window_` comes from ShownWindow and the
// state behind it is kept here.
class DemoWindow : public ShownWindow {
 protected:
  // Opens a window with no demo words applied and without the sample planner, which with_sample()
  // adds. The window must exist before the features are wired to it, and the snapshot flag is set
  // ahead of that wiring.
  void show_demo_window() {
    show_window();
    cell = make_state();
    cell->borrow_mut()->snapshot = true;
    wire_all_features(*window_, cell);
  }

  // A window started in a demo state as the program starts it: on the sample planner, the
  // harness's first half applied before the view is built and the second after.
  void start_demo_window(const DemoVars& vars) {
    test_app();
    // A test may call this once per case in a loop: the previous window goes before the state it
    // was wired to is replaced.
    window_.reset();
    cell = make_state();
    {
      auto state = cell->borrow_mut();
      state->snapshot = true;
      // A fatal failure inside seed_sample() returns from that function only; this wrapper makes
      // it end the start as well. The same holds for callers of this method. The braces let go of
      // the borrowed state before the cell is handed on.
      ASSERT_NO_FATAL_FAILURE(seed_sample(*state));
    }
    const Environment env(vars);
    // The callback receives the window as an argument because window_ is still null at this point
    // and is filled only once create() has succeeded.
    auto made = MainWindow::create([&](MainWindow& window) {
      apply_demo_first_half(window, cell, env);
      show_first_page(window, *cell->borrow_mut());
    });
    ASSERT_TRUE(made.has_value()) << made.error().message().toStdString();
    window_ = std::move(*made);
    wire_all_features(*window_, cell);
    apply_demo_second_half(*window_, cell, env);
    // A fixed size, set before the window is shown, so that each case is laid out in the same
    // space.
    quick()->resize(1360, 880);
    window_->show();
    pointer_away();
    settle();
  }

  // For a window that is already open: needs both window_ and `cell`. When seeding fails, nothing
  // is shown.
  void with_sample() {
    ASSERT_NO_FATAL_FAILURE(seed_sample(*cell->borrow_mut()));
    show_everything(*window_, *cell->borrow_mut());
  }
  // Takes the state alone, so it can run before there is a window. The samples go into the store
  // first, then reload_all() brings them into the state. The tasks are made from today's date, so
  // their dates move with the day of the run.
  static void seed_sample(AppState& state) {
    ASSERT_TRUE(
        state.store.import(sample_classes("frames"), sample_tasks(local_today(), "frames"), 1)
            .has_value());
    ASSERT_TRUE(reload_all(state).has_value());
  }
  // For a test that has changed the store directly: reads it back into the state, then shows the
  // result.
  void refresh_everything() {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(reload_all(*state).has_value());
    show_everything(*window_, *state);
  }

  // Puts the window in a demo state as the program's harness does at start-up, here on the
  // running window: the screen, sheet, note and state words, then the settings section.
  void apply(const DemoVars& vars) {
    // Nothing is reset or seeded here, so what an earlier case left in the state stays. Where a
    // starting window shows its first page between the halves, the running one is brought up to
    // date with the first half's changes.
    const Environment env(vars);
    apply_demo_first_half(*window_, cell, env);
    show_everything(*window_, *cell->borrow_mut());
    apply_demo_second_half(*window_, cell, env);
  }

  // A score and its maximum typed into the open grade form, as its two fields report them.
  void type_grade_score(const char* score, const char* max) {
    {
      // The texts are passed on as typed, such as "1" and "500", the score before the maximum. The
      // borrow ends with this block, before settle() runs.
      auto state = cell->borrow_mut();
      on_grade_field(*window_, *state, "score", score);
      on_grade_field(*window_, *state, "max", max);
    }
    settle();
  }

  // What a state opened on the page (the New menu, the options panel) goes, and Today shows.
  void leave_the_page() {
    // Each thing is closed by itself, as changing the page is not relied on to close the panel or
    // the menu.
    window_->invoke_go_to_page(PageId::Today);
    window_->set_options_open(false);
    window_->demo_flags()->set_open(false);
  }

  // Replaced by a new state in show_demo_window() and start_demo_window(), so a copy taken before
  // either call no longer belongs to the window.
  AppCellRef cell;
};

}  // namespace quillmark::app::testing
