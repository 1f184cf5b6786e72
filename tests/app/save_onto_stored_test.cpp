// Each form's save beside another writer: the student's edit is stored, and what the other
// writer stored meanwhile (in a field the form does not show, and in one it shows but the
// student left alone) is kept.

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "app/app_fixture.hpp"
#include "app/store_faults.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/grades/grades_models.hpp"
#include "app/features/imports/feed_handlers.hpp"
#include "app/features/imports/import_handlers.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/today/today_extras_actions_handlers.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace save_onto_stored_test {

using namespace std::chrono_literals;
using testing::AppFixture;

// Base of the suites below. The store's file is written from two sides: the handlers act through
// the app's own state, and `other_writer` runs SQL over a connection of its own, so the planner in
// memory does not learn of that write until something reads the store again. Results are taken
// from the file with `read`, not from memory, so a save that only looks right in the window does
// not pass.
class SaveOntoStored : public AppFixture {
 public:
  // The state stays mutably borrowed for the whole callback. Code inside uses the `s` it is given,
  // also for the store's path, while `other_writer` and `read` borrow the cell themselves and are
  // called between two `with` calls.
  void with(const std::function<void(MainWindow&, AppState&)>& act) {
    auto state = cell->borrow_mut();
    act(*window, *state);
  }
  // For handlers that take the cell as well as the borrowed state, as the note handlers do: their
  // save comes later, from a timer, after this borrow has ended.
  void with_cell(const std::function<void(MainWindow&, const AppCellRef&, AppState&)>& act) {
    auto state = cell->borrow_mut();
    act(*window, cell, *state);
  }
  // A key in the note editor, and the autosave that follows.
  void type_in_note(const char* key, const char* value) {
    with_cell([&](MainWindow& w, const AppCellRef& c, AppState& s) {
      note_field_edited(WeakWindow(&w), c, s, QString::fromUtf8(key), QString::fromUtf8(value));
    });
  }
  // The delay passes on the fixture's timers, not in real time. Without this call a typed note
  // stays unsaved and the query after it would read the old row.
  void wait_for_autosave() { timers.advance(500ms); }
  // The custom scale, stored as the standard one, open in its editor.
  void open_custom_scale() {
    with([](MainWindow& w, AppState& s) {
      on_save_scale(w, s, "custom");
      on_scale_preset(w, s, "standard");
    });
  }

 protected:
  // Seeds one record of each kind under the ids the cases use: class c1, task t1 in it, note n1
  // and grade g1, with one profile. A failed ASSERT here keeps the test body from running.
  void SetUp() override {
    AppFixture::SetUp();
    const auto c1 = planner_fixture::course("c1", "Calculus II", {1, 3}, 540, 600, "Hall 1");
    auto t1 = testing::task("t1", "Problem set 7");
    t1.class_id = "c1";
    t1.notes = "Chapter 4";
    seed({c1}, {t1}, {testing::note("n1", "Lecture 1", "first")});
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.grades().save(testing::quiz_grade("g1", "c1"), 1).has_value());
    domain::Profile profile;
    profile.username = "Ada";
    profile.finals_date = domain::make_date(2026, 5, 1);
    ASSERT_TRUE(state->store.profile().save(profile, 1).has_value());
    // The grade and the profile went straight into the store. The forms open on the planner in
    // memory, which holds neither until everything is read back.
    state->planner = *state->store.load_all();
  }

  // Another program's connection to the same file, as sqlite3 or a sync on another thread.
  void other_writer(const std::string& sql) { testing::run_sql(cell->borrow()->store.path(), sql); }
  // Opens the file anew, so it sees just what has been committed.
  std::string read(const std::string& sql) {
    return testing::query_text(cell->borrow()->store.path(), sql);
  }

  // Routes the app's delayed work to the fixture's `timers`. As a member of the derived class it
  // is destroyed before the base's timers, so the scheduler is not left pointing at timers that
  // are gone.
  ScopedScheduler installed{timers};
};

// One form's run, in the order of its members: `open`, `other_writes`, `edit_and_save`, then
// `stored_query`, whose single text must equal `stored`. The texts are bare pointers, so they have
// to be literals or strings that live as long as the program; a temporary's c_str() would dangle
// by the time the case runs.
struct FormCase {
  const char* name;
  std::function<void(SaveOntoStored&)> open;
  // While the form is open: a field it does not show, and one it shows that stays untouched.
  const char* other_writes;
  std::function<void(SaveOntoStored&)> edit_and_save;
  const char* stored_query;
  const char* stored;
};

// GoogleTest finds this by argument lookup and prints the case's name in its messages; otherwise
// it would dump the struct's bytes.
void PrintTo(const FormCase& c, std::ostream* out) { *out << c.name; }

class FormSaves : public SaveOntoStored, public ::testing::WithParamInterface<FormCase> {};

// The other writer must come between opening and saving. Written before the open, its values would
// be in the form from the start, and a save that writes the whole form back over the row would
// pass unnoticed.
TEST_P(FormSaves, KeepWhatAnotherWriterStoredWhileTheFormWasOpen) {
  const FormCase& c = GetParam();
  c.open(*this);
  other_writer(c.other_writes);
  c.edit_and_save(*this);
  EXPECT_EQ(read(c.stored_query), c.stored);
}

