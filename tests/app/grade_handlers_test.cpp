/*
 * Drives the grade sheet, grade deletion, class goals, the CSV report and the grading-scale editor
 * by calling their handlers directly on a window and a store. A test seeds the store, borrows the
 * state from `cell`, calls handlers in the order a user would, then compares up to three places:
 * the draft or editor in the state, the values the window shows, and the planner read back from
 * the store. Failures are injected per table and SQL operation, and stay in force until the
 * matching `allow_writes`. Resetting `scale_editor` stands for a restart, since the next open has
 * to rebuild it from the stored profile.
 */
#include "app/features/grades/grade_handlers.hpp"

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/fake_files.hpp"
#include "app/features/grades/grades_models.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/core/scheduler.hpp"
#include "app/shared/quit_work.hpp"
#include "app/store_faults.hpp"

namespace quillmark::app {
namespace grade_handlers_test {

using namespace std::chrono_literals;
using testing::AppFixture;

// Times are minutes of the day, so the class runs from 540 to 600. The short name is empty by
// default; the form test passes "BIO" or blanks to see which label is chosen.
domain::ClassItem course(const char* id, const char* name, const char* short_name = "") {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.short_name = short_name;
  c.days = {0};
  c.start = 9 * 60;
  c.end = 10 * 60;
  return c;
}

// Each grade is 8 out of 10 on the same date, so tests differ by id, class, weight and title
// alone.
domain::GradeItem grade(const char* id, const char* class_id, double weight,
                        const char* title = "Quiz") {
  domain::GradeItem g;
  g.id = id;
  g.class_id = class_id;
  g.title = title;
  g.score = 8;
  g.max = 10;
  g.weight = weight;
  g.date = "2026-10-01";
  g.kind = domain::GradeKind::Quiz;
  return g;
}

// What the planner file holds now, read while the test holds the state.
storage::PlannerData saved_planner(AppState& s) { return *s.store.load_all(); }

// Returns a pointer into `p`, or null when the id is absent. When `p` is a temporary, as in
// `find_grade(saved_planner(*s), "g3")->deleted_at`, the pointer is good only until the end of
// that statement, so read the field at once and don't store the pointer.
const domain::GradeItem* find_grade(const storage::PlannerData& p, const std::string& id) {
  for (const auto& g : p.grades) {
    if (g.id == id) return &g;
  }
  return nullptr;
}

// Seeds and types grades for the tests below. The helpers that take an `AppState&` rely on the
// caller's borrow, while `seed_grades` takes its own and gives it back on return, so call it
// before borrowing the state in a test.
class Grades : public AppFixture {
 protected:
  // The undo test moves time by hand with `timers.advance`, so the handlers' delayed work has to
  // be scheduled on these timers. As a member it stays installed for the whole test body.
  ScopedScheduler installed{timers};

