// The task sheet's planning writes: what is typed or shown stays until it is stored, and a kept
// collection that cannot be read is never written over.

#include <gtest/gtest.h>

#include <functional>

#include "app/app_fixture.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/store_faults.hpp"
#include "app/task_detail_fixture.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::app {
namespace task_planning_test {

using testing::task;
namespace ss = domain::study_scheduler;

// 24 × 60 × 60 × 1000. Adding it to `clock_now()` moves by elapsed time, while the deadlines below
// move by calendar days through `add_days`.
constexpr std::int64_t kDayMs = 86'400'000;

// Faults are set on the database file through its path, not in the handlers, so a test can refuse
// a table, run an action, allow the table and run the same action again on the same open sheet.
class TaskPlanning : public testing::TaskDetailFixture {
 protected:
  // Returned by value, so the copy outlives the borrow taken for this one expression.
  std::filesystem::path path() { return cell->borrow()->account_db_path; }
  // Every write to the table fails, as on a full disk, until `allow` is called.
  void refuse(const std::string& table) {
    // A save may insert a new row or update an existing one, so both are refused; `allow` has to
    // lift the same two.
    for (const char* op : {"INSERT", "UPDATE"}) {
      testing::fail_writes(path(), table, op, "database or disk is full");
    }
  }
  void allow(const std::string& table) {
    for (const char* op : {"INSERT", "UPDATE"}) testing::allow_writes(path(), table, op);
  }
  // The outer optional says whether the read worked, the inner one whether the key is there. A
  // failed read is recorded as a test failure, so it cannot pass for an absent key.
  std::optional<std::string> kept_text(const char* key) {
    auto text = cell->borrow_mut()->store.kept().text(key);
    EXPECT_TRUE(text.has_value());
    return text ? *text : std::nullopt;
  }
  // Null when t1 is not stored or carries no override. The pointer leads into `held_`, which each
  // call reloads, so a result must not be used after the next call.
  const domain::Json* stored_override() {
    held_ = stored();
    for (const auto& t : held_.tasks) {
      if (t.id == "t1") return domain::extra_member(t, "planningOverrideMinutes");
    }
    return nullptr;
  }
  // Puts a hand-made plan where a computed one would be. Two starts give the ids shown-0 and
  // shown-1 and 60 planned minutes; no starts give a plan that is present but has no blocks. The
  // prefix lets a test tell these blocks from newly computed ones.
  void hold_suggestion(std::vector<std::int64_t> starts) {
    auto state = cell->borrow_mut();
    ss::StudyPlanSuggestion plan;
    for (std::size_t i = 0; i < starts.size(); ++i) {
      plan.blocks.push_back(ss::StudyBlockPlan{.id = "shown-" + std::to_string(i),
                                               .assignment_id = "t1",
                                               .start_at_epoch_millis = starts[i],
                                               .expected_duration_minutes = 30});
    }
    plan.planned_minutes = 30 * static_cast<std::int64_t>(starts.size());
    state->suggested_plan = plan;
    // Changing the state does not redraw the sheet, so it is rebuilt here from the plan just set.
    // The borrow ends on return, before a test invokes an action.
    build_task_detail(*window, *state);
  }
  // Keeps the order in which the blocks are loaded; the tests compare whole lists, so order
  // counts.
  std::vector<std::string> stored_block_ids() {
    std::vector<std::string> ids;
    for (const auto& b : load_study_blocks(*cell->borrow())) ids.push_back(b.id);
    return ids;
  }

 private:
  // Owns the task that `stored_override` points into; a local copy would be gone by the time the
  // caller read the value.
  storage::PlannerData held_;
};

TEST_F(TaskPlanning, TypedPlanningMinutesStayOpenUntilTheyAreStored) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  actions().invoke_estimate_duration();
  actions().invoke_estimate_text_edited("90");

  // Refused after the sheet is open and the text typed, so that the save is what meets the fault.
  refuse("tasks");
  actions().invoke_save_estimate();
  EXPECT_TRUE(detail().study_editing);
  EXPECT_EQ(detail().study_draft, "90");
  EXPECT_TRUE(detail().status_text.startsWith("Could not save on this device: "))
      << detail().status_text.toStdString();
  EXPECT_EQ(stored_override(), nullptr);

