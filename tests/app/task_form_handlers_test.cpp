/*
 * Drives the task form through its handlers and checks what they leave in the draft, in the form
 * the window shows and in the store. The field tests call the handlers straight on a borrowed
 * state and read the draft back, while the typing test goes through the window's invoke calls and
 * borrows the state in short scopes around them. The save and delete tests open the form with
 * reset_drafts or on_edit_task before they act, because the draft and the sheet set up there are
 * what the save and the delete work on. Where a write is made to fail, the sheet must stay open
 * with a message.
 */
#include <chrono>
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/task_form/task_form_models.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/task_test_support.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"

namespace quillmark::app {
namespace task_form_handlers_test {

using namespace std::chrono_literals;
using testing::task;
using testing::TaskFixture;

// Counts from the tests' start day, the same day the form's presets and defaults are expected to
// count from. Going through sys_days lets the addition run over the end of a month.
std::string day_in(int days) {
  return domain::day_text(std::chrono::sys_days(testing::start_day()) + std::chrono::days(days));
}

using TaskFormEdits = TaskFixture;

// A number is kept up to 1440, while 0 or a larger one that still fits 16 bits clears the
// estimate. Text that is no number, or a number too large for 16 bits, leaves the estimate alone,
// so clearing and ignoring are two separate outcomes.
TEST_F(TaskFormEdits, EstimateChoices) {
  struct Case {
    // Put into the draft before the edit. Starting from 20 rather than from nothing is what tells
    // an ignored value, which leaves 20, from one that clears.
    std::optional<std::uint16_t> before;
    const char* value;
    std::optional<std::uint16_t> after;
  };
  const Case cases[] = {
      {std::nullopt, "30", 30},  // chosen
      {30, "30", std::nullopt},  // the selected estimate again clears it
      {45, "0", std::nullopt},
      {45, "1441", std::nullopt},
      {45, "2000", std::nullopt},
      {std::nullopt, "+45", 45},
      {20, "1440", 1440},
      // Not numbers: left as they were.
      {20, "4x", 20},
      {20, "-5", 20},
      {20, "+", 20},
      {20, "-", 20},
      {20, "", 20},
      {20, "++5", 20},
      {20, " 30", 20},
      // Above 16 bits: refused, never wrapped round to 30 or 0.
      {20, "65566", 20},
      {20, "65536", 20},
      {20, "99999999999999999999", 20},
  };
  for (const auto& c : cases) {
    auto state = cell->borrow_mut();
    state->task_form.draft.estimate = c.before;
    on_task_field(*state, "estimate", c.value);
    // The value is printed in quotes so that an empty one, or one with a leading space, can be
    // told apart in a failure.
    EXPECT_EQ(state->task_form.draft.estimate, c.after) << '"' << c.value << '"';
  }
}

// An unknown kind name falls back to Assignment instead of leaving the draft's Quiz, and an
// unknown repeat name leaves no repeat. Names are matched with their case, so "Quiz" and "Weekly"
// are both unknown. A class id is taken as given, with no class of that id stored, and an unknown
// key changes none of the three.
TEST_F(TaskFormEdits, KindClassAndRepeatChoices) {
  using domain::Repeat;
  using domain::TaskKind;
  // Holds all three fields after the edit, not just the one the key names, so an edit that spilled
  // over into another field fails as well.
  struct Case {
    const char* key;
    const char* value;
    TaskKind kind;
    std::optional<Repeat> repeat;
    const char* class_id;
  };
  const Case cases[] = {
      {"kind", "exam", TaskKind::Exam, std::nullopt, "c0"},
      {"kind", "Quiz", TaskKind::Assignment, std::nullopt, "c0"},
      {"kind", "reminder", TaskKind::Reminder, std::nullopt, "c0"},
      {"repeat", "weekly", TaskKind::Quiz, Repeat::Weekly, "c0"},
      {"repeat", "monthly", TaskKind::Quiz, Repeat::Monthly, "c0"},
      {"repeat", "Weekly", TaskKind::Quiz, std::nullopt, "c0"},
      {"class", "", TaskKind::Quiz, std::nullopt, ""},
      {"class", "c9", TaskKind::Quiz, std::nullopt, "c9"},
      {"colour", "red", TaskKind::Quiz, std::nullopt, "c0"},
  };
  for (const auto& c : cases) {
    auto state = cell->borrow_mut();
    // A new draft for each case keeps an earlier row's choice from passing for the result of this
    // one. It starts as a Quiz of c0 so that a fallback to Assignment can be seen.
    state->task_form.draft = domain::TaskDraft::blank(TaskKind::Quiz, "c0", clock_today());
    on_task_field(*state, c.key, c.value);
    const auto& d = state->task_form.draft;
    EXPECT_EQ(d.kind, c.kind) << c.key << '=' << c.value;
    EXPECT_EQ(d.repeat, c.repeat) << c.key << '=' << c.value;
    EXPECT_EQ(d.class_id, c.class_id) << c.key << '=' << c.value;
  }
}

// The extreme ints stand beside -1 and the first index past the end because arithmetic on an index
// before its range check could overflow there.
TEST_F(TaskFormEdits, IndexesOutsideTheListChangeNothing) {
  struct Case {
    const char* what;
    std::function<void(AppState&)> edit;
  };
  const Case cases[] = {
      {"preset -1", [](AppState& s) { on_task_due_preset(s, -1); }},
      {"preset 7", [](AppState& s) { on_task_due_preset(s, 7); }},
      {"preset INT_MIN", [](AppState& s) { on_task_due_preset(s, INT_MIN); }},
      {"toggle -1", [](AppState& s) { on_toggle_task_step(s, -1); }},
      {"toggle 2", [](AppState& s) { on_toggle_task_step(s, 2); }},
      {"toggle INT_MIN", [](AppState& s) { on_toggle_task_step(s, INT_MIN); }},
      {"remove -1", [](AppState& s) { on_remove_task_step(s, -1); }},
      {"remove 2", [](AppState& s) { on_remove_task_step(s, 2); }},
      {"remove INT_MAX", [](AppState& s) { on_remove_task_step(s, INT_MAX); }},
  };
  for (const auto& c : cases) {
    auto state = cell->borrow_mut();
    auto& draft = state->task_form.draft;
    draft = domain::TaskDraft::blank(domain::TaskKind::Assignment, "", clock_today());
    // A time and two steps, one open and one done, give a wrongly applied preset, toggle or
    // removal something to alter. With two steps, 2 is the first index out of range.
    draft.time = "09:00";
    draft.subtasks = {{"s1", "Read", false}, {"s2", "Write", true}};
    // A copy, since draft refers to the very object the edit is about to work on.
    const auto before = draft;
    c.edit(*state);
    EXPECT_EQ(state->task_form.draft, before) << c.what;
  }
}

// A preset with a day moves the due date and keeps the time, here seven days on for preset 5.
// Preset 0 takes the date away and the time with it, since a time is kept only beside a date.
TEST_F(TaskFormEdits, PresetsAndSteps) {
  auto state = cell->borrow_mut();
  auto& draft = state->task_form.draft;
  draft.due = "2020-01-01";
  draft.time = "17:00";
  on_task_due_preset(*state, 5);
  EXPECT_EQ(draft.due, day_in(7));
  EXPECT_EQ(draft.time, "17:00");
  on_task_due_preset(*state, 0);
  EXPECT_EQ(draft.due, "");
  EXPECT_EQ(draft.time, "");

  // The ideographic space U+3000 counts as blank along with the tab and the plain spaces, so
  // nothing is left after trimming and no step is added.
  on_add_task_step(*state, " \t\u3000 ");
  EXPECT_TRUE(draft.subtasks.empty());
  on_add_task_step(*state, "  Outline the essay\n");
  on_add_task_step(*state, "Draft");
  ASSERT_EQ(draft.subtasks.size(), 2u);
  EXPECT_EQ(draft.subtasks[0].title, "Outline the essay");
  EXPECT_FALSE(draft.subtasks[0].done);
  EXPECT_EQ(draft.subtasks[0].id.size(), 36u);
  // Steps are told apart by id, so two added one after the other must not share one.
  EXPECT_NE(draft.subtasks[0].id, draft.subtasks[1].id);
  on_toggle_task_step(*state, 1);
  EXPECT_TRUE(draft.subtasks[1].done);
  // Indexes are positions in the list as it now stands: once step 0 is gone, "Draft" is found at
  // 0.
  on_remove_task_step(*state, 0);
  ASSERT_EQ(draft.subtasks.size(), 1u);
  EXPECT_EQ(draft.subtasks[0].title, "Draft");

  // A step is kept to 200 characters, as the task sheet keeps one.
  std::string emoji;
  // The book emoji takes four bytes in UTF-8, so the 205 of them make 820 bytes and the 200 kept
  // make 800. A limit counted in bytes would keep 50.
  for (int i = 0; i < 205; ++i) emoji += "\U0001F4DA";
  // The leading space shows that trimming comes before the cut. Cut first, the 200 characters
  // would hold the space and 199 letters.
  on_add_task_step(*state, " " + std::string(205, 's'));
  on_add_task_step(*state, emoji);
  ASSERT_EQ(draft.subtasks.size(), 3u);
  EXPECT_EQ(draft.subtasks[1].title, std::string(200, 's'));
  EXPECT_EQ(draft.subtasks[2].title, emoji.substr(0, 200 * 4));
}

// Typing takes a narrower path than a choice: it puts back the typed text, the due line and the
// dated flag, while a choice builds the whole form again. Comparing the whole record after each
// edit shows which path ran.
TEST_F(TaskFormEdits, TypingRepublishesItsTextTheDueLineAndTheDatedFlag) {
  wire_all_features(*window, cell);
  window->invoke_edit_task(QString());  // nothing to open
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
  {
    auto state = cell->borrow_mut();
    // Opens a blank form on the current page. The borrow ends with this block, before the next
    // invoke sets off handlers that work on the same cell.
    reset_drafts(*window, *state, DraftAction::TaskForm, state->page);
  }
  const TaskForm shown = window->get_task_form();
  EXPECT_EQ(shown.title, "New assignment");
  EXPECT_EQ(shown.due_text.toStdString(), day_in(3));
  EXPECT_TRUE(window->get_task_form_flag());

  // Each text is shown back as typed, and nothing else of the form changes.
  TaskForm typed = shown;
  window->invoke_task_field_edited("title", "Lab write-up");
  EXPECT_EQ(cell->borrow()->task_form.draft.title, "Lab write-up");
  typed.title_text = "Lab write-up";
  // The heading, title, stays "New assignment"; what was typed goes to title_text.
  EXPECT_EQ(window->get_task_form(), typed);

  // The dated flag and the due line are window properties of their own, so the comparison of the
  // form record does not cover them. Text that is no date turns the flag off and empties the line.
  window->invoke_task_field_edited("due", "next week");
  EXPECT_FALSE(window->get_task_form_flag());
  EXPECT_EQ(window->get_task_due_words(), "");
  window->invoke_task_field_edited("due", "2001-02-03");
  EXPECT_TRUE(window->get_task_form_flag());
  EXPECT_TRUE(window->get_task_due_words().startsWith("Due "));
  EXPECT_TRUE(window->get_task_due_words().endsWith(", already past"));
  typed.due_text = "2001-02-03";
  EXPECT_EQ(window->get_task_form(), typed);

  // A choice republishes the whole form, with what was typed.
  window->invoke_task_form_choice("kind", "exam");
  // The heading and the placeholder follow the new kind. The typed title comes through because
  // typing had already put it in the draft, from which the form is built again.
  EXPECT_EQ(window->get_task_form().title, "New exam");
  EXPECT_EQ(window->get_task_form().title_text, "Lab write-up");
  EXPECT_EQ(window->get_task_form().placeholder, QString::fromUtf8("e.g. Midterm, Chapters 1–6"));
}

// task_form_view works from the form state, the classes and today's date alone, so the view is
// checked without a window.
TEST_F(TaskFormEdits, TheViewListsChoicesAndTheChecklist) {
  domain::ClassItem bio;
  bio.id = "bio";
  bio.name = "Biology";
  domain::ClassItem old;
  old.id = "old";
  old.name = "Old class";
  old.archived = true;
  domain::ClassItem gone;
  gone.id = "gone";
  gone.name = "Gone";
  // Having a deletion time at all is what marks a class as deleted; the value 5 has no meaning of
  // its own.
  gone.deleted_at = 5;
  const std::vector<domain::ClassItem> classes{bio, old, gone};

  TaskFormState form;
  form.draft = domain::TaskDraft::blank(domain::TaskKind::Reminder, "bio", clock_today());
  form.draft.subtasks = {{"a", "One", true}, {"b", "Two", false}, {"c", "Three", false}};
  form.draft.estimate = 90;
  auto view = task_form_view(form, classes, clock_today());
  EXPECT_EQ(view.form.placeholder, "e.g. Bring safety goggles");
  EXPECT_FALSE(view.form.not_reminder);
  EXPECT_FALSE(view.form.dated);
  // One of the three steps is done. With no steps the summary is empty, not 0/0, as checked
  // further down.
  EXPECT_EQ(view.form.checklist_summary, QString::fromUtf8(" · 1/3"));
  EXPECT_EQ(view.form.custom_estimate, "90");
  EXPECT_EQ(view.form.due_preset, 4);
  // The Inbox comes first and has no class item behind it. Of the three classes only Biology
  // follows, the others being archived or deleted.
  ASSERT_EQ(view.classes.size(), 2u);
  EXPECT_EQ(view.classes[0].label, "Inbox");
  EXPECT_EQ(view.classes[1].key, "bio");
  std::vector<QString> estimates;
  for (const auto& e : view.estimates) estimates.push_back(e.label);
  EXPECT_EQ(estimates,
            (std::vector<QString>{"~15 min", "~30 min", "~45 min", "~1 h", "~1 h 30", "~2 h"}));

  // An archived class is offered only while it is the draft's class.
  form.draft.class_id = "old";
  view = task_form_view(form, classes, clock_today());
  ASSERT_EQ(view.classes.size(), 3u);
  EXPECT_EQ(view.classes[2].key, "old");
  form.draft.subtasks.clear();
  // An id here makes the heading "Edit task" whatever the kind is.
  form.editing_id = "t1";
  view = task_form_view(form, classes, clock_today());
  EXPECT_EQ(view.form.checklist_summary, "");
  EXPECT_EQ(view.form.title, "Edit task");
}

using TaskFormSave = TaskFixture;

// A save without a title is turned down before anything reaches the store. The second save trims
// the title, stores the task, closes the sheet and loads the planner again.
TEST_F(TaskFormSave, ANewTaskIsStoredAndTheFormCloses) {
  auto state = cell->borrow_mut();
  reset_drafts(*window, *state, DraftAction::TaskForm, state->page);
  on_save_task(*window, *state);
  EXPECT_EQ(window->get_task_form().message, "Give it a title.");
  EXPECT_EQ(state->sheet, SheetId::TaskFormSheet);
  EXPECT_TRUE(state->store.load_all()->tasks.empty());

  on_task_text_field(*state, "title", "  Essay plan ");
  on_task_text_field(*state, "due", "");
  on_task_text_field(*state, "due-time", "09:30");  // dropped: no due date
  on_save_task(*window, *state);
  EXPECT_EQ(state->sheet, SheetId::None);
  const auto saved = state->store.load_all()->tasks;
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].title, "Essay plan");
  EXPECT_FALSE(saved[0].due.has_value());
  EXPECT_FALSE(saved[0].due_time.has_value());
  // The time of creation is carried among the task's extra fields, not in a member of its own.
  EXPECT_TRUE(saved[0].extra.contains("createdAt"));
  EXPECT_EQ(state->planner.tasks.size(), 1u);  // reloaded
}