// The expected texts put the student's edit beside the other writer's values, joined by '|'. In
// SQL a NULL anywhere in such a chain makes the whole text NULL, so a lost member fails the
// comparison too.
INSTANTIATE_TEST_SUITE_P(
    Forms, FormSaves,
    ::testing::Values(
        FormCase{"task form",
                 [](SaveOntoStored& form) {
                   // The form now holds the notes "Chapter 4". The other writer then changes them,
                   // and marks the task done, which the form does not show. A save that wrote each
                   // field of the form would put "Chapter 4" back; only the title was typed, so
                   // only the title may change.
                   form.with([](MainWindow& w, AppState& s) { on_edit_task(w, s, "t1"); });
                 },
                 "UPDATE tasks SET done = 1, extra = json_set(extra, '$.fromPhone', 1), "
                 "notes = 'Phone notes', updated_at = updated_at + 1 WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) {
                     on_task_text_field(s, "title", "PS7 typed");
                     on_save_task(w, s);
                   });
                 },
                 "SELECT title || '|' || done || '|' || json_extract(extra, '$.fromPhone') || "
                 "'|' || notes FROM tasks WHERE id = 't1'",
                 "PS7 typed|1|1|Phone notes"},
        FormCase{"class form",
                 [](SaveOntoStored& form) {
                   // Opened while the name is still "Calculus II". The student changes the room of
                   // the first meeting only, so the stored "Calculus Two" has to win over the name
                   // the form still shows.
                   form.with([](MainWindow& w, AppState& s) { on_edit_class(w, s, "c1"); });
                 },
                 "UPDATE classes SET archived = 1, extra = json_set(extra, '$.fromPhone', 1), "
                 "name = 'Calculus Two' WHERE id = 'c1'",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) {
                     on_meeting_field(s, 0, "room", "Hall 4");
                     on_save_class(w, s, false);
                   });
                 },
                 "SELECT room || '|' || archived || '|' || json_extract(extra, '$.fromPhone') || "
                 "'|' || name FROM classes WHERE id = 'c1'",
                 "Hall 4|1|1|Calculus Two"},
        FormCase{"note editor's autosave",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { on_select_note(w, s, "n1"); });
                 },
                 "UPDATE notes SET task_id = 't1', title = 'Lecture 1 (phone)' WHERE id = 'n1'",
                 [](SaveOntoStored& form) {
                   // There is no Save to press here: the key marks the body as changed, and the
                   // autosave has to write it without the title the editor was opened with,
                   // "Lecture 1".
                   form.type_in_note("body", "first, typed");
                   form.wait_for_autosave();
                 },
                 "SELECT body || '|' || task_id || '|' || title FROM notes WHERE id = 'n1'",
                 "first, typed|t1|Lecture 1 (phone)"},
        FormCase{"note's date",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { on_select_note(w, s, "n1"); });
                 },
                 "UPDATE notes SET task_id = 't1', body = 'phone body' WHERE id = 'n1'",
                 [](SaveOntoStored& form) {
                   // The date goes through the same edit and autosave path as the body, so here
                   // the body is the untouched field: "phone body" must survive although the
                   // editor still holds "first".
                   form.type_in_note("date", "2024-09-05");
                   form.wait_for_autosave();
                 },
                 "SELECT date || '|' || task_id || '|' || body FROM notes WHERE id = 'n1'",
                 "2024-09-05|t1|phone body"},
        FormCase{"note's class picker",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { on_select_note(w, s, "n1"); });
                 },
                 "UPDATE notes SET task_id = 't1', body = 'phone body' WHERE id = 'n1'",
                 [](SaveOntoStored& form) {
                   // The picker is not a text field and has its own handler, but its change is
                   // stored under the same rule; the note had no class before, so "c1" in the
                   // result can only come from this choice.
                   form.with_cell([](MainWindow& w, const AppCellRef& c, AppState& s) {
                     on_set_note_class(w, c, s, "c1");
                   });
                   form.wait_for_autosave();
                 },
                 "SELECT class_id || '|' || task_id || '|' || body FROM notes WHERE id = 'n1'",
                 "c1|t1|phone body"},
        FormCase{"grade form",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { on_edit_grade(w, s, "g1"); });
                 },
                 "UPDATE grades SET task_id = 't1', score = 9 WHERE id = 'g1'",
                 [](SaveOntoStored& form) {
                   // The stored score comes back as "9.0" because SQLite writes a floating-point
                   // value with its decimal when it is joined into a text.
                   form.with([](MainWindow& w, AppState& s) {
                     on_grade_field(w, s, "title", "Quiz 1 redo");
                     on_save_grade(w, s, false);
                   });
                 },
                 "SELECT title || '|' || score || '|' || task_id FROM grades WHERE id = 'g1'",
                 "Quiz 1 redo|9.0|t1"},
        FormCase{"handout review's class",
                 [](SaveOntoStored& form) {
                   // The review offers changes for a class that is already in the planner. Saving
                   // it adds the modality to c1, while the name and the room changed after the
                   // review was opened stay as the other writer left them.
                   form.with(
                       [](MainWindow& w, AppState& s) { handout::demo_sample_handout(w, s); });
                 },
                 "UPDATE classes SET name = 'Calculus Two', room = 'Hall 9' WHERE id = 'c1'",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { handout::save_import(w, s); });
                 },
                 "SELECT name || '|' || room || '|' || json_extract(extra, '$.modality') FROM "
                 "classes WHERE id = 'c1'",
                 "Calculus Two|Hall 9|online"},
        FormCase{"task sheet's planning minutes",
                 [](SaveOntoStored& form) {
                   // The sheet is set up through the state alone: the open task's id says which
                   // record the minutes belong to, and the text "45" waits there until the save
                   // turns it into the number under planningOverrideMinutes.
                   form.with([](MainWindow&, AppState& s) {
                     s.open_task_id = "t1";
                     task_detail::on_planning_minutes_text(s, "45");
                   });
                 },
                 "UPDATE tasks SET done = 1, title = 'PS7 (phone)' WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { task_detail::on_save_minutes(w, s); });
                 },
                 "SELECT json_extract(extra, '$.planningOverrideMinutes') || '|' || done || '|' "
                 "|| title FROM tasks WHERE id = 't1'",
                 "45|1|PS7 (phone)"},
        FormCase{"settings' name",
                 [](SaveOntoStored& form) {
                   // The profile is one row whose `data` column is a single JSON text. Writing
                   // that text from memory would drop both the unknown member and the new finals
                   // date, so the save has to merge member by member rather than column by column.
                   form.with([](MainWindow&, AppState& s) { open_profile_editor(s); });
                 },
                 "UPDATE profile SET data = json_set(data, '$.extra.fromPhone', 1, "
                 "'$.finals_date', '2026-05-20')",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) {
                     profile_field(s, "username", "Sam");
                     save_profile_form(w, s);
                   });
                 },
                 "SELECT json_extract(data, '$.username') || '|' || "
                 "json_extract(data, '$.extra.fromPhone') || '|' || "
                 "json_extract(data, '$.finals_date') FROM profile",
                 "Sam|1|2026-05-20"},
        FormCase{"settings' term",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow&, AppState& s) { open_profile_editor(s); });
                 },
                 "UPDATE profile SET data = json_set(data, '$.extra.fromPhone', 1, "
                 "'$.finals_date', '2026-05-20')",
                 [](SaveOntoStored& form) {
                   // The term's name is kept among the extra members, while the finals date beside
                   // it on the same card is a member of the profile itself. One typed, the other
                   // untouched: only the typed one may be written.
                   form.with([](MainWindow& w, AppState& s) {
                     profile_field(s, "term-name", "Spring 2026");
                     save_profile_form(w, s);
                   });
                 },
                 "SELECT json_extract(data, '$.extra.termName') || '|' || "
                 "json_extract(data, '$.extra.fromPhone') || '|' || "
                 "json_extract(data, '$.finals_date') FROM profile",
                 "Spring 2026|1|2026-05-20"},
        FormCase{"settings' theme",
                 [](SaveOntoStored&) {},
                 "UPDATE profile SET data = json_set(data, '$.extra.fromPhone', 1, "
                 "'$.username', 'Ada L.')",
                 [](SaveOntoStored& form) {
                   // No form is open here. The handler starts from the profile in memory, read in
                   // SetUp, where the name is still "Ada"; the stored "Ada L." must outlast the
                   // theme's save.
                   form.with([](MainWindow& w, AppState& s) { set_dark_theme(w, s, true); });
                 },
                 "SELECT json_extract(data, '$.theme') || '|' || "
                 "json_extract(data, '$.extra.fromPhone') || '|' || "
                 "json_extract(data, '$.username') FROM profile",
                 "dark|1|Ada L."},
        // What a form fills in by itself is no edit, and what it starts from is what it opened
        // on: the other writer's value stands.
        FormCase{"class form's reminder switch, left alone",
                 [](SaveOntoStored& form) {
                   // The form shows a state for the reminder switch although c1 stores none. The
                   // other writer then stores `false`, which json_extract returns as 0. The switch
                   // was not touched, so the form's own value must not replace it.
                   form.with([](MainWindow& w, AppState& s) { on_edit_class(w, s, "c1"); });
                 },
                 "UPDATE classes SET extra = json_set(extra, '$.alarm', json('false')) "
                 "WHERE id = 'c1'",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) {
                     on_class_field(s, "name", "Calculus III");
                     on_save_class(w, s, false);
                   });
                 },
                 "SELECT name || '|' || json_extract(extra, '$.alarm') FROM classes "
                 "WHERE id = 'c1'",
                 "Calculus III|0"},
        FormCase{"class form on a class stored without the switch",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) { on_edit_class(w, s, "c1"); });
                 },
                 "UPDATE classes SET archived = 1 WHERE id = 'c1'",
                 [](SaveOntoStored& form) {
                   // json_type gives NULL where a member is absent, and coalesce turns that into
                   // 'none'. Ending in 'none' shows that the save did not write the switch's
                   // filled-in state into a class that had no such member.
                   form.with([](MainWindow& w, AppState& s) {
                     on_class_field(s, "name", "Calculus III");
                     on_save_class(w, s, false);
                   });
                 },
                 "SELECT name || '|' || coalesce(json_type(extra, '$.alarm'), 'none') || '|' || "
                 "archived FROM classes WHERE id = 'c1'",
                 "Calculus III|none|1"},
        FormCase{"quotes editor saved untouched",
                 [](SaveOntoStored& form) {
                   // The editor is opened and saved with no typing in between. The list it was
                   // opened with is older than the stored one and must not be written over it.
                   form.with(
                       [](MainWindow& w, AppState& s) { today_extras::on_edit_quotes(w, s); });
                 },
                 "UPDATE profile SET data = json_set(data, '$.extra.quotes', "
                 "json('[\"From the phone\"]'))",
                 [](SaveOntoStored& form) {
                   form.with(
                       [](MainWindow& w, AppState& s) { today_extras::on_save_quotes(w, s); });
                 },
                 "SELECT json_extract(data, '$.extra.quotes') FROM profile",
                 "[\"From the phone\"]"},
        FormCase{"quotes editor saved untouched after a reload",
                 [](SaveOntoStored& form) {
                   // "Old one" is put both in memory and in the store, so the editor opens on a
                   // list that the other writer then replaces.
                   form.with([](MainWindow& w, AppState& s) {
                     s.planner.profile.extra["quotes"] = {"Old one"};
                     // A failed ASSERT leaves this lambda only; the case goes on and reports the
                     // failure.
                     ASSERT_TRUE(s.store.profile().save(s.planner.profile, 2).has_value());
                     today_extras::on_edit_quotes(w, s);
                   });
                 },
                 "UPDATE profile SET data = json_set(data, '$.extra.quotes', "
                 "json('[\"From the phone\"]'))",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) {
                     // A task ticked on Today reads the planner again.
                     after_change(w, s, Changed::Tasks);
                     // After the reload the planner in memory holds "From the phone" while the
                     // editor's text is still "Old one". Compared with the planner, the text would
                     // look typed and be written back. It has to be compared with what the editor
                     // was opened on.
                     today_extras::on_save_quotes(w, s);
                   });
                 },
                 "SELECT json_extract(data, '$.extra.quotes') FROM profile",
                 "[\"From the phone\"]"},
        FormCase{"settings' term after the name",
                 [](SaveOntoStored& form) {
                   // The term's start is typed and saved before the other writer moves it to 7
                   // September. From then on it is no longer an edit of this form, though the card
                   // was the one that wrote it.
                   form.with([](MainWindow& w, AppState& s) {
                     open_profile_editor(s);
                     profile_field(s, "term-start", "2026-09-01");
                     save_profile_form(w, s);
                   });
                 },
                 "UPDATE profile SET data = json_set(data, '$.term_start', '2026-09-07')",
                 [](SaveOntoStored& form) {
                   // Two saves follow, one for the name and one for the finals date. If the first
                   // save left 1 September marked as typed, either of them would write it back
                   // over 7 September.
                   form.with([](MainWindow& w, AppState& s) {
                     profile_field(s, "username", "Sam");
                     save_profile_form(w, s);
                     profile_field(s, "finals", "2026-12-18");
                     save_profile_form(w, s);
                   });
                 },
                 "SELECT json_extract(data, '$.username') || '|' || "
                 "json_extract(data, '$.term_start') || '|' || "
                 "json_extract(data, '$.finals_date') FROM profile",
                 "Sam|2026-09-07|2026-12-18"},
        FormCase{"settings' name after the term",
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow&, AppState& s) { open_profile_editor(s); });
                 },
                 "UPDATE profile SET data = json_set(data, '$.username', 'Ada L.')",
                 [](SaveOntoStored& form) {
                   // The first save stores the term's name; the second has nothing new to store.
                   // It must not take the name "Ada" that the form was opened with for an edit and
                   // write it over "Ada L.".
                   form.with([](MainWindow& w, AppState& s) {
                     profile_field(s, "term-name", "Spring 2026");
                     save_profile_form(w, s);
                     save_profile_form(w, s);
                   });
                 },
                 "SELECT json_extract(data, '$.username') || '|' || "
                 "json_extract(data, '$.extra.termName') FROM profile",
                 "Ada L.|Spring 2026"},
        FormCase{"settings' grading scale, band by band",
                 [](SaveOntoStored& form) { form.open_custom_scale(); },
                 "UPDATE profile SET data = json_set(data, '$.extra.customScale[3].min', 84)",
                 [](SaveOntoStored& form) {
                   // The scale is a list inside the profile, yet it merges band by band: the
                   // student's 94 goes into the first band, and the fourth, the B, keeps the 84
                   // stored meanwhile. A list replaced as a whole would lose one of the two.
                   form.with(
                       [](MainWindow& w, AppState& s) { on_scale_cell(w, s, 0, "min", "94"); });
                 },
                 "SELECT json_extract(data, '$.extra.customScale[0].min') || '|' || "
                 "json_extract(data, '$.extra.customScale[3].letter') || "
                 "json_extract(data, '$.extra.customScale[3].min') FROM profile",
                 "94|B84"}));