  // Saving again once the disk has room stores what was typed and closes the editor.
  allow("tasks");
  // Nothing is typed again: the 90 that gets stored comes from the draft that outlived the failed
  // save.
  actions().invoke_save_estimate();
  EXPECT_FALSE(detail().study_editing);
  EXPECT_EQ(detail().status_text, "");
  ASSERT_NE(stored_override(), nullptr);
  EXPECT_EQ(*stored_override(), 90);
}

// The raw word "tomorrow" must survive a failed save. Once the plan is stored, the field shows the
// resolved date instead and the button turns from "Plan" to "Move".
TEST_F(TaskPlanning, ATypedWorkDayStaysUntilItsPlanIsStored) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  actions().invoke_work_day_text_edited("tomorrow");

  // Plans are a text value in the `kept` table, not a column of the task, so this is the table to
  // refuse.
  refuse("kept");
  actions().invoke_save_work_day();
  EXPECT_EQ(detail().plan_date, "tomorrow");
  EXPECT_EQ(detail().plan_action, "Plan");
  EXPECT_TRUE(detail().status_text.startsWith("Could not save on this device: "))
      << detail().status_text.toStdString();
  EXPECT_FALSE(kept_text(kTaskPlansKey).has_value());

  allow("kept");
  actions().invoke_save_work_day();
  EXPECT_EQ(detail().plan_date.toStdString(), domain::day_text(domain::add_days(clock_today(), 1)));
  EXPECT_EQ(detail().plan_action, "Move");
  EXPECT_EQ(detail().status_text, "");
}

// Plans stored as text that does not read, or as a value that is no list.
TEST_F(TaskPlanning, AnUnreadableTaskPlanCollectionIsNeverWrittenOver) {
  auto exam = task("t1", "Midterm", domain::TaskKind::Exam);
  exam.due = domain::add_days(clock_today(), 10);
  seed({}, {exam});
  for (const std::string& unreadable :
       {std::string(R"([{"id":"p9","taskId":"other","date":"2026-)"),
        std::string(R"({"p9":{"taskId":"other","date":"2026-03-01"}})")}) {
    SCOPED_TRACE(unreadable);
    // Raw SQL, because the store's own save takes a Json value and could not write the cut-off
    // text as it stands. REPLACE lets the second sample take the place of the first. The text is
    // pasted between single quotes, so a new sample must not contain one.
    testing::run_sql(path(),
                     "INSERT OR REPLACE INTO kept (key, data, updated_at) VALUES "
                     "('taskPlans', '" +
                         unreadable + "', 1)");
    open("t1");

    struct Case {
      const char* name;
      void (TaskDetailActions::*action)();
    };
    for (const Case c : {Case{"plan", &TaskDetailActions::invoke_save_work_day},
                         Case{"remove", &TaskDetailActions::invoke_clear_work_day},
                         Case{"exam step", &TaskDetailActions::invoke_plan_exam_prep}}) {
      // Typed anew for each action, so that each starts from the same input whatever the one
      // before left in the field.
      actions().invoke_work_day_text_edited("today");
      (actions().*c.action)();
      // Compares the exact text, so even a rewrite to an empty list would show.
      EXPECT_EQ(kept_text(kTaskPlansKey), unreadable) << c.name;
    }
    // The loop ends with the exam step, so the save is run once more to make the status and the
    // field checked below its own.
    actions().invoke_save_work_day();
    EXPECT_TRUE(detail().status_text.startsWith("Could not save on this device: "))
        << detail().status_text.toStdString();
    EXPECT_EQ(detail().plan_date, "today");
  }
}

TEST_F(TaskPlanning, AcceptStoresTheBlocksShownWhileTheyAreAllAhead) {
  auto essay = task("t1", "Essay");
  essay.due = domain::add_days(clock_today(), 6);
  seed({}, {essay});
  open("t1");
  const std::int64_t now = clock_now();

  hold_suggestion({now + kDayMs, now + 2 * kDayMs});
  actions().invoke_accept_study_plan();
  // The hand-made ids show that the plan on screen was stored, not one computed again on accept.
  EXPECT_EQ(stored_block_ids(), (std::vector<std::string>{"shown-0", "shown-1"}));
  EXPECT_FALSE(detail().proposal_open);
  EXPECT_EQ(detail().blocks->rowCount(), 2);
}

