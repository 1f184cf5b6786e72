#include "app/features/classes/class_handlers.hpp"

#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/app_fixture.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/classes/classes_models.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/store_faults.hpp"

namespace quillmark::app {
namespace class_handlers_test {

using namespace std::chrono_literals;
using testing::AppFixture;

domain::ClassItem biology() {
  domain::ClassItem c;
  c.id = "c1";
  c.name = "Biology";
  c.short_name = "BIO";
  c.days = {0, 2};
  c.start = 9 * 60;
  c.end = 10 * 60;
  c.remind_before = 30;
  return c;
}

// What the planner file holds now, read while the test holds the state.
storage::PlannerData saved_planner(AppState& s) { return *s.store.load_all(); }

const domain::ClassItem* find_class(const storage::PlannerData& p, const std::string& id) {
  for (const auto& c : p.classes) {
    if (c.id == id) return &c;
  }
  return nullptr;
}

class ClassForm : public AppFixture {
 protected:
  ScopedScheduler installed{timers};

  // A new class named `name` meeting on Mondays, typed into a blank form.
  void type_new_class(AppState& s, const std::string& name) {
    reset_drafts(*window, s, DraftAction::ClassForm, s.page);
    on_class_field(s, "name", name);
    on_meeting_day(*window, s, 0, 0);
  }
  QList<bool> days_of_row(int row) {
    return window->get_class_form().meetings->row<MeetingRow>(row).days;
  }
};

TEST_F(ClassForm, MeetingRowsStopAtTwentyAndKeepTheMainOne) {
  auto s = cell->borrow_mut();
  reset_class_form(*window, *s);
  EXPECT_EQ(window->get_class_form().meetings->row<MeetingRow>(0).title,
            "When does this class meet?");
  for (int i = 0; i < 25; ++i) on_add_meeting(*window, *s);
  const auto form = window->get_class_form();
  ASSERT_EQ(form.meetings->rowCount(), 20);
  EXPECT_FALSE(form.can_add_meeting);
  EXPECT_EQ(form.meetings->row<MeetingRow>(0).title, "Meeting 1 \u00b7 main");
  EXPECT_FALSE(form.meetings->row<MeetingRow>(0).removable);
  const auto added = form.meetings->row<MeetingRow>(1);
  EXPECT_EQ(added.title, "Meeting 2");
  EXPECT_EQ(added.start, "10:00");
  EXPECT_EQ(added.end, "11:00");
  EXPECT_EQ(added.days, QList<bool>(7, false));
  EXPECT_TRUE(added.removable);
  EXPECT_NE(added.key, form.meetings->row<MeetingRow>(2).key);

  const auto ids = [&] {
    std::vector<std::string> out;
    for (const auto& m : s->class_form.draft.meetings) out.push_back(m.id);
    return out;
  };
  const auto before = ids();
  for (int row : {0, -1, 20, 99}) on_remove_meeting(*window, *s, row);
  EXPECT_EQ(ids(), before);
  on_remove_meeting(*window, *s, 19);
  EXPECT_EQ(ids(), std::vector<std::string>(before.begin(), before.end() - 1));
  EXPECT_TRUE(window->get_class_form().can_add_meeting);
}

TEST_F(ClassForm, IndexesFromTheWindowOutsideTheirRangeChangeNothing) {
  auto s = cell->borrow_mut();
  reset_class_form(*window, *s);
  on_add_meeting(*window, *s);
  const auto blank = s->class_form.draft;
  struct Case {
    const char* what;
    std::function<void()> act;
  };
  const Case refused[] = {
      {"colour -1", [&] { on_class_color(*window, *s, -1); }},
      {"colour 9", [&] { on_class_color(*window, *s, 9); }},
      {"weekday 7", [&] { on_meeting_day(*window, *s, 0, 7); }},
      {"weekday -1", [&] { on_meeting_day(*window, *s, 0, -1); }},
      {"row -1 day", [&] { on_meeting_day(*window, *s, -1, 0); }},
      {"row 2 day", [&] { on_meeting_day(*window, *s, 2, 0); }},
      {"row -1 field", [&] { on_meeting_field(*s, -1, "room", "B12"); }},
      {"row 2 field", [&] { on_meeting_field(*s, 2, "room", "B12"); }},
      {"unknown field", [&] { on_meeting_field(*s, 0, "colour", "red"); }},
      {"unknown class field", [&] { on_class_field(*s, "title", "x"); }},
      {"unknown flag", [&] { on_class_toggle(*window, *s, "hidden"); }},
  };
  for (const auto& c : refused) {
    c.act();
    EXPECT_EQ(s->class_form.draft, blank) << c.what;
  }

  on_class_color(*window, *s, 8);
  EXPECT_EQ(window->get_class_form().color, 8);
  on_meeting_day(*window, *s, 1, 6);
  EXPECT_EQ(days_of_row(1), (QList<bool>{false, false, false, false, false, false, true}));
  on_meeting_field(*s, 1, "room", "B12");
  EXPECT_EQ(s->class_form.draft.meetings[1].room, "B12");
}

TEST_F(ClassForm, ChoicesAndLimitsOfTheDraft) {
  auto s = cell->borrow_mut();
  reset_class_form(*window, *s);
  struct Minutes {
    int given;
    int stored;
    QList<int> choices;
  };
  for (const auto& c : {Minutes{20, 20, {10, 15, 30, 60, 20}}, Minutes{30, 30, {10, 15, 30, 60}},
                        Minutes{70000, 15, {10, 15, 30, 60}}, Minutes{-5, 15, {10, 15, 30, 60}},
                        Minutes{65535, 65535, {10, 15, 30, 60, 65535}}}) {
    on_class_reminder_minutes(*window, *s, c.given);
    EXPECT_EQ(window->get_class_form().remind_before, c.stored) << c.given;
    EXPECT_EQ(window->get_class_form().remind_choices, c.choices) << c.given;
  }
  struct Checkin {
    const char* value;
    const char* shown;
  };
  for (const auto& c : {Checkin{"2", "2"}, Checkin{"weekly", "0"}, Checkin{"300", "0"},
                        Checkin{"1 ", "0"}, Checkin{"3", "3"}}) {
    on_class_choice(*window, *s, "checkin", c.value);
    EXPECT_EQ(window->get_class_form().checkin_every, c.shown) << c.value;
  }
  on_class_choice(*window, *s, "modality", "hybrid");
  EXPECT_EQ(window->get_class_form().modality, "hybrid");

  on_class_field(*s, "notes", std::string(1200, 'n'));
  EXPECT_EQ(s->class_form.draft.notes.size(), 1000u);
  on_class_field(*s, "notes", std::string(1200, 'n') + "\u00e9");  // counted in characters
  EXPECT_EQ(s->class_form.draft.notes, std::string(1000, 'n'));
  on_class_field(*s, "notes", std::string(999, 'n') + "\u00e9\u00e9");  // cut after a whole one
  EXPECT_EQ(s->class_form.draft.notes, std::string(999, 'n') + "\u00e9");

  struct Placeholder {
    const char* name;
    const char* shown;
  };
  for (const auto& c : {Placeholder{"", "BIO"}, Placeholder{"   ", "BIO"},
                        Placeholder{"Organic Chemistry II", "Organ"}, Placeholder{"Art", "Art"}}) {
    on_class_field(*s, "name", c.name);
    refresh_class_models(*window, *s);
    EXPECT_EQ(window->get_class_form().short_placeholder, c.shown) << c.name;
  }
}

TEST_F(ClassForm, SaveAndAddAnotherAfterAnEditMakesANewClassNext) {
  seed({biology()}, {});
  auto s = cell->borrow_mut();
  on_edit_class(*window, *s, "c1");
  EXPECT_EQ(window->get_class_form().title, "Edit class");
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
  on_class_field(*s, "name", "  Cell Biology ");
  on_save_class(*window, *s, true);

  const auto form = window->get_class_form();
  EXPECT_EQ(form.added_note, "Cell Biology added. Ready for the next class.");
  EXPECT_EQ(form.title, "New class");
  EXPECT_EQ(form.name, "");
  EXPECT_EQ(form.remind_before, 30);  // carried over from the class just saved
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));

