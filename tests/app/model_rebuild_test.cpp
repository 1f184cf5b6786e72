// Rebuilding every model of the window after a reload: what did not change announces nothing,
// and a change announces only the rows it touched.

#include <QMetaProperty>
#include <algorithm>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "app/core/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/store_faults.hpp"
#include "app/core/clock.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/features.hpp"
#include "app/features/grades/grades_models.hpp"
#include "app/features/grades/grades_records.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/features/today/today_models.hpp"
#include "app/features/today/today_records.hpp"
#include "app/window/records/row_model.hpp"
#include "app/window_snapshot.hpp"
#include "domain/core/calendar.hpp"

namespace quillmark::app::testing {
namespace model_rebuild_test {

using namespace std::chrono_literals;

// Clock is not among these flags, so a test of the periodic refresh has to pass it separately.
constexpr Changed kEverything =
    Changed::Tasks | Changed::Classes | Changed::Notes | Changed::Profile | Changed::Settings;

// Counts every announcement of every list model the window owns.
struct ModelSpies {
  // Connects to the row models that are children of the window at this moment. A model created
  // later is not counted, so build the spies after the first rebuild, which also keeps that first
  // filling out of the counts.
  explicit ModelSpies(MainWindow& window) {
    for (RowModel* model : window.findChildren<RowModel*>()) {
      // Makes a slot that ignores the signal's arguments and adds one under the given kind. The
      // slots hold this pointer and stay connected as long as the model lives, so the spies must
      // not be copied or moved, and no model may announce after they are gone.
      const auto count = [this, model](const char* what) {
        return [this, model, what] { ++counts[model][what]; };
      };
      QObject::connect(model, &QAbstractItemModel::dataChanged, count("changed"));
      QObject::connect(model, &QAbstractItemModel::rowsInserted, count("inserted"));
      QObject::connect(model, &QAbstractItemModel::rowsRemoved, count("removed"));
      QObject::connect(model, &QAbstractItemModel::modelReset, count("reset"));
      QObject::connect(model, &QAbstractItemModel::layoutChanged, count("layout"));
    }
  }
  // Sums one kind over the models. A kind that was never announced has no entry and adds nothing;
  // find is used because operator[] would insert one, which a const method cannot do.
  int total(const char* what) const {
    int n = 0;
    for (const auto& [model, kinds] : counts) {
      if (auto it = kinds.find(what); it != kinds.end()) n += it->second;
    }
    return n;
  }
  std::map<RowModel*, std::map<std::string, int>> counts;
};

std::map<std::string, QVariant> snapshot(const MainWindow& window) {
  return window_properties(window);
}

// Meets on all seven days from 540 to 600 minutes after midnight, that is 9:00 to 10:00, so the
// class takes place whatever weekday the test runs on.
domain::ClassItem weekly(const char* id, const char* name, bool archived = false) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.days = {0, 1, 2, 3, 4, 5, 6};
  c.start = 9 * 60;
  c.end = 10 * 60;
  c.archived = archived;
  return c;
}

// Seeds live, archived, deleted and finished items side by side, so a rebuild has something to
// leave out as well as something to show. The tests add the changes they study on top of this
// planner.
class ModelRebuild : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    // The Tasks page is shown, so that its list (built only then) is among the models.
    cell->borrow_mut()->page = PageId::Tasks;
    auto deleted_class = weekly("gone", "Geology");
    // Behind the present clock reading, so the deletion already lies in the past when the models
    // are built.
    deleted_class.deleted_at = clock_now() - 1000;
    auto deleted_task = task("old", "Old reading");
    deleted_task.deleted_at = clock_now() - 1000;
    auto done = task("done", "Done essay");
    done.done = true;
    auto due = task("due", "Lab report");
    due.class_id = "bio";
    due.due = clock_today();
    auto deleted_note = note("n2", "Scrap", "text");
    deleted_note.deleted_at = clock_now() - 1000;
    seed({weekly("bio", "Biology"), weekly("art", "Art"), weekly("old-term", "History", true),
          deleted_class},
         {due, done, deleted_task, task("inbox", "Call advisor")},
         {note("n1", "Lecture", "body"), deleted_note});
  }
};

TEST_F(ModelRebuild, AnIdenticalRebuildOfEveryModelAnnouncesNothing) {
  auto state = cell->borrow_mut();
  after_change(*window, *state, kEverything);
  const auto before = snapshot(*window);
  // Without this check a window that has no models would pass the zero counts below.
  ASSERT_FALSE(window->findChildren<RowModel*>().empty());
  ModelSpies spies(*window);
  // A change that stored nothing, then the 30-second refresh.
  after_change(*window, *state, kEverything);
  after_change(*window, *state, Changed::Clock);
  for (const char* what : {"changed", "inserted", "removed", "reset", "layout"}) {
    EXPECT_EQ(spies.total(what), 0) << what;
  }
  // The window's properties can change without a model signal, so their values are compared as
  // well.
  const auto after = snapshot(*window);
  for (const auto& [name, value] : before) EXPECT_EQ(after.at(name), value) << name;
}

