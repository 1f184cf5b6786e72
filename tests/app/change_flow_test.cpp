// The one change flow: a handler says what changed, and only the builders that read it run.

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/core/clock.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/features/today/today_models.hpp"
#include "app/features/week/week_handlers.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app::testing {
namespace change_flow_test {

using Names = std::vector<std::string_view>;

// A class, two tasks, a note and a grade, loaded.
class SmallPlanner : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    domain::ClassItem bio;
    bio.id = "bio";
    bio.name = "Biology";
    auto lab = task("t1", "Lab report");
    lab.class_id = "bio";
    lab.done = true;
    seed({bio}, {lab, task("t2", "Read")}, {note("n1", "Lecture", "cells")});
    auto state = cell->borrow_mut();
    domain::GradeItem quiz;
    quiz.id = "g1";
    quiz.class_id = "bio";
    quiz.title = "Quiz 1";
    quiz.score = 8;
    quiz.max = 10;
    ASSERT_TRUE(state->store.grades().save(quiz, clock_now()).has_value());
    read_back(*state, Changed::Grades);
  }
};

class ChangeFlow : public SmallPlanner {
 protected:
  void SetUp() override {
    SmallPlanner::SetUp();
    show_everything(*window, *cell->borrow_mut());
  }
  Names last_run() { return view_builders(*cell->borrow_mut()).last_run(); }
};