  on_class_field(*s, "name", "Chemistry");
  on_meeting_day(*window, *s, 0, 1);
  on_save_class(*window, *s, false);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  const auto saved = saved_planner(*s);
  ASSERT_EQ(saved.classes.size(), 2u);
  ASSERT_NE(find_class(saved, "c1"), nullptr);
  EXPECT_EQ(find_class(saved, "c1")->name, "Cell Biology");
}

// The form opens filled: its name takes the keyboard as the sheet opens, and a form filled
// after would be read out empty, then changing.
TEST_F(ClassForm, EditClassOpensTheSheetOnTheFilledForm) {
  seed({biology()}, {});
  auto s = cell->borrow_mut();
  QStringList names_as_opened;
  QObject::connect(window.get(), &MainWindow::sheetChanged, [&] {
    if (window->get_sheet() == static_cast<int>(SheetId::ClassFormSheet))
      names_as_opened << window->get_class_form().name;
  });
  on_edit_class(*window, *s, "c1");
  EXPECT_EQ(names_as_opened, QStringList{QStringLiteral("Biology")});
}

// Notes stored longer than the form's limit (another device's, an older planner's) show whole,
// an edit of them keeps every letter it leaves, and an edit of another field keeps them all.
TEST_F(ClassForm, StoredNotesOverTheLimitAreKeptWhole) {
  domain::ClassItem stored = biology();
  stored.extra = domain::Json{{"notes", std::string(1203, 'n')}};
  seed({stored}, {});
  auto s = cell->borrow_mut();
  on_edit_class(*window, *s, "c1");
  EXPECT_EQ(window->get_class_form().notes.size(), 1203);
  on_class_field(*s, "notes", std::string(1202, 'n'));
  EXPECT_EQ(s->class_form.draft.notes.size(), 1202u);
  on_class_field(*s, "notes", std::string(1204, 'n'));  // never past what the class held
  EXPECT_EQ(s->class_form.draft.notes.size(), 1203u);
  on_class_field(*s, "notes", std::string(1203, 'n'));
  on_class_field(*s, "name", "Biology II");
  on_save_class(*window, *s, false);
  const auto planner = saved_planner(*s);
  const auto* saved = find_class(planner, "c1");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->name, "Biology II");
  EXPECT_EQ(saved->extra["notes"], std::string(1203, 'n'));
}