TEST_F(ModelRebuild, OneEditedTaskChangesRowsInPlaceAndResetsNothing) {
  auto state = cell->borrow_mut();
  after_change(*window, *state, kEverything);
  ModelSpies spies(*window);
  // Relies on the seeded "Lab report" being first in the list; the title checks at the end fail if
  // another task comes first. It is a copy, so the planner in memory changes only through the
  // reload.
  auto edited = state->planner.tasks.front();
  edited.title = "Lab report, final";
  ASSERT_TRUE(state->store.tasks().save(edited, clock_now()).has_value());
  after_change(*window, *state, Changed::Tasks);
  EXPECT_GT(spies.total("changed"), 0);
  EXPECT_EQ(spies.total("inserted") + spies.total("removed"), 0);
  EXPECT_EQ(spies.total("reset") + spies.total("layout"), 0);
  // The Tasks page, which skips rebuilding while nothing it shows changed, shows the edit.
  QStringList titles;
  RowModel* rows = window->get_task_list().rows;
  // Heading rows sit among the task rows in the same model and are skipped, so that only task
  // titles are compared.
  for (int r = 0; r < rows->rowCount(); ++r) {
    const auto row = rows->row<TaskListRow>(r);
    if (!row.heading) titles << row.title;
  }
  EXPECT_TRUE(titles.contains(QStringLiteral("Lab report, final")))
      << titles.join(", ").toStdString();
  // QStringList::contains compares whole entries, so "Lab report, final" does not count as the old
  // title.
  EXPECT_FALSE(titles.contains(QStringLiteral("Lab report")));
}

TEST_F(ModelRebuild, AnotherConnectionsCommitIsReadAtTheNextReload) {
  auto state = cell->borrow_mut();
  after_change(*window, *state, kEverything);
  // The sync worker writes through a connection of its own.
  auto other = storage::Database::open(state->store.path());
  ASSERT_TRUE(other.has_value());
  ASSERT_TRUE(other->tasks().save(task("synced", "From the phone"), clock_now()).has_value());
  // The task was never put into state->planner by hand, so finding it below proves that the reload
  // read what the second connection committed.
  after_change(*window, *state, Changed::Tasks);
  const auto& tasks = state->planner.tasks;
  EXPECT_TRUE(std::any_of(tasks.begin(), tasks.end(),
                          [](const domain::TaskItem& t) { return t.title == "From the phone"; }));
}

// Whether Today offers the task to be marked done: as up first, or in one of its task lists.
bool today_offers(const MainWindow& window, const QString& id) {
  const TodayView today = window.get_today_view();
  // The id counts only while has_up_first is set, so one left in the record without the flag is
  // not taken as an offer.
  if (today.has_up_first && today.up_first_id == id) return true;
  // Either list may be null, which the loop condition treats as an empty list.
  for (RowModel* list : {today.this_week, today.coming_up}) {
    for (int r = 0; list != nullptr && r < list->rowCount(); ++r) {
      if (list->row<WorkEntry>(r).task_id == id) return true;
    }
  }
  return false;
}

class UnreadableRow : public ModelRebuild {
 protected:
  // Puts delayed work on the fixture's manual clock: the completion asked for below takes effect
  // when the test advances the time.
  ScopedScheduler installed{timers};
};