  void seed_grades(const std::vector<domain::ClassItem>& classes,
                   const std::vector<domain::GradeItem>& grades) {
    // Classes go in first, through the fixture; the grades then refer to them by id.
    seed(classes, {});
    auto s = cell->borrow_mut();
    // A failed ASSERT leaves just this helper, not the calling test, which then goes on with fewer
    // grades and is reported as failed.
    for (const auto& g : grades) ASSERT_TRUE(s->store.grades().save(g, 1).has_value());
    // The grades were saved straight to the store, past the handlers, so the planner in memory is
    // replaced by what the store holds now.
    s->planner = *s->store.load_all();
  }
  // A new grade of `class_id` with the given title, score and weight typed in.
  void type_grade(AppState& s, const char* class_id, const char* title, const char* weight) {
    // Page and class have to be set before `on_new_grade`, which takes the draft's class from the
    // shown class only while the page is Grades.
    s.page = PageId::Grades;
    s.grades_class_id = class_id;
    on_new_grade(*window, s);
    on_grade_field(*window, s, "title", title);
    on_grade_field(*window, s, "score", "9");
    on_grade_field(*window, s, "weight", weight);
  }
  // Returns a copy of what the window holds at this moment. Call it again after each handler; a
  // copy kept from before doesn't follow later changes.
  GradeForm form() { return window->get_grade_form(); }
};

// The fill is 100 minus the weights logged in the class. With 30 and 50 logged it gives 20, with
// 33.3 it gives 66.7, and with nothing logged it replaces a typed 5 by 100.
TEST_F(Grades, FillingTheWeightUsesWhatTheClassHasLeft) {
  struct Case {
    std::vector<double> logged;
    const char* typed;
    const char* filled;
  };
  const Case cases[] = {
      {{30, 50}, "", "20"}, {{30, 50}, "20", "20"},
      {{60, 40}, "", ""},  // nothing left: the weight stays as typed
      {{}, "5", "100"},     {{33.3}, "", "66.7"},
  };
  int n = 0;
  for (const auto& c : cases) {
    // A class id of its own for each case keeps the weights of one case out of the sum of the
    // next.
    const std::string id = "c" + std::to_string(n++);
    std::vector<domain::GradeItem> grades;
    for (double w : c.logged) {
      // The id takes the list's size before the push, so the first case's grades are c0-0 and
      // c0-1.
      grades.push_back(grade((id + "-" + std::to_string(grades.size())).c_str(), id.c_str(), w));
    }
    // Seeding comes before the borrow below, because `seed_grades` borrows the state itself. The
    // borrow of the previous round ended with its loop body.
    seed_grades({course(id.c_str(), "Biology")}, grades);
    auto s = cell->borrow_mut();
    s->page = PageId::Grades;
    s->grades_class_id = id;
    on_new_grade(*window, *s);
    on_grade_field(*window, *s, "weight", c.typed);
    on_grade_fill_weight(*window, *s);
    // `n` has already moved on, so failures count cases from 1: the case with class c0 reports 1.
    EXPECT_EQ(s->grade_form.draft.weight, c.filled) << n;
  }
}

// Follows a run of three saves from one sheet. The class starts with 50 logged; Midterm brings it
// to 80, Final to 100 and Lab to 105.
TEST_F(Grades, SaveAndAddAnotherKeepsTheClassAndOffersWhatIsLeft) {
  seed_grades({course("c1", "Biology")}, {grade("g1", "c1", 50)});
  auto s = cell->borrow_mut();
  type_grade(*s, "c1", "Midterm", "30");
  on_grade_kind(*window, *s, "exam");
  on_save_grade(*window, *s, true);
  // Saving with `true` leaves the sheet open on a fresh draft: class and kind carry over, title
  // and score are emptied.
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::AddGradeSheet));
  const auto& d = s->grade_form.draft;
  EXPECT_EQ(d.class_id, "c1");
  EXPECT_EQ(d.title, "");
  EXPECT_EQ(d.score, "");
  EXPECT_EQ(d.max, "100");
  // 100 less the 50 seeded and the 30 just saved.
  EXPECT_EQ(d.weight, "20");
  EXPECT_EQ(d.kind, domain::GradeKind::Exam);
  EXPECT_EQ(form().added_line, "1 grade added, still on Biology.");
  EXPECT_EQ(saved_planner(*s).grades.size(), 2u);

  // No weight is typed this time, so the offered 20 is what gets saved, and the class then stands
  // at 100.
  on_grade_field(*window, *s, "title", "Final");
  on_grade_field(*window, *s, "score", "7");
  on_save_grade(*window, *s, true);
  EXPECT_EQ(form().added_line, "2 grades added, still on Biology.");

  on_grade_field(*window, *s, "title", "Lab");
  on_grade_field(*window, *s, "score", "7");
  // Nothing is left to offer now, so a weight is typed. Going past 100 doesn't block the save.
  on_grade_field(*window, *s, "weight", "5");
  on_save_grade(*window, *s, false);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
  EXPECT_EQ(s->grades_class_id, "c1");
  // The seeded g1 plus Midterm, Final and Lab.
  EXPECT_EQ(saved_planner(*s).grades.size(), 4u);
}