TEST_F(ClassForm, TheFirstClassOfANewPlannerAsksForTheTermDates) {
  auto s = cell->borrow_mut();
  type_new_class(*s, "History");
  on_save_class(*window, *s, false);
  EXPECT_EQ(s->sheet, SheetId::TermDatesPrompt);

  // A second class, or an edit, does not ask again.
  type_new_class(*s, "Chemistry");
  on_save_class(*window, *s, false);
  EXPECT_EQ(s->sheet, SheetId::None);
  on_edit_class(*window, *s, s->planner.classes.front().id);
  on_save_class(*window, *s, false);
  EXPECT_EQ(s->sheet, SheetId::None);
}

TEST_F(ClassForm, AFormThatDoesNotBuildOrSaveStaysOpenWithItsDraft) {
  auto s = cell->borrow_mut();
  reset_drafts(*window, *s, DraftAction::ClassForm, s->page);
  on_save_class(*window, *s, false);
  EXPECT_EQ(window->get_class_form().error, "Enter a class name.");
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));

  type_new_class(*s, "History");
  testing::fail_writes(s->base_db_path, "classes", "INSERT", "disk is full");
  on_save_class(*window, *s, true);
  EXPECT_EQ(window->get_class_form().error.toStdString().rfind("Could not save this class: ", 0),
            0u);
  EXPECT_NE(window->get_class_form().error.indexOf("disk is full"), -1);
  EXPECT_EQ(s->class_form.draft.name, "History");
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
  EXPECT_TRUE(saved_planner(*s).classes.empty());
}

TEST_F(ClassForm, DeleteOffersUndoOnlyForARowItChanged) {
  seed({biology()}, {});
  {
    auto s = cell->borrow_mut();
    on_delete_class(*window, cell, *s);  // nothing being edited
    EXPECT_FALSE(s->pending_undo.has_value());

    on_edit_class(*window, *s, "c1");
    testing::fail_writes(s->base_db_path, "classes", "UPDATE", "database is locked");
    on_delete_class(*window, cell, *s);
    EXPECT_NE(window->get_class_form().error.indexOf("database is locked"), -1);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
    EXPECT_FALSE(s->pending_undo.has_value());
    EXPECT_FALSE(saved_planner(*s).classes.front().deleted_at.has_value());

    testing::allow_writes(s->base_db_path, "classes", "UPDATE");
    on_delete_class(*window, cell, *s);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
    ASSERT_TRUE(s->pending_undo.has_value());
    EXPECT_EQ(s->pending_undo->label, "Biology deleted");
    EXPECT_EQ(s->pending_undo->kind, UndoKind::ClassDeleted);
    EXPECT_TRUE(saved_planner(*s).classes.front().deleted_at.has_value());
  }
  timers.advance(8000ms);
  EXPECT_TRUE(cell->borrow()->pending_undo.has_value());
  timers.advance(100ms);
  EXPECT_FALSE(cell->borrow()->pending_undo.has_value());
}

