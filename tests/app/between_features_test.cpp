// The actions that lead from one feature's screen into another's: the New menu, opening a task
// from elsewhere, the focus buttons of the task form and sheet and where closing returns, Today's
// theme switch, sample week, "Later" and the after-class check-in's "Yes, add it".

#include <chrono>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/shell/sample_planner.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/qt_app.hpp"
#include "app/refuse_writes.hpp"
#include "app/task_test_support.hpp"
#include "app/window/drawn/theme.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"

namespace quillmark::app {
namespace between_features_test {

using namespace std::chrono_literals;
using testing::task;

std::string day_in(int days) {
  return domain::day_text(std::chrono::sys_days(testing::start_day()) + std::chrono::days(days));
}

domain::ClassItem class_named(const char* id, const char* name) {
  domain::ClassItem item;
  item.id = id;
  item.name = name;
  return item;
}

// Biology with its essay, an Inbox lab, a deleted task and a deleted class; every callback wired.
class BetweenFeatures : public testing::TaskFixture {
 protected:
  void SetUp() override {
    TaskFixture::SetUp();
    auto essay = task("t1", "Essay");
    essay.class_id = "c1";
    auto gone = task("t9", "Old quiz");
    gone.deleted_at = 5;
    auto dropped = class_named("c9", "Dropped");
    dropped.deleted_at = 5;
    seed({class_named("c1", "Biology"), dropped}, {essay, task("t2", "Lab"), gone});
    wire_all_features(*window, cell);
  }