// The custom scale's editor shows the bands another writer stored, once read back or once a save
// brings them.
TEST_F(SaveOntoStored, TheScaleEditorShowsTheBandsAnotherWriterStored) {
  // Reads the fourth band as the editor would show it, as "letter min". `at` throws if the list is
  // shorter, so a missing band cannot pass for an empty text.
  const auto shown_b = [&] {
    auto s = cell->borrow();
    const auto rows = editor_of(*s).rows;
    return rows.at(3).letter + " " + rows.at(3).min;
  };
  open_custom_scale();
  other_writer("UPDATE profile SET data = json_set(data, '$.extra.customScale[3].min', 84)");
  // First way back: the change notice makes the app read the profile again, and the open editor
  // has to follow it to 84.
  with([](MainWindow& w, AppState& s) { after_change(w, s, Changed::Profile); });
  EXPECT_EQ(shown_b(), "B 84");

  other_writer("UPDATE profile SET data = json_set(data, '$.extra.customScale[3].min', 85)");
  // Second way back: nothing is read in between, so the editor still shows 84 when the first band
  // is typed. The save meets the stored 85, and both the editor and the file must end up with it.
  with([](MainWindow& w, AppState& s) { on_scale_cell(w, s, 0, "min", "94"); });
  EXPECT_EQ(shown_b(), "B 85");
  EXPECT_EQ(read("SELECT json_extract(data, '$.extra.customScale[0].min') || '|' || "
                 "json_extract(data, '$.extra.customScale[3].min') FROM profile"),
            "94|85");
}

// After either profile card's save both show what is now stored: what the student typed in the
// other went with the save, what another writer stored in a field left alone stays.
TEST_F(SaveOntoStored, AProfileFormsSaveLeavesTheOtherShowingWhatIsStored) {
  cell->borrow_mut()->page = PageId::Settings;
  // The first save leaves 1 September stored. The term's end is then typed without a save, so it
  // is still waiting on its card when the name is saved from the other one.
  with([](MainWindow& w, AppState& s) {
    open_profile_editor(s);
    profile_field(s, "term-start", "2026-09-01");
    save_profile_form(w, s);
    profile_field(s, "term-end", "2026-12-20");
  });
  other_writer("UPDATE profile SET data = json_set(data, '$.term_start', '2026-09-07')");
  with([](MainWindow& w, AppState& s) {
    profile_field(s, "username", "Sam");
    save_profile_form(w, s);
  });
  // The start was saved earlier and not touched since, so the card takes the other writer's 7
  // September. The end was still waiting and has gone into the store with the name's save, so it
  // stays on show.
  EXPECT_EQ(window->get_sign_in_state().draft_term_start, u"2026-09-07"_qs);
  EXPECT_EQ(window->get_sign_in_state().draft_term_end, u"2026-12-20"_qs);

  other_writer("UPDATE profile SET data = json_set(data, '$.username', 'Sam B.')");
  // A save with nothing typed still brings the form up to date: the name stored a moment before
  // appears both in the draft and in the name shown beside it.
  with([](MainWindow& w, AppState& s) { save_profile_form(w, s); });
  EXPECT_EQ(window->get_sign_in_state().draft_username, u"Sam B."_qs);
  EXPECT_EQ(window->get_sign_in_state().username, u"Sam B."_qs);
  EXPECT_EQ(read("SELECT json_extract(data, '$.term_start') || '|' || "
                 "json_extract(data, '$.term_end') FROM profile"),
            "2026-09-07|2026-12-20");
}

// Where the two writers' fields make no record the form would save, and where another writer
// deleted the record the form edits.

// Each form opened on the fixture's record.
void open_task(SaveOntoStored& form) {
  form.with([](MainWindow& w, AppState& s) { on_edit_task(w, s, "t1"); });
}
void open_class(SaveOntoStored& form) {
  form.with([](MainWindow& w, AppState& s) { on_edit_class(w, s, "c1"); });
}
void open_grade(SaveOntoStored& form) {
  form.with([](MainWindow& w, AppState& s) { on_edit_grade(w, s, "g1"); });
}
void open_note(SaveOntoStored& form) {
  form.with([](MainWindow& w, AppState& s) { on_select_note(w, s, "n1"); });
}

void open_settings(SaveOntoStored& form) {
  form.with([](MainWindow&, AppState& s) { open_profile_editor(s); });
}
// Settings › Term & finals: one field typed, then Save.
std::function<void(SaveOntoStored&)> save_term(const char* field, const char* text) {
  // The returned function runs much later, when the case does, so it copies the two pointers. The
  // inner lambda may use references because `with` calls it before returning.
  return [=](SaveOntoStored& form) {
    form.with([&](MainWindow& w, AppState& s) {
      profile_field(s, field, text);
      save_profile_form(w, s);
    });
  };
}

// The task form opened on a task due on 2026-03-12 at 17:00.
void open_dated_task(SaveOntoStored& form) {
  // The row is changed and read back before the form opens, since the form takes its values from
  // the planner in memory. This change belongs to the starting point, not to the other writer's
  // later one.
  form.with([](MainWindow& w, AppState& s) {
    testing::run_sql(s.store.path(),
                     "UPDATE tasks SET due = '2026-03-12', due_time = '17:00' WHERE id = 't1'");
    s.planner = *s.store.load_all();
    on_edit_task(w, s, "t1");
  });
}

// A due text the task's column cannot hold, kept among its members (as a pull stores one).
constexpr const char* kDueAmongMembers =
    "UPDATE tasks SET due = NULL, due_time = NULL, extra = json_set(extra, '$.due', 'tomorrow') "
    "WHERE id = 't1'";

// The task form opened on the task as `stored` leaves it.
std::function<void(SaveOntoStored&)> open_task_over(const char* stored) {
  // `stored` is captured as a pointer and used only when the case runs, so it must be a literal or
  // a constant of this namespace.
  return [stored](SaveOntoStored& form) {
    form.with([stored](MainWindow& w, AppState& s) {
      testing::run_sql(s.store.path(), stored);
      s.planner = *s.store.load_all();
      on_edit_task(w, s, "t1");
    });
  };
}

// The edit and the save share one borrow, so nothing can be written to the state between them.
// `edit` gets the state alone; only the save needs the window.
void save_task_with(SaveOntoStored& form, const std::function<void(AppState&)>& edit) {
  form.with([&](MainWindow& w, AppState& s) {
    edit(s);
    on_save_task(w, s);
  });
}

// "No deadline" chosen and saved on the task form opened over the task as `stored` leaves it,
// while another writer changes its notes.
FormCase no_deadline_over(const char* name, const char* stored) {
  // Preset 0 is the "No deadline" choice. The row may hold a date or time the form could not read,
  // so an empty Date field is not enough to tell that something must be cleared: the choice itself
  // has to empty both columns, leaving "none|none|Phone notes".
  return {name, open_task_over(stored), "UPDATE tasks SET notes = 'Phone notes' WHERE id = 't1'",
          [](SaveOntoStored& form) {
            save_task_with(form, [](AppState& s) { on_task_due_preset(s, 0); });
          },
          "SELECT ifnull(due, 'none') || '|' || ifnull(due_time, 'none') || '|' || notes "
          "FROM tasks WHERE id = 't1'",
          "none|none|Phone notes"};
}

// The feed fetch answers at once with one task, on this thread.
FeedFetchSetup answering_fetch() {
  // Stands in for the whole fetch, from token to answer. `start` calls the work directly instead
  // of handing it to a thread, so when the handler returns, the answer has already arrived and no
  // test has to wait for it.
  return FeedFetchSetup{
      .transport = [](const net::HttpRequest&) -> std::expected<net::HttpResponse, std::string> {
        return net::HttpResponse{.status = 200,
                                 .body = R"({"tasks":[{"id":"x1","title":"Essay","due":"2099-03-01"}]})"};
      },
      .token = [](bool) -> std::expected<std::string, integrations::web::TokenFailure> {
        return std::string("token");
      },
      .signed_in = true,
      .base_address = "https://quillmark.app",
      .start = [](std::function<void()> work) { work(); }};
}