// Another writer adds a note, and a row this program cannot read; then a task is ticked off on
// Today. Whichever list that row is in, the tick shows, the note shows, and the row is told once
// on standard error; once mended, everything reads and nothing more is told.
TEST_F(UnreadableRow, HidesNoChangeMadeAfterIt) {
  struct Case {
    const char* list;
    const char* breaks;
    const char* mends;
  };
  // The rows are bad in different ways: a word where a number belongs, the byte FF, which is not
  // valid UTF-8 text, or a bracket that is never closed. Each mend removes just the bad row, so
  // the next case starts from a readable file.
  const Case cases[] = {
      {"notes", "INSERT INTO notes (id, date, updated_at) VALUES ('bad', '2024-09-02', 'soon')",
       "DELETE FROM notes WHERE id = 'bad'"},
      {"tasks", "INSERT INTO tasks (id, title, updated_at) VALUES ('bad', CAST(x'ff' AS TEXT), 2)",
       "DELETE FROM tasks WHERE id = 'bad'"},
      {"classes",
       "INSERT INTO classes (id, name, days, start_min, end_min, updated_at)"
       " VALUES ('bad', 'Bad', '[', 60, 120, 2)",
       "DELETE FROM classes WHERE id = 'bad'"},
      {"grades", "INSERT INTO grades (id, title, updated_at) VALUES ('bad', CAST(x'ff' AS TEXT), 2)",
       "DELETE FROM grades WHERE id = 'bad'"},
      {"study sessions",
       "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('bad', 25, 'later')",
       "DELETE FROM study_sessions WHERE id = 'bad'"},
      {"profile", "INSERT OR REPLACE INTO profile (id, data, updated_at) VALUES (1, '{', 2)",
       "DELETE FROM profile"},
  };
  // Counts how often the message prefix occurs, searching on from one character past the last hit.
  // Two messages give 2, and silence gives 0.
  const auto storage_errors = [](const std::string& said) {
    std::size_t lines = 0;
    for (std::size_t at = said.find("QuillMark storage error: "); at != std::string::npos;
         at = said.find("QuillMark storage error: ", at + 1)) {
      ++lines;
    }
    return lines;
  };
  // Copied out of the state, so no borrow stays open while the handlers below take the cell
  // mutably.
  const std::filesystem::path file = cell->borrow()->store.path();
  after_change(*window, *cell->borrow_mut(), kEverything);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.list);
    // Each round needs the task open again; the toggle near the end of the round before has undone
    // its tick.
    ASSERT_TRUE(today_offers(*window, "due"));
    run_sql(file, "INSERT INTO notes (id, date, title, updated_at) VALUES"
                  " ('phone', '2024-09-03', 'From the phone', 2)");
    run_sql(file, c.breaks);
    ::testing::internal::CaptureStderr();
    // Standard error is captured across the request and the advance, because the completion and
    // its reload may come in either. The count below must be one for both together.
    on_complete_task_soon(*window, cell, *cell->borrow_mut(), "due");
    timers.advance(1s);
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(storage_errors(said), 1U) << said;
    EXPECT_FALSE(today_offers(*window, "due"));
    {
      // The inner scope gives this borrow back before the toggle below takes the cell mutably.
      auto state = cell->borrow();
      ASSERT_NE(state->planner.find_task("due"), nullptr);
      EXPECT_TRUE(state->planner.find_task("due")->done);
      EXPECT_NE(state->planner.find_note("phone"), nullptr);
      EXPECT_EQ(state->planner.find_note("bad"), nullptr);
    }

    run_sql(file, c.mends);
    // The phone note goes too, since the next round inserts the same id again.
    run_sql(file, "DELETE FROM notes WHERE id = 'phone'");
    // Read afresh from the store, so the tick is shown to have reached the file and not just the
    // memory.
    const storage::PlannerData ticked = stored();
    ASSERT_NE(ticked.find_task("due"), nullptr);
    EXPECT_TRUE(ticked.find_task("due")->done);
    ::testing::internal::CaptureStderr();
    // Unticks the task and reloads with nothing bad left in the file, so standard error must stay
    // empty.
    on_toggle_task_done(*window, *cell->borrow_mut(), "due");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_TRUE(today_offers(*window, "due"));
    // Comparing each list with a fresh read catches one that stayed at an earlier copy after its
    // bad row was mended.
    const storage::PlannerData whole = stored();
    auto state = cell->borrow();
    EXPECT_EQ(state->planner.classes, whole.classes);
    EXPECT_EQ(state->planner.tasks, whole.tasks);
    EXPECT_EQ(state->planner.notes, whole.notes);
    EXPECT_EQ(state->planner.grades, whole.grades);
    EXPECT_EQ(state->planner.study_sessions, whole.study_sessions);
    EXPECT_EQ(state->planner.profile, whole.profile);
  }
}

TEST_F(ModelRebuild, ClassChoicesAreTheLiveClassesAndANewClassIsAppended) {
  auto state = cell->borrow_mut();
  after_change(*window, *state, kEverything);
  RowModel* choices = window->get_today_view().class_choices;
  ASSERT_NE(choices, nullptr);
  // Archived and deleted classes are not offered; the stored order (by name) is kept.
  std::vector<std::pair<QString, QString>> shown;
  for (int i = 0; i < choices->rowCount(); ++i) {
    const auto row = choices->row<ClassChoiceEntry>(i);
    shown.emplace_back(row.class_id, row.name);
  }
  EXPECT_EQ(shown, (std::vector<std::pair<QString, QString>>{{"art", "Art"}, {"bio", "Biology"}}));
  // A throwaway class gives the expected colour: weekly sets none, so both have the default.
  EXPECT_EQ(choices->row<ClassChoiceEntry>(0).colour, static_cast<int>(weekly("x", "X").color));

  ModelSpies spies(*window);
  ASSERT_TRUE(state->store.classes().save(weekly("zoo", "Zoology"), clock_now()).has_value());
  after_change(*window, *state, Changed::Classes);
  // The same model object must survive the change, since the spies and whatever shows the list are
  // connected to it. "Zoology" sorts after "Biology", so one inserted row at index 2 is all that
  // may be announced.
  EXPECT_EQ(window->get_today_view().class_choices, choices);
  ASSERT_EQ(choices->rowCount(), 3);
  EXPECT_EQ(choices->row<ClassChoiceEntry>(2).name, QStringLiteral("Zoology"));
  EXPECT_EQ(spies.counts[choices]["inserted"], 1);
  EXPECT_EQ(spies.counts[choices]["changed"] + spies.counts[choices]["removed"], 0);
}