TEST_F(TaskFormSave, EditingKeepsTheIdAndShowsStudyTime) {
  seed({}, {task("t1", "Problem set")});
  {
    auto state = cell->borrow_mut();
    // The session goes straight to the store, so the planner has to be loaded again before the
    // form opens, or the study line would find nothing to add up.
    ASSERT_TRUE(
        state->store.study_sessions().add({"s1", "t1", std::nullopt, 25, 1000}).has_value());
    state->planner = *state->store.load_all();
    on_edit_task(*window, *state, "t1");
    EXPECT_EQ(state->sheet, SheetId::TaskFormSheet);
    EXPECT_EQ(window->get_task_form().focused_line, "25 min recorded");
    EXPECT_TRUE(window->get_task_form().can_start_studying);
    on_task_text_field(*state, "title", "Problem set 2");
    on_save_task(*window, *state);
  }
  const auto saved = stored().tasks;
  // One row shows that the save wrote over t1 and did not add a second task.
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0].id, "t1");
  EXPECT_EQ(saved[0].title, "Problem set 2");
}

TEST_F(TaskFormSave, AFailedWriteKeepsTheFormOpenWithTheDraft) {
  // Inserts and updates both fail, so the test holds whichever of them a save uses.
  fail_task_writes("INSERT UPDATE");
  auto state = cell->borrow_mut();
  reset_drafts(*window, *state, DraftAction::TaskForm, state->page);
  on_task_text_field(*state, "title", "Reading");
  on_save_task(*window, *state);
  EXPECT_EQ(state->sheet, SheetId::TaskFormSheet);
  EXPECT_TRUE(window->get_task_form().message.startsWith("Could not save this task: "));
  EXPECT_EQ(state->task_form.draft.title, "Reading");
}