// The setup is replaced only while this function runs. That is long enough because the fetch
// finishes inside on_add_calendar_feed; with work on another thread the replacement could be gone
// before it was used.
void add_feed(SaveOntoStored& form, const char* address) {
  const ScopedFeedFetchSetup fetch(answering_fetch());
  form.with([&](MainWindow&, AppState& s) {
    on_feed_address_edited(s, address);
    on_add_calendar_feed(s, nullptr);
  });
}

// A `lastSyncedAt` of 0 makes this feed read as ":0" in kStoredFeeds.
constexpr const char* kPhoneFeed =
    R"({"id":"f-phone","url":"https://phone.edu/p.ics","label":"phone.edu","lastSyncedAt":0})";
// The path `[#]` names the place after the last element, so this adds to the list and keeps the
// feed the student already has in it.
const std::string kFeedAddedElsewhere = std::string("UPDATE profile SET data = json_insert(data, "
                                                    "'$.extra.feeds[#]', json('") +
                                        kPhoneFeed + "'))";
// Sets the whole list. Used where the profile has no feeds yet, and so none of the student's to
// lose.
const std::string kFeedsSetElsewhere =
    std::string("UPDATE profile SET data = json_set(data, '$.extra.feeds', json('[") + kPhoneFeed +
    "]'))";
// One word per feed, in the order stored: its address, a colon, then 1 if it was ever synced and 0
// if not. The comparison turns the sync time, which differs from run to run, into a fixed digit.
constexpr const char* kStoredFeeds =
    "SELECT group_concat(json_extract(value, '$.url') || ':' || "
    "(json_extract(value, '$.lastSyncedAt') > 0), ' ') FROM profile, "
    "json_each(json_extract(data, '$.extra.feeds'))";

// The quotes editor opened on `quotes`, a JSON list.
std::function<void(SaveOntoStored&)> open_quotes_on(const char* quotes) {
  // `quotes` is spliced into an SQL text between single quotes, so a quote with an apostrophe
  // would end the literal early. The planner is read back before the editor opens on the new list.
  return [quotes](SaveOntoStored& form) {
    form.with([quotes](MainWindow& w, AppState& s) {
      testing::run_sql(s.store.path(),
                       std::string("UPDATE profile SET data = json_set(data, '$.extra.quotes', "
                                   "json('") +
                           quotes + "'))");
      s.planner = *s.store.load_all();
      today_extras::on_edit_quotes(w, s);
    });
  };
}
std::function<void(SaveOntoStored&)> save_quotes(const char* text) {
  // The text replaces the editor's whole content, one quote to a line, so a line that is meant to
  // stay unchanged has to be given again.
  return [text](SaveOntoStored& form) {
    form.with([text](MainWindow& w, AppState& s) {
      today_extras::on_quotes_text(s, text);
      today_extras::on_save_quotes(w, s);
    });
  };
}
constexpr const char* kStoredQuotes = "SELECT json_extract(data, '$.extra.quotes') FROM profile";

// Three lists meet in these cases: the one the editor opened on, the one typed and the one now
// stored. With ["Keep going","Rest"] opened and "Keep going!" and "Rest" typed, only the first
// line is an edit. It replaces the first stored quote, while an added third one or a changed
// second one stays. Members that are no text have no line in the editor and keep their place.
INSTANTIATE_TEST_SUITE_P(
    Quotes, FormSaves,
    ::testing::Values(
        FormCase{
            "quotes editor: a quote appended meanwhile", open_quotes_on(R"(["Keep going","Rest"])"),
            "UPDATE profile SET data = json_insert(data, '$.extra.quotes[#]', 'From the phone')",
            save_quotes("Keep going!\nRest"), kStoredQuotes,
            R"(["Keep going!","Rest","From the phone"])"},
        FormCase{"quotes editor: a line left alone, changed meanwhile",
                 open_quotes_on(R"(["Keep going","Rest"])"),
                 "UPDATE profile SET data = json_set(data, '$.extra.quotes[1]', 'Rest well')",
                 save_quotes("Keep going!\nRest"), kStoredQuotes, R"(["Keep going!","Rest well"])"},
        FormCase{"quotes editor: a member it cannot show, changed meanwhile",
                 open_quotes_on(R"(["Keep going",7])"),
                 "UPDATE profile SET data = json_set(data, '$.extra.quotes[1]', 8)",
                 save_quotes("Keep going!"), kStoredQuotes, R"(["Keep going!",8])"},
        FormCase{"quotes editor: quotes stored meanwhile on a planner with no profile",
                 [](SaveOntoStored& form) {
                   // Removes the row and reads the planner again, so the editor opens with no
                   // profile behind it. By the time it saves, the other writer has made one, and
                   // "Mine" has to be added after that list's quote instead of replacing the row.
                   form.with([](MainWindow& w, AppState& s) {
                     testing::run_sql(s.store.path(), "DELETE FROM profile");
                     s.planner = *s.store.load_all();
                     today_extras::on_edit_quotes(w, s);
                   });
                 },
                 "INSERT INTO profile (id, data, updated_at) VALUES (1, json_object('username', "
                 "'Ada', 'theme', 'light', 'accent', 'pink', 'attention_days', 3, 'extra', "
                 "json_object('quotes', json_array('From the phone'))), 1)",
                 save_quotes("Mine"), kStoredQuotes, R"(["From the phone","Mine"])"}));

// Here the two writers' fields do not fit together in one record. The student's edit wins, and the
// fields that depend on it are brought into line: either the form's own value comes along or the
// other writer's is cleared.
INSTANTIATE_TEST_SUITE_P(
    Edges, FormSaves,
    ::testing::Values(
        FormCase{"task form's due time beside a cleared deadline", open_dated_task,
                 "UPDATE tasks SET due = NULL, due_time = NULL WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   // The form opened on 12 March at 17:00 and only the time is typed. The other
                   // writer has cleared the deadline, and a time alone is no deadline, so the date
                   // the form showed is stored again with the new time.
                   save_task_with(form,
                                  [](AppState& s) { on_task_text_field(s, "due-time", "09:00"); });
                 },
                 "SELECT ifnull(due, 'none') || '|' || ifnull(due_time, 'none') FROM tasks "
                 "WHERE id = 't1'",
                 "2026-03-12|09:00"},
        FormCase{"task form's cleared deadline beside a repeat", open_dated_task,
                 "UPDATE tasks SET extra = json_set(extra, '$.repeat', 'weekly') WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   // A repeat needs a date to count from. With the deadline cleared by the
                   // student, the weekly repeat stored meanwhile goes too, and all three columns
                   // read "none".
                   save_task_with(form, [](AppState& s) { on_task_due_preset(s, 0); });
                 },
                 "SELECT ifnull(due, 'none') || '|' || ifnull(due_time, 'none') || '|' || "
                 "ifnull(json_extract(extra, '$.repeat'), 'none') FROM tasks WHERE id = 't1'",
                 "none|none|none"},
        // The date the form could not read, emptied: the time typed beside it goes with it.
        FormCase{"task form's emptied impossible date beside a typed time",
                 open_task_over(
                     "UPDATE tasks SET due = '2026-02-30', due_time = '23:30' WHERE id = 't1'"),
                 "UPDATE tasks SET notes = 'Phone notes' WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   // Emptying the field is an edit of its own: it has to remove the stored 30
                   // February, though the form could not read it as a date. The typed 10:00 then
                   // has no day to belong to.
                   save_task_with(form, [](AppState& s) {
                     on_task_text_field(s, "due", "");
                     on_task_text_field(s, "due-time", "10:00");
                   });
                 },
                 "SELECT ifnull(due, 'none') || '|' || ifnull(due_time, 'none') || '|' || notes "
                 "FROM tasks WHERE id = 't1'",
                 "none|none|Phone notes"},
        // "No deadline" clears both columns, also what the form could not read in them.
        no_deadline_over(
            "task form's no deadline over a time past the day",
            "UPDATE tasks SET due = '2027-01-04', due_time = '24:30' WHERE id = 't1'"),
        no_deadline_over(
            "task form's no deadline over an impossible date",
            "UPDATE tasks SET due = '2026-02-30', due_time = '23:30' WHERE id = 't1'"),
        no_deadline_over("task form's no deadline over an impossible date alone",
                         "UPDATE tasks SET due = '2026-02-30', due_time = NULL WHERE id = 't1'"),
        FormCase{"task form's estimate beside a reminder",
                 open_task,
                 "UPDATE tasks SET kind = 'reminder' WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   // A reminder carries no estimate. The student typed 45 minutes on what the form
                   // showed as an assignment, so the kind goes back to that and the estimate is
                   // kept with it.
                   save_task_with(form, [](AppState& s) { on_task_field(s, "estimate", "45"); });
                 },
                 "SELECT kind || '|' || ifnull(estimate_minutes, 'none') FROM tasks WHERE id = 't1'",
                 "assignment|45"},
        FormCase{"task form's reminder beside an estimate and a repeat", open_dated_task,
                 "UPDATE tasks SET estimate_minutes = 30, extra = json_set(extra, '$.repeat', "
                 "'weekly') WHERE id = 't1'",
                 [](SaveOntoStored& form) {
                   // The reverse of the case before: the student makes it a reminder, so the
                   // estimate and the repeat stored meanwhile are cleared. The due date has a
                   // place on a reminder and stays.
                   save_task_with(form, [](AppState& s) { on_task_field(s, "kind", "reminder"); });
                 },
                 "SELECT kind || '|' || ifnull(estimate_minutes, 'none') || '|' || "
                 "ifnull(json_extract(extra, '$.repeat'), 'none') || '|' || due FROM tasks "
                 "WHERE id = 't1'",
                 "reminder|none|none|2026-03-12"},
        FormCase{"feed added beside another writer's", [](SaveOntoStored&) {},
                 kFeedsSetElsewhere.c_str(),
                 [](SaveOntoStored& form) { add_feed(form, "https://school.edu/cal.ics"); },
                 kStoredFeeds, "https://phone.edu/p.ics:0 https://school.edu/cal.ics:0"},
        FormCase{"feed removed beside another writer's",
                 [](SaveOntoStored& form) { add_feed(form, "https://school.edu/cal.ics"); },
                 kFeedAddedElsewhere.c_str(),
                 [](SaveOntoStored& form) {
                   // The id is read from the planner because it was made up when the feed was
                   // added. The student's feed is first in the list, as the other writer's was
                   // added behind it, and removing by id leaves that one in place.
                   form.with([](MainWindow&, AppState& s) {
                     on_remove_calendar_feed(s, s.planner.profile.extra["feeds"][0]["id"]
                                                    .get<std::string>());
                   });
                 },
                 kStoredFeeds, "https://phone.edu/p.ics:0"},
        FormCase{"feed review beside another writer's feed",
                 [](SaveOntoStored& form) {
                   // Adding stores the feed unsynced; applying what was fetched opens the import
                   // review, which is the form this case is about.
                   add_feed(form, "https://school.edu/cal.ics");
                   form.with([](MainWindow&, AppState& s) { apply_fetched_feed(s); });
                 },
                 kFeedAddedElsewhere.c_str(),
                 [](SaveOntoStored& form) {
                   // Accepting the review records the sync, so the student's feed goes from 0 to
                   // 1. The list in memory has one feed and the stored one two: the time has to be
                   // set in the stored list, or the second feed would be lost.
                   form.with([](MainWindow& w, AppState& s) { on_apply_import(w, s); });
                 },
                 kStoredFeeds, "https://school.edu/cal.ics:1 https://phone.edu/p.ics:0"}));

