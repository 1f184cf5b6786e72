// Every button that starts a note, on the sample planner, pressed by Return: the new note opens
// on its title, so that what the student types next is its title, whichever page or sheet the
// button stood on.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include <QQuickItem>
#include <QTest>

#include "app/composition/action_singletons.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "ui/demo_walk.hpp"

namespace quillmark::app {
namespace note_ways_in_test {

class NoteWaysIn : public testing::DemoWindow {
 protected:
  QString class_id(const char* name) {
    for (const auto& c : cell->borrow()->planner.classes) {
      if (c.name == name) return QString::fromStdString(c.id);
    }
    return {};
  }
  void go_to_notes() {
    window_->invoke_go_to_page(static_cast<int>(PageId::Notes));
    settle();
  }
  // A stored note of Cell Biology, linked to the task the sheet shows (or to none).
  void link_a_note_to_the_open_task() {
    const std::string biology = class_id("Cell Biology").toStdString();
    {
      auto state = cell->borrow_mut();
      domain::Note note;
      note.id = "linked-note";
      note.class_id = biology;
      note.task_id = state->open_task_id;
      note.date = "2026-03-10";
      note.title = "Membranes";
      note.updated_at = testing::start_of_test();
      ASSERT_TRUE(state->store.notes().save(note).has_value());
    }
    refresh_everything();
    settle();
  }
  // Return on `button`, as the student presses it.
  void press_return(QQuickItem* button) {
    button->forceActiveFocus(Qt::TabFocusReason);
    settle();
    QTest::keyClick(quick(), Qt::Key_Return);
    settle();
  }
  std::string keyboard_place() const {
    const QQuickItem* item = quick()->activeFocusItem();
    return "the keyboard is on " + (item != nullptr ? item->objectName().toStdString() : "nothing");
  }
  void type(const char* letters) {
    for (const char* c = letters; *c != '\0'; ++c) {
      QTest::keyClick(quick(), static_cast<Qt::Key>(Qt::Key_A + (*c - 'a')), Qt::NoModifier);
    }
    settle();
  }