using TaskFormDelete = TaskFixture;

TEST_F(TaskFormDelete, ClosesTheFormAndOffersUndoForItsLifetime) {
  seed({}, {task("t1", "  Essay  ")});
  {
    auto state = cell->borrow_mut();
    on_delete_task(*window, cell, *state);  // a new form: nothing to delete
    EXPECT_FALSE(state->pending_undo.has_value());
    on_edit_task(*window, *state, "t1");
    on_delete_task(*window, cell, *state);
    EXPECT_EQ(state->sheet, SheetId::None);
  }
  // The delete marks the row and keeps it, which is what leaves the undo something to bring back.
  // The undo text uses the title trimmed of its blanks.
  EXPECT_TRUE(find(stored(), "t1")->deleted_at.has_value());
  EXPECT_EQ(window->get_undo_text(), "Essay deleted");
  // The offer lasts 8100 ms: it is still there at 8099 and gone one millisecond later. The timers
  // are moved on by hand, with no borrow of the state held meanwhile.
  timers.advance(8099ms);
  EXPECT_EQ(window->get_undo_text(), "Essay deleted");
  timers.advance(1ms);
  EXPECT_EQ(window->get_undo_text(), "");
}

TEST_F(TaskFormDelete, AFailedDeleteStaysOpenAndOffersNoUndo) {
  seed({}, {task("t1", "Essay")});
  // Broken after seeding, so that the row exists. Failing updates is enough, as a delete only
  // marks the row.
  fail_task_writes("UPDATE");
  auto state = cell->borrow_mut();
  on_edit_task(*window, *state, "t1");
  on_delete_task(*window, cell, *state);
  EXPECT_EQ(state->sheet, SheetId::TaskFormSheet);
  EXPECT_TRUE(window->get_task_form().message.startsWith("Could not delete this task: "));
  EXPECT_FALSE(state->pending_undo.has_value());
  EXPECT_EQ(window->get_undo_text(), "");
  EXPECT_FALSE(state->store.load_all()->tasks[0].deleted_at.has_value());
}