// A due date the read could not read, in the task's column or among its members, opens in the
// Date field as stored, beside the stored time, with no shortcut chosen, no due line and no
// repeat: it is no day, even where the words would read as one typed.
TEST_F(SaveOntoStored, TheTaskFormShowsAStoredDateItCannotRead) {
  // `stored` puts the date out of the read's reach; `date` and `time` are what the two fields of
  // the form must then show.
  struct Case {
    const char* stored;
    const char* date;
    const char* time;
  };
  const Case cases[] = {
      {"UPDATE tasks SET due = '2026-02-30', due_time = '14:00' WHERE id = 't1'", "2026-02-30",
       "14:00"},
      {kDueAmongMembers, "tomorrow", ""},
  };
  // Both cases run on the same fixture, one after the other. The second one's SQL clears both due
  // columns itself, so nothing of the first is left in the form.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    open_task_over(c.stored)(*this);
    const TaskForm form = window->get_task_form();
    EXPECT_EQ(form.due_text.toStdString(), c.date);
    EXPECT_EQ(form.time_text.toStdString(), c.time);
    // -1 means that no shortcut is marked. Marking "No deadline" here would tell the student that
    // the task has no date, although one is stored.
    EXPECT_EQ(form.due_preset, -1);
    EXPECT_FALSE(form.dated);
    EXPECT_EQ(window->get_task_due_words(), "");
  }
}

// Feeds another writer saved meanwhile took the last places: the one added here is refused, not
// fetched as though saved.
TEST_F(SaveOntoStored, AFeedWithNoPlaceLeftAfterAnotherWritersIsRefused) {
  // Builds five feeds, f0 to f4, as the text of a JSON list without its brackets; five is the
  // limit that the message below names.
  std::string feeds;
  for (int i = 0; i < 5; ++i) {
    const std::string n = std::to_string(i);
    feeds += (i > 0 ? "," : "") + std::string(R"({"id":"f)") + n +
             R"(","url":"https://phone.edu/)" + n + R"(.ics","label":"phone.edu"})";
  }
  // After this the planner in memory has one feed. The other writer then replaces the stored list
  // with its five, so the limit is reached in the store only, and counting the feeds in memory
  // would let the second address through.
  add_feed(*this, "https://school.edu/a.ics");
  other_writer("UPDATE profile SET data = json_set(data, '$.extra.feeds', json('[" + feeds +
               "]'))");
  add_feed(*this, "https://school.edu/b.ics");
  EXPECT_EQ(read("SELECT group_concat(json_extract(value, '$.url'), ' ') FROM profile, "
                 "json_each(json_extract(data, '$.extra.feeds'))"),
            "https://phone.edu/0.ics https://phone.edu/1.ics https://phone.edu/2.ics "
            "https://phone.edu/3.ics https://phone.edu/4.ics");
  auto state = cell->borrow();
  EXPECT_EQ(state->import_message.text, "You can save 5 feeds. Remove one first.");
  // The refused address stays in the field, so it need not be typed again once a feed has been
  // removed.
  EXPECT_EQ(state->imports.feed_address, "https://school.edu/b.ics");
}

// Settings opened on a profile with a term, quiet hours, quotes and a member this program does
// not read.
constexpr const char* kFullProfile =
    R"({"username":"Ada","theme":"light","accent":"pink","attention_days":4,)"
    R"("term_start":"2026-09-01","term_end":"2026-12-18","finals_date":"2026-12-14",)"
    R"("extra":{"fromWeb":{"x":1},"quietHours":{"end":420,"start":1320},)"
    R"("quotes":["Keep going"],"termName":"Fall 2026"}})";

// Replaces the profile's whole text, then reads it back and opens the editor on it. The text has
// no apostrophe, which would end the SQL literal.
void open_full_profile(SaveOntoStored& form) {
  form.with([](MainWindow&, AppState& s) {
    testing::run_sql(s.store.path(),
                     std::string("UPDATE profile SET data = '") + kFullProfile + "'");
    s.planner = *s.store.load_all();
    open_profile_editor(s);
  });
}

// The full profile with one text in it replaced.
std::string full_profile_with(const std::string& from, const std::string& to) {
  std::string out = kFullProfile;
  // `from` must occur in the profile's text. If it did not, find would return npos and replace
  // would throw while the constants below are being set up.
  out.replace(out.find(from), from.size(), to);
  return out;
}
// The cases keep c_str() pointers into these three, which is why they are constants of the
// namespace. They are compared with the stored column as text, so kFullProfile has to keep the
// member order and spacing that the store writes.
const std::string kFullRenamed = full_profile_with(R"("Ada")", R"("Sam")");
const std::string kFullTermRenamed = full_profile_with("Fall 2026", "Winter 2027");
const std::string kFullDark = full_profile_with(R"("light")", R"("dark")");

// Looks at the planner in memory, not at the file: two dates of the profile itself and one member
// this program does not read, which together show that the profile came back whole.
bool shows_full_term(const storage::PlannerData& p) {
  return p.profile.term_start == domain::make_date(2026, 9, 1) &&
         p.profile.finals_date == domain::make_date(2026, 12, 14) &&
         p.profile.extra.contains("fromWeb");
}

// A save onto a record another writer marked deleted brings it back, as a row removed outright
// comes back with the edit.
struct DeletedCase {
  // A form's case, and with it a check that the record is back in the app's own planner. The two
  // can differ: a row that is live in the file may still be missing from memory until the save
  // takes it in.
  FormCase save;
  std::function<bool(const storage::PlannerData&)> shown;
};

void PrintTo(const DeletedCase& c, std::ostream* out) { *out << c.save.name; }

class DeletedMeanwhile : public SaveOntoStored, public ::testing::WithParamInterface<DeletedCase> {
};

// The same steps as for the other forms, but the other writer's change is a deletion. The file is
// checked first, then the planner that the window shows.
TEST_P(DeletedMeanwhile, TheEditBringsTheRecordBackIntoTheWindow) {
  const FormCase& c = GetParam().save;
  c.open(*this);
  other_writer(c.other_writes);
  c.edit_and_save(*this);
  EXPECT_EQ(read(c.stored_query), c.stored);
  EXPECT_TRUE(GetParam().shown(cell->borrow()->planner));
}

