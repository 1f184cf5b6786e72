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
#include "app/features/settings/settings_records.hpp"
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

// What a few handlers rebuild, each on the page it is pressed on: each says what it changed, and
// the builders that read that run, in their order, but for those of the pages not shown.
TEST_F(ChangeFlow, EachHandlerRunsTheBuildersOfWhatItChanged) {
  struct Case {
    const char* handler;
    std::function<void(MainWindow&, AppState&)> run;
    Names built;
    PageId page = PageId::Today;
  };
  // The restore plan lists tasks too; so does Recently Deleted, built while it is shown.
  const Names task_readers{"shell",      "today", "today extras", "task list",
                           "task sheet", "restore dialog"};
  const std::vector<Case> cases{
      {"reopen a task", [](MainWindow& w, AppState& s) { on_toggle_task_done(w, s, "t1"); },
       task_readers},
      {"reopen a task with Recently Deleted shown",
       [](MainWindow& w, AppState& s) { on_toggle_task_done(w, s, "t1"); },
       {"shell", "today", "today extras", "task list", "task sheet", "settings page",
        "restore dialog"},
       PageId::RecentlyDeleted},
      {"show every task",
       [](MainWindow& w, AppState& s) { on_task_list_show(w, s, "all"); },
       {"task list"}},
      {"choose the Grades page's class",
       [](MainWindow& w, AppState& s) { on_select_grades_class(w, s, "bio"); },
       {"grades page"},
       PageId::Grades},
      {"next week",
       [](MainWindow& w, AppState& s) { on_shift_week_page(w, s, 1); },
       {"week page"},
       PageId::Week},
      {"Today's next day",
       [](MainWindow& w, AppState& s) { on_shift_week(w, s, 1); },
       {"today", "today extras"}},
      {"search the notes",
       [](MainWindow& w, AppState& s) { on_search_notes(w, s, QStringLiteral("cell")); },
       {"note list"},
       PageId::Notes},
      // Changed while another page is shown, what only a page shows waits for it.
      {"search the notes with Today shown",
       [](MainWindow& w, AppState& s) { on_search_notes(w, s, QStringLiteral("lecture")); },
       {}},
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
    auto state = cell->borrow_mut();
    if (state->page != c.page) reset_drafts(*window, *state, DraftAction::GoToPage, c.page);
    c.run(*window, *state);
    EXPECT_EQ(view_builders(*state).last_run(), c.built);
  }
}

// A builder of a page not shown does not run for a change, nor for the clock's tick: it waits,
// stale, and runs first of all when its page opens, from any way in, with what was changed
// meanwhile; while its page is shown it follows every change; a page opened again with nothing
// changed since is not built again.
TEST_F(ChangeFlow, ABuilderOfAHiddenPageWaitsForItsPage) {
  auto state = cell->borrow_mut();
  ViewBuilders& builders = view_builders(*state);
  // The navigation's round alone (going through the side bar runs the grade form's reset
  // before it, which would make the page's models in a round of its own).
  const auto go_to = [&](PageId page) {
    state->page = page;
    after_change(*window, *state, Changed::Page);
    return builders.last_run();
  };
  const auto ran = [&](std::string_view name) {
    return std::ranges::count(builders.last_run(), name) == 1;
  };
  const auto trash = [&] {
    std::vector<std::string> keys;
    const RowModel* rows = window->get_recently_deleted().rows;
    for (int i = 0; rows != nullptr && i < rows->rowCount(); ++i)
      keys.push_back(rows->row<TrashRow>(i).key.toStdString());
    return keys;
  };
  const auto delete_task = [&](const char* id) {
    ASSERT_TRUE(state->store.tasks().soft_delete(id, clock_now()).has_value());
    after_change(*window, *state, Changed::Tasks);
  };

  go_to(PageId::Tasks);
  ASSERT_FALSE(builders.holds_back());
  delete_task("t1");
  EXPECT_FALSE(ran("settings page"));
  EXPECT_TRUE(ran("task list"));
  EXPECT_TRUE(builders.holds_back());
  after_change(*window, *state, Changed::Clock);
  for (const char* hidden : {"settings page", "week page"}) EXPECT_FALSE(ran(hidden)) << hidden;
  EXPECT_TRUE(trash().empty());  // as last built

  // Recently Deleted opened from the Tasks page's view options: its builder first.
  const Names opened = go_to(PageId::RecentlyDeleted);
  ASSERT_FALSE(opened.empty());
  EXPECT_EQ(opened.front(), "settings page");
  EXPECT_EQ(std::ranges::count(opened, "week page"), 0);
  EXPECT_EQ(trash(), std::vector<std::string>{"task:t1"});
  // Shown, it follows each change.
  delete_task("t2");
  EXPECT_TRUE(ran("settings page"));
  EXPECT_EQ(trash(), (std::vector<std::string>{"task:t1", "task:t2"}));

  // The Week page, stale since the tick, is made on opening; opened again with nothing changed,
  // it is not.
  const Names week = go_to(PageId::Week);
  ASSERT_FALSE(week.empty());
  EXPECT_EQ(week.front(), "week page");
  go_to(PageId::Today);
  EXPECT_EQ(std::ranges::count(go_to(PageId::Week), "week page"), 0);

  // Settings opened the side bar's way: a restore made while it was hidden shows there.
  go_to(PageId::Tasks);
  ASSERT_TRUE(state->store.tasks().restore("t1", clock_now()).has_value());
  after_change(*window, *state, Changed::Tasks);
  EXPECT_FALSE(ran("settings page"));
  reset_drafts(*window, *state, DraftAction::GoToPage, PageId::Settings);
  EXPECT_EQ(trash(), std::vector<std::string>{"task:t2"});
}

