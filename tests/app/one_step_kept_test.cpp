// A one-step change (a switch on the task sheet, a step added, the handout review's format) on
// a record holding a value the program cannot read or show: the change writes what it changed,
// every other column and member stays as stored. Beside another writer who changed the record
// after the sheet read it, the change is laid onto the record as stored then.

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace one_step_kept_test {

using testing::AppFixture;

// Drives OneStepKept: `stored` goes into the database first, the planner is loaded from it,
// `change` runs on that planner, and the text `row` selects must then equal `want` exactly.
struct StepCase {
  const char* name;
  const char* stored;                                    // another writer's SQL
  std::function<void(MainWindow&, AppState&)> change;    // the one step
  const char* row;                                       // the row, read whole but updated_at
  const char* want;                                      // what the row reads after
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct as raw bytes.
void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

// Calculus II with its task, Problem set 7.
class OneStepFixture : public AppFixture {
 protected:
  // The base SetUp runs first because seed() and the tests work on what it prepares. The days {1,
  // 3} given here come back as [1,3] in the handout case's expected row.
  void SetUp() override {
    AppFixture::SetUp();
    const auto c1 = planner_fixture::course("c1", "Calculus II", {1, 3}, 540, 600, "Hall 1");
    auto t1 = testing::task("t1", "Problem set 7");
    // Ties the task to c1, so the two seeded records belong together.
    t1.class_id = "c1";
    seed({c1}, {t1}, {});
  }
  // Queries the database at the store's path, not the planner in memory, so a change that only
  // reached memory fails the comparison. It borrows the cell itself, so callers first let their
  // mutable borrow go.
  std::string read(const std::string& sql) {
    return testing::query_text(cell->borrow()->store.path(), sql);
  }
  // Built after the AppFixture base and destroyed before it, so the scheduler stays installed
  // through SetUp, the test body and TearDown, and `timers` outlives it.
  ScopedScheduler installed{timers};
};

class OneStepKept : public OneStepFixture, public ::testing::WithParamInterface<StepCase> {};

// quote() turns a NULL due or due_time into the text NULL; a bare NULL would make the whole
// concatenation NULL. json_extract gives 1 for a JSON true, hence the trailing 1 in the expected
// rows. The reminder is not quoted, so a task without one yields NULL and cannot match.
constexpr const char* kTaskRow =
    "SELECT quote(due) || '|' || quote(due_time) || '|' || title || '|' || subtasks || '|' || "
    "json_extract(extra, '$.reminder') FROM tasks WHERE id = 't1'";
// Takes `extra` whole, so a member written there beyond the expected one fails the case too.
constexpr const char* kClassRow =
    "SELECT name || '|' || color || '|' || days || '|' || additional_meetings || '|' || extra "
    "FROM classes WHERE id = 'c1'";

// The sheet's handlers are given no task id; they work on the task named here, so this must be set
// before any of them is called.
void open_sheet(AppState& s) { s.open_task_id = "t1"; }

// The SQL has to run before load_all, or the change would start from the seeded record and never
// meet the odd value. The inner braces end the mutable borrow before read() borrows the cell
// again.
TEST_P(OneStepKept, WritesWhatItChangedAndKeepsTheRest) {
  const StepCase& c = GetParam();
  testing::run_sql(cell->borrow()->store.path(), c.stored);
  {
    auto state = cell->borrow_mut();
    // Replaces the seeded planner whole with what the store now holds, as a program starting on
    // this database would see it.
    state->planner = *state->store.load_all();
    c.change(*window, *state);
  }
  EXPECT_EQ(read(c.row), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Changes, OneStepKept,
    ::testing::Values(
        StepCase{"daily nudge on a time past the day",
                 "UPDATE tasks SET due = '2026-12-01', due_time = '24:30' WHERE id = 't1'",
                 [](MainWindow& w, AppState& s) {
                   open_sheet(s);
                   // The task starts with the nudge off, so one toggle stores true, read back as
                   // 1, while '24:30' must come back character for character.
                   task_detail::on_toggle_nudge(w, s);
                 },
                 kTaskRow, R"('2026-12-01'|'24:30'|Problem set 7|[]|1)"},
        StepCase{"daily nudge on an impossible date",
                 "UPDATE tasks SET due = '2026-02-30', due_time = '09:00' WHERE id = 't1'",
                 [](MainWindow& w, AppState& s) {
                   open_sheet(s);
                   // February 2026 has 28 days, so the 30th cannot become a calendar date; the
                   // expected row still holds the original text, neither cleared nor moved into
                   // March.
                   task_detail::on_toggle_nudge(w, s);
                 },
                 kTaskRow, R"('2026-02-30'|'09:00'|Problem set 7|[]|1)"},
        StepCase{"a lead chip beside leads no chip shows",
                 R"(UPDATE tasks SET due = '2026-12-01', extra = json_set(extra, '$.remindLeads',
                     json('[4320,"soon",45.5,99999999]')) WHERE id = 't1')",
                 [](MainWindow& w, AppState& s) {
                   open_sheet(s);
                   // Two days are 2 * 1440 = 2880 minutes. The expected array has 2880 between
                   // "soon" and 45.5, with the four stored entries unchanged and in their old
                   // order.
                   task_detail::on_toggle_lead(w, s, 2);  // "2 days"
                 },
                 "SELECT json_extract(extra, '$.remindLeads') FROM tasks WHERE id = 't1'",
                 R"([4320,"soon",2880,45.5,99999999])"},
        StepCase{"a step added beside one with members it does not read",
                 R"(UPDATE tasks SET subtasks =
                     '[{"id":"s1","title":"Read","done":false,"dueDate":"2026-12-01"}]'
                     WHERE id = 't1')",
                 [](MainWindow& w, AppState& s) {
                   open_sheet(s);
                   // The query compares the first step as whole JSON, so a lost dueDate shows, and
                   // checks the new step only through the array length of 2; its id and members
                   // are not compared.
                   task_detail::on_add_subtask(w, s, "Write");
                 },
                 "SELECT json_extract(subtasks, '$[0]') || '|' || json_array_length(subtasks) "
                 "FROM tasks WHERE id = 't1'",
                 R"({"id":"s1","title":"Read","done":false,"dueDate":"2026-12-01"}|2)"},
        StepCase{"the handout review's format on an unknown colour and meeting members",
                 R"(UPDATE classes SET color = 'magenta', additional_meetings =
                     '[{"id":"m1","days":[2],"start":600,"end":650,"kind":"lab"}]'
                     WHERE id = 'c1')",
                 [](MainWindow& w, AppState& s) {
                   // The sample has to be in the review before save_import can write it. On c1 the
                   // one expected difference is modality "online" in extra; the colour 'magenta'
                   // and the meeting's "kind":"lab" stay.
                   handout::demo_sample_handout(w, s);
                   handout::save_import(w, s);
                 },
                 kClassRow,
                 R"(Calculus II|magenta|[1,3]|[{"id":"m1","days":[2],"start":600,"end":650,)"
                 R"("kind":"lab"}]|{"modality":"online"})"}));