// A deleted row normally keeps its place and gets a `deleted_at` time; the queries turn NULL there
// into 'live'. The profile has no such mark, so its cases delete the row itself.
INSTANTIATE_TEST_SUITE_P(
    Forms, DeletedMeanwhile,
    ::testing::Values(
        DeletedCase{
            FormCase{"task form",
                     open_task,
                     "UPDATE tasks SET deleted_at = 5, updated_at = 5 WHERE id = 't1'",
                     [](SaveOntoStored& form) {
                       save_task_with(form,
                                      [](AppState& s) { on_task_text_field(s, "title", "PS7"); });
                     },
                     "SELECT title || '|' || ifnull(deleted_at, 'live') FROM tasks "
                     "WHERE id = 't1'",
                     "PS7|live"},
            [](const storage::PlannerData& p) { return p.find_live_task("t1") != nullptr; }},
        // Its records deleted with it come back with it; one deleted before it stays deleted.
        DeletedCase{
            FormCase{"class form",
                     open_class,
                     "UPDATE classes SET deleted_at = 5, updated_at = 5 WHERE id = 'c1'; "
                     "UPDATE tasks SET deleted_at = 4 WHERE id = 't1'; "
                     "UPDATE grades SET deleted_at = 5 WHERE id = 'g1'; "
                     "UPDATE notes SET class_id = 'c1', deleted_at = 5 WHERE id = 'n1'",
                     [](SaveOntoStored& form) {
                       // The class was deleted at 5, and its grade and note carry the same time,
                       // so they were deleted with it and return with it. The task carries 4, an
                       // earlier deletion, and keeps it: "live|Hall 4|4|live|live".
                       form.with([](MainWindow& w, AppState& s) {
                         on_meeting_field(s, 0, "room", "Hall 4");
                         on_save_class(w, s, false);
                       });
                     },
                     "SELECT ifnull(c.deleted_at, 'live') || '|' || c.room || '|' || "
                     "ifnull(t.deleted_at, 'live') || '|' || ifnull(g.deleted_at, 'live') || "
                     "'|' || ifnull(n.deleted_at, 'live') FROM classes c, tasks t, grades g, "
                     "notes n WHERE c.id = 'c1' AND t.id = 't1' AND g.id = 'g1' AND n.id = 'n1'",
                     "live|Hall 4|4|live|live"},
            [](const storage::PlannerData& p) {
              return p.find_live_class("c1") != nullptr && p.find_live_note("n1") != nullptr &&
                     p.find_grade("g1") != nullptr && !p.find_grade("g1")->deleted_at;
            }},
        DeletedCase{
            FormCase{"grade form",
                     open_grade,
                     "UPDATE grades SET deleted_at = 5, updated_at = 5 WHERE id = 'g1'",
                     [](SaveOntoStored& form) {
                       form.with([](MainWindow& w, AppState& s) {
                         on_grade_field(w, s, "title", "Quiz 1 redo");
                         on_save_grade(w, s, false);
                       });
                     },
                     "SELECT title || '|' || ifnull(deleted_at, 'live') FROM grades "
                     "WHERE id = 'g1'",
                     "Quiz 1 redo|live"},
            [](const storage::PlannerData& p) {
              return p.find_grade("g1") != nullptr && !p.find_grade("g1")->deleted_at;
            }},
        DeletedCase{
            FormCase{"note editor's autosave",
                     open_note,
                     "UPDATE notes SET deleted_at = 5, updated_at = 5 WHERE id = 'n1'",
                     [](SaveOntoStored& form) {
                       // The editor still has the note open when the row is marked deleted. The
                       // autosave must not pass it over, or the typed text would be lost with no
                       // sign of it.
                       form.type_in_note("body", "first, typed");
                       form.wait_for_autosave();
                     },
                     "SELECT body || '|' || ifnull(deleted_at, 'live') FROM notes "
                     "WHERE id = 'n1'",
                     "first, typed|live"},
            [](const storage::PlannerData& p) { return p.find_live_note("n1") != nullptr; }},
        // The profile's one row removed outright: the save writes the profile the form showed,
        // with the student's change.
        DeletedCase{FormCase{"settings' name", open_full_profile, "DELETE FROM profile",
                             [](SaveOntoStored& form) {
                               // With no row left there is nothing to merge the name into. The
                               // profile that the form was opened on is written in full with "Sam"
                               // in it, including the member under "fromWeb" that no form shows.
                               form.with([](MainWindow& w, AppState& s) {
                                 profile_field(s, "username", "Sam");
                                 save_profile_form(w, s);
                               });
                             },
                             "SELECT data FROM profile", kFullRenamed.c_str()},
                    shows_full_term},
        DeletedCase{FormCase{"settings' term name alone", open_full_profile,
                             "DELETE FROM profile", save_term("term-name", "Winter 2027"),
                             "SELECT data FROM profile", kFullTermRenamed.c_str()},
                    shows_full_term},
        DeletedCase{FormCase{"settings' theme chip", open_full_profile, "DELETE FROM profile",
                             [](SaveOntoStored& form) {
                               // A single switch must do the same as a whole form: had it stored
                               // the theme alone, the term, the quotes and the quiet hours would
                               // be gone with the row.
                               form.with(
                                   [](MainWindow& w, AppState& s) { set_dark_theme(w, s, true); });
                             },
                             "SELECT data FROM profile", kFullDark.c_str()},
                    shows_full_term}));

// A value the form cannot show, or one it would refuse, stored by another writer before the form
// opens: a save of another field changes that field alone, every other column and member of the
// row stays as stored.
struct KeptCase {
  // Unlike a FormCase, the odd value is stored before the form opens, so the form is built on it.
  // The expected row is not written out: it is worked out from the stored one by applying
  // `changed`.
  const char* name;
  const char* stored;  // the other writer's SQL
  std::function<void(SaveOntoStored&)> open;
  std::function<void(SaveOntoStored&)> edit_and_save;
  const char* row;      // the row, read whole
  const char* changed;  // what the save changes of it, as a JSON merge patch
};

void PrintTo(const KeptCase& c, std::ostream* out) { *out << c.name; }

// The row as one JSON object, its columns by name (JSON texts read as JSON), but `updated_at`.
domain::Json stored_row(const std::filesystem::path& path, const char* sql) {
  // Opens its own connection and reads the query's first row. SQLite's own type for each value is
  // kept, so 7 and "7", or a number and NULL, count as different. If there is no row the result is
  // an empty object.
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  EXPECT_EQ(sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr), SQLITE_OK);
  domain::Json row = domain::Json::object();
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(stmt); ++i) {
      const std::string name = sqlite3_column_name(stmt, i);
      // A save moves this time, so comparing it would fail each case for a reason that has nothing
      // to do with the fields.
      if (name == "updated_at") continue;
      switch (sqlite3_column_type(stmt, i)) {
        case SQLITE_NULL: row[name] = nullptr; break;
        case SQLITE_INTEGER: row[name] = sqlite3_column_int64(stmt, i); break;
        case SQLITE_FLOAT: row[name] = sqlite3_column_double(stmt, i); break;
        default: {
          const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, i));
          // Texts that start like an object or a list are parsed, so a patch can reach inside them
          // and the order of an object's members does not matter. Other texts, "18:00" for one,
          // stay as they are.
          const bool json = text.starts_with('{') || text.starts_with('[');
          row[name] = json ? domain::Json::parse(text) : domain::Json(text);
        }
      }
    }
  }
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return row;
}

class StoredValuesKept : public SaveOntoStored, public ::testing::WithParamInterface<KeptCase> {};

// The comparison covers the whole row, so a column that the save rewrote along the way, even to a
// tidier form of the same value, makes the case fail.
TEST_P(StoredValuesKept, ASaveOfAnotherFieldChangesThatFieldAlone) {
  const KeptCase& c = GetParam();
  other_writer(c.stored);
  // The form opens on the planner in memory; without reading it again, it would open on the
  // fixture's ordinary values and miss what the case is about.
  with([](MainWindow&, AppState& s) { s.planner = *s.store.load_all(); });
  c.open(*this);
  const auto path = cell->borrow()->store.path();
  domain::Json expected = stored_row(path, c.row);
  // A merge patch goes into objects member by member but replaces a list as a whole. A case that
  // changes one element of a list therefore has to give the full list, and one that changes a
  // member of an object gives just that member.
  expected.merge_patch(domain::Json::parse(c.changed));
  c.edit_and_save(*this);
  // Compared as indented text, so that a failure prints the two rows line by line and the column
  // that differs is easy to find.
  EXPECT_EQ(stored_row(path, c.row).dump(1), expected.dump(1));
}

constexpr const char* kClassRow = "SELECT * FROM classes WHERE id = 'c1'";
constexpr const char* kTaskRow = "SELECT * FROM tasks WHERE id = 't1'";
constexpr const char* kGradeRow = "SELECT * FROM grades WHERE id = 'g1'";
constexpr const char* kProfileRow = "SELECT * FROM profile";

// The plainest edit a class can get. It touches none of the odd values, so whatever else changes
// in the row was changed by the save and not by the student.
void rename_class(SaveOntoStored& form) {
  form.with([](MainWindow& w, AppState& s) {
    on_class_field(s, "name", "Calculus III");
    on_save_class(w, s, false);
  });
}
constexpr const char* kRenamed = R"({"name":"Calculus III"})";

void retitle_task(SaveOntoStored& form) {
  save_task_with(form, [](AppState& s) { on_task_text_field(s, "title", "PS7 typed"); });
}
constexpr const char* kRetitled = R"({"title":"PS7 typed"})";

void retitle_grade(SaveOntoStored& form) {
  form.with([](MainWindow& w, AppState& s) {
    on_grade_field(w, s, "title", "Quiz 1 redo");
    on_save_grade(w, s, false);
  });
}
constexpr const char* kGradeRetitled = R"({"title":"Quiz 1 redo"})";

// The save of a class's name, a task's title or a grade's title over `stored`.
KeptCase class_renamed(const char* name, const char* stored) {
  // For cases in which only the stored SQL differs; the form, the edit and the expected patch are
  // the same for each of them.
  return {name, stored, open_class, rename_class, kClassRow, kRenamed};
}
KeptCase task_retitled(const char* name, const char* stored) {
  return {name, stored, open_task, retitle_task, kTaskRow, kRetitled};
}
KeptCase grade_retitled(const char* name, const char* stored) {
  return {name, stored, open_grade, retitle_grade, kGradeRow, kGradeRetitled};
}