// What the Grades page shows, lists included, with the lists' identities left out.
struct GradesShown {
  GradesView view;
  std::vector<GradeClassLine> class_rows;
  std::vector<GradeLineRow> grade_lines;
  std::vector<GoalChipRow> goal_chips;
  std::vector<QString> past_terms;
  bool operator==(const GradesShown&) const = default;
};

GradesShown grades_shown(const MainWindow& window) {
  GradesShown out;
  out.view = window.get_grades_view();
  const auto rows = [](RowModel* model, auto& into) {
    using Row = typename std::remove_reference_t<decltype(into)>::value_type;
    // A null model leaves the copied list empty, so it compares equal to a model without rows.
    if (model == nullptr) return;
    for (int i = 0; i < model->rowCount(); ++i) into.push_back(model->row<Row>(i));
  };
  rows(out.view.class_rows, out.class_rows);
  rows(out.view.grade_lines, out.grade_lines);
  rows(out.view.goal_chips, out.goal_chips);
  if (out.view.past_terms != nullptr) {
    for (int i = 0; i < out.view.past_terms->rowCount(); ++i) {
      out.past_terms.push_back(out.view.past_terms->row<PastTermRow>(i).key);
    }
  }
  // Must come after the copying above. Two windows own different model objects, so with these
  // pointers left in, the defaulted comparison would call equal pages different.
  out.view.class_rows = out.view.grade_lines = out.view.goal_chips = out.view.past_terms = nullptr;
  return out;
}

// The Grades page is rebuilt only when what it reads changed: after each change, in turn, it
// must read as one built afresh.
TEST_F(ModelRebuild, TheGradesPageFollowsEveryChangeItReads) {
  auto state = cell->borrow_mut();
  state->page = PageId::Grades;  // built while it is shown
  // Raised before each save, so every write carries a later time than the one before it.
  std::int64_t ms = clock_now();
  domain::GradeItem quiz;
  quiz.id = "g1";
  quiz.class_id = "bio";
  quiz.title = "Quiz 1";
  quiz.score = 8;
  quiz.max = 10;
  quiz.weight = 20;
  quiz.date = "2031-03-01";
  struct Case {
    const char* name;
    std::function<void()> change;
  };
  // The steps build on one another and must keep this order: the rescore needs the grade added
  // earlier, and the last name check needs both the renaming and the return to "bio".
  const std::vector<Case> cases{
      {"first build", [] {}},
      {"grade added", [&] { ASSERT_TRUE(state->store.grades().save(quiz, ++ms).has_value()); }},
      {"task edited",
       [&] {
         auto t = state->planner.tasks.front();
         t.title = "Lab report, final";
         ASSERT_TRUE(state->store.tasks().save(t, ++ms).has_value());
       }},
      {"grade rescored",
       [&] {
         quiz.score = 4;
         ASSERT_TRUE(state->store.grades().save(quiz, ++ms).has_value());
       }},
      {"class renamed",
       [&] {
         ASSERT_TRUE(state->store.classes().save(weekly("bio", "Cell biology"), ++ms).has_value());
       }},
      {"another class chosen", [&] { state->grades_class_id = "art"; }},
      {"first class chosen again", [&] { state->grades_class_id = "bio"; }},
      {"term named",
       [&] {
         auto profile = state->planner.profile;
         profile.term_start =
             domain::Date{std::chrono::year{2031}, std::chrono::January, std::chrono::day{6}};
         ASSERT_TRUE(state->store.profile().save(profile, ++ms).has_value());
       }},
      {"grade deleted",
       [&] { ASSERT_TRUE(state->store.grades().soft_delete("g1", ++ms).has_value()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    after_change(*window, *state, kEverything);
    // A new window has no earlier build to reuse, so its page is the reference for what the
    // long-lived window should show.
    MainWindow other;
    build_grades_view(other, *state);
    EXPECT_EQ(grades_shown(*window), grades_shown(other));
  }
  // Guards against two pages that agree only because both are empty: "bio" is the chosen class
  // again and carries its new name.
  EXPECT_EQ(grades_shown(*window).view.panel_name, QStringLiteral("Cell biology"));
}

}  // namespace model_rebuild_test
}  // namespace quillmark::app::testing