// The sheet read the task as `stored` leaves it; another writer then ran `meanwhile`.
struct MeanwhileCase {
  const char* name;
  const char* stored;
  // Runs after the planner was loaded and before the change, so the planner in memory is out of
  // date when the handler starts.
  const char* meanwhile;
  std::function<void(MainWindow&, AppState&)> change;
  const char* row;
  const char* want;
};

void PrintTo(const MeanwhileCase& c, std::ostream* out) { *out << c.name; }

class OneStepMeanwhile : public OneStepFixture,
                         public ::testing::WithParamInterface<MeanwhileCase> {};

// There is deliberately one load_all, before `meanwhile`. Loading again after it would give the
// handler the fresh record and the case would no longer test anything about a stale sheet.
TEST_P(OneStepMeanwhile, LaysTheChangeOntoTheTaskAsStoredAtTheWrite) {
  const MeanwhileCase& c = GetParam();
  testing::run_sql(cell->borrow()->store.path(), c.stored);
  {
    auto state = cell->borrow_mut();
    state->planner = *state->store.load_all();
    // Set in the same borrow as the load, so the open sheet belongs to the record as it stood
    // before the other writer.
    open_sheet(*state);
  }
  testing::run_sql(cell->borrow()->store.path(), c.meanwhile);
  {
    auto state = cell->borrow_mut();
    c.change(*window, *state);
  }
  EXPECT_EQ(read(c.row), c.want);
}