// A new grade starts on the class the Grades page shows; opened from any other page it starts
// on the class of the newest grade, or on none.
TEST_F(Grades, ANewGradeStartsOnTheShownClassOnlyFromTheGradesPage) {
  seed_grades({course("c1", "Biology"), course("c2", "Chemistry")}, {grade("g1", "c2", 10)});
  // `class_id` is the class the draft should start on. The newest grade belongs to c2 and the
  // shown class is c1, so the result tells which of the two was used.
  const struct {
    const char* name;
    PageId page;
    std::vector<domain::GradeItem> grades;
    const char* class_id;
  } cases[] = {
      {"grades page", PageId::Grades, {grade("g1", "c2", 10)}, "c1"},
      {"today, newest grade's class", PageId::Today, {grade("g1", "c2", 10)}, "c2"},
      {"tasks, no grade yet", PageId::Tasks, {}, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto s = cell->borrow_mut();
    // Replaced in memory alone; the store keeps g1 throughout. The last case therefore also shows
    // that the handler looks at the planner in the state.
    s->planner.grades = c.grades;
    // Set for each page, so a draft on c2 or on no class shows that the shown class was passed
    // over and not merely missing.
    s->grades_class_id = "c1";
    s->page = c.page;
    on_new_grade(*window, *s);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::AddGradeSheet));
    EXPECT_EQ(s->grade_form.draft.class_id, c.class_id);
  }
}

TEST_F(Grades, AFailedSaveKeepsTheDraftAndSaysWhy) {
  seed_grades({course("c1", "Biology")}, {});
  auto s = cell->borrow_mut();
  // Refuses inserts into `grades` with this text, which the handler passes on behind its own
  // "Could not save this grade: database error: ".
  testing::fail_writes(s->base_db_path, "grades", "INSERT", "disk is full");
  // Both ways of saving have to keep the draft: the one that would close the sheet and the one
  // that would clear the fields for another grade.
  for (bool add_another : {false, true}) {
    type_grade(*s, "c1", "Midterm", "30");
    // A copy, taken before the save, so that the comparison below sees any change the failed save
    // made to the draft.
    const auto typed = s->grade_form.draft;
    on_save_grade(*window, *s, add_another);
    EXPECT_EQ(form().error, "Could not save this grade: database error: disk is full")
        << add_another;
    EXPECT_EQ(s->grade_form.draft, typed) << add_another;
    // The count behind "1 grade added" must not move for a grade that was never stored.
    EXPECT_EQ(s->grade_form.saved_in_row, 0u);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::AddGradeSheet));
  }
  testing::allow_writes(s->base_db_path, "grades", "INSERT");
  // Nothing is typed again: the draft left by the second failure is what gets saved. A total of
  // one also shows that neither refused attempt left a row behind.
  on_save_grade(*window, *s, false);
  EXPECT_EQ(form().error, "");
  EXPECT_EQ(saved_planner(*s).grades.size(), 1u);
}

// An undo is offered when a delete changed a stored grade. A refused write, a grade deleted
// earlier and an unknown id offer none.
TEST_F(Grades, DeletesOfferUndoOnlyForAGradeTheyChanged) {
  auto old = grade("g3", "c1", 10);
  // The value 7 is looked up again near the end, to show that deleting an already deleted grade
  // doesn't stamp it anew.
  old.deleted_at = 7;
  // The blank title of g1 leads to the label "Grade deleted", and the padded " Essay " is trimmed
  // to "Essay deleted".
  seed_grades({course("c1", "Biology")},
              {grade("g1", "c1", 20, "  "), grade("g2", "c1", 20, " Essay "), old});
  {
    auto s = cell->borrow_mut();
    on_edit_grade(*window, *s, "g1");
    EXPECT_EQ(form().heading, "Edit Grade");
    // Deleting marks the row instead of removing it, so it is UPDATE that has to be refused here,
    // not DELETE.
    testing::fail_writes(s->base_db_path, "grades", "UPDATE", "database is locked");
    on_delete_grade(*window, cell, *s);
    EXPECT_EQ(form().error, "Could not delete this grade: database error: database is locked");
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::AddGradeSheet));
    EXPECT_FALSE(s->pending_undo.has_value());
    // The form is still open on g1 while g2 is deleted from its row, so this failure must not be
    // put on the form.
    on_delete_grade_row(*window, cell, *s, "g2");
    EXPECT_FALSE(s->pending_undo.has_value());
    // The page's own delete, with no form to hold the failure, says it on the page.
    EXPECT_EQ(window->get_grade_report_status().toStdString(),
              "Could not delete this grade: database error: database is locked");
    // One, after two failures: the first was told by the form and didn't count as a page report.
    EXPECT_EQ(window->get_grade_report_count(), 1);

    testing::allow_writes(s->base_db_path, "grades", "UPDATE");
    // The failed delete left the form on g1, so the same call now goes through and closes the
    // sheet.
    on_delete_grade(*window, cell, *s);
    EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::None));
    ASSERT_TRUE(s->pending_undo.has_value());
    EXPECT_EQ(s->pending_undo->label, "Grade deleted");
    EXPECT_EQ(s->pending_undo->kind, UndoKind::GradeDeleted);

    // The state holds a single undo, so deleting g2 replaces the offer for g1.
    on_delete_grade_row(*window, cell, *s, "g2");
    EXPECT_EQ(s->pending_undo->label, "Essay deleted");
    EXPECT_EQ(s->pending_undo->id, "g2");

    // Emptied by hand, so that any value seen after the next calls could only come from them.
    s->pending_undo.reset();
    on_delete_grade_row(*window, cell, *s, "g3");  // deleted before: nothing to take back
    on_delete_grade_row(*window, cell, *s, "missing");
    EXPECT_FALSE(s->pending_undo.has_value());
    EXPECT_EQ(find_grade(saved_planner(*s), "g3")->deleted_at, 7);

    on_delete_grade_row(*window, cell, *s, "g2");  // already gone
    EXPECT_FALSE(s->pending_undo.has_value());
  }
}