  SheetId sheet() { return cell->borrow()->sheet; }
  std::vector<std::pair<QString, QString>> menu() {
    std::vector<std::pair<QString, QString>> rows;
    const RowModel* entries = window->get_new_menu().entries;
    for (int i = 0; i < entries->rowCount(); ++i) {
      const auto row = entries->row<NewMenuEntry>(i);
      rows.emplace_back(row.key, row.label);
    }
    return rows;
  }
  TaskDetailActions& detail() { return *window->task_detail_actions(); }
};

using NewMenuEntries = BetweenFeatures;

TEST_F(NewMenuEntries, MoreListsEveryEntryUntilTheMenuIsOpenedAgain) {
  using Rows = std::vector<std::pair<QString, QString>>;
  const Rows short_list = {{"capture", "Quick add"},
                           {"task:assignment", "Assignment"},
                           {"task:exam", "Exam"},
                           {"task:reminder", "Reminder"},
                           {"more", "More"}};
  window->invoke_open_new_menu();
  EXPECT_EQ(menu(), short_list);

  window->invoke_open_new_entry("more");
  EXPECT_EQ(sheet(), SheetId::NewMenu);
  EXPECT_EQ(menu(), (Rows{{"capture", "Quick add"},
                          {"task:assignment", "Assignment"},
                          {"task:exam", "Exam"},
                          {"task:reminder", "Reminder"},
                          {"class", "Class"},
                          {"grade", "Grade"}}));
  window->invoke_open_new_menu();  // still open: stays expanded
  EXPECT_EQ(menu().size(), 6u);

  window->invoke_close_sheet();
  window->invoke_open_new_menu();
  EXPECT_EQ(menu(), short_list);
}

TEST_F(NewMenuEntries, EachKeyOpensItsSheetAndUnknownKeysDoNothing) {
  struct Case {
    const char* key;
    SheetId sheet;
    domain::TaskKind kind;  // of the form's draft, for a task entry
  };
  using enum domain::TaskKind;
  const Case cases[] = {
      {"capture", SheetId::QuickAddSheet, Assignment},
      {"task:assignment", SheetId::TaskFormSheet, Assignment},
      {"task:exam", SheetId::TaskFormSheet, Exam},
      {"task:reminder", SheetId::TaskFormSheet, Reminder},
      {"class", SheetId::ClassFormSheet, Assignment},
      {"grade", SheetId::AddGradeSheet, Assignment},
      // Not in the menu: the New menu stays as it was.
      {"task:quiz", SheetId::NewMenu, Assignment},
      {"Class", SheetId::NewMenu, Assignment},
      {"task:", SheetId::NewMenu, Assignment},
      {"", SheetId::NewMenu, Assignment},
  };
  for (const auto& c : cases) {
    window->invoke_open_new_menu();
    // A draft left from an earlier form, which a task entry must replace.
    cell->borrow_mut()->task_form.draft.title = "left over";
    window->invoke_open_new_entry(c.key);
    EXPECT_EQ(sheet(), c.sheet) << c.key;
    EXPECT_EQ(window->get_sheet(), static_cast<int>(c.sheet)) << c.key;
    if (c.sheet != SheetId::TaskFormSheet) continue;
    const auto& form = cell->borrow()->task_form;
    EXPECT_EQ(form.draft.kind, c.kind) << c.key;
    EXPECT_EQ(form.draft.title, "") << c.key;
    EXPECT_EQ(form.draft.due, day_in(3)) << c.key;
    EXPECT_FALSE(form.editing_id.has_value()) << c.key;
  }
}

using OpenOrCreate = BetweenFeatures;

TEST_F(OpenOrCreate, ALiveTaskOpensItsSheetAnythingElseABlankFormForTheClass) {
  struct Case {
    const char* id;
    const char* class_id;
    SheetId sheet;
    const char* form_class;  // the blank form's class
  };
  const Case cases[] = {
      {"t1", "c1", SheetId::TaskDetailSheet, ""},
      {"t2", "", SheetId::TaskDetailSheet, ""},
      {"", "c1", SheetId::TaskFormSheet, "c1"},
      {"missing", "", SheetId::TaskFormSheet, ""},
      {"t9", "c1", SheetId::TaskFormSheet, "c1"},  // deleted: not opened
      // A class that is gone or never was: the Inbox, so the task points at nothing absent.
      {"", "c9", SheetId::TaskFormSheet, ""},
      {"", "nope", SheetId::TaskFormSheet, ""},
  };
  for (const auto& c : cases) {
    window->invoke_go_to_page(PageId::Today);
    {
      auto state = cell->borrow_mut();
      state->task_form.editing_id = "t2";  // an earlier edit, which a blank form must forget
      state->task_form.error.give("Give it a title.");
    }
    window->invoke_open_or_create_task(c.id, c.class_id);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(c.sheet)) << c.id << '/' << c.class_id;
    const auto state = cell->borrow();
    if (c.sheet == SheetId::TaskDetailSheet) {
      EXPECT_EQ(state->open_task_id, c.id);
      continue;
    }
    EXPECT_FALSE(state->open_task_id.has_value());
    EXPECT_EQ(state->task_form.draft.class_id, c.form_class) << c.id << '/' << c.class_id;
    EXPECT_EQ(state->task_form.draft.kind, domain::TaskKind::Assignment);
    EXPECT_EQ(state->task_form.draft.due, day_in(3));
    EXPECT_FALSE(state->task_form.editing_id.has_value());
    EXPECT_EQ(window->get_task_form().message, "");
    EXPECT_EQ(window->get_task_form().class_id, c.form_class);
  }
}

// The task form and the focus session go back to the sheet that opened them.
using SheetReturns = BetweenFeatures;

TEST_F(SheetReturns, TheFormOpenedFromATasksSheetGoesBackToItOnSaveAndClose) {
  detail().invoke_open_task("t1");
  window->invoke_edit_task("t1");
  ASSERT_EQ(sheet(), SheetId::TaskFormSheet);
  window->invoke_task_field_edited("title", "Essay draft");
  window->invoke_save_task();
  EXPECT_EQ(sheet(), SheetId::TaskDetailSheet);
  EXPECT_EQ(cell->borrow()->open_task_id, "t1");
  EXPECT_EQ(detail().get_task_detail().title, "Essay draft");  // the sheet shows the saved task

  window->invoke_edit_task("t1");
  window->invoke_close_sheet();
  EXPECT_EQ(sheet(), SheetId::TaskDetailSheet);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet));

  // Another task's form closes to no sheet, and the task sheet is closed with it: a later form
  // of its task, opened from elsewhere, closes to no sheet as well.
  window->invoke_edit_task("t2");
  window->invoke_save_task();
  EXPECT_EQ(sheet(), SheetId::None);
  EXPECT_FALSE(cell->borrow()->open_task_id.has_value());
  window->invoke_edit_task("t1");
  window->invoke_save_task();
  EXPECT_EQ(sheet(), SheetId::None);
}