// The leads as the sheet read them: "1 week", "3 days", "2 days" are chips 0, 1 and 2.
constexpr const char* kLeadsShown =
    R"(UPDATE tasks SET due = '2026-12-01', extra = json_set(extra, '$.remindLeads',
       json('[4320,"soon",45.5,99999999]')) WHERE id = 't1')";
// A task with no leads member reads as 'none' instead of NULL, which keeps that apart from an
// empty array, read as [].
constexpr const char* kLeads =
    "SELECT ifnull(json_extract(extra, '$.remindLeads'), 'none') FROM tasks WHERE id = 't1'";
// Flattens the steps into one line in array order, with done as 0 or 1: Read open and Outline
// ticked give "Read:0 Outline:1". Ids are left out, so an added step needs no known id.
constexpr const char* kSteps =
    "SELECT group_concat(json_extract(value, '$.title') || ':' || json_extract(value, '$.done'), "
    "' ') FROM tasks, json_each(tasks.subtasks) WHERE tasks.id = 't1'";
constexpr const char* kTwoSteps =
    R"(UPDATE tasks SET subtasks = '[{"id":"s1","title":"Read","done":false},
       {"id":"s2","title":"Outline","done":false}]' WHERE id = 't1')";

// The chip is captured by value because the returned function runs long after this call has ended.
// Chip 2 stands for 2880 minutes, chip 0 for 7 * 1440 = 10080.
std::function<void(MainWindow&, AppState&)> press_lead(int chip) {
  return [chip](MainWindow& w, AppState& s) { task_detail::on_toggle_lead(w, s, chip); };
}

// What the press means comes from what the sheet showed, not from the stored value. Chip 2 showed
// off, so pressing it where 2880 was stored meanwhile leaves one 2880 and does not remove it; a
// nudge already switched on stays 1. The exam's chip 0 showed on, so it removes 10080, and [60]
// stays [60]. Steps are not matched by position: index 1 was Outline on the sheet, and after Read
// is removed Outline sits at index 0 and is still the one ticked.
INSTANTIATE_TEST_SUITE_P(
    Changes, OneStepMeanwhile,
    ::testing::Values(
        MeanwhileCase{"a lead chip beside a lead added meanwhile", kLeadsShown,
                      "UPDATE tasks SET extra = json_insert(extra, '$.remindLeads[#]', 60) "
                      "WHERE id = 't1'",
                      press_lead(2), kLeads, R"([4320,"soon",2880,45.5,99999999,60])"},
        MeanwhileCase{"a lead chip beside a lead removed meanwhile", kLeadsShown,
                      "UPDATE tasks SET extra = json_remove(extra, '$.remindLeads[0]') "
                      "WHERE id = 't1'",
                      press_lead(2), kLeads, R"(["soon",2880,45.5,99999999])"},
        MeanwhileCase{"a lead chip beside a member changed meanwhile", kLeadsShown,
                      "UPDATE tasks SET extra = json_set(extra, '$.remindLeads[1]', 'later') "
                      "WHERE id = 't1'",
                      press_lead(2), kLeads, R"([4320,"later",2880,45.5,99999999])"},
        // The chip showed chosen from the exam's default: pressed, it removes its lead, which
        // the leads stored meanwhile do not hold.
        MeanwhileCase{"an exam's lead chip beside leads stored meanwhile",
                      "UPDATE tasks SET kind = 'exam', due = '2026-12-01' WHERE id = 't1'",
                      "UPDATE tasks SET extra = json_set(extra, '$.remindLeads', json('[60]')) "
                      "WHERE id = 't1'",
                      press_lead(0), kLeads, "[60]"},
        MeanwhileCase{"a lead chip on a lead added meanwhile", kLeadsShown,
                      "UPDATE tasks SET extra = json_insert(extra, '$.remindLeads[#]', 2880) "
                      "WHERE id = 't1'",
                      press_lead(2), kLeads, R"([4320,"soon",45.5,99999999,2880])"},
        MeanwhileCase{"a step ticked beside a step added meanwhile", kTwoSteps,
                      R"(UPDATE tasks SET subtasks = json_insert(subtasks, '$[#]',
                         json('{"id":"s3","title":"Draft","done":false}')) WHERE id = 't1')",
                      [](MainWindow& w, AppState& s) { task_detail::on_toggle_subtask(w, s, 1); },
                      kSteps, "Read:0 Outline:1 Draft:0"},
        MeanwhileCase{"a step ticked after the one before it was removed meanwhile", kTwoSteps,
                      "UPDATE tasks SET subtasks = json_remove(subtasks, '$[0]') WHERE id = 't1'",
                      [](MainWindow& w, AppState& s) { task_detail::on_toggle_subtask(w, s, 1); },
                      kSteps, "Outline:1"},
        MeanwhileCase{
            "a step added beside one ticked meanwhile", kTwoSteps,
            "UPDATE tasks SET subtasks = json_set(subtasks, '$[0].done', json('true')) "
            "WHERE id = 't1'",
            [](MainWindow& w, AppState& s) { task_detail::on_add_subtask(w, s, "Write"); }, kSteps,
            "Read:1 Outline:0 Write:0"},
        MeanwhileCase{"the daily nudge switched on where it was switched on meanwhile",
                      "UPDATE tasks SET due = '2026-12-01' WHERE id = 't1'",
                      "UPDATE tasks SET extra = json_set(extra, '$.reminder', json('true')) "
                      "WHERE id = 't1'",
                      [](MainWindow& w, AppState& s) { task_detail::on_toggle_nudge(w, s); },
                      "SELECT json_extract(extra, '$.reminder') FROM tasks WHERE id = 't1'", "1"}));