// A grade edit on the Grades page and a note edit on the Notes page reload the planner and
// rebuild what shows grades or notes there; the task list, the longest list of the window, is not
// built for either, nor the settings page, which lists both but is not shown.
TEST_F(ChangeFlow, NeitherAGradeNorANoteEditRebuildsTheTaskList) {
  auto state = cell->borrow_mut();
  reset_drafts(*window, *state, DraftAction::GoToPage, PageId::Grades);
  auto quiz = state->planner.grades.at(0);
  quiz.score = 9;
  ASSERT_TRUE(state->store.grades().save(quiz, clock_now()).has_value());
  after_change(*window, *state, Changed::Grades);
  EXPECT_EQ(state->planner.grades.at(0).score, 9);
  EXPECT_EQ(view_builders(*state).last_run(), (Names{"grades page", "grade form"}));

  reset_drafts(*window, *state, DraftAction::GoToPage, PageId::Notes);
  auto lecture = state->planner.notes.at(0);
  lecture.body = "mitosis";
  ASSERT_TRUE(state->store.notes().save(lecture).has_value());
  after_change(*window, *state, Changed::Notes);
  EXPECT_EQ(state->planner.notes.at(0).body, "mitosis");
  EXPECT_EQ(view_builders(*state).last_run(),
            (Names{"task sheet", "notes page", "note list", "note status", "note tools"}));
}

// For every change, alone, on every page: each builder that runs reads it, and each builder that
// reads it runs, but for a builder of other pages, which is held back instead.
TEST_F(ChangeFlow, NoBuilderRunsForAChangeItDoesNotRead) {
  auto state = cell->borrow_mut();
  const auto& builders = view_builders(*state).all();
  ASSERT_FALSE(builders.empty());
  const PageId pages[] = {PageId::Today,    PageId::Notes, PageId::Tasks,
                          PageId::Grades,   PageId::Settings, PageId::About,
                          PageId::RecentlyDeleted, PageId::Week};
  for (const PageId page : pages) {
    show_everything(*window, *state);
    state->page = page;
    bool hidden_read = false;
    // Every bit of the set, those no flag takes yet included.
    for (unsigned bit = 0; bit < 64; ++bit) {
      const auto changed = static_cast<Changed>(std::uint64_t{1} << bit);
      SCOPED_TRACE("page " + std::to_string(static_cast<int>(page)) + ", bit " +
                   std::to_string(bit));
      after_change(*window, *state, changed);
      Names readers;
      for (const auto& b : builders) {
        if (!touches(changed, b.reads)) continue;
        if (b.pages.empty() || std::ranges::find(b.pages, page) != b.pages.end()) {
          readers.push_back(b.name);
        } else {
          hidden_read = true;
        }
      }
      EXPECT_EQ(view_builders(*state).last_run(), readers);
      EXPECT_EQ(view_builders(*state).holds_back(), hidden_read);
    }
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

TEST_F(FirstPage, ThePagesNotShownAreBuiltWhenTheyOpen) {
  auto state = cell->borrow_mut();
  show_first_page(*window, *state);
  ViewBuilders& builders = view_builders(*state);
  const Names first = builders.last_run();
  for (const auto name : {"grades page", "week page", "notes page", "note list", "settings page"})
    EXPECT_EQ(std::ranges::count(first, name), 0) << name;
  EXPECT_EQ(std::ranges::count(first, "today"), 1);
  EXPECT_TRUE(builders.holds_back());
  EXPECT_TRUE(note_rows().empty());

  // A change while they are hidden leaves them held.
  after_change(*window, *state, Changed::Undo);
  EXPECT_EQ(builders.last_run(), (Names{"shell"}));
  EXPECT_TRUE(builders.holds_back());
  // The notes switched to: the page's rows are there; the other pages' builders still wait.
  reset_drafts(*window, *state, DraftAction::GoToPage, PageId::Notes);
  for (const auto name : {"grades page", "week page", "settings page"})
    EXPECT_EQ(std::ranges::count(builders.last_run(), name), 0) << name;
  EXPECT_TRUE(builders.holds_back());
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