  // The test's Tuesday at 10:00.
  ManualScheduler clock_{testing::start_of_test()};
  ScopedClock installed_{clock_};
};

TEST_F(NoteWaysIn, EveryWayOfStartingANoteLandsOnItsTitle) {
  constexpr domain::Instant minute = 60'000;
  struct Case {
    const char* way;
    // Minutes after 10:00 on the test's Tuesday: Calculus II meets 11:00 to 12:15.
    int minutes;
    testing::DemoVars vars;
    // Brings the window to the button, which it returns.
    std::function<QQuickItem*()> reach;
  };
  const Case cases[] = {
      {"the Notes page's New note", 0, {{"QUILLMARK_SCREEN", "notes"}},
       [this] { return find_first("sidebarNewNote", true); }},
      {"the class card's Start class note", 0, {{"QUILLMARK_SCREEN", "notes"}},
       [this] { return find_first("todaysNoteButton", true); }},
      {"the class card's Today's note, the class on", 90, {{"QUILLMARK_SCREEN", "notes"}},
       [this] {
         QQuickItem* button = find_first("todaysNoteButton", true);
         EXPECT_EQ(button->property("text").toString().toStdString(), "Today's note");
         return button;
       }},
      {"a class notebook's New note in", 0, {{"QUILLMARK_SCREEN", "notes"}},
       [this] {
         window_->invoke_open_class_notes(class_id("Cell Biology"));
         settle();
         return find_first("newNoteStrip", true);
       }},
      {"a class notebook's Take today's note, the class on", 90, {{"QUILLMARK_SCREEN", "notes"}},
       [this] {
         window_->invoke_open_class_notes(class_id("Calculus II"));
         settle();
         return find_first("newNoteStrip", true);
       }},
      {"the Inbox's New note", 0, {{"QUILLMARK_SCREEN", "notes"}},
       [this] {
         window_->invoke_open_class_notes(QString());
         settle();
         return find_first("newNoteStrip", true);
       }},
      {"the task sheet's New note", 0,
       {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "task-detail"}},
       [this] { return find_first("newTaskNote", true); }},
      {"the editor's New page", 0,
       {{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_NOTE", "sample"}, {"QUILLMARK_STATE", "note-long"}},
       [this] { return find_first("newPageButton", true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    const ManualScheduler at{testing::start_of_test() + c.minutes * minute};
    const ScopedClock installed{at};
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    QQuickItem* button = c.reach();
    ASSERT_NE(button, nullptr);
    const QString before = window_->get_open_note().id;
    press_return(button);
    ASSERT_EQ(window_->get_page(), static_cast<int>(PageId::Notes));
    ASSERT_FALSE(window_->get_open_note().id.isEmpty());
    EXPECT_NE(window_->get_open_note().id, before) << "no new note opened";
    QQuickItem* title = find_first("noteTitle", true);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->hasActiveFocus()) << keyboard_place();
    type("lab");
    EXPECT_EQ(title->property("text").toString().toStdString(), "lab");
  }
}

// A press elsewhere that names a record of the Notes page opens the page on it, where a press on
// the page itself puts the keyboard, not on the page's search field, a side bar away: a class's
// notebook (Today's class row, the task sheet) on its first control, as when it is chosen on the
// page; a linked note (the task sheet) on the editor's, as when it is opened from its notebook.
TEST_F(NoteWaysIn, APressElsewhereLandsOnTheRecordItNames) {
  struct Case {
    const char* way;
    testing::DemoVars vars;
    std::function<QQuickItem*()> reach;
    const char* lands_on;
  };
  const Case cases[] = {
      {"Today's class row's Open notes", {{"QUILLMARK_SCREEN", "today"}},
       [this] {
         QQuickItem* header = find_first("classRowHeader", true);
         if (header == nullptr) return header;
         click(header);
         return find_first("openNotesButton", true);
       },
       "editClassButton"},
      {"the task sheet's Open class notes",
       {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "task-detail"}},
       [this] { return find_first("openClassNotes", true); }, "editClassButton"},
      {"the task sheet's linked note",
       {{"QUILLMARK_SCREEN", "tasks"}, {"QUILLMARK_SHEET", "task-detail"}},
       [this] {
         link_a_note_to_the_open_task();
         return find_first("openLinkedNote", true);
       },
       "noteBack"},
      {"a note of its notebook", {{"QUILLMARK_SCREEN", "notes"}},
       [this] {
         link_a_note_to_the_open_task();
         window_->invoke_open_class_notes(class_id("Cell Biology"));
         settle();
         return find_first("notebookNoteRow", true);
       },
       "noteBack"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    ASSERT_NO_FATAL_FAILURE(start_demo_window(c.vars));
    QQuickItem* button = c.reach();
    ASSERT_NE(button, nullptr);
    press_return(button);
    ASSERT_EQ(window_->get_page(), static_cast<int>(PageId::Notes));
    QQuickItem* place = find_first(c.lands_on, true);
    ASSERT_NE(place, nullptr);
    EXPECT_TRUE(place->hasActiveFocus()) << keyboard_place();
  }
}

// With no class yet the Notes page offers its empty state, whose New note does the same.
TEST_F(NoteWaysIn, TheEmptyStatesNewNoteLandsOnItsTitle) {
  show_demo_window();
  show_everything(*window_, *cell->borrow_mut());
  go_to_notes();
  QQuickItem* button = find_first("emptyNewNote", true);
  ASSERT_NE(button, nullptr);
  press_return(button);
  QQuickItem* title = find_first("noteTitle", true);
  ASSERT_NE(title, nullptr);
  EXPECT_TRUE(title->hasActiveFocus());
}

// Back on the Notes page by the side bar while a new note is still open, the keyboard stays on
// the side bar's Notes, as it does for every page; the note's title is one Tab stop further on.
TEST_F(NoteWaysIn, TheSideBarKeepsTheKeyboardOnTheWayBackToANewNote) {
  ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "notes"}}));
  press_return(find_first("sidebarNewNote", true));
  ASSERT_TRUE(find_first("noteTitle", true)->hasActiveFocus());
  press_return(find_first("todayEntry", true));
  ASSERT_EQ(window_->get_page(), static_cast<int>(PageId::Today));
  QQuickItem* notes = find_first("notesEntry", true);
  press_return(notes);
  ASSERT_EQ(window_->get_page(), static_cast<int>(PageId::Notes));
  EXPECT_TRUE(notes->hasActiveFocus()) << keyboard_place();
}

// A note opened from a list is no new one: the keyboard stays where the student was.
TEST_F(NoteWaysIn, ANoteOpenedFromItsRowLeavesTheTitleAlone) {
  ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", "notes"}, {"QUILLMARK_STATE", "notes-sample"}}));
  const auto rows = find_all("sidebarNoteRow", true);
  ASSERT_FALSE(rows.empty());
  press_return(rows.front());
  ASSERT_FALSE(window_->get_open_note().id.isEmpty());
  QQuickItem* title = find_first("noteTitle", true);
  ASSERT_NE(title, nullptr);
  EXPECT_FALSE(title->hasActiveFocus());
}

// Quick add's note is stored as it is added and opens on its title, whichever control opened
// quick add: the side bar's New, still there as the sheet closes (on the Notes page too, which the
// note opens on), or a page's, gone with the page; so what the student types at once is the
// note's title, and it is stored.
TEST_F(NoteWaysIn, QuickAddsNoteLandsOnItsTitleWhicheverControlOpenedIt) {
  // The note's save waits for a pause in the typing, on these timers.
  ManualScheduler shots{testing::start_of_test()};
  const ScopedScheduler on_shots{shots};
  struct Way {
    const char* screen;
    const char* opener;
  };
  // Today's side bar and page, and the Notes page, whose editor the note opens in.
  for (const Way way : {Way{"today", "newButton"}, Way{"today", "addClassButton"},
                        Way{"notes", "newButton"}}) {
    SCOPED_TRACE(std::string(way.screen) + ", " + way.opener);
    const char* opener = way.opener;
    ASSERT_NO_FATAL_FAILURE(start_demo_window({{"QUILLMARK_SCREEN", way.screen}}));
    QQuickItem* control = find_first(opener, true);
    ASSERT_NE(control, nullptr);
    control->forceActiveFocus(Qt::TabFocusReason);
    settle();
    window_->invoke_open_new_entry(u"capture"_qs);
    settle();
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::QuickAddSheet));
    type("lecture");
    window_->global<CaptureActions>()->invoke_capture_choose_kind(u"note"_qs);
    settle();
    press_return(find_first("quickAddPrimary", true));
    ASSERT_EQ(window_->get_sheet(), static_cast<int>(SheetId::None));
    ASSERT_EQ(window_->get_page(), static_cast<int>(PageId::Notes));
    const std::string id = window_->get_open_note().id.toStdString();
    ASSERT_NE(cell->borrow()->planner.find_note(id), nullptr) << "the note was not stored";
    QQuickItem* title = find_first("noteTitle", true);
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->hasActiveFocus()) << keyboard_place();
    type("kappa");
    shots.advance(std::chrono::seconds(5));
    settle();
    const domain::Note* stored = cell->borrow()->planner.find_note(id);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->title, "kappa");
    EXPECT_EQ(stored->body, "lecture");
  }
}

}  // namespace note_ways_in_test
}  // namespace quillmark::app
