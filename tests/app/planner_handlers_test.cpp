#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/core/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/core/scheduler.hpp"
#include "app/shared/quit_work.hpp"
#include "app/shared/undo_memory.hpp"

namespace quillmark::app {
namespace planner_handlers_test {

using namespace std::chrono_literals;
using testing::AppFixture;
using testing::note;
using testing::task;

const domain::TaskItem* find(const storage::PlannerData& p, const std::string& id) {
  for (const auto& t : p.tasks) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

const domain::Note* find_note(const storage::PlannerData& p, const std::string& id) {
  for (const auto& n : p.notes) {
    if (n.id == id) return &n;
  }
  return nullptr;
}

// Handlers' delays run on a manual scheduler: the test moves time on instead of sleeping.
class TimedFixture : public AppFixture {
 protected:
  ScopedScheduler installed{timers};
};

using QuitHook = TimedFixture;

TEST_F(QuitHook, StoresTheEditedNoteAndTheTickedTask) {
  seed({}, {task("t1", "Problem set 7")}, {note("n1", "Lecture 3", "old body")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    note_field_edited(WeakWindow(window.get()), cell, *state, "body", "new body");
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  EXPECT_EQ(window->get_completing_task_id(), "t1");
  // Quitting right away, before either delay has run out.
  finish_pending_work(*cell->borrow_mut());
  const auto saved = stored();
  ASSERT_NE(find_note(saved, "n1"), nullptr);
  EXPECT_EQ(find_note(saved, "n1")->body, "new body");
  ASSERT_NE(find(saved, "t1"), nullptr);
  EXPECT_TRUE(find(saved, "t1")->done);
  // The completion timer that fires later finds nothing left to do.
  timers.advance(800ms);
  EXPECT_FALSE(cell->borrow()->pending_undo.has_value());
  EXPECT_EQ(timers.pending(), 0u);
}

TEST_F(QuitHook, WaitsForABusyStateBeforeQuitting) {
  seed({}, {}, {note("n1", "Draft", "a")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    state->note_draft->body = "typed just before quitting";
  }
  {
    auto busy = cell->borrow();
    request_quit(cell);
  }
  // Nothing was cut off while the state was in use; the save follows once it is free.
  EXPECT_EQ(find_note(stored(), "n1")->body, "a");
  timers.advance(100ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, "typed just before quitting");
}

TEST_F(QuitHook, NoteEditsThatCannotBeStoredAreNeverDroppedInSilence) {
  seed({}, {}, {note("n1", "Draft", "a")});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    state->note_draft->body = "kept";
    state->note_draft->date = "2026-13-45";
    state->page = PageId::Today;
  }
  // The first quit holds back: the note is shown with the reason and nothing is lost.
  request_quit(cell, WeakWindow(window.get()));
  timers.advance(100ms);
  {
    auto state = cell->borrow();
    ASSERT_TRUE(state->note_draft.has_value());
    EXPECT_EQ(state->note_draft->body, "kept");
    EXPECT_EQ(state->note_error, "Enter a real date as YYYY-MM-DD.");
    EXPECT_EQ(state->page, PageId::Notes);
  }
  EXPECT_EQ(window->get_open_note().error, "Enter a real date as YYYY-MM-DD.");
  // The body is stored beside the refused date; however the program ends after that, the
  // date's loss is named on the way out.
  EXPECT_EQ(find_note(stored(), "n1")->body, "kept");
  ::testing::internal::CaptureStderr();
  finish_pending_work(*cell->borrow_mut());
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("unsaved edits of the open note: Enter a real date"), std::string::npos)
      << said;
  EXPECT_EQ(find_note(stored(), "n1")->body, "kept");
  EXPECT_EQ(find_note(stored(), "n1")->date, "2024-09-02");
}

TEST_F(QuitHook, ABlankNewNoteIsNotSaved) {
  // Unicode white space typed or pasted (a no-break space, an ideographic space) is blank too.
  for (const char* blank : {"  ", "\n\t", "\u00a0", "\u3000 \u2003"}) {
    {
      auto state = cell->borrow_mut();
      state->note_draft = note("new", blank, "\n");
    }
    auto saved = save_open_note(*cell->borrow_mut());
    ASSERT_TRUE(saved.has_value());
    EXPECT_FALSE(*saved) << blank;
  }
  EXPECT_TRUE(stored().notes.empty());
}

TEST_F(QuitHook, AnUnchangedNoteIsNotWrittenAgain) {
  seed({}, {}, {note("n1", "Same", "same", 5)});
  auto state = cell->borrow_mut();
  open_note(*state, 0, true);
  auto saved = save_open_note(*state);
  ASSERT_TRUE(saved.has_value());
  EXPECT_FALSE(*saved);
}

using NoteEdits = TimedFixture;

TEST_F(NoteEdits, ABurstIsSavedOnceAfterTheLastEdit) {
  seed({}, {}, {note("n1", "Title", "a")});
  const WeakWindow weak(window.get());
  {
    auto state = cell->borrow_mut();
    state->page = PageId::Notes;
    open_note(*state, 0, false);
  }
  for (const char* body : {"ab", "abc", "abcd"}) {
    {
      auto state = cell->borrow_mut();
      note_field_edited(weak, cell, *state, "body", body);
    }
    timers.advance(150ms);
  }
  EXPECT_EQ(find_note(stored(), "n1")->body, "a");  // 150 ms after the last edit: not yet
  timers.advance(349ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, "a");
  timers.advance(1ms);
  EXPECT_EQ(find_note(stored(), "n1")->body, "abcd");
  EXPECT_EQ(window->get_open_note().body, "abcd");
}

TEST_F(NoteEdits, OtherKeysAndNoOpenNoteChangeNothing) {
  auto state = cell->borrow_mut();
  note_field_edited(WeakWindow(window.get()), cell, *state, "body", "x");
  EXPECT_FALSE(state->note_draft.has_value());
  EXPECT_EQ(state->note_save, nullptr);
  EXPECT_EQ(timers.pending(), 0u);
}

using TaskCompletion = TimedFixture;

TEST_F(TaskCompletion, CompletesAfterTheDelayAndOffersAnUndo) {
  seed({}, {task("t1", "Problem set 7")});
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  timers.advance(649ms);
  EXPECT_FALSE(find(stored(), "t1")->done);
  EXPECT_EQ(window->get_completing_task_id(), "t1");
  timers.advance(1ms);
  EXPECT_TRUE(window->get_completing_task_id().isEmpty());
  EXPECT_TRUE(find(stored(), "t1")->done);
  EXPECT_EQ(window->get_undo_text(), "Problem set 7 done");
  EXPECT_EQ(window->get_tasks_badge_count(), 0);

  // The undo puts the task back.
  undo(*window, *cell->borrow_mut());
  EXPECT_FALSE(find(stored(), "t1")->done);
  EXPECT_EQ(window->get_undo_text(), "");
}

TEST_F(TaskCompletion, AFailedSaveSaysSoAndOffersNoUndo) {
  seed({}, {task("t1", "Lab report")});
  {
    // Any write to the task fails, as on a full disk.
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(cell->borrow()->store.path().c_str(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TRIGGER no_room BEFORE UPDATE ON tasks "
                           "BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
  }
  cell->borrow_mut()->completing_tasks.push_back("t1");
  defer_task_completion(WeakWindow(window.get()), cell, "t1");
  EXPECT_FALSE(find(stored(), "t1")->done);
  EXPECT_TRUE(window->get_undo_failed());
  EXPECT_TRUE(window->get_undo_text().startsWith("Could not complete this task: "));
  EXPECT_FALSE(window->get_undo_text().contains("done"));
  // Nothing to take back: the undo button is not offered, and pressing it changes nothing.
  undo(*window, *cell->borrow_mut());
  EXPECT_FALSE(find(stored(), "t1")->done);
}

TEST_F(TaskCompletion, StillCompletesWhenTheWindowIsGone) {
  seed({}, {task("t1", "Essay")});
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  window.reset();
  timers.advance(650ms);
  EXPECT_TRUE(find(stored(), "t1")->done);
}

TEST_F(TaskCompletion, AMissingTaskIsNotAnnounced) {
  cell->borrow_mut()->completing_tasks.push_back("gone");
  window->set_completing_task_id("gone");
  defer_task_completion(WeakWindow(window.get()), cell, "gone");
  EXPECT_EQ(window->get_undo_text(), "");
  EXPECT_FALSE(cell->borrow()->pending_undo.has_value());
  EXPECT_TRUE(window->get_completing_task_id().isEmpty());
}

// What happens to the task between the Done click and the end of the delay.
enum class Meanwhile { Nothing, Deleted, CompletedElsewhere, ClickedAgain };

struct WaitCase {
  const char* name;
  Meanwhile meanwhile;
  const char* undo_text;  // the toast once the delay is over
};

class CompletionWait : public TimedFixture, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(CompletionWait, CompletesOnceAndAnnouncesOnlyARealCompletion) {
  const WaitCase& c = GetParam();
  seed({}, {task("t1", "Essay")});
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  timers.advance(300ms);
  std::string stamp_before;
  {
    auto state = cell->borrow_mut();
    switch (c.meanwhile) {
      case Meanwhile::Nothing: break;
      case Meanwhile::Deleted: ASSERT_TRUE(state->store.tasks().soft_delete("t1", 1000)); break;
      case Meanwhile::CompletedElsewhere:
        ASSERT_TRUE(state->store.tasks().set_done("t1", true, 1000));
        break;
      case Meanwhile::ClickedAgain: on_complete_task_soon(*window, cell, *state, "t1"); break;
    }
    ASSERT_TRUE(reload_all(*state));
    stamp_before = find(state->planner, "t1")->extra.value("completedAt", std::string());
  }
  EXPECT_EQ(timers.pending(), 1u) << "one completion waits, whatever happened";
  timers.advance(350ms);
  EXPECT_EQ(window->get_undo_text(), c.undo_text);
  EXPECT_TRUE(window->get_completing_task_id().isEmpty());
  if (c.meanwhile == Meanwhile::CompletedElsewhere) {
    // The completion made elsewhere keeps its own time.
    EXPECT_EQ(find(stored(), "t1")->extra.value("completedAt", std::string()), stamp_before);
  }
  timers.advance(2000ms);
  EXPECT_EQ(window->get_undo_text(), c.undo_text) << "no second completion came later";
}

INSTANTIATE_TEST_SUITE_P(
    TaskCompletion, CompletionWait,
    ::testing::Values(WaitCase{"nothing", Meanwhile::Nothing, "Essay done"},
                      WaitCase{"deleted", Meanwhile::Deleted, ""},
                      WaitCase{"completed_elsewhere", Meanwhile::CompletedElsewhere, ""},
                      WaitCase{"clicked_again", Meanwhile::ClickedAgain, "Essay done"}),
    [](const ::testing::TestParamInfo<WaitCase>& param_info) {
      return std::string(param_info.param.name);
    });

TEST_F(TaskCompletion, AnEarlierCompletionLeavesTheNextTasksDoneMomentAlone) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab")});
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  timers.advance(300ms);
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t2");
    // Clicking the first again while the second finishes changes nothing.
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  EXPECT_EQ(window->get_completing_task_id(), "t2");
  timers.advance(350ms);  // the first completes
  EXPECT_TRUE(find(stored(), "t1")->done);
  EXPECT_EQ(window->get_completing_task_id(), "t2");
  timers.advance(300ms);  // then the second
  EXPECT_TRUE(find(stored(), "t2")->done);
  EXPECT_TRUE(window->get_completing_task_id().isEmpty());
  EXPECT_EQ(window->get_undo_text(), "Lab done");
}

TEST_F(TaskCompletion, TheUndoOfferLastsItsLifetimeUnlessReplaced) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab")});
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  timers.advance(650ms);
  EXPECT_EQ(window->get_undo_text(), "Essay done");
  timers.advance(8099ms);
  EXPECT_EQ(window->get_undo_text(), "Essay done");
  timers.advance(1ms);
  EXPECT_EQ(window->get_undo_text(), "");

  // A second completion during the first one's lifetime keeps its own full lifetime.
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t2");
  }
  timers.advance(650ms);
  EXPECT_EQ(window->get_undo_text(), "Lab done");
  timers.advance(1000ms);
  {
    auto state = cell->borrow_mut();
    remember_undo(*window, cell, *state,
                  UndoEntry{"x", "Newer", timers.now().count() + 1'000'000, UndoKind::Nothing});
  }
  timers.advance(7100ms);  // the older offer's expiry leaves the newer one showing
  EXPECT_EQ(window->get_undo_text(), "Newer");
  timers.advance(1000ms);
  EXPECT_EQ(window->get_undo_text(), "");
}

TEST_F(TaskCompletion, TheUndoExpiryLeavesANewerEntryAlone) {
  {
    auto state = cell->borrow_mut();
    state->pending_undo = UndoEntry{"t2", "Newer done", 200, UndoKind::TaskCompleted};
  }
  expire_undo(WeakWindow(window.get()), cell, 100);
  EXPECT_TRUE(cell->borrow()->pending_undo.has_value());
  expire_undo(WeakWindow(window.get()), cell, 200);
  EXPECT_FALSE(cell->borrow()->pending_undo.has_value());
}

// While the toast holds the keyboard or the pointer its offer does not run out, however long;
// let go, it has its whole lifetime again, and an earlier time still running ends nothing.
TEST_F(TaskCompletion, TheUndoOfferWaitsWhileTheToastIsHeld) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab")});
  const auto hold = [&](bool held) {
    auto state = cell->borrow_mut();
    on_hold_undo(*window, cell, *state, held);
  };
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  timers.advance(650ms);
  timers.advance(8000ms);
  hold(true);
  timers.advance(60'000ms);
  EXPECT_EQ(window->get_undo_text(), "Essay done");
  hold(false);
  timers.advance(8099ms);
  EXPECT_EQ(window->get_undo_text(), "Essay done");
  // Held again and let go within that time: the time starts over once more.
  hold(true);
  hold(false);
  timers.advance(8099ms);
  EXPECT_EQ(window->get_undo_text(), "Essay done");
  timers.advance(1ms);
  EXPECT_EQ(window->get_undo_text(), "");

  // A newer offer made while the toast is held waits too.
  hold(true);
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t2");
  }
  timers.advance(650ms + 20'000ms);
  EXPECT_EQ(window->get_undo_text(), "Lab done");
  hold(false);
  timers.advance(8100ms);
  EXPECT_EQ(window->get_undo_text(), "");
  EXPECT_EQ(timers.pending(), 0u);
}

using Navigation = TimedFixture;

TEST_F(Navigation, ResetDraftsMovesPageAndSheet) {
  auto state = cell->borrow_mut();
  state->settings_section = "appearance";
  reset_drafts(*window, *state, DraftAction::TaskForm, state->page);
  EXPECT_EQ(window->get_sheet(), 3);
  reset_drafts(*window, *state, DraftAction::NewMenu, state->page);
  EXPECT_EQ(window->get_sheet(), 1);
  reset_drafts(*window, *state, DraftAction::GoToPage, PageId::Settings);
  EXPECT_EQ(window->get_page(), 4);
  EXPECT_EQ(window->get_sheet(), 0);
  EXPECT_EQ(window->get_settings_section(), "");
  reset_drafts(*window, *state, DraftAction::CloseSheet, state->page);
  EXPECT_EQ(window->get_page(), 4);
}

}  // namespace planner_handlers_test
}  // namespace quillmark::app