TEST_F(Grades, TheUndoOfADeleteLastsEightSecondsAndAHundredMilliseconds) {
  seed_grades({course("c1", "Biology")}, {grade("g1", "c1", 20)});
  // The borrow ends with this statement, so none is held while `advance` runs the timers. The
  // handler is given `cell` besides the state itself.
  on_delete_grade_row(*window, cell, *cell->borrow_mut(), "g1");
  EXPECT_EQ(window->get_undo_text(), "Quiz deleted");
  // One millisecond short of 8100, the text must still stand; the next step reaches the limit
  // exactly.
  timers.advance(8099ms);
  EXPECT_EQ(window->get_undo_text(), "Quiz deleted");
  timers.advance(1ms);
  EXPECT_EQ(window->get_undo_text(), "");
}

// A goal is stored as the minimum of a band, not as the number given, so a second tap on the same
// number lands on the same band and is taken as clearing it.
TEST_F(Grades, AGoalSnapsToTheNearestBandAndASecondTapClearsIt) {
  seed_grades({course("c1", "Biology")}, {grade("g1", "c1", 20)});
  auto s = cell->borrow_mut();
  // Reads the store on each call, so the checks see what was saved and not just the state in
  // memory.
  const auto goal = [&] { return domain::class_goal(saved_planner(*s).classes.front()); };
  const auto bands = domain::resolve_scale(s->planner.profile);
  ASSERT_GE(bands.size(), 2u);
  // Works out the expected band independently of the handler. The strict comparison lets the
  // earlier band win when two are equally near.
  const auto nearest = [&](double x) {
    double best = bands.front().min;
    for (const auto& b : bands) {
      if (std::fabs(b.min - x) < std::fabs(best - x)) best = b.min;
    }
    return best;
  };
  on_set_grade_goal(*window, *s, 88.0f);
  ASSERT_TRUE(goal().has_value());
  EXPECT_EQ(*goal(), nearest(88));
  // Guards the test itself: if 88 were a band's minimum, a handler that didn't snap would pass
  // too.
  EXPECT_NE(*goal(), 88.0);
  on_set_grade_goal(*window, *s, 88.0f);
  EXPECT_FALSE(goal().has_value());
  // A number far above the scale isn't refused; it goes to the band with the highest minimum.
  on_set_grade_goal(*window, *s, 1000.0f);
  EXPECT_EQ(*goal(), nearest(1000));
}