TEST_F(SheetReturns, DeletingFromTheFormClosesTheTasksSheetToo) {
  detail().invoke_open_task("t1");
  window->invoke_edit_task("t1");
  window->invoke_delete_task();
  EXPECT_EQ(sheet(), SheetId::None);
  EXPECT_FALSE(cell->borrow()->open_task_id.has_value());
  EXPECT_EQ(window->get_undo_text(), "Essay deleted");
  // Nothing is left for the sheet's own actions to act on.
  detail().invoke_toggle_open_task_done();
  EXPECT_FALSE(find(stored(), "t1")->done);
}

TEST_F(SheetReturns, FocusFromTheFormStartsOnlyForASavedTaskAndClosesBackToTheForm) {
  window->invoke_open_new_entry("task:assignment");  // a new task: nothing to focus on
  window->invoke_focus_on_form_task();
  EXPECT_EQ(sheet(), SheetId::TaskFormSheet);
  EXPECT_FALSE(cell->borrow()->focus.has_value());

  window->invoke_edit_task("t2");
  window->invoke_focus_on_form_task();
  EXPECT_EQ(sheet(), SheetId::FocusSession);
  EXPECT_EQ(cell->borrow()->focus->task_id, "t2");

  window->invoke_close_sheet();
  EXPECT_EQ(sheet(), SheetId::TaskFormSheet);
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_EQ(window->get_task_form().title_text, "Lab");
}

TEST_F(SheetReturns, FocusFromTheTasksSheetClosesBackToItLeavingFullScreenFirst) {
  window->invoke_focus_on_open_task();  // no sheet open
  EXPECT_FALSE(cell->borrow()->focus.has_value());

  detail().invoke_open_task("t1");
  window->invoke_focus_on_open_task();
  EXPECT_EQ(sheet(), SheetId::FocusSession);
  EXPECT_EQ(cell->borrow()->focus->task_id, "t1");

  window->invoke_set_focus_overlay(true);
  window->invoke_close_sheet();
  EXPECT_EQ(sheet(), SheetId::FocusSession);
  ASSERT_TRUE(cell->borrow()->focus.has_value());
  EXPECT_FALSE(cell->borrow()->focus->timer.full_screen);

  window->invoke_close_sheet();
  EXPECT_EQ(sheet(), SheetId::TaskDetailSheet);
  EXPECT_EQ(cell->borrow()->open_task_id, "t1");
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet));
}

TEST_F(SheetReturns, FocusOnATaskDeletedMeanwhileStartsNothing) {
  detail().invoke_open_task("t1");
  {
    auto state = cell->borrow_mut();
    state->task_form.editing_id = "gone";
    state->open_task_id = "gone";
  }
  window->invoke_focus_on_open_task();
  window->invoke_focus_on_form_task();
  EXPECT_FALSE(cell->borrow()->focus.has_value());
  EXPECT_EQ(sheet(), SheetId::TaskDetailSheet);
}

using TodayActions = BetweenFeatures;

TEST_F(TodayActions, TheThemeSwitchFlipsSavesAndShowsIt) {
  Theme& theme = *window->theme_global();
  for (const bool dark : {true, false, true}) {
    window->invoke_toggle_theme();
    EXPECT_EQ(theme.dark(), dark);
    EXPECT_EQ(cell->borrow()->planner.profile.theme == domain::ProfileTheme::Dark, dark);
    EXPECT_EQ(stored().profile.theme == domain::ProfileTheme::Dark, dark);
    // The settings switch follows once its page opens.
    window->invoke_go_to_page(static_cast<int>(PageId::Settings));
    EXPECT_EQ(window->get_sign_in_state().dark, dark);
    window->invoke_go_to_page(static_cast<int>(PageId::Today));
  }
}

TEST_F(TodayActions, AThemeThatCannotBeSavedStillSwitchesForThisRun) {
  testing::refuse_writes(cell->borrow()->store.path(), "profile");
  window->invoke_toggle_theme();
  EXPECT_TRUE(window->theme_global()->dark());
  EXPECT_EQ(cell->borrow()->planner.profile.theme, domain::ProfileTheme::Dark);
  EXPECT_EQ(stored().profile.theme, domain::ProfileTheme::Light);
}