// The values here are of the wrong type, unknown to the form, or beyond what it would accept if
// typed. The form may show them differently or not at all. What it makes of them must not be taken
// for an edit, and a value that the student did not touch must not hold up the save.
INSTANTIATE_TEST_SUITE_P(
    Forms, StoredValuesKept,
    ::testing::Values(
        class_renamed(
            "class form: credits as text, an instructor as a number",
            "UPDATE classes SET extra = json_set(extra, '$.credits', '3', '$.instructor', 42) "
            "WHERE id = 'c1'"),
        class_renamed("class form: a format it has no chip for",
                      "UPDATE classes SET extra = json_set(extra, '$.modality', 'blended') "
                      "WHERE id = 'c1'"),
        class_renamed(
            "class form: check-ins every 5 days",
            "UPDATE classes SET async_online = 1, days = '[]', room = NULL, extra = "
            "json_set(extra, '$.checkinEvery', 5, '$.checkinTime', 1080, '$.checkinAnchor', "
            "'2026-01-05') WHERE id = 'c1'"),
        class_renamed(
            "class form: check-ins every 7 days at a time stored as text",
            "UPDATE classes SET async_online = 1, days = '[]', room = NULL, extra = "
            "json_set(extra, '$.checkinEvery', 7, '$.checkinTime', '18:00') WHERE id = 'c1'"),
        KeptCase{"class form: the check-in frequency beside a time stored as text",
                 "UPDATE classes SET async_online = 1, days = '[]', room = NULL, extra = "
                 "json_set(extra, '$.checkinEvery', 1, '$.checkinTime', '18:00', "
                 "'$.checkinAnchor', '2026-01-05') WHERE id = 'c1'",
                 open_class,
                 [](SaveOntoStored& form) {
                   // One of the check-in's members is changed from 1 to 2. The time beside it is
                   // the text "18:00", which is not the number of minutes the form works with, and
                   // the anchor is a date; both have to stay exactly as stored.
                   form.with([](MainWindow& w, AppState& s) {
                     on_class_choice(w, s, "checkin", "2");
                     on_save_class(w, s, false);
                   });
                 },
                 kClassRow, R"({"extra":{"checkinEvery":2}})"},
        class_renamed("class form: a fully online class with days and a room",
                      "UPDATE classes SET async_online = 1, days = '[0,1,3]', room = 'Hall 3B' "
                      "WHERE id = 'c1'"),
        KeptCase{"class form: days stored out of order, one twice",
                 "UPDATE classes SET days = '[3,1,1]' WHERE id = 'c1'", open_class, rename_class,
                 kClassRow, kRenamed},
        KeptCase{"class form: the start typed beside days stored out of order, one twice",
                 "UPDATE classes SET days = '[3,1,1]' WHERE id = 'c1'", open_class,
                 [](SaveOntoStored& form) {
                   // 09:15 is 9 * 60 + 15 = 555. The start and the days belong to the same
                   // meeting, yet only the start was typed, so the list stays [3,1,1] with its
                   // order and its double entry.
                   form.with([](MainWindow& w, AppState& s) {
                     on_meeting_field(s, 0, "start", "09:15");
                     on_save_class(w, s, false);
                   });
                 },
                 kClassRow, R"({"start_min":555})"},
        KeptCase{"class form: a day chosen beside days stored out of order, one twice",
                 "UPDATE classes SET days = '[3,1,1]' WHERE id = 'c1'", open_class,
                 [](SaveOntoStored& form) {
                   // Once the student does change the days, the list is theirs and is written in
                   // the form's own way, sorted and with each day once: [3,1,1] and day 5 become
                   // [1,3,5].
                   form.with([](MainWindow& w, AppState& s) {
                     on_meeting_day(w, s, 0, 5);
                     on_save_class(w, s, false);
                   });
                 },
                 kClassRow, R"({"days":[1,3,5]})"},
        class_renamed("class form: an empty badge",
                      "UPDATE classes SET short = '' WHERE id = 'c1'"),
        class_renamed("class form: credits it would refuse",
                      "UPDATE classes SET extra = json_set(extra, '$.credits', 0) WHERE id = 'c1'"),
        KeptCase{"class form: a meeting it would refuse, 23:00 to 01:00",
                 "UPDATE classes SET start_min = 1380, end_min = 60 WHERE id = 'c1'", open_class,
                 [](SaveOntoStored& form) {
                   // The meeting runs from 1380 to 60, so its end lies before its start, and typed
                   // like that it would be refused. It was not touched, so the instructor is saved
                   // beside it.
                   form.with([](MainWindow& w, AppState& s) {
                     on_class_field(s, "instructor", "Dr. Reyes");
                     on_save_class(w, s, false);
                   });
                 },
                 kClassRow, R"({"extra":{"instructor":"Dr. Reyes"}})"},
        task_retitled("task form: a repeat it cannot show, with its end",
                      "UPDATE tasks SET due = '2026-03-12', extra = json_set(extra, '$.repeat', "
                      "'daily', '$.repeatUntil', '2026-06-01') WHERE id = 't1'"),
        KeptCase{"task form: a repeat's end it cannot read",
                 "UPDATE tasks SET due = '2026-03-12', extra = json_set(extra, '$.repeat', "
                 "'weekly', '$.repeatUntil', 'end of term') WHERE id = 't1'",
                 open_task,
                 [](SaveOntoStored& form) {
                   // The repeat changes but its end does not. "end of term" is no date the form
                   // can read, and the patch has no repeatUntil, so the text has to stay in the
                   // row.
                   save_task_with(form, [](AppState& s) { on_task_field(s, "repeat", "monthly"); });
                 },
                 kTaskRow, R"({"extra":{"repeat":"monthly"}})"},
        task_retitled("task form: a time without a date",
                      "UPDATE tasks SET due = NULL, due_time = '23:30' WHERE id = 't1'"),
        grade_retitled("grade form: a date in another form",
                       "UPDATE grades SET date = 'Dec 1, 2026' WHERE id = 'g1'"),
        grade_retitled("grade form: a weight over 100",
                       "UPDATE grades SET weight = 150 WHERE id = 'g1'"),
        grade_retitled("grade form: full marks of 0", "UPDATE grades SET max = 0 WHERE id = 'g1'"),
        class_renamed("class form: a colour it has no chip for",
                      "UPDATE classes SET color = 'magenta' WHERE id = 'c1'"),
        class_renamed("class form: a meeting's member it does not know",
                      "UPDATE classes SET additional_meetings = json('[{\"id\":\"m1\",\"days\":[4],"
                      "\"start\":780,\"end\":900,\"kind\":\"lab\"}]') WHERE id = 'c1'"),
        task_retitled("task form: a due time past midnight",
                      "UPDATE tasks SET due = '2026-03-12', due_time = '24:30' WHERE id = 't1'"),
        task_retitled("task form: a due date that does not exist",
                      "UPDATE tasks SET due = '2026-02-30', due_time = '23:30' WHERE id = 't1'"),
        task_retitled("task form: a due date held among its members", kDueAmongMembers),
        task_retitled("task form: a step's member it does not know",
                      "UPDATE tasks SET subtasks = json('[{\"id\":\"s1\",\"title\":\"Read\","
                      "\"done\":false,\"dueDate\":\"2026-12-01\"}]') WHERE id = 't1'"),
        grade_retitled("grade form: a kind it has no chip for",
                       "UPDATE grades SET kind = 'lab' WHERE id = 'g1'"),
        KeptCase{"handout review: a colour and a meeting's member it does not know",
                 "UPDATE classes SET color = 'magenta', additional_meetings = json('[{\"id\":"
                 "\"m1\",\"days\":[4],\"start\":780,\"end\":900,\"kind\":\"lab\"}]') "
                 "WHERE id = 'c1'",
                 [](SaveOntoStored& form) {
                   form.with(
                       [](MainWindow& w, AppState& s) { handout::demo_sample_handout(w, s); });
                 },
                 [](SaveOntoStored& form) {
                   // The review writes a class without the student editing it field by field. It
                   // may add the modality, but the unknown colour and the meeting's "kind" have to
                   // come through as they were.
                   form.with([](MainWindow& w, AppState& s) { handout::save_import(w, s); });
                 },
                 kClassRow, R"({"extra":{"modality":"online"}})"},
        KeptCase{"settings' term: a term name that is no text",
                 "UPDATE profile SET data = json_set(data, '$.extra.termName', 7, '$.term_start', "
                 "'2026-09-01', '$.term_end', '2026-12-18')",
                 open_settings, save_term("term-end", "2026-12-20"), kProfileRow,
                 R"({"data":{"term_end":"2026-12-20"}})"},
        KeptCase{"settings' term: no finals date beside the term",
                 "UPDATE profile SET data = json_set(data, '$.finals_date', NULL, '$.term_start', "
                 "'2026-09-01', '$.term_end', '2026-12-18')",
                 open_settings, save_term("term-name", "Fall 2026"), kProfileRow,
                 R"({"data":{"extra":{"termName":"Fall 2026"}}})"},
        KeptCase{"settings' quiet hours: a member it does not know",
                 "UPDATE profile SET data = json_set(data, '$.extra.quietHours', "
                 "json('{\"start\":1320,\"end\":420,\"weekdaysOnly\":true}'))",
                 [](SaveOntoStored&) {},
                 [](SaveOntoStored& form) {
                   // 21:00 is 21 * 60 = 1260. The patch names the start alone, so the end at 420
                   // and the unknown "weekdaysOnly" are expected unchanged, although all three sit
                   // in one object.
                   form.with([](MainWindow& w, AppState& s) {
                     quiet_hours_field(w, s, "from", "21:00");
                   });
                 },
                 kProfileRow, R"({"data":{"extra":{"quietHours":{"start":1260}}}})"},
        KeptCase{"settings' quiet hours turned on over times it cannot read",
                 "UPDATE profile SET data = json_set(data, '$.extra.quietHours', "
                 "json('{\"start\":\"22:00\",\"end\":\"07:00\",\"weekdaysOnly\":true}'))",
                 [](SaveOntoStored&) {},
                 [](SaveOntoStored& form) {
                   // The stored times are texts, and the switch needs numbers of minutes. Turning
                   // it on therefore writes 1320 for 22:00 and 420 for 7:00. Only these two
                   // members are replaced; "weekdaysOnly" stays.
                   form.with([](MainWindow& w, AppState& s) { set_quiet_hours(w, s, true); });
                 },
                 kProfileRow, R"({"data":{"extra":{"quietHours":{"start":1320,"end":420}}}})"},
        KeptCase{"quotes editor: one line edited among members it cannot show",
                 "UPDATE profile SET data = json_set(data, '$.extra.quotes', "
                 "json('[\"First quote\",{\"by\":\"X\",\"text\":\"Object quote\"},7]'))",
                 [](SaveOntoStored& form) {
                   // Of the three members only the first is a text, so the editor opens with one
                   // line. That line has to find its way back to the first place, with the object
                   // and the 7 still behind it in their order.
                   form.with(
                       [](MainWindow& w, AppState& s) { today_extras::on_edit_quotes(w, s); });
                 },
                 [](SaveOntoStored& form) {
                   form.with([](MainWindow& w, AppState& s) {
                     today_extras::on_quotes_text(s, "First quote and more");
                     today_extras::on_save_quotes(w, s);
                   });
                 },
                 kProfileRow,
                 R"({"data":{"extra":{"quotes":["First quote and more",)"
                 R"({"by":"X","text":"Object quote"},7]}}})"},
        KeptCase{"settings' grading scale: members of a band it does not know",
                 "UPDATE profile SET data = json_set(data, '$.extra.gradeScale', 'custom', "
                 "'$.extra.customScale', json('[{\"letter\":\"A\",\"min\":90,\"points\":4,"
                 "\"note\":\"x\"},{\"letter\":\"B\",\"min\":80,\"points\":3,\"note\":\"y\"}]'))",
                 [](SaveOntoStored&) {},
                 [](SaveOntoStored& form) {
                   // Only the first band's minimum changes, from 90 to 92. The bands also have
                   // "points" and "note", which have to outlive the edit, in the band that was
                   // typed in as well as in the other. The patch repeats both bands because it
                   // replaces the list whole.
                   form.with(
                       [](MainWindow& w, AppState& s) { on_scale_cell(w, s, 0, "min", "92"); });
                 },
                 kProfileRow,
                 R"({"data":{"extra":{"customScale":[{"letter":"A","min":92,"points":4,)"
                 R"("note":"x"},{"letter":"B","min":80,"points":3,"note":"y"}]}}})"}));

