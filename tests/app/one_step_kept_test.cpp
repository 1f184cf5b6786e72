// A one-step change (a switch on the task sheet, a step added, the handout review's format) on
// a record holding a value the program cannot read or show: the change writes what it changed,
// every other column and member stays as stored.

#include <functional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/core/scheduler.hpp"
#include "app/features/imports/handout_actions_handlers.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "domain/planner_fixture.hpp"

namespace quillmark::app {
namespace one_step_kept_test {

using testing::AppFixture;

struct StepCase {
  const char* name;
  const char* stored;                                    // another writer's SQL
  std::function<void(MainWindow&, AppState&)> change;    // the one step
  const char* row;                                       // the row, read whole but updated_at
  const char* want;                                      // what the row reads after
};

void PrintTo(const StepCase& c, std::ostream* out) { *out << c.name; }

class OneStepKept : public AppFixture, public ::testing::WithParamInterface<StepCase> {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    const auto c1 = planner_fixture::course("c1", "Calculus II", {1, 3}, 540, 600, "Hall 1");
    auto t1 = testing::task("t1", "Problem set 7");
    t1.class_id = "c1";
    seed({c1}, {t1}, {});
  }
  std::string read(const std::string& sql) {
    return testing::query_text(cell->borrow()->store.path(), sql);
  }
  ScopedScheduler installed{timers};
};

constexpr const char* kTaskRow =
    "SELECT quote(due) || '|' || quote(due_time) || '|' || title || '|' || subtasks || '|' || "
    "json_extract(extra, '$.reminder') FROM tasks WHERE id = 't1'";
constexpr const char* kClassRow =
    "SELECT name || '|' || color || '|' || days || '|' || additional_meetings || '|' || extra "
    "FROM classes WHERE id = 'c1'";

void open_sheet(AppState& s) { s.open_task_id = "t1"; }

TEST_P(OneStepKept, WritesWhatItChangedAndKeepsTheRest) {
  const StepCase& c = GetParam();
  testing::run_sql(cell->borrow()->store.path(), c.stored);
  {
    auto state = cell->borrow_mut();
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
                   task_detail::on_toggle_nudge(w, s);
                 },
                 kTaskRow, R"('2026-12-01'|'24:30'|Problem set 7|[]|1)"},
        StepCase{"daily nudge on an impossible date",
                 "UPDATE tasks SET due = '2026-02-30', due_time = '09:00' WHERE id = 't1'",
                 [](MainWindow& w, AppState& s) {
                   open_sheet(s);
                   task_detail::on_toggle_nudge(w, s);
                 },
                 kTaskRow, R"('2026-02-30'|'09:00'|Problem set 7|[]|1)"},
        StepCase{"a lead chip beside leads no chip shows",
                 R"(UPDATE tasks SET due = '2026-12-01', extra = json_set(extra, '$.remindLeads',
                     json('[4320,"soon",45.5,99999999]')) WHERE id = 't1')",
                 [](MainWindow& w, AppState& s) {
                   open_sheet(s);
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
                   handout::demo_sample_handout(w, s);
                   handout::save_import(w, s);
                 },
                 kClassRow,
                 R"(Calculus II|magenta|[1,3]|[{"id":"m1","days":[2],"start":600,"end":650,)"
                 R"("kind":"lab"}]|{"modality":"online"})"}));

}  // namespace one_step_kept_test
}  // namespace quillmark::app