// A goal chip pressed on a class another writer left unreadable stores nothing, and the page's
// status line says why, whether or not a read of the planner has passed over the row since.
TEST_F(Grades, AGoalOnAClassThatNoLongerReadsSaysSoOnThePageAndStoresNothing) {
  for (const bool read_since : {false, true}) {
    SCOPED_TRACE(read_since ? "the planner read since" : "as shown");
    seed_grades({course("c1", "Biology")}, {grade("g1", "c1", 20)});
    auto s = cell->borrow_mut();
    s->page = PageId::Grades;
    s->grades_class_id = "c1";
    const auto path = s->store.path();
    // Written straight to the table, because `extra` is meant to hold JSON and the handlers
    // wouldn't store this text.
    testing::run_sql(path, "UPDATE classes SET extra = 'oops'");
    // The time stamp is joined to the text, so a write that put back the same `extra` with a new
    // time would still be noticed.
    const std::string row = testing::query_text(path, "SELECT extra || updated_at FROM classes");
    if (read_since) {
      read_back(*s, Changed::Classes);
      ASSERT_TRUE(s->reload_failure);
      // Removes c1 from memory, so in this pass the handler has to explain a class the planner no
      // longer holds; in the other pass the class is still there as it was shown.
      std::erase_if(s->planner.classes, [](const domain::ClassItem& c) { return c.id == "c1"; });
    }
    // The window lives through both passes, so the count is compared with its value just before
    // the call.
    const int told = window->get_grade_report_count();
    on_set_grade_goal(*window, *s, 88.0f);
    EXPECT_TRUE(window->get_grade_report_status().startsWith("Could not save on this device: "))
        << window->get_grade_report_status().toStdString();
    EXPECT_EQ(window->get_grade_report_count(), told + 1);
    EXPECT_EQ(testing::query_text(path, "SELECT extra || updated_at FROM classes"), row);
  }
}

TEST_F(Grades, TheFormShowsFillBudgetAndExtraCredit) {
  seed_grades({course("c1", "Biology", "BIO"), course("c2", "Chemistry", "  ")},
              {grade("g1", "c1", 20), grade("g2", "c1", 30)});
  auto s = cell->borrow_mut();
  on_edit_grade(*window, *s, "g1");
  EXPECT_FLOAT_EQ(form().budget_used, 30.0f);  // the grade being edited does not count itself
  // The share is the edited grade's own weight: of the 50 logged in Biology, 30 is used by the
  // other grade and 20 by this one.
  EXPECT_FLOAT_EQ(form().budget_share, 20.0f);
  // The label is the short name, unless that is blank as for Chemistry, where the full name takes
  // its place.
  EXPECT_EQ(form().classes->row<GradeClassRow>(0).label, "BIO");
  EXPECT_EQ(form().classes->row<GradeClassRow>(1).label, "Chemistry");

  struct Case {
    const char* score;
    const char* max;
    double fill;
    const char* note;
  };
  // The fill is score over maximum, held between 0 and 1: 7.5 of 10 gives 0.75, and 105 of 100 is
  // cut to 1 and noted as 105%. A zero maximum, text that is no number and a negative score give
  // 0.
  for (const auto& c :
       {Case{"105", "100", 1.0, "That's above full marks, logged as extra credit (105%)."},
        Case{"100", "100", 1.0, ""}, Case{"5", "0", 0.0, ""}, Case{"5", "ten", 0.0, ""},
        Case{"-5", "10", 0.0, ""}, Case{"7.5", "10", 0.75, ""}}) {
    on_grade_field(*window, *s, "score", c.score);
    on_grade_field(*window, *s, "max", c.max);
    EXPECT_DOUBLE_EQ(form().score_fill, c.fill) << c.score << "/" << c.max;
    EXPECT_EQ(form().extra_credit_note, c.note) << c.score << "/" << c.max;
  }

  // A class id the planner doesn't know hides the budget and blocks saving.
  on_grade_class(*window, *s, "gone");
  EXPECT_FALSE(form().budget_shown);
  EXPECT_EQ(form().budget_line, "");
  EXPECT_FALSE(form().can_save);
}

