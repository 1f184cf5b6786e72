/*
 * Drives quick add the way the window does, through CaptureActions, and checks what comes back in
 * three places: the panel shown, the state in the cell and the records in the store. An edit
 * updates the draft and the panel; a commit or Return then either saves a task or note and closes
 * the sheet, or leaves the entry open. The fixture wires the handlers and opens the sheet before
 * each test, and tests that seed classes open it again afterwards.
 */
#include "app/features/capture/capture_handlers.hpp"

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/action_singletons.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/refuse_writes.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace capture_handlers_test {

using testing::AppFixture;

class QuickAdd : public AppFixture {
 protected:
  // The base goes first, since the lines after it use its window and cell. Two tests call this
  // again inside a loop to give each case an empty store and a new entry.
  void SetUp() override {
    AppFixture::SetUp();
    wire_capture(*window, cell);
    reset_drafts(*window, *cell->borrow_mut(), DraftAction::QuickAdd, PageId::Today);
  }
  CaptureActions& actions() { return *window->capture_actions(); }
  // Returned by value: a panel kept across an edit holds its old texts, though its row models are
  // pointers and may be the very ones the next panel has.
  CapturePanel panel() { return actions().get_capture_panel(); }
};

TEST_F(QuickAdd, AFreshEntryHasNothingToAdd) {
  EXPECT_EQ(cell->borrow()->sheet, SheetId::QuickAddSheet);
  EXPECT_EQ(panel().add_label, "Add assignment");
  EXPECT_FALSE(panel().can_add);
  EXPECT_EQ(panel().questions->rowCount(), 0);
  // Spaces alone count as blank, so the commit below saves nothing and the sheet stays open.
  actions().invoke_capture_text_edited("    ");
  EXPECT_FALSE(panel().can_add);
  actions().invoke_capture_commit();
  EXPECT_TRUE(stored().tasks.empty());
  EXPECT_EQ(cell->borrow()->sheet, SheetId::QuickAddSheet);
}

TEST_F(QuickAdd, ATypedLineBecomesATask) {
  actions().invoke_capture_text_edited("draft essay outline");
  EXPECT_TRUE(panel().can_add);
  actions().invoke_capture_commit();
  const auto saved = stored();
  ASSERT_EQ(saved.tasks.size(), 1u);
  const auto& t = saved.tasks[0];
  EXPECT_EQ(t.title, "draft essay outline");
  // The typed line is kept in the notes as well as in the title.
  EXPECT_EQ(t.notes, "Captured from: draft essay outline");
  EXPECT_EQ(t.kind, domain::TaskKind::Assignment);
  EXPECT_FALSE(t.due.has_value());
  EXPECT_EQ(t.id.size(), 36u);
  // A successful save empties the capture and closes the sheet; a failed one, tested further down,
  // keeps both.
  EXPECT_FALSE(cell->borrow()->capture.has_value());
  EXPECT_EQ(cell->borrow()->sheet, SheetId::None);
}

TEST_F(QuickAdd, ANoteIsSavedTrimmedAndOpened) {
  // Chosen before any text is typed; the label below shows that the kind outlasts the edit.
  actions().invoke_capture_choose_kind("note");
  actions().invoke_capture_text_edited("  photosynthesis needs light  ");
  EXPECT_EQ(panel().add_label, "Add note");
  actions().invoke_capture_commit();
  const auto saved = stored();
  ASSERT_EQ(saved.notes.size(), 1u);
  EXPECT_EQ(saved.notes[0].body, "photosynthesis needs light");
  // The title is left empty, not filled from the body.
  EXPECT_EQ(saved.notes[0].title, "");
  const auto state = cell->borrow();
  EXPECT_EQ(state->page, PageId::Notes);
  EXPECT_EQ(state->open_note_id, saved.notes[0].id);
  EXPECT_EQ(state->sheet, SheetId::None);
}

// A note added opens as a note opened from anywhere else does: the one open before is saved
// first, and the notes page's search and error line are emptied.
TEST_F(QuickAdd, ANoteAddedOpensOnceTheNoteOpenBeforeIsSaved) {
  seed({}, {}, {testing::note("n1", "Lecture", "old")});
  {
    // The inner block ends this mutable borrow before the actions below run, as the handlers need
    // the cell themselves.
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    // Changed in the draft alone; the store still has "old", so finding this text there later
    // proves that the commit saved the open note.
    state->note_draft->body = "typed but not yet saved";
    state->notes_search = "zzz";
    state->note_error = "Could not save this note: disk full";
  }
  actions().invoke_capture_choose_kind("note");
  actions().invoke_capture_text_edited("photosynthesis needs light");
  actions().invoke_capture_commit();
  const auto saved = stored();
  ASSERT_EQ(saved.notes.size(), 2u);
  // Told apart by id, so the test does not depend on the order in which the store lists notes.
  const auto added = saved.notes[0].id == "n1" ? saved.notes[1] : saved.notes[0];
  const auto kept = saved.notes[0].id == "n1" ? saved.notes[0] : saved.notes[1];
  EXPECT_EQ(kept.body, "typed but not yet saved");
  const auto state = cell->borrow();
  EXPECT_EQ(state->page, PageId::Notes);
  EXPECT_EQ(state->open_note_id, added.id);
  ASSERT_TRUE(state->note_draft);
  EXPECT_EQ(state->note_draft->body, "photosynthesis needs light");
  EXPECT_EQ(state->notes_search, "");
  EXPECT_EQ(state->note_error, "");
}

TEST_F(QuickAdd, AnUnreadableFieldBlocksAddingUntilItIsCleared) {
  struct Case {
    // A member pointer lets the same steps run for the day field and the time field.
    void (CaptureActions::*edit)(const QString&);
    const char* message;
  };
  const Case cases[] = {
      {&CaptureActions::invoke_capture_set_day,
       "Enter the date like 2026-11-24, today or tomorrow, or clear it."},
      {&CaptureActions::invoke_capture_set_time, "Enter the time like 17:00 or 5 pm, or clear it."},
  };
  for (const Case& c : cases) {
    // A new store for each case, or the second would count the first one's task as well.
    SetUp();
    actions().invoke_capture_text_edited("read chapter 4");
    (actions().*c.edit)("blursday at noonish o'clock");
    // The title is good, so the unreadable field alone is what stops this commit.
    actions().invoke_capture_commit();
    EXPECT_EQ(panel().error, c.message);
    EXPECT_TRUE(stored().tasks.empty());
    (actions().*c.edit)("");
    // With the field emptied, the same entry is added without being typed again, and just once.
    actions().invoke_capture_commit();
    EXPECT_EQ(stored().tasks.size(), 1u);
  }
}

// The panel shows the field's text and the draft holds the time read from it. The two agree after
// "11:30 pm", as 23:30, and part after "24:00", which is refused.
TEST_F(QuickAdd, TheTimeFieldReadsTwelveHourTimesAndRefusesMidnightAsTwentyFour) {
  actions().invoke_capture_set_day("tomorrow");
  actions().invoke_capture_set_time("11:30 pm");
  EXPECT_EQ(panel().time_text, "23:30");
  actions().invoke_capture_set_time("24:00");
  EXPECT_EQ(panel().time_text, "24:00");  // kept as typed, the draft's time unchanged
  EXPECT_EQ(cell->borrow()->capture->draft.time, (domain::TimeOfDay{23, 30}));
}

TEST_F(QuickAdd, AClassChipChoosesTheClassAndInboxClearsIt) {
  seed({::planner_fixture::named_class("bio", "Biology")}, {});
  // SetUp opened quick add before this class was seeded, so it is opened again to start from a
  // planner that has the class.
  reset_drafts(*window, *cell->borrow_mut(), DraftAction::QuickAdd, PageId::Today);
  actions().invoke_capture_text_edited("read chapter 4");
  actions().invoke_capture_choose_class("bio");
  EXPECT_EQ(panel().class_id, "bio");
  actions().invoke_capture_commit();
  ASSERT_EQ(stored().tasks.size(), 1u);
  EXPECT_EQ(stored().tasks[0].class_id, "bio");

  reset_drafts(*window, *cell->borrow_mut(), DraftAction::QuickAdd, PageId::Today);
  // The line names the seeded class, so the empty class_id below shows that the Inbox choice holds
  // against the text.
  actions().invoke_capture_text_edited("biology reading");
  actions().invoke_capture_choose_class("");
  EXPECT_EQ(panel().class_id, "");
}

TEST_F(QuickAdd, AKeystrokeThatLeavesRowsEqualSignalsNothingOnThem) {
  seed({::planner_fixture::named_class("bio", "Biology")}, {});
  reset_drafts(*window, *cell->borrow_mut(), DraftAction::QuickAdd, PageId::Today);
  actions().invoke_capture_text_edited("lab next friday");
  const CapturePanel before = panel();
  // At least one row must be there, or the silence checked below would prove nothing about rows.
  ASSERT_EQ(before.questions->rowCount(), 1);
  int signals_seen = 0;
  for (RowModel* model :
       {before.questions, before.suggestions, before.kind_options, before.class_options}) {
    // Takes no arguments, which Qt allows for a signal that has some, so one lambda serves all
    // four signals.
    const auto count = [&signals_seen] { ++signals_seen; };
    QObject::connect(model, &QAbstractItemModel::dataChanged, count);
    QObject::connect(model, &QAbstractItemModel::rowsInserted, count);
    QObject::connect(model, &QAbstractItemModel::rowsRemoved, count);
    QObject::connect(model, &QAbstractItemModel::modelReset, count);
  }
  // The title changes, the rows do not.
  actions().invoke_capture_text_edited("lab report next friday");
  const CapturePanel after = panel();
  // Pointers are compared: the new panel must carry the same model objects, not equal copies, or a
  // view would have to start over with its rows.
  EXPECT_EQ(after.questions, before.questions);
  EXPECT_EQ(after.class_options, before.class_options);
  // Proves that the edit was taken in, so the zero below is not the result of a keystroke that did
  // nothing.
  EXPECT_NE(after.title, before.title);
  EXPECT_EQ(signals_seen, 0);
}

TEST_F(QuickAdd, OutOfRangeFieldNumbersChangeNothing) {
  actions().invoke_capture_text_edited("essay due friday");
  // Copied out of the state, so the calls below cannot alter it. The whole record is compared at
  // the end, which catches a partial effect too.
  const auto before = *cell->borrow()->capture;
  actions().invoke_capture_accept_field(6);
  actions().invoke_capture_field_action(-1);
  actions().invoke_capture_choose_option(2, -1);
  // A kind by an unknown name is ignored like a number out of range, and the kind chosen before
  // stays.
  actions().invoke_capture_choose_kind("quiz");
  EXPECT_EQ(*cell->borrow()->capture, before);
}

TEST_F(QuickAdd, AFailedSaveKeepsTheEntryWithTheMessage) {
  const struct {
    const char* kind;
    const char* table;
  } cases[] = {{"assignment", "tasks"}, {"note", "notes"}};
  for (const auto& c : cases) {
    SetUp();
    // After SetUp, because it needs the path of the store made there. The table is the one this
    // kind is saved to.
    testing::refuse_writes(cell->borrow()->store.path(), c.table);
    actions().invoke_capture_choose_kind(c.kind);
    actions().invoke_capture_text_edited("draft essay outline");
    actions().invoke_capture_commit();
    // Just the opening words are checked; what follows them is the reason for the failure.
    EXPECT_TRUE(panel().error.startsWith("Could not save on this device: "))
        << c.kind << ": " << panel().error.toStdString();
    const auto state = cell->borrow();
    ASSERT_TRUE(state->capture.has_value()) << c.kind;
    EXPECT_EQ(state->capture->text, "draft essay outline");
    EXPECT_EQ(state->sheet, SheetId::QuickAddSheet) << c.kind;
    // A saved note would be opened on the Notes page, so a refused one must leave both the page
    // and the open note alone.
    EXPECT_FALSE(state->open_note_id) << c.kind;
    EXPECT_NE(state->page, PageId::Notes) << c.kind;
  }
  EXPECT_TRUE(stored().tasks.empty());
  EXPECT_TRUE(stored().notes.empty());
}

// Return while a question waits adds nothing and says why, each Return refused told again; once
// the question is answered it adds. On a blank line it says nothing.
TEST_F(QuickAdd, AReturnRefusedWhileAQuestionWaitsSaysWhy) {
  actions().invoke_capture_return_pressed();
  EXPECT_EQ(panel().error, "");
  // The due day is clear, but the reminder raises a question, and this is what holds Return back.
  actions().invoke_capture_text_edited("essay friday, remind me thursday at 5");
  actions().invoke_capture_return_pressed();
  EXPECT_EQ(panel().error, "Answer the question above first: When should it remind you?");
  // The second refusal has the same words as the first, so the text cannot show that it was told
  // again; the count can.
  const int told = panel().error_count;
  actions().invoke_capture_return_pressed();
  EXPECT_NE(panel().error_count, told);
  EXPECT_TRUE(stored().tasks.empty());
  EXPECT_EQ(cell->borrow()->sheet, SheetId::QuickAddSheet);
  // The first option of field 5 answers the waiting question. That alone clears the message,
  // before Return is pressed again.
  actions().invoke_capture_choose_option(5, 0);
  EXPECT_EQ(panel().error, "");
  actions().invoke_capture_return_pressed();
  EXPECT_EQ(stored().tasks.size(), 1u);
}

TEST_F(QuickAdd, HandlersDoNothingOnceQuickAddIsClosed) {
  // Closing the sheet drops the capture, while the actions stay wired and can still be called.
  // Each must then leave the capture empty: an edit may not start a new one, nor a commit save
  // anything.
  reset_drafts(*window, *cell->borrow_mut(), DraftAction::CloseSheet, PageId::Today);
  actions().invoke_capture_text_edited("draft essay outline");
  actions().invoke_capture_commit();
  actions().invoke_capture_return_pressed();
  EXPECT_FALSE(cell->borrow()->capture.has_value());
  EXPECT_TRUE(stored().tasks.empty());
}

}  // namespace capture_handlers_test
}  // namespace quillmark::app