// A task's extra members named as its own columns are (kind, due, dueTime) that another writer
// stored, of any type, or texts beside the task's own values: each change of the sheet and the
// form keeps them as stored.
struct MembersCase {
  // No SQL or expected text here: the test runs each change over its own list of stored records
  // and compares the members before and after.
  const char* name;
  std::function<void(MainWindow&, AppState&)> change;
};

void PrintTo(const MembersCase& c, std::ostream* out) { *out << c.name; }

class ColumnNamedMembers : public OneStepFixture,
                           public ::testing::WithParamInterface<MembersCase> {};

// Goes through the whole form path: open t1 for editing, set one field, save. The order matters,
// since the field setters get no task id and on_save_task writes what the form holds.
void save_form_with(MainWindow& w, AppState& s, const char* key, const char* value) {
  on_edit_task(w, s, "t1");
  // Wrapped in std::string to compare the characters; == on two const char* would compare
  // addresses.
  if (std::string(key) == "repeat-until") {
    // An end date belongs to a repeat, so weekly is chosen before the date is typed.
    on_task_field(s, "repeat", "weekly");
    on_task_text_field(s, key, value);
  } else {
    on_task_field(s, key, value);
  }
  on_save_task(w, s);
}

TEST_P(ColumnNamedMembers, StayAsStoredThroughTheChange) {
  const MembersCase& c = GetParam();
  // `columns` is pasted into the UPDATE's SET list and `members` between single quotes, so the
  // JSON must not contain a single quote.
  struct Stored {
    const char* columns;
    const char* members;
  };
  const Stored stored[] = {
      {"kind = 'assignment', due = '2026-12-01', due_time = NULL",
       R"({"due":["x"],"dueTime":{"h":9},"kind":7,"reminder":true})"},
      {"kind = 'exam', due = '2026-12-01', due_time = '09:00'",
       R"({"due":"tomorrow","dueTime":"9am","kind":"lab","reminder":true})"},
      // Texts beside the columns' defaults, read as the build before set them aside.
      {"kind = 'assignment', due = NULL, due_time = NULL",
       R"({"kind":"lab","due":"tomorrow","dueTime":"9am","reminder":true})"},
      // Members this build would not set aside, under the member it sets aside in.
      {"kind = 'assignment', due = '2026-12-01', due_time = NULL",
       R"({"keptUnread":{"kind":7,"x":1},"reminder":true})"},
  };
  // The stored members but those the changes write.
  const char* kMembers =
      "SELECT json_remove(extra, '$.reminder', '$.snoozedUntil', '$.remindLeads', "
      "'$.planningOverrideMinutes', '$.repeat', '$.repeatUntil') FROM tasks WHERE id = 't1'";
  // Each round rewrites the three columns and the whole of extra, then reloads the planner, so
  // what the change wrote in one round does not reach the next.
  for (const Stored& st : stored) {
    SCOPED_TRACE(st.members);
    const auto path = cell->borrow()->store.path();
    testing::run_sql(path, std::string("UPDATE tasks SET ") + st.columns + ", extra = '" +
                               st.members + "' WHERE id = 't1'");
    // Read through the same query as the final check, so both sides have SQLite's own JSON
    // formatting and only a real difference counts.
    const std::string before = read(kMembers);
    // If nothing were left after json_remove, the comparison below would match {} with {} and
    // prove nothing.
    ASSERT_NE(before, "{}");
    {
      auto state = cell->borrow_mut();
      state->planner = *state->store.load_all();
      open_sheet(*state);
      c.change(*window, *state);
    }
    EXPECT_EQ(read(kMembers), before);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ColumnNamedMembers,
    ::testing::Values(
        MembersCase{"daily nudge",
                    [](MainWindow& w, AppState& s) { task_detail::on_toggle_nudge(w, s); }},
        MembersCase{"snooze", [](MainWindow& w, AppState& s) { task_detail::on_snooze(w, s, 0); }},
        MembersCase{"lead chip", press_lead(2)},
        MembersCase{"adjust",
                    [](MainWindow& w, AppState& s) {
                      // The typed text goes into the state first; on_save_minutes is passed no
                      // value and takes it from there.
                      task_detail::on_planning_minutes_text(s, "45");
                      task_detail::on_save_minutes(w, s);
                    }},
        MembersCase{"repeat chip",
                    [](MainWindow& w, AppState& s) { save_form_with(w, s, "repeat", "weekly"); }},
        MembersCase{
            "repeat until",
            [](MainWindow& w, AppState& s) { save_form_with(w, s, "repeat-until", "2026-12-29"); }},
        MembersCase{"retitle", [](MainWindow& w, AppState& s) {
                      on_edit_task(w, s, "t1");
                      on_task_text_field(s, "title", "PS7 renamed");
                      on_save_task(w, s);
                    }}));

// A class's members under the member this build sets aside in, of a kind it would not set aside
// there: each write of the class's other members keeps them.
class ClassSetAsideMembers : public OneStepFixture,
                             public ::testing::WithParamInterface<MembersCase> {};

TEST_P(ClassSetAsideMembers, StayAsStoredThroughTheChange) {
  const MembersCase& c = GetParam();
  // Written without spaces because json_extract returns compact JSON and the check compares text
  // with text.
  const char* const kept[] = {R"({"days":[1,2]})", R"({"days":[1,2],"x":{"y":1}})"};
  for (const char* members : kept) {
    SCOPED_TRACE(members);
    const auto path = cell->borrow()->store.path();
    testing::run_sql(path, std::string(R"(UPDATE classes SET extra = '{"keptUnread":)") + members +
                               R"(,"instructor":"Dr. Rao"}' WHERE id = 'c1')");
    // The counterpart of the keptUnread check: all the other members, which each change must
    // alter. Every round puts "Dr. Rao" back first, so typing "Dr. Chen" counts as a difference
    // both times.
    const char* kOthers = "SELECT json_remove(extra, '$.keptUnread') FROM classes WHERE id = 'c1'";
    const std::string before = read(kOthers);
    {
      auto state = cell->borrow_mut();
      state->planner = *state->store.load_all();
      c.change(*window, *state);
    }
    // The change was written, and the kept members with it.
    EXPECT_NE(read(kOthers), before);
    EXPECT_EQ(read("SELECT json_extract(extra, '$.keptUnread') FROM classes WHERE id = 'c1'"),
              members);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ClassSetAsideMembers,
    ::testing::Values(MembersCase{"teacher typed",
                                  [](MainWindow& w, AppState& s) {
                                    on_edit_class(w, s, "c1");
                                    on_class_field(s, "instructor", "Dr. Chen");
                                    on_save_class(w, s, false);
                                  }},
                      MembersCase{"handout review's save",
                                  [](MainWindow& w, AppState& s) {
                                    handout::demo_sample_handout(w, s);
                                    handout::save_import(w, s);
                                  }},
                      MembersCase{"grades goal chip", [](MainWindow& w, AppState& s) {
                                    // No class is named in the call; c1 is the one class seeded,
                                    // and the test passes only if the goal changes its extra.
                                    on_set_grade_goal(w, s, 88.0f);
                                  }}));

}  // namespace one_step_kept_test
}  // namespace quillmark::app