// What a few handlers rebuild: each says what it changed, and the builders that read that run,
// in their order.
TEST_F(ChangeFlow, EachHandlerRunsTheBuildersOfWhatItChanged) {
  struct Case {
    const char* handler;
    std::function<void(MainWindow&, AppState&)> run;
    Names built;
  };
  // Recently Deleted and the restore plan list tasks too.
  const Names task_readers{"shell",      "today",         "today extras",  "task list",
                           "task sheet", "settings page", "restore dialog"};
  const std::vector<Case> cases{
      {"reopen a task", [](MainWindow& w, AppState& s) { on_toggle_task_done(w, s, "t1"); },
       task_readers},
      {"show every task",
       [](MainWindow& w, AppState& s) { on_task_list_show(w, s, "all"); },
       {"task list"}},
      {"choose the Grades page's class",
       [](MainWindow& w, AppState& s) { on_select_grades_class(w, s, "bio"); },
       {"grades page"}},
      {"next week", [](MainWindow& w, AppState& s) { on_shift_week_page(w, s, 1); }, {"week page"}},
      {"Today's next day",
       [](MainWindow& w, AppState& s) { on_shift_week(w, s, 1); },
       {"today", "today extras"}},
      {"search the notes",
       [](MainWindow& w, AppState& s) { on_search_notes(w, s, QStringLiteral("cell")); },
       {"note list"}},
      // Typing in the task form: the texts shown back, and a due date's words beside them.
      {"type a due date",
       [](MainWindow& w, AppState& s) {
         after_change(w, s, on_task_text_field(s, "due", "tomorrow"));
       },
       {"task form texts", "task due line"}},
      {"type a title",
       [](MainWindow& w, AppState& s) {
         after_change(w, s, on_task_text_field(s, "title", "Lab report"));
       },
       {"task form texts"}},
      {"move the note's cursor",
       [](MainWindow& w, AppState& s) {
         open_note(s, 0, false);
         on_note_cursor_moved(w, s, QStringLiteral("| a | b |"), 2);
       },
       {"note status"}},
      {"choose to replace in the restore dialog",
       [](MainWindow& w, AppState& s) { set_restore_replace(w, s, true); },
       {"restore dialog"}},
      {"open the recent pings",
       [](MainWindow& w, AppState& s) { on_open_pings(w, s); },
       // The tools follow the open sheet; the task list reads the page (it is built while shown).
       {"navigation", "task list", "task sheet", "note tools"}},
      {"dismiss the undo toast", [](MainWindow& w, AppState& s) { dismiss_undo(w, s); }, {"shell"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.handler);
    c.run(*window, *cell->borrow_mut());
    EXPECT_EQ(last_run(), c.built);
  }
}

// A grade edit and a note edit reload the planner and rebuild what shows grades or notes; the
// task list, the longest list of the window, is not built for either.
TEST_F(ChangeFlow, NeitherAGradeNorANoteEditRebuildsTheTaskList) {
  auto state = cell->borrow_mut();
  auto quiz = state->planner.grades.at(0);
  quiz.score = 9;
  ASSERT_TRUE(state->store.grades().save(quiz, clock_now()).has_value());
  after_change(*window, *state, Changed::Grades);
  EXPECT_EQ(state->planner.grades.at(0).score, 9);
  EXPECT_EQ(view_builders(*state).last_run(), (Names{"grades page", "grade form", "settings page"}));

  auto lecture = state->planner.notes.at(0);
  lecture.body = "mitosis";
  ASSERT_TRUE(state->store.notes().save(lecture).has_value());
  after_change(*window, *state, Changed::Notes);
  EXPECT_EQ(state->planner.notes.at(0).body, "mitosis");
  EXPECT_EQ(view_builders(*state).last_run(),
            (Names{"task sheet", "notes page", "note list", "note status", "note tools",
                   "settings page"}));
}

// For every change, alone: each builder that runs reads it, and each builder that reads it runs.
TEST_F(ChangeFlow, NoBuilderRunsForAChangeItDoesNotRead) {
  auto state = cell->borrow_mut();
  const auto& builders = view_builders(*state).all();
  ASSERT_FALSE(builders.empty());
  // Every bit of the set, those no flag takes yet included.
  for (unsigned bit = 0; bit < 64; ++bit) {
    const auto changed = static_cast<Changed>(std::uint64_t{1} << bit);
    SCOPED_TRACE("bit " + std::to_string(bit));
    after_change(*window, *state, changed);
    Names readers;
    for (const auto& b : builders) {
      if (touches(changed, b.reads)) readers.push_back(b.name);
    }
    EXPECT_EQ(view_builders(*state).last_run(), readers);
  }
  // Every builder reads something, under a name of its own.
  Names names;
  for (const auto& b : builders) {
    EXPECT_NE(b.reads, Changed::Nothing) << b.name;
    names.push_back(b.name);
  }
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
}

// The window's first build on one page leaves the builders of the other pages for later: a page
// switched to right after start-up, or the build after the first frame, makes them, with the
// rows a full build makes.
class FirstPage : public SmallPlanner {
 protected:
  std::vector<NoteEntry> note_rows() {
    std::vector<NoteEntry> rows;
    RowModel* list = window->get_note_list();
    for (int i = 0; list != nullptr && i < list->rowCount(); ++i)
      rows.push_back(list->row<NoteEntry>(i));
    return rows;
  }
};

TEST_F(FirstPage, ThePagesNotShownAreBuiltAtTheNextRun) {
  auto state = cell->borrow_mut();
  show_first_page(*window, *state);
  ViewBuilders& builders = view_builders(*state);
  const Names first = builders.last_run();
  for (const auto name : {"grades page", "week page", "notes page", "note list", "settings page"})
    EXPECT_EQ(std::ranges::count(first, name), 0) << name;
  EXPECT_EQ(std::ranges::count(first, "today"), 1);
  EXPECT_TRUE(builders.holds_back());
  EXPECT_TRUE(note_rows().empty());

  // Any change runs the held builders first, before those of what changed.
  after_change(*window, *state, Changed::Undo);
  EXPECT_EQ(builders.last_run(), (Names{"grades page", "week page", "notes page", "note list",
                                        "settings page", "shell"}));
  EXPECT_FALSE(builders.holds_back());
  // Held again, then the notes switched to right away: the page's rows are there.
  show_first_page(*window, *state);
  ASSERT_TRUE(builders.holds_back());
  reset_drafts(*window, *state, DraftAction::GoToPage, PageId::Notes);
  EXPECT_FALSE(builders.holds_back());
  const auto shown = note_rows();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].title, QStringLiteral("Lecture"));
  EXPECT_EQ(window->get_page(), static_cast<int>(PageId::Notes));
  show_everything(*window, *state);
  EXPECT_EQ(note_rows(), shown);
}

TEST_F(FirstPage, TheHeldBuildersRunOnceWhenAskedAndTheFirstPageIsBuiltWhole) {
  auto state = cell->borrow_mut();
  state->page = PageId::Notes;
  show_first_page(*window, *state);
  ViewBuilders& builders = view_builders(*state);
  EXPECT_EQ(std::ranges::count(builders.last_run(), "note list"), 1);
  EXPECT_EQ(note_rows().size(), 1u);
  show_held(*window, *state);
  EXPECT_EQ(builders.last_run(), (Names{"grades page", "week page", "settings page"}));
  EXPECT_FALSE(builders.holds_back());
  show_held(*window, *state);
  EXPECT_TRUE(builders.last_run().empty());
}

// A sheet open at start may show what any page's builder makes: everything is built.
TEST_F(FirstPage, ASheetOpenAtStartBuildsEverything) {
  auto state = cell->borrow_mut();
  state->sheet = SheetId::NewMenu;
  show_first_page(*window, *state);
  EXPECT_FALSE(view_builders(*state).holds_back());
  EXPECT_EQ(view_builders(*state).last_run().size(), view_builders(*state).all().size());
}

}  // namespace change_flow_test
}  // namespace quillmark::app::testing