// A stored value the form would refuse, changed by the student to another it refuses: the
// refusal names the field, and nothing is stored.
struct RefusedCase {
  // Like a KeptCase up to the save, which must fail here. `shown` turns what the form says into
  // one text to compare with `refusal`.
  const char* name;
  const char* stored;
  std::function<void(SaveOntoStored&)> open;
  std::function<void(SaveOntoStored&)> edit_and_save;
  std::function<std::string(MainWindow&)> shown;  // the form's message, and whether Save waits
  const char* row;
  std::string refusal;
};

void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class StoredValuesRefused : public SaveOntoStored,
                            public ::testing::WithParamInterface<RefusedCase> {};

// Counterpart of the kept values: an odd value is let through as long as nobody touches it, but a
// new value for the same field is checked like any other. The row is read before and after, so an
// allowed edit made in the same form must not be stored on its own either.
TEST_P(StoredValuesRefused, ARefusalNamesTheFieldTheStudentChanged) {
  const RefusedCase& c = GetParam();
  other_writer(c.stored);
  with([](MainWindow&, AppState& s) { s.planner = *s.store.load_all(); });
  c.open(*this);
  const auto path = cell->borrow()->store.path();
  const domain::Json before = stored_row(path, c.row);
  c.edit_and_save(*this);
  EXPECT_EQ(c.shown(*window), c.refusal);
  EXPECT_EQ(stored_row(path, c.row).dump(1), before.dump(1));
}

// A time typed in the task form, then Save.
std::function<void(SaveOntoStored&)> type_due_time(const char* time) {
  // The time is copied into both lambdas as a pointer, so it must be a literal.
  return [time](SaveOntoStored& form) {
    save_task_with(form, [time](AppState& s) { on_task_text_field(s, "due-time", time); });
  };
}

std::string class_form_error(MainWindow& w) { return w.get_class_form().error.toStdString(); }
std::string task_form_message(MainWindow& w) { return w.get_task_form().message.toStdString(); }
// The grade form's line, and whether Save can be pressed.
std::string grade_form_line(MainWindow& w) {
  // The addition makes one text carry both facts. A refusal expected without it also says that
  // Save cannot be pressed while the message stands.
  const auto form = w.get_grade_form();
  return form.error.toStdString() + (form.can_save ? " (Save enabled)" : "");
}

// The title is a change that could be stored by itself. It is made first so that the case shows
// the refused field holding back the whole save, not just its own value.
void edit_grade_field(SaveOntoStored& form, const char* key, const char* text) {
  form.with([&](MainWindow& w, AppState& s) {
    on_grade_field(w, s, "title", "Quiz 1 redo");
    on_grade_field(w, s, key, text);
    on_save_grade(w, s, false);
  });
}

INSTANTIATE_TEST_SUITE_P(
    Forms, StoredValuesRefused,
    ::testing::Values(
        RefusedCase{"class form's credits",
                    "UPDATE classes SET extra = json_set(extra, '$.credits', 0) WHERE id = 'c1'",
                    open_class,
                    [](SaveOntoStored& form) {
                      // The stored 0 and the typed "0.0" are the same number but not the same
                      // text. Typing it makes the field the student's, so the check applies, and
                      // the new name is not stored either.
                      form.with([](MainWindow& w, AppState& s) {
                        on_class_field(s, "name", "Calculus III");
                        on_class_field(s, "credits", "0.0");
                        on_save_class(w, s, false);
                      });
                    },
                    class_form_error, kClassRow,
                    "Credit hours must be greater than zero, or left empty."},
        RefusedCase{"class form's meeting",
                    "UPDATE classes SET start_min = 1380, end_min = 60 WHERE id = 'c1'", open_class,
                    [](SaveOntoStored& form) {
                      // The meeting is stored as 23:00 to 01:00. Moving the end to 00:30 still
                      // leaves it before the start, and now that the student has changed the
                      // meeting, it is refused.
                      form.with([](MainWindow& w, AppState& s) {
                        on_class_field(s, "name", "Calculus III");
                        on_meeting_field(s, 0, "end", "00:30");
                        on_save_class(w, s, false);
                      });
                    },
                    class_form_error, kClassRow,
                    "Meeting 1: choose at least one day and an end time after the start time."},
        RefusedCase{"class form's timetable turned on",
                    "UPDATE classes SET async_online = 1, days = '[]' WHERE id = 'c1'",
                    open_class,
                    [](SaveOntoStored& form) {
                      // The class is stored as online, so the toggle turns that off and its
                      // timetable counts again. Its hours, 540 to 600, are in order, but the day
                      // list is empty, which is enough for the refusal.
                      form.with([](MainWindow& w, AppState& s) {
                        on_class_toggle(w, s, "async-online");
                        on_save_class(w, s, false);
                      });
                    },
                    class_form_error, kClassRow,
                    "Meeting 1: choose at least one day and an end time after the start time."},
        RefusedCase{"task form's time beside an impossible date",
                    "UPDATE tasks SET due = '2026-02-30', due_time = '23:30' WHERE id = 't1'",
                    open_task, type_due_time("10:00"), task_form_message, kTaskRow,
                    "Enter the due date like 2026-11-20, or pick a shortcut."},
        // The form shows the stored date it cannot read: a time typed beside it asks for a
        // date too, where none was stored beside it as where one was.
        RefusedCase{"task form's time beside an impossible date alone",
                    "UPDATE tasks SET due = '2026-02-30', due_time = NULL WHERE id = 't1'",
                    open_task, type_due_time("10:00"), task_form_message, kTaskRow,
                    "Enter the due date like 2026-11-20, or pick a shortcut."},
        RefusedCase{"task form's time beside a date held among its members",
                    kDueAmongMembers, open_task, type_due_time("10:00"), task_form_message,
                    kTaskRow, "Enter the due date like 2026-11-20, or pick a shortcut."},
        RefusedCase{"grade form's date", "UPDATE grades SET date = 'Dec 1, 2026' WHERE id = 'g1'",
                    open_grade,
                    [](SaveOntoStored& form) { edit_grade_field(form, "date", "Dec 2, 2026"); },
                    grade_form_line, kGradeRow, "Enter the date like 2026-12-01."},
        RefusedCase{
            "grade form's weight", "UPDATE grades SET weight = 150 WHERE id = 'g1'", open_grade,
            [](SaveOntoStored& form) { edit_grade_field(form, "weight", "120"); }, grade_form_line,
            kGradeRow, "Enter the weight as a percentage above 0, up to 100."},
        RefusedCase{"grade form's full marks", "UPDATE grades SET max = 0 WHERE id = 'g1'",
                    open_grade, [](SaveOntoStored& form) { edit_grade_field(form, "max", "0.0"); },
                    grade_form_line, kGradeRow, "Enter the full marks as a number above 0."}));

}  // namespace save_onto_stored_test
}  // namespace quillmark::app
