// A record the student writes while another writer deletes its class stays where the window
// shows it, and the start-up's purge 31 days on keeps it there; a note whose class is not live
// stands in the Inbox; and a class a grade keeps through "Delete now" is told kept.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/features.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/notes/notes_records.hpp"
#include "app/features/settings/settings_handlers.hpp"
#include "app/features/settings/settings_records.hpp"
#include "app/features/shell/shell_handlers.hpp"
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

  // What the Notes page shows of the Inbox: the side list's count, and the notebook's notes
  // with their labels as All notes gives them, as found by `search`.
  struct Inbox {
    int count = 0;
    QString subtitle;
    std::vector<QString> notes;
  };
  Inbox the_inbox(const std::string& search = "") {
    with([&](MainWindow& w, AppState& s) {
      s.page = PageId::Notes;
      s.class_filter.clear();
      s.notes_search = search;
      after_change(w, s, Changed::NotesPage | Changed::NotesSearch | Changed::Page);
    });
    Inbox inbox{window->get_inbox_note_count(), window->get_notebook_header().subtitle, {}};
    RowModel* list = window->get_note_list();
    for (int i = 0; i < list->rowCount(); ++i) {
      const auto entry = list->row<NoteEntry>(i);
      inbox.notes.push_back(entry.title + " | " + entry.meta.section(QStringLiteral(" · "), 0, 0));
    }
    return inbox;
  }

  void go_to_recently_deleted() {
    with([](MainWindow& w, AppState& s) {
      reset_drafts(w, s, DraftAction::GoToPage, PageId::RecentlyDeleted);
    });
  }

  // Another writer changes the planner; the window reads it.
  void written_elsewhere(const std::string& sql) {
    testing::run_sql(cell->borrow()->store.path(), sql);
    with([](MainWindow& w, AppState& s) { after_change(w, s, kStored); });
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

// A live note whose class is not live (deleted by another writer, or its row gone: a restored
// file's, a copy made under a class purged on another device) is named "Inbox" wherever it is
// listed, and the Inbox notebook lists it, counts it and finds it.
TEST_F(ClassDeletedElsewhere, ANoteWhoseClassIsNotLiveStandsInTheInbox) {
  EXPECT_EQ(the_inbox().count, 0);
  struct Case {
    const char* name;
    const char* sql;
  };
  // One after the other, on the same planner.
  const Case cases[] = {
      {"its class deleted", "UPDATE classes SET deleted_at = 5, updated_at = 5"},
      {"its class row gone", "DELETE FROM classes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    written_elsewhere(c.sql);
    const Inbox inbox = the_inbox();
    EXPECT_EQ(inbox.count, 1);
    EXPECT_EQ(inbox.subtitle, "Notes without a class · 1 note");
    EXPECT_EQ(inbox.notes, std::vector<QString>{"Lecture 1 | Inbox"});
    EXPECT_EQ(the_inbox("first").notes, std::vector<QString>{"Lecture 1 | Inbox"});
  }
}

// "Delete now" (or "Delete all now") on a deleted class under which another writer put a grade
// back live keeps the class, live again, as the grade cannot leave it: the page says so once,
// beside the list the class has left, with what was deleted with it and stays listed, each to
// restore on its own; the words go with the next action or visit.
TEST_F(ClassDeletedElsewhere, DeletingForGoodAClassAGradeHoldsSaysItWasKept) {
  struct Case {
    const char* name;
    std::function<void(MainWindow&, AppState&)> press;
  };
  const Case cases[] = {
      {"Delete now", [](MainWindow& w, AppState& s) { delete_for_good(w, s, "class:c1"); }},
      {"Delete all now", delete_all_now},
  };
  {
    auto lab = testing::task("t1", "Lab 3");
    lab.class_id = "c1";
    auto retake = testing::quiz_grade("g2", "c1");
    retake.title = "Quiz 2";
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().save(lab, 1).has_value());
    ASSERT_TRUE(state->store.grades().save(retake, 1).has_value());
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    delete_class_elsewhere();
    // The task went with the class too; one grade of the two is live again.
    written_elsewhere(
        "UPDATE tasks SET deleted_at = (SELECT deleted_at FROM classes WHERE id = 'c1');"
        "UPDATE grades SET deleted_at = NULL WHERE id = 'g1'");
    go_to_recently_deleted();
    const RecentlyDeleted before = window->get_recently_deleted();
    EXPECT_EQ(before.notice, "");
    with(c.press);
    const RecentlyDeleted after = window->get_recently_deleted();
    EXPECT_EQ(after.notice,
              "Calculus II was kept: it holds a grade. What was deleted with it stays here: "
              "1 task, 1 note and 1 grade.");
    EXPECT_NE(after.notice_count, before.notice_count);
    std::vector<std::string> listed;
    for (int i = 0; i < after.rows->rowCount(); ++i) {
      const auto row = after.rows->row<TrashRow>(i);
      listed.push_back(row.key.toStdString() + (row.restorable_alone ? "" : " (with its class)"));
    }
    EXPECT_EQ(listed, (std::vector<std::string>{"task:t1", "grade:g2", "note:n1"}));
    EXPECT_EQ(grades_of_the_class(), std::vector<QString>{"Quiz 1"});
    // The next visit starts without it.
    with([](MainWindow& w, AppState& s) {
      reset_drafts(w, s, DraftAction::GoToPage, PageId::Today);
    });
    go_to_recently_deleted();
    EXPECT_EQ(window->get_recently_deleted().notice, "");
  }
  // Another action on the page says nothing of the class any more.
  delete_class_elsewhere();
  written_elsewhere("UPDATE grades SET deleted_at = NULL WHERE id = 'g1'");
  go_to_recently_deleted();
  with([](MainWindow& w, AppState& s) {
    delete_for_good(w, s, "class:c1");
    restore_deleted(w, s, "note:n1");
  });
  EXPECT_EQ(window->get_recently_deleted().notice, "");
}

}  // namespace class_holding_test
}  // namespace quillmark::app
