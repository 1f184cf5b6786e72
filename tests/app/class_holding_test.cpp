// A record the student writes while another writer deletes its class stays where the window
// shows it, and the start-up's purge 31 days on keeps it there.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/features.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/features/today/today_records.hpp"
#include "app/store_faults.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace class_holding_test {

using namespace std::chrono_literals;

constexpr domain::Instant kDay = 86'400'000;

class ClassDeletedElsewhere : public testing::AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    auto lecture = testing::note("n1", "Lecture 1", "first");
    lecture.class_id = "c1";
    seed({planner_fixture::named_class("c1", "Calculus II")}, {}, {lecture});
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.grades().save(testing::quiz_grade("g1", "c1"), 1).has_value());
    state->planner = *state->store.load_all();
  }
  void with(const std::function<void(MainWindow&, AppState&)>& act) {
    auto state = cell->borrow_mut();
    act(*window, *state);
  }
  // Another device deletes the class with its notes and grades, one stamp, a day ago.
  void delete_class_elsewhere() {
    const std::string at = std::to_string(clock_now() - kDay);
    testing::run_sql(cell->borrow()->store.path(),
                     "UPDATE classes SET deleted_at = " + at + ";UPDATE notes SET deleted_at = " +
                         at + ";UPDATE grades SET deleted_at = " + at + ";");
  }
  // The next start, 31 days on: the purge, then the planner read again.
  void start_again_a_month_on() {
    with([&](MainWindow& w, AppState& s) {
      ASSERT_TRUE(s.store.purge_expired(clock_now() + 31 * kDay).has_value());
      after_change(w, s, kEverything);
    });
  }
  // The titles of the grades the Grades page lists for the class "c1", and whether it names it.
  std::vector<QString> grades_of_the_class() {
    with([](MainWindow& w, AppState& s) {
      s.page = PageId::Grades;
      s.grades_class_id = "c1";
      after_change(w, s, Changed::GradesPage | Changed::Page);
    });
    const GradesView view = window->get_grades_view();
    std::vector<QString> titles;
    if (view.panel_class_id != "c1" || view.grade_lines == nullptr) return titles;
    for (int i = 0; i < view.grade_lines->rowCount(); ++i) {
      titles.push_back(view.grade_lines->row<GradeLineRow>(i).title);
    }
    return titles;
  }
  // How many notes the class's notebook on the Notes page holds; -1 when it is not listed.
  int notes_in_the_notebook() {
    with([](MainWindow& w, AppState& s) {
      s.page = PageId::Notes;
      after_change(w, s, Changed::NotesPage | Changed::Page);
    });
    RowModel* books = window->get_notebooks();
    for (int i = 0; i < books->rowCount(); ++i) {
      const auto book = books->row<NotebookEntry>(i);
      if (book.id == "c1") return book.note_count;
    }
    return -1;
  }

  // The classes Today offers for a new task.
  std::vector<QString> class_choices() {
    with([](MainWindow& w, AppState& s) {
      s.page = PageId::Today;
      after_change(w, s, Changed::Page);
    });
    std::vector<QString> names;
    RowModel* choices = window->get_today_view().class_choices;
    for (int i = 0; choices != nullptr && i < choices->rowCount(); ++i) {
      names.push_back(choices->row<ClassChoiceEntry>(i).name);
    }
    return names;
  }

  ScopedScheduler installed{timers};
};

// The grade form open while the class goes elsewhere: the retitled grade is saved, and the
// Grades page lists it under its class, back with it; so it stays after the start-up's purge.
TEST_F(ClassDeletedElsewhere, AGradeSavedFromItsOpenFormStaysOnTheGradesPage) {
  with([](MainWindow& w, AppState& s) { on_edit_grade(w, s, "g1"); });
  delete_class_elsewhere();
  with([](MainWindow& w, AppState& s) {
    on_grade_field(w, s, "title", "Quiz 1, retaken");
    on_save_grade(w, s, false);
  });
  EXPECT_EQ(grades_of_the_class(), std::vector<QString>{"Quiz 1, retaken"});
  start_again_a_month_on();
  EXPECT_EQ(grades_of_the_class(), std::vector<QString>{"Quiz 1, retaken"});
}

// The note editor open while the class goes elsewhere: the autosave of what the student types
// on brings the class back, so the note stays in its notebook and the purge keeps it.
TEST_F(ClassDeletedElsewhere, ANotesAutosaveBringsItsClassBack) {
  with([](MainWindow&, AppState& s) {
    s.note_draft = *s.planner.find_note("n1");
    s.open_note_id = "n1";
  });
  with([](MainWindow& w, AppState& s) { after_change(w, s, kEverything); });
  EXPECT_EQ(class_choices(), std::vector<QString>{"Calculus II"});
  delete_class_elsewhere();
  // The window reads what the other writer stored: the class leaves it.
  with([](MainWindow& w, AppState& s) { after_change(w, s, Changed::Classes | Changed::Notes); });
  EXPECT_EQ(class_choices(), std::vector<QString>{});
  with([&](MainWindow& w, AppState& s) {
    note_field_edited(WeakWindow(&w), cell, s, "body", "first, and more");
  });
  timers.advance(500ms);
  EXPECT_EQ(notes_in_the_notebook(), 1);
  // Back with its note, the class is offered again wherever classes are shown.
  EXPECT_EQ(class_choices(), std::vector<QString>{"Calculus II"});
  start_again_a_month_on();
  EXPECT_EQ(notes_in_the_notebook(), 1);
  const domain::Note* kept = cell->borrow()->planner.find_note("n1");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->body, "first, and more");
}

}  // namespace class_holding_test
}  // namespace quillmark::app