TEST_F(TodayActions, TheSampleWeekGoesBesideThePlannerOnceAndShowsToday) {
  window->invoke_go_to_page(PageId::Tasks);
  const auto classes = sample_classes("k");
  const auto tasks = sample_tasks(clock_today(), "k");
  for (int load = 0; load < 2; ++load) {
    window->invoke_load_sample_planner();
    const auto planner = stored();
    EXPECT_EQ(planner.classes.size(), classes.size() + 2) << load;  // Biology and Dropped stay
    EXPECT_EQ(planner.tasks.size(), tasks.size() + 3) << load;
    EXPECT_EQ(cell->borrow()->planner.tasks.size(), tasks.size() + 3) << load;  // reloaded
    EXPECT_EQ(window->get_page(), static_cast<int>(PageId::Today)) << load;
  }
  EXPECT_EQ(window->get_tasks_badge_count(), static_cast<int>(tasks.size()) + 2);
}

TEST_F(TodayActions, ASampleWeekThatCannotBeSavedLeavesThePlannerAsItWas) {
  testing::refuse_writes(cell->borrow()->store.path(), "tasks");
  window->invoke_load_sample_planner();
  const auto planner = stored();
  EXPECT_EQ(planner.classes.size(), 2u);  // one transaction: no classes without their tasks
  EXPECT_EQ(planner.tasks.size(), 3u);
  // The first-run card that offered it says so, and a later load that goes through clears it.
  const auto error = [&] {
    return window->today_extras_actions()->get_today_extras_panel().sample_week_error;
  };
  EXPECT_TRUE(error().startsWith("The sample week couldn't be saved: ")) << error().toStdString();
  EXPECT_TRUE(error().contains("disk says no")) << error().toStdString();
  testing::allow_writes(cell->borrow()->store.path(), "tasks");
  window->invoke_load_sample_planner();
  EXPECT_TRUE(error().isEmpty()) << error().toStdString();
}

TEST_F(TodayActions, LaterPutsAnItemAsideForTheRun) {
  for (const char* id : {"t1", "t1", "", "t2"}) window->invoke_defer_item(id);
  EXPECT_EQ(cell->borrow()->later_ids, (std::unordered_set<std::string>{"t1", "t2"}));

  // Pressed while another handler holds the state: put aside as soon as it is free.
  {
    auto busy = cell->borrow_mut();
    window->invoke_defer_item("t3");
    EXPECT_FALSE(busy->later_ids.contains("t3"));
  }
  timers.advance(100ms);
  EXPECT_TRUE(cell->borrow()->later_ids.contains("t3"));
}

using AfterClassAdd = BetweenFeatures;

TEST_F(AfterClassAdd, YesOpensAFormForTheAskedClassOnlyWhileAsking) {
  struct Case {
    CheckInState before;
    SheetId sheet;
    const char* form_class;
  };
  const Case cases[] = {
      {CheckInAsking{"c1", "Biology"}, SheetId::TaskFormSheet, "c1"},
      {CheckInAsking{"c9", "Dropped"}, SheetId::TaskFormSheet, ""},  // deleted since it asked
      {CheckInAnswered{"Enjoy Lab at 2:30 PM."}, SheetId::TaskDetailSheet, "left"},
      {CheckInNoClassEnded{}, SheetId::TaskDetailSheet, "left"},
      {CheckInClosed{}, SheetId::TaskDetailSheet, "left"},
  };
  for (const auto& c : cases) {
    detail().invoke_open_task("t2");
    {
      auto state = cell->borrow_mut();
      state->check_in = c.before;
      state->task_form.draft.class_id = "left";
    }
    window->today_extras_actions()->invoke_after_class_add_task();
    const auto state = cell->borrow();
    EXPECT_EQ(state->check_in, CheckInState{CheckInClosed{}});
    EXPECT_EQ(state->sheet, c.sheet);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(c.sheet));
    EXPECT_EQ(state->task_form.draft.class_id, c.form_class);
    if (c.sheet != SheetId::TaskFormSheet) continue;
    EXPECT_FALSE(state->open_task_id.has_value());
    EXPECT_EQ(state->task_form.draft.kind, domain::TaskKind::Assignment);
    EXPECT_EQ(state->task_form.draft.due, day_in(3));
    EXPECT_FALSE(state->task_form.editing_id.has_value());
  }
}

}  // namespace between_features_test
}  // namespace quillmark::app