// Deleted elsewhere while the form was open (another device's sync), with the planner in memory
// told or not yet: the row keeps its own delete, the form closes, and the undo offered brings the
// task back.
TEST_F(TaskFormDelete, ATaskDeletedMeanwhileClosesAndStillOffersUndo) {
  seed({}, {task("t1", " Essay ")});
  // The undo at the end of the first round brings t1 back, so the second round starts again with a
  // live task.
  for (const bool reloaded : {true, false}) {
    SCOPED_TRACE(reloaded ? "planner reloaded" : "file only");
    {
      auto state = cell->borrow_mut();
      on_edit_task(*window, *state, "t1");
      // Marks the row in the store behind the form's back, with time 7. Finding 7 again after the
      // form's own delete shows that it did not write a newer time over it.
      ASSERT_TRUE(state->store.tasks().soft_delete("t1", 7).has_value());
      if (reloaded) state->planner = *state->store.load_all();
      on_delete_task(*window, cell, *state);
      EXPECT_EQ(state->sheet, SheetId::None);
      EXPECT_EQ(state->store.load_all()->tasks[0].deleted_at, 7);
    }
    EXPECT_EQ(window->get_undo_text(), "Essay deleted");
    undo(*window, *cell->borrow_mut());
    EXPECT_FALSE(find(stored(), "t1")->deleted_at.has_value());
    EXPECT_EQ(window->get_undo_text(), "");
  }
}

}  // namespace task_form_handlers_test
}  // namespace quillmark::app