TEST_F(Grades, TheReportIsWrittenWholeForItsOwnerOrTheFailureShown) {
  seed_grades({course("c1", "Biology")}, {grade("g1", "c1", 20)});
  // The process id in the name keeps test runs going on side by side out of each other's folder.
  const auto dir =
      std::filesystem::temp_directory_path() / ("quillmark-report-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  auto files = std::make_shared<testing::FakeFiles>();
  const ScopedFileChooser chooser(files);
  // A reference into the fake chooser, so assigning to it decides what the next dialog returns.
  // Empty means cancelled, which is how it starts.
  auto& answer = files->answer;

  auto s = cell->borrow_mut();
  on_export_grade_report(*window, *s);  // cancelled
  EXPECT_EQ(files->titles, std::vector<std::string>{"Export your grade report"});
  EXPECT_EQ(files->suggested, std::vector<std::string>{"quillmark-grades.csv"});
  EXPECT_EQ(files->filters.front().extensions, std::vector<std::string>{"csv"});
  EXPECT_EQ(window->get_grade_report_status(), "");
  EXPECT_EQ(window->get_grade_report_count(), 0);

  answer = dir / "grades.csv";
  on_export_grade_report(*window, *s);
  EXPECT_EQ(window->get_grade_report_status().toStdString(),
            "Report saved to " + answer->string() + ".");
  EXPECT_EQ(window->get_grade_report_count(), 1);
  // Saved again in the same words: a new outcome all the same, to be told again.
  on_export_grade_report(*window, *s);
  EXPECT_EQ(window->get_grade_report_status().toStdString(),
            "Report saved to " + answer->string() + ".");
  EXPECT_EQ(window->get_grade_report_count(), 2);
  // The exchange takes the path out and leaves `answer` empty, so the next export counts as
  // cancelled; the path is put back afterwards.
  const auto cancelled = std::exchange(answer, std::nullopt);
  on_export_grade_report(*window, *s);
  EXPECT_EQ(window->get_grade_report_count(), 2);
  answer = cancelled;
  std::ifstream in(*answer, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  // The file opens with the UTF-8 byte order mark, by which spreadsheet programs recognise the
  // encoding.
  EXPECT_EQ(bytes.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(bytes.find("Biology"), std::string::npos);
  struct stat info {};
  ASSERT_EQ(::stat(answer->c_str(), &info), 0);
  // Grades are private, so only the owner may read the file. The mask drops the file type bits
  // that `st_mode` also carries.
  EXPECT_EQ(info.st_mode & 0777, 0600u);

  // The folder doesn't exist, so the write has to fail; the message is compared by its beginning,
  // because the rest is the cause.
  answer = dir / "missing" / "grades.csv";
  on_export_grade_report(*window, *s);
  EXPECT_EQ(window->get_grade_report_status().toStdString().rfind("Could not save the report: ", 0),
            0u);
  EXPECT_FALSE(std::filesystem::exists(*answer));
  std::filesystem::remove_all(dir);
}

TEST_F(Grades, TheScaleEditorHoldsSixteenBandsAndStoresEachEditAtOnce) {
  auto s = cell->borrow_mut();
  on_scale_preset(*window, *s, "standard");
  while (s->scale_editor->rows.size() < 15) on_add_scale_row(*window, *s);
  EXPECT_TRUE(window->get_scale_editor().can_add);
  // The sixteenth band is accepted and turns `can_add` off; the call after it is one too many and
  // changes nothing.
  on_add_scale_row(*window, *s);
  EXPECT_FALSE(window->get_scale_editor().can_add);
  on_add_scale_row(*window, *s);
  EXPECT_EQ(s->scale_editor->rows.size(), 16u);
  EXPECT_EQ(window->get_scale_rows()->rowCount(), 16);

  // Valid rows are 0 to 15, so 16 is the first index past the end.
  for (int row : {-1, 16, 100}) on_remove_scale_row(*window, *s, row);
  EXPECT_EQ(s->scale_editor->rows.size(), 16u);
  on_scale_cell(*window, *s, -1, "letter", "Z");
  for (const auto& band : s->scale_editor->rows) EXPECT_NE(band.letter, "Z");

  on_scale_preset(*window, *s, "simple");
  const auto simple = domain::ScaleEditor::from_bands(domain::simple_scale());
  EXPECT_EQ(*s->scale_editor, simple);
  on_scale_cell(*window, *s, 0, "letter", "Top");
  EXPECT_EQ(s->scale_editor->rows[0].letter, "Top");
  // Stored with the key: a fresh editor opened from the stored profile shows the edit.
  s->scale_editor.reset();
  // With the editor reset, this builds it from the stored profile. `on_scale_cells_done` was never
  // called, so the letter must have been stored by the key alone.
  EXPECT_EQ(open_scale_editor(*s).rows.front().letter, "Top");
  EXPECT_EQ(window->get_scale_editor().hint,
            "Points are what your GPA is averaged from, 10 is the highest allowed, so weighted "
            "and out-of-10 systems both fit.");
}

TEST_F(Grades, AScaleChangeThatFailedToSaveIsPutBackAndSaidSo) {
  auto s = cell->borrow_mut();
  s->page = PageId::Settings;  // the scale's section, which says what failed
  on_scale_preset(*window, *s, "simple");
  // A copy of the editor before any refused change, which each change below must come back to.
  const auto kept = *s->scale_editor;
  // The profile may be written by either operation, so both are refused.
  for (const char* op : {"INSERT", "UPDATE"}) {
    testing::fail_writes(s->base_db_path, "profile", op, "disk is full");
  }
  // Each kind of change, refused: the editor, its rows and the stored scale stay as they were.
  const std::function<void()> changes[] = {
      [&] {
        on_scale_cell(*window, *s, 0, "letter", "Top");
        on_scale_cells_done(*window, *s);
      },
      [&] { on_add_scale_row(*window, *s); },
      [&] { on_remove_scale_row(*window, *s, 0); },
      [&] { on_scale_preset(*window, *s, "standard"); },
  };
  for (const auto& change : changes) {
    change();
    EXPECT_EQ(*s->scale_editor, kept);
    EXPECT_EQ(window->get_scale_rows()->rowCount(), static_cast<int>(kept.rows.size()));
    EXPECT_EQ(window->get_scale_rows()->row<ScaleRow>(0).letter, "A");
    EXPECT_EQ(window->get_sign_in_state().settings_error,
              "Could not save the grading scale: database error: disk is full");
  }
  on_save_scale(*window, *s, "custom");
  // The chosen scale is checked in the store, where the refused "custom" must not have arrived.
  EXPECT_NE(domain::scale_id(saved_planner(*s).profile), domain::ScaleId::Custom);
  EXPECT_EQ(window->get_sign_in_state().settings_error,
            "Could not save the grading scale: database error: disk is full");

  for (const char* op : {"INSERT", "UPDATE"}) testing::allow_writes(s->base_db_path, "profile", op);
  on_scale_cell(*window, *s, 0, "letter", "Top");
  on_scale_cells_done(*window, *s);
  // A change that is stored also takes the earlier failure off the page.
  EXPECT_EQ(window->get_sign_in_state().settings_error, "");
  EXPECT_EQ(window->get_scale_rows()->row<ScaleRow>(0).letter, "Top");
  s->scale_editor.reset();
  EXPECT_EQ(open_scale_editor(*s).rows.front().letter, "Top");
}

TEST_F(Grades, AnEditBeforeTheEditorOpensKeepsTheStoredCustomScale) {
  auto s = cell->borrow_mut();
  on_scale_preset(*window, *s, "simple");
  on_scale_cell(*window, *s, 0, "letter", "Top");
  on_scale_cells_done(*window, *s);
  s->scale_editor.reset();  // a new run: the editor is not open yet
  // With no editor open, the handler has to load the stored scale before changing row 1. Starting
  // from the preset instead would lose "Top" in row 0.
  on_scale_cell(*window, *s, 1, "letter", "Next");
  on_scale_cells_done(*window, *s);
  s->scale_editor.reset();
  const auto& rows = open_scale_editor(*s).rows;
  ASSERT_GE(rows.size(), 2u);
  EXPECT_EQ(rows[0].letter, "Top");
  EXPECT_EQ(rows[1].letter, "Next");
}

// A band typed key by key is stored with each key, as every other change of the scale, so the
// GPA follows what the field shows. A key whose store fails stays in the editor as typed, is
// said, and is stored once the field is done or the program quits with writes working again.
TEST_F(Grades, EachKeyOfABandIsStoredAtOnceAndAFailedOneWhenTheFieldIsDone) {
  auto s = cell->borrow_mut();
  s->page = PageId::Settings;  // the scale's section, which says what failed
  on_scale_preset(*window, *s, "simple");
  // The stored band of that letter (the stored scale opens sorted by minimum), if any.
  const auto stored_band = [&](const std::string& letter) -> std::optional<domain::BandDraft> {
    for (const auto& band : stored_scale_editor(saved_planner(*s).profile).rows) {
      if (band.letter == letter) return band;
    }
    return std::nullopt;
  };
  struct Key {
    const char* field;
    const char* text;
    // as stored: a number's text
    const char* min;
    const char* points;  // null: the preset's, untouched
  };
  // Typed in turn into row 0. Unfinished text is stored as the number it reads as: an empty
  // minimum as 0, "3." as 3.
  const Key keys[] = {
      {"min", "9", "9", nullptr}, {"min", "95", "95", nullptr}, {"min", "", "0", nullptr},
      {"min", "88", "88", nullptr}, {"points", "3.", "88", "3"}, {"points", "3.7", "88", "3.7"},
  };
  // Read before any key is typed, so the cases that leave the points alone have something to be
  // compared with.
  const std::string preset_points = stored_band("A").value_or(domain::BandDraft{}).points;
  for (const Key& k : keys) {
    on_scale_cell(*window, *s, 0, k.field, k.text);
    const auto a = stored_band("A");
    ASSERT_TRUE(a.has_value()) << k.field << " " << k.text;
    EXPECT_EQ(a->min, k.min) << k.field << " " << k.text;
    EXPECT_EQ(a->points, k.points != nullptr ? k.points : preset_points)
        << k.field << " " << k.text;
    // The flag marks a key that is typed but not stored, so it must be down after each successful
    // store.
    EXPECT_FALSE(s->scale_typed);
  }
  EXPECT_EQ(window->get_sign_in_state().settings_error, "");

  for (const bool quit : {false, true}) {
    SCOPED_TRACE(quit ? "quit" : "done");
    for (const char* op : {"INSERT", "UPDATE"}) {
      testing::fail_writes(s->base_db_path, "profile", op, "disk is full");
    }
    // Each pass uses its own letter, so the band stored by the first can't satisfy the second.
    const std::string typed = quit ? "A+" : "Top";
    on_scale_cell(*window, *s, 0, "letter", typed);
    EXPECT_EQ(s->scale_editor->rows[0].letter, typed);
    EXPECT_EQ(window->get_scale_rows()->row<ScaleRow>(0).letter.toStdString(), typed);
    EXPECT_EQ(window->get_sign_in_state().settings_error,
              "Could not save the grading scale: database error: disk is full");
    EXPECT_FALSE(stored_band(typed).has_value());
    for (const char* op : {"INSERT", "UPDATE"}) testing::allow_writes(s->base_db_path, "profile", op);
    if (quit) {
      finish_pending_work(*s);
    } else {
      on_scale_cells_done(*window, *s);
    }
    EXPECT_TRUE(stored_band(typed).has_value());
    EXPECT_FALSE(s->scale_typed);
  }
  // Done with nothing typed since, nothing more is written.
  on_scale_cells_done(*window, *s);
  EXPECT_TRUE(stored_band("A+").has_value());
}

// Coming back to Settings reopens the editor on the stored scale. A band whose store failed is
// tried once more on the way in: stored, the editor opens on it; still refused, the rows stay as
// typed and the failure is said again, so nothing typed goes unsaid.
TEST_F(Grades, SettingsShownAgainReopensTheScaleEditorAfterTryingAFailedBandOnceMore) {
  for (const bool writes_back : {true, false}) {
    SCOPED_TRACE(writes_back ? "writes back" : "still refused");
    auto s = cell->borrow_mut();
    on_scale_preset(*window, *s, "simple");
    for (const char* op : {"INSERT", "UPDATE"}) {
      testing::fail_writes(s->base_db_path, "profile", op, "disk is full");
    }
    on_scale_cell(*window, *s, 0, "letter", "Top");
    ASSERT_TRUE(s->scale_typed);
    // Leaving Settings while writes are still refused must not lose the typed band, which the way
    // back depends on.
    reset_drafts(*window, *s, DraftAction::GoToPage, PageId::Today);
    if (writes_back) {
      for (const char* op : {"INSERT", "UPDATE"}) {
        testing::allow_writes(s->base_db_path, "profile", op);
      }
    }
    reset_drafts(*window, *s, DraftAction::GoToPage, PageId::Settings);
    const auto stored = stored_scale_editor(saved_planner(*s).profile);
    EXPECT_EQ(stored.rows.front().letter, writes_back ? "Top" : "A");
    // Still set when the second try was refused too, so the band can be tried again later.
    EXPECT_EQ(s->scale_typed, !writes_back);
    // The window shows "Top" both ways: once because it was stored, once because the typed rows
    // were kept.
    EXPECT_EQ(window->get_scale_rows()->row<ScaleRow>(0).letter, "Top");
    EXPECT_EQ(window->get_sign_in_state().settings_error,
              writes_back ? "" : "Could not save the grading scale: database error: disk is full");
    if (writes_back) {
      EXPECT_EQ(editor_of(*s), stored);
    } else {
      for (const char* op : {"INSERT", "UPDATE"}) {
        testing::allow_writes(s->base_db_path, "profile", op);
      }
    }
  }
}

}  // namespace grade_handlers_test
}  // namespace quillmark::app