// Accepting a plan that is partly or wholly past, or empty, stores nothing: a new plan takes its
// place and the proposal stays open. A further accept then stores that one.
TEST_F(TaskPlanning, AcceptShowsTheNewSuggestionFirstWhenAShownBlockHasStarted) {
  auto essay = task("t1", "Essay");
  essay.due = domain::add_days(clock_today(), 6);
  seed({}, {essay});
  open("t1");
  const std::int64_t now = clock_now();

  struct Case {
    const char* name;
    std::vector<std::int64_t> starts;
  };
  // In the first case one block began a minute ago and the other is a day ahead; the single
  // started block is enough to hold back both.
  for (const Case& c : {Case{"one started", {now - 60'000, now + kDayMs}},
                        Case{"all started", {now - kDayMs}}, Case{"none shown", {}}}) {
    hold_suggestion(c.starts);
    actions().invoke_accept_study_plan();
    EXPECT_TRUE(stored_block_ids().empty()) << c.name;
    EXPECT_TRUE(detail().proposal_open) << c.name;
    EXPECT_TRUE(detail().has_proposals) << c.name;
    const auto& fresh = cell->borrow()->suggested_plan;
    ASSERT_TRUE(fresh.has_value()) << c.name;
    for (const auto& block : fresh->blocks) {
      EXPECT_GE(block.start_at_epoch_millis, now) << c.name;
      // `rfind` with position 0 looks at the start of the id alone: 0 means the prefix is there,
      // so anything else marks a new block.
      EXPECT_NE(block.id.rfind("shown-", 0), 0U) << c.name;
    }
    // What is now shown is stored as it is (asked again should the minute turn meanwhile).
    std::vector<std::string> shown;
    // `shown` is read again before each try, because an accept that stores nothing may have
    // replaced the plan.
    for (int attempt = 0; attempt < 2 && stored_block_ids().empty(); ++attempt) {
      shown.clear();
      for (const auto& block : cell->borrow()->suggested_plan->blocks) shown.push_back(block.id);
      actions().invoke_accept_study_plan();
    }
    EXPECT_EQ(stored_block_ids(), shown) << c.name;
    EXPECT_FALSE(detail().proposal_open) << c.name;
    // Without this the next case would find these blocks and fail its check that nothing was
    // stored.
    testing::run_sql(path(), "DELETE FROM kept WHERE key = 'plannedStudyBlocks'");
  }
}

TEST_F(TaskPlanning, AShownPlanThatCouldNotBeStoredStaysOnScreen) {
  auto essay = task("t1", "Essay");
  essay.due = domain::add_days(clock_today(), 6);
  seed({}, {essay});
  open("t1");
  const std::int64_t now = clock_now();
  hold_suggestion({now + kDayMs});

  refuse("kept");
  actions().invoke_accept_study_plan();
  EXPECT_TRUE(detail().proposal_open);
  EXPECT_TRUE(stored_block_ids().empty());

  allow("kept");
  actions().invoke_accept_study_plan();
  // shown-0 again: the plan held through the failure is the one stored, not a replacement.
  EXPECT_EQ(stored_block_ids(), std::vector<std::string>{"shown-0"});
  EXPECT_FALSE(detail().proposal_open);
}

// A task deleted yesterday with 27 pending 40-minute blocks, at 10:00, 14:00 and 18:00 on each
// day up to Lab 4's deadline, which fill every day: those blocks hold time only while their task
// stands, come back with its restore and go with its purge.
class StandingBlocks : public TaskPlanning {
 protected:
  // The 75 is Lab 4's planning override from `SetUp`; both texts are compared whole with the
  // proposal's text.
  static constexpr const char* kFits = "75 minutes fit. 0 minutes still need space.";
  static constexpr const char* kFull = "0 minutes fit. 75 minutes still need space.";

  void SetUp() override {
    TaskPlanning::SetUp();
    auto lab = task("lab4", "Lab 4");
    // Day 8 is also the last day `blocks_of` fills (0 to 8, three blocks a day, 27 in all). Move
    // one and the other must follow, or free days appear and `kFull` no longer holds.
    lab.due = domain::add_days(clock_today(), 8);
    lab.extra["planningOverrideMinutes"] = 75;
    auto essay = task("essay", "Old essay");
    essay.due = lab.due;
    essay.deleted_at = clock_now() - kDayMs;
    seed({}, {lab, essay});
  }
  // The stored list: an element no one here reads, then the 27 blocks of `task_id`.
  domain::Json blocks_of(const std::string& task_id) {
    domain::Json stored = domain::Json::array({"from another device"});
    for (int day = 0; day < 9; ++day) {
      for (const int hour : {10, 14, 18}) {
        // Built from local wall-clock time, so the hours stay 10, 14 and 18 even if the clocks
        // change within the nine days.
        const auto at =
            clock::local_to_ms({domain::add_days(clock_today(), day), std::chrono::hours{hour}});
        // Ids read like essay0-10. The nested `phone` member must come back unchanged too, since
        // the tests compare the whole list.
        stored.push_back({{"id", task_id + std::to_string(day) + "-" + std::to_string(hour)},
                          {"assignmentId", task_id},
                          {"startAtEpochMillis", at},
                          {"expectedDurationMinutes", 40},
                          {"status", "PENDING"},
                          {"phone", {{"colour", 3}}}});
      }
    }
    return stored;
  }
  void keep(const domain::Json& stored) {
    ASSERT_TRUE(cell->borrow_mut()->store.kept().save(kStudyBlocksKey, stored, 1).has_value());
  }
  // An absent key parses as Json null, which differs from any list, so the comparison fails
  // plainly instead of the parse throwing.
  domain::Json kept_blocks() {
    return domain::Json::parse(kept_text(kStudyBlocksKey).value_or("null"));
  }
  // Leaves the proposal open; callers clear it before they go on to another step.
  std::string plan_lab() {
    open("lab4");
    actions().invoke_suggest_study_plan();
    return detail().proposal_text.toStdString();
  }
};

TEST_F(StandingBlocks, OnlyATaskThatStandsHoldsTime) {
  struct Case {
    const char* task;
    const char* blocks_of;
    std::function<void()> then;
  };
  const Case cases[] = {
      {"deleted yesterday", "essay", [] {}},
      {"deleted for good", "essay", [this] { window->invoke_delete_forever("task:essay"); }},
      {"Recently Deleted emptied", "essay", [this] { window->invoke_empty_recently_deleted(); }},
      {"never a row", "nobody", [] {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.task);
    // Writes the full list again, so a purge in one case does not leave the next without blocks.
    keep(blocks_of(c.blocks_of));
    c.then();
    EXPECT_EQ(plan_lab(), kFits);
    actions().invoke_clear_study_edit();
  }
}

TEST_F(StandingBlocks, ARestoreBringsTheBlocksBackAndThePurgeTakesThem) {
  const domain::Json stored = blocks_of("essay");
  keep(stored);
  EXPECT_EQ(plan_lab(), kFits);
  actions().invoke_clear_study_edit();
  // Planning over a deleted task's blocks ignores them but must not drop them from storage, or a
  // restore would have nothing to bring back.
  EXPECT_EQ(kept_blocks(), stored);

  window->invoke_restore_deleted("task:essay");
  EXPECT_EQ(plan_lab(), kFull);
  actions().invoke_clear_study_edit();
  open("essay");
  // 9 days × 3 blocks; the plain string in the list is not counted.
  EXPECT_EQ(detail().blocks->rowCount(), 27);

  actions().invoke_delete_open_task();
  EXPECT_EQ(plan_lab(), kFits);
  actions().invoke_clear_study_edit();
  EXPECT_EQ(kept_blocks(), stored);
  window->invoke_delete_forever("task:essay");
  // The purge takes the 27 blocks by their task and leaves the element it cannot read.
  EXPECT_EQ(kept_blocks(), domain::Json::array({"from another device"}));
  EXPECT_EQ(plan_lab(), kFits);
}

}  // namespace task_planning_test
}  // namespace quillmark::app