TEST_F(ClassForm, DeletingAClassDeletedElsewhereClosesTheFormWithoutUndo) {
  auto gone = biology();
  gone.deleted_at = 5;
  seed({gone}, {});
  auto s = cell->borrow_mut();
  s->class_form.editing_id = "c1";
  s->sheet = SheetId::ClassFormSheet;
  on_delete_class(*window, cell, *s);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  EXPECT_FALSE(s->pending_undo.has_value());
  EXPECT_EQ(saved_planner(*s).classes.front().deleted_at, 5);
}

// The class card keeps its last record once its class is deleted (on another device, or by a
// restore): its "Edit class" then leaves the card open and the form's draft untouched, and
// brings nothing of the class back. An archived class is still there to edit.
TEST_F(ClassForm, EditClassOpensOnlyAClassThatIsStillThere) {
  auto gone = biology();
  gone.deleted_at = 5;
  auto archived = biology();
  archived.id = "c2";
  archived.name = "Old Latin";
  archived.archived = true;
  seed({gone, archived}, {});
  auto s = cell->borrow_mut();
  s->sheet = SheetId::ClassDetailSheet;
  after_change(*window, *s, Changed::Page);
  on_edit_class(*window, *s, "c1");
  EXPECT_EQ(s->sheet, SheetId::ClassDetailSheet);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassDetailSheet));
  EXPECT_FALSE(s->class_form.editing_id.has_value());
  EXPECT_EQ(s->class_form.draft.name, "");
  EXPECT_EQ(saved_planner(*s).classes.front().deleted_at, 5);

  on_edit_class(*window, *s, "c2");
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::ClassFormSheet));
  EXPECT_EQ(window->get_class_form().name, "Old Latin");
}

TEST_F(ClassForm, OnlyAMeetingLinkThatReadsIsOpened) {
  auto s = cell->borrow_mut();
  auto* opener = static_cast<integrations::RecordingLinkOpener*>(s->adapters.links.get());
  for (const char* refused :
       {"not a link", "javascript:alert(1)", "file:///etc/passwd", "ftp://files.example.com/a",
        "zoom.us/j/1 2", "https://user:secret@zoom.us/j/1"}) {
    on_open_meeting_link(*s, refused);
  }
  EXPECT_TRUE(opener->opened().empty());
  on_open_meeting_link(*s, "zoom.us/j/123456");
  ASSERT_EQ(opener->opened().size(), 1u);
}

}  // namespace class_handlers_test
}  // namespace quillmark::app

namespace quillmark::app {
namespace class_handlers_test {

using ClassLists = testing::AppFixture;

TEST_F(ClassLists, CurrentAndArchivedClassesAreListedApartAndDeletedOnesNowhere) {
  auto named = [](const char* id, const char* name) {
    domain::ClassItem c;
    c.id = id;
    c.name = name;
    return c;
  };
  auto art = named("a", "Art");
  art.archived = true;
  auto bio = named("b", "Biology");
  bio.deleted_at = 3;
  auto zoo = named("z", "Zoology");
  zoo.color = domain::SubjectColor::Teal;
  seed({zoo, art, bio, named("l", "algebra")}, {});
  build_class_lists(*window, cell->borrow()->planner);

  const auto rows = [](RowModel* model) {
    std::vector<std::pair<QString, bool>> out;
    for (int i = 0; i < model->rowCount(); ++i) {
      const auto row = model->row<ClassRow>(i);
      out.emplace_back(row.name, row.archived);
    }
    return out;
  };
  using Rows = std::vector<std::pair<QString, bool>>;
  EXPECT_EQ(rows(window->get_classes()), (Rows{{"algebra", false}, {"Zoology", false}}));
  EXPECT_EQ(rows(window->get_archived_classes()), (Rows{{"Art", true}}));
  EXPECT_EQ(window->get_classes()->row<ClassRow>(1).color,
            static_cast<int>(domain::SubjectColor::Teal));
}

}  // namespace class_handlers_test
}  // namespace quillmark::app
