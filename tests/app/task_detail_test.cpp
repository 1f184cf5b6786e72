/*
 * Drives a task's sheet from opening to closing: a test seeds classes, tasks and notes, opens a
 * task, invokes an action, and checks the outcome. The outcome is read in up to three places: the
 * detail record the sheet shows, the shared state in the cell, and the rows and kept JSON values
 * in the store. Several tests change the file behind the planner in memory, or make writes fail,
 * to see that an action neither overwrites what it has not read nor reports success. Borrows of
 * the cell are kept short and end before the next action is invoked.
 */
#include "app/features/task_detail/task_detail_handlers.hpp"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>

#include "app/app_fixture.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/task_detail/task_detail_actions.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/task_detail_fixture.hpp"
#include "domain/core/calendar.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"

namespace quillmark::app {
namespace task_detail_test {

using testing::note;
using testing::task;

// Deleted tasks are found too, which the delete tests rely on to read deleted_at. The pointer
// leads into the planner passed in, so a caller that keeps it past one expression must hold that
// planner in a variable.
const domain::TaskItem* find(const storage::PlannerData& planner, std::string_view id) {
  for (const auto& t : planner.tasks) {
    if (t.id == id) return &t;
  }
  return nullptr;
}

// roleNames maps role numbers to names, so key looks the name up backwards. A name the model does
// not have gives role 0 instead of an error, so a misspelled name shows up only as a wrong value.
QVariant field(RowModel* model, int row, const char* name) {
  return model->data(model->index(row), model->roleNames().key(name));
}

// A missing model and a model without rows both give an empty vector. Where the difference
// matters, check the pointer as well.
std::vector<QString> texts(RowModel* model, const char* name) {
  std::vector<QString> out;
  if (model == nullptr) return out;
  for (int i = 0; i < model->rowCount(); ++i) out.push_back(field(model, i, name).toString());
  return out;
}

// The fixed colour lets tests tell a task shown with its class from an Inbox task, whose colour is
// -1.
domain::ClassItem class_item(const char* id, const char* name) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.color = domain::SubjectColor::Teal;
  return c;
}

// Makes every later write to the table fail, as a full disk would.
void fail_writes(const std::filesystem::path& path, const char* table) {
  // Triggers are stored in the database file, so ones made over this second connection also bind
  // the store's own connection. Call this after seeding, which has to write to the same tables.
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &raw), SQLITE_OK);
  for (const char* when : {"INSERT", "UPDATE"}) {
    // For the tasks table this makes no_room_INSERT_tasks and no_room_UPDATE_tasks. RAISE(ABORT)
    // undoes the statement that fired the trigger and hands its message back as the error.
    const std::string sql = std::string("CREATE TRIGGER no_room_") + when + "_" + table +
                            " BEFORE " + when + " ON " + table +
                            " BEGIN SELECT RAISE(ABORT, 'database or disk is full'); END;";
    ASSERT_EQ(sqlite3_exec(raw, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
  }
  sqlite3_close(raw);
}

class TaskSheet : public testing::TaskDetailFixture {
 protected:
  // Gives a null JSON value when nothing is kept under the key, which is how tests tell that no
  // plan or block was ever saved.
  domain::Json kept(const char* key) { return kept_or_null(*cell->borrow(), key); }
};

// Restoring a task whose class is still deleted brings back the task alone; until the class
// comes back the task is the Inbox's, in its sheet and on the Tasks page.
TEST_F(TaskSheet, ATaskRestoredWithoutItsClassIsShownInTheInbox) {
  auto bio = class_item("bio", "Biology");
  bio.deleted_at = 1000;
  auto lab = task("t1", "Lab report");
  lab.class_id = "bio";
  lab.deleted_at = 1000;
  // Shares both the class and the deletion time with t1, so its staying deleted shows that the
  // restore goes by the task's id alone.
  auto quiz = task("t2", "Quiz prep");
  quiz.class_id = "bio";
  quiz.deleted_at = 1000;
  seed({bio}, {lab, quiz});
  window->invoke_restore_deleted("task:t1");

  const auto kept = stored();
  ASSERT_NE(kept.find_class("bio"), nullptr);
  EXPECT_EQ(kept.find_class("bio")->deleted_at, 1000);
  EXPECT_EQ(kept.find_task("t1")->deleted_at, std::nullopt);
  // The stored link to the class is kept although the sheet shows the Inbox. That is what lets the
  // task return to Biology once the class is restored.
  EXPECT_EQ(kept.find_task("t1")->class_id, "bio");
  EXPECT_EQ(kept.find_task("t2")->deleted_at, 1000);

  open("t1");
  EXPECT_EQ(detail().class_name, "Inbox");
  EXPECT_EQ(detail().class_id, "");
  EXPECT_EQ(detail().class_color, -1);

  // Switches to the Tasks page and reports a change so that the list is rebuilt, then looks for t1
  // among the rows that are not headings. The inner scope ends the borrow before the list is read.
  const auto task_line = [&]() {
    {
      auto state = cell->borrow_mut();
      state->page = PageId::Tasks;
      after_change(*window, *state, Changed::TaskList);
    }
    const TaskList list = window->get_task_list();
    for (int i = 0; i < list.rows->rowCount(); ++i) {
      const auto line = list.rows->row<TaskListRow>(i);
      if (!line.heading && line.task_id == "t1") return line;
    }
    // A fatal assertion cannot be used in a lambda that returns a value, so the failure is
    // recorded and an empty row returned.
    ADD_FAILURE() << "t1 is not listed";
    return TaskListRow{};
  };
  EXPECT_EQ(task_line().meta, "Assignment · Inbox");
  EXPECT_EQ(task_line().class_name, "Inbox");
  EXPECT_EQ(task_line().class_color, -1);

  // With its class back, the task is the class's again.
  window->invoke_restore_deleted("class:bio");
  EXPECT_EQ(stored().find_class("bio")->deleted_at, std::nullopt);
  open("t1");
  EXPECT_EQ(detail().class_name, "Biology");
  EXPECT_EQ(task_line().meta, "Assignment · Biology");
}

TEST_F(TaskSheet, OpensOnlyALiveTaskAndStartsOnItsPlannedDay) {
  auto deleted = task("gone", "Old lab");
  deleted.deleted_at = 5;
  auto physics = task("t2", "Problem set");
  physics.class_id = "phys";
  seed({class_item("phys", "Physics")}, {task("t1", "Essay"), physics, deleted});

  // A deleted task and an id that never existed are treated alike: no task becomes open and no
  // sheet is shown.
  for (const char* id : {"gone", "nobody"}) {
    open(id);
    EXPECT_FALSE(cell->borrow()->open_task_id) << id;
    EXPECT_EQ(window->get_sheet(), 0) << id;
  }

  open("t1");
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet));
  EXPECT_EQ(detail().title, "Essay");
  EXPECT_EQ(detail().class_name, "Inbox");
  EXPECT_EQ(detail().class_color, -1);
  EXPECT_EQ(detail().plan_date.toStdString(), domain::day_text(clock_today()));
  EXPECT_EQ(detail().plan_action, "Plan");
  EXPECT_EQ(detail().deadline_text, "No deadline yet");
  EXPECT_EQ(texts(detail().snooze_choices, "text"),
            (std::vector<QString>{"1 hour", "3 hours", "This evening", "Tomorrow"}));

  // A task planned on a day opens on that day.
  const auto day = domain::add_days(clock_today(), 4);
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.kept()
                    .save(kTaskPlansKey,
                          domain::Json::array({{{"id", "p1"},
                                                {"taskId", "t2"},
                                                {"date", domain::day_text(day)},
                                                {"priority", nullptr},
                                                {"updatedAt", 1}}}),
                          1)
                    .has_value());
  }
  open("t2");
  EXPECT_EQ(detail().class_name, "Physics");
  EXPECT_EQ(detail().class_color, static_cast<int>(domain::SubjectColor::Teal));
  EXPECT_EQ(detail().plan_date.toStdString(), domain::day_text(day));
  // The button's word follows the kept plan: "Plan" while the task has none, "Move" once it has
  // one.
  EXPECT_EQ(detail().plan_action, "Move");
}

TEST_F(TaskSheet, TypedTextsAreKeptOnlyWhileATaskIsOpen) {
  seed({}, {task("t1", "Essay")});
  // With no task open there is nothing the text could belong to, so both edits are dropped instead
  // of waiting for the next sheet.
  actions().invoke_work_day_text_edited("tomorrow");
  actions().invoke_estimate_text_edited("30");
  EXPECT_EQ(cell->borrow()->work_day_text, "");
  EXPECT_FALSE(cell->borrow()->planning_minutes_draft);

  open("t1");
  actions().invoke_work_day_text_edited("tomorrow");
  actions().invoke_estimate_text_edited("30");
  EXPECT_EQ(cell->borrow()->work_day_text, "tomorrow");
  EXPECT_EQ(cell->borrow()->planning_minutes_draft, "30");
}

TEST_F(TaskSheet, ChecklistStepsAreTrimmedCutAndTickedByIndexWithinTheList) {
  auto essay = task("t1", "Essay");
  essay.subtasks = {{"s1", "Outline", false}, {"s2", "Draft", false}, {"s3", "Edit", true}};
  seed({}, {essay});
  open("t1");

  // Trimming leaves nothing of this title, and an empty title adds no step.
  actions().invoke_add_checklist_item("   ");
  EXPECT_EQ(find(stored(), "t1")->subtasks.size(), 3U);

  // Indexes from the sheet outside the list change and save nothing.
  for (int index : {-1, 3, 5}) {
    // Three steps make 0 to 2 the valid indexes, so -1 and 3 lie just outside on either side.
    actions().invoke_toggle_checklist_item(index);
    EXPECT_EQ(find(stored(), "t1")->subtasks, essay.subtasks) << index;
  }
  actions().invoke_toggle_checklist_item(1);
  EXPECT_TRUE(find(stored(), "t1")->subtasks[1].done);
  // "Edit" was seeded as done, so ticking "Draft" makes two of three.
  EXPECT_EQ(detail().subtask_progress, "2/3");

  // 250 characters, some of them two bytes long, become a 200-character step.
  std::string long_title;
  // 125 pairs of a letter and a space make 250 characters in 375 bytes, so a limit counted in
  // bytes would keep fewer letters than expected below.
  for (int i = 0; i < 125; ++i) long_title += "é ";
  actions().invoke_add_checklist_item(QString::fromStdString("  " + long_title));
  const auto steps = find(stored(), "t1")->subtasks;
  ASSERT_EQ(steps.size(), 4U);
  // The trim has to come before the cut. The 200th character is a space, so trimming after the cut
  // would leave 199.
  EXPECT_EQ(QString::fromStdString(steps[3].title).size(), 200);
  EXPECT_FALSE(steps[3].done);
  // 36 characters is the length of a UUID written with its hyphens.
  EXPECT_EQ(steps[3].id.size(), 36U);
  EXPECT_EQ(texts(detail().subtasks, "title").size(), 4U);
}

TEST_F(TaskSheet, ReminderControlsChangeTheSavedTask) {
  seed({}, {task("t1", "Essay")});
  open("t1");

  // The daily nudge: absent means off, so the first press turns it on.
  actions().invoke_set_task_reminder();
  EXPECT_EQ(*domain::extra_member(*find(stored(), "t1"), "reminder"), true);
  actions().invoke_set_task_reminder();
  EXPECT_EQ(*domain::extra_member(*find(stored(), "t1"), "reminder"), false);

  // The sheet offers four snooze choices, numbered 0 to 3, so -1, 4 and 99 name none. The valid
  // choice comes last because the cases share one task, and a snooze once set would still be there
  // in the cases expecting none.
  struct Case {
    int choice;
    bool snoozed;
  };
  for (const Case c : {Case{-1, false}, Case{4, false}, Case{99, false}, Case{2, true}}) {
    actions().invoke_snooze_task(c.choice);
    EXPECT_EQ(domain::extra_member(*find(stored(), "t1"), "snoozedUntil") != nullptr, c.snoozed)
        << c.choice;
  }
  actions().invoke_clear_snooze();
  EXPECT_EQ(domain::extra_member(*find(stored(), "t1"), "snoozedUntil"), nullptr);

  // A lead chip is chosen by its place among the sheet's chips; other numbers name none.
  const auto before = find(stored(), "t1")->extra;
  const int chips = detail().leads->rowCount();
  ASSERT_GT(chips, 0);
  // The number of chips is one past the last valid index, so this press must leave the extra
  // fields as they were.
  actions().invoke_toggle_reminder_lead(chips);
  EXPECT_EQ(find(stored(), "t1")->extra, before);
  const bool was_on = field(detail().leads, 0, "on").toBool();
  actions().invoke_toggle_reminder_lead(0);
  EXPECT_NE(find(stored(), "t1")->extra, before);
  EXPECT_NE(field(detail().leads, 0, "on").toBool(), was_on);
}

TEST_F(TaskSheet, TheWorkDayIsPlannedFromTheTypedDayOrRefused) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  const auto tomorrow = domain::add_days(clock_today(), 1);

  // A weekday name is not an accepted form. The refusal shows its message and keeps no plan, not
  // even an empty list.
  actions().invoke_work_day_text_edited("Friday");
  actions().invoke_save_work_day();
  EXPECT_EQ(detail().status_text, "Enter the work day like 2026-11-24, today or tomorrow.");
  EXPECT_TRUE(kept(kTaskPlansKey).is_null());

  // The capital letter is accepted: the word is matched without regard to case here.
  actions().invoke_work_day_text_edited("Tomorrow");
  actions().invoke_save_work_day();
  auto plans = domain::planning::normalize_task_plans(kept(kTaskPlansKey));
  ASSERT_EQ(plans.size(), 1U);
  EXPECT_EQ(plans[0].date, tomorrow);
  EXPECT_EQ(detail().status_text, "");
  EXPECT_EQ(detail().plan_action, "Move");
  EXPECT_EQ(detail().plan_date.toStdString(), domain::day_text(tomorrow));

  // Moving keeps the plan's id; removing leaves no plan for the task.
  actions().invoke_work_day_text_edited("today");
  actions().invoke_save_work_day();
  const auto moved = domain::planning::normalize_task_plans(kept(kTaskPlansKey));
  ASSERT_EQ(moved.size(), 1U);
  // The same id shows that the plan was changed in place, not removed and replaced by a second
  // one.
  EXPECT_EQ(moved[0].id, plans[0].id);
  EXPECT_EQ(moved[0].date, clock_today());
  actions().invoke_clear_work_day();
  EXPECT_TRUE(domain::planning::normalize_task_plans(kept(kTaskPlansKey)).empty());
  EXPECT_EQ(detail().plan_action, "Plan");
}

TEST_F(TaskSheet, PlanningMinutesAreAWholeNumberFromTenTo480) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  // An empty stored value means the typed text is refused. The cases share one task and refusals
  // come first, since each expects no override at all, and one saved earlier would still be there.
  struct Case {
    const char* typed;
    std::optional<int> stored;
  };
  for (const Case c : {Case{"9", {}}, Case{"481", {}}, Case{"45.5", {}}, Case{"", {}},
                       Case{"10", 10}, Case{"480", 480}}) {
    actions().invoke_estimate_duration();
    EXPECT_TRUE(detail().study_editing) << c.typed;
    actions().invoke_estimate_text_edited(c.typed);
    actions().invoke_save_estimate();
    const auto planner = stored();
    // Points into planner, which is why the stored data gets a name here instead of being a
    // temporary.
    const domain::Json* saved =
        domain::extra_member(*find(planner, "t1"), "planningOverrideMinutes");
    if (c.stored) {
      ASSERT_NE(saved, nullptr) << c.typed;
      EXPECT_EQ(*saved, *c.stored) << c.typed;
      EXPECT_FALSE(detail().study_editing) << c.typed;
      EXPECT_TRUE(detail().study_overridden) << c.typed;
    } else {
      EXPECT_EQ(saved, nullptr) << c.typed;
      EXPECT_EQ(detail().status_text, "Planning minutes are a whole number from 10 to 480.")
          << c.typed;
      // A refusal leaves the editor open with the text as typed, so it can be corrected.
      // Cancelling then clears the message before the next case.
      EXPECT_EQ(detail().study_draft, c.typed) << c.typed;
      actions().invoke_cancel_estimate_edit();
      EXPECT_EQ(detail().status_text, "") << c.typed;
    }
  }
  // "Adjust" opens on the override; "Use suggestion" removes it.
  actions().invoke_estimate_duration();
  // The last accepted case saved 480, and the editor starts from that value.
  EXPECT_EQ(detail().study_draft, "480");
  actions().invoke_cancel_estimate_edit();
  actions().invoke_clear_estimate_override();
  EXPECT_EQ(domain::extra_member(*find(stored(), "t1"), "planningOverrideMinutes"), nullptr);
  EXPECT_FALSE(detail().study_overridden);
}

TEST_F(TaskSheet, StudyBlocksAreRemovedByIdAndOtherDevicesBlocksSurvive) {
  seed({}, {task("t1", "Essay")});
  // Has none of a block's fields, so the sheet cannot list it. It must still survive each rewrite
  // of the kept list.
  const domain::Json foreign = {{"note", "written elsewhere"}};
  // Starts 86,400,000 ms from now, which is 24 hours, so the block still lies ahead while the test
  // runs.
  const domain::Json block = {{"id", "b1"},
                              {"assignmentId", "t1"},
                              {"startAtEpochMillis", clock_now() + 86'400'000},
                              {"expectedDurationMinutes", 30},
                              {"status", "PENDING"},
                              {"source", "SUGGESTED"},
                              {"estimateVersion", 1}};
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(
        state->store.kept().save(kStudyBlocksKey, domain::Json::array({foreign, block}), 1));
  }
  open("t1");
  EXPECT_EQ(texts(detail().blocks, "id"), std::vector<QString>{"b1"});
  EXPECT_FALSE(detail().can_plan_blocks);

  // An id that matches no block removes nothing. Despite its name, the action removes the block
  // whose id it is given.
  actions().invoke_update_study_block("nothing");
  EXPECT_EQ(load_study_blocks(*cell->borrow()).size(), 1U);
  actions().invoke_update_study_block("b1");
  EXPECT_TRUE(load_study_blocks(*cell->borrow()).empty());
  EXPECT_EQ(kept(kStudyBlocksKey), domain::Json::array({foreign}));
  EXPECT_TRUE(texts(detail().blocks, "id").empty());
}

TEST_F(TaskSheet, AcceptingWhenNothingFitsSaysSoEvenWithAnOlderSuggestionShown) {
  auto late = task("t1", "Essay");
  // The deadline was yesterday, so there is no time left in which a block could fit.
  late.due = domain::add_days(clock_today(), -1);
  seed({}, {late});
  open("t1");
  {
    auto state = cell->borrow_mut();
    domain::study_scheduler::StudyPlanSuggestion old;
    old.blocks.push_back(
        domain::study_scheduler::StudyBlockPlan{.id = "old", .assignment_id = "t1"});
    state->suggested_plan = old;
  }
  actions().invoke_accept_study_plan();
  EXPECT_EQ(detail().status_text, "No study block fits before the deadline.");
  EXPECT_FALSE(detail().proposal_open);
  EXPECT_TRUE(kept(kStudyBlocksKey).is_null());
}

TEST_F(TaskSheet, ASuggestionShowsEightBlocksAndCountsTheRest) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  // At most eight blocks get a row of their own, and one more row counts the others. Twelve blocks
  // therefore give nine rows, the last reading "And 4 more blocks", while exactly eight need no
  // such row.
  struct Case {
    std::size_t blocks;
    std::size_t rows;
    const char* last;
  };
  for (const Case c :
       {Case{8, 8, nullptr}, Case{9, 9, "And 1 more blocks"}, Case{12, 9, "And 4 more blocks"}}) {
    {
      auto state = cell->borrow_mut();
      domain::study_scheduler::StudyPlanSuggestion plan;
      for (std::size_t i = 0; i < c.blocks; ++i) {
        plan.blocks.push_back(domain::study_scheduler::StudyBlockPlan{
            .id = std::to_string(i), .assignment_id = "t1", .expected_duration_minutes = 25});
      }
      plan.planned_minutes = 200;
      plan.unplanned_minutes = 40;
      state->suggested_plan = plan;
      // Rebuilds the sheet from the planted plan, as no action was invoked that would do it.
      build_task_detail(*window, *state);
    }
    const auto rows = texts(detail().proposals, "text");
    ASSERT_EQ(rows.size(), c.rows) << c.blocks;
    if (c.last != nullptr) {
      EXPECT_EQ(rows.back(), c.last) << c.blocks;
    }
    EXPECT_TRUE(rows.front().endsWith(" · 25 min")) << c.blocks;
    // The sentence takes the plan's own totals and does not add up the blocks: twelve blocks of 25
    // minutes would make 300, yet it still says 200.
    EXPECT_EQ(detail().proposal_text, "200 minutes fit. 40 minutes still need space.");
  }
  // The suggestion is dropped on cancel.
  actions().invoke_clear_study_edit();
  EXPECT_FALSE(detail().proposal_open);
  EXPECT_TRUE(texts(detail().proposals, "text").empty());
}

TEST_F(TaskSheet, RebuildingWithNothingChangedNotifiesNothing) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  int record = 0;
  int rows = 0;
  // Connected after opening, so only the rebuild below is counted. Both kinds of signal are
  // needed: one tells of the detail record, the others of rows changed inside the lists it points
  // to.
  QObject::connect(&actions(), &TaskDetailActions::taskDetailChanged, [&] { ++record; });
  for (RowModel* list :
       {detail().subtasks, detail().leads, detail().snooze_choices, detail().blocks,
        detail().proposals, detail().linked_notes, detail().link_choices}) {
    ASSERT_NE(list, nullptr);
    QObject::connect(list, &QAbstractItemModel::dataChanged, [&] { ++rows; });
    QObject::connect(list, &QAbstractItemModel::rowsInserted, [&] { ++rows; });
    QObject::connect(list, &QAbstractItemModel::rowsRemoved, [&] { ++rows; });
  }
  // Building again from unchanged state has to find the record and each row equal to what is shown
  // and leave them alone.
  build_task_detail(*window, *cell->borrow());
  EXPECT_EQ(record, 0);
  EXPECT_EQ(rows, 0);
}

TEST_F(TaskSheet, LinkChoicesFollowTheTasksClass) {
  auto bio = task("t2", "Lab");
  bio.class_id = "bio";
  auto in_bio = note("n1", "Cells", "");
  in_bio.class_id = "bio";
  auto in_chem = note("n2", "Acids", "");
  in_chem.class_id = "chem";
  auto linked = note("n3", "Plan", "");
  linked.task_id = "t2";
  seed({class_item("bio", "Biology"), class_item("chem", "Chemistry")}, {task("t1", "Essay"), bio},
       {in_bio, in_chem, linked});

  open("t1");
  // Sorted because the order of the choices is not what this test checks.
  auto offered = texts(detail().link_choices, "id");
  std::sort(offered.begin(), offered.end());
  // An Inbox task is offered notes of any class, but not n3, which is already linked to another
  // task.
  EXPECT_EQ(offered, (std::vector<QString>{"n1", "n2"}));
  EXPECT_TRUE(texts(detail().linked_notes, "id").empty());

  open("t2");
  // A task with a class is offered only that class's notes: the chemistry note is left out, and n3
  // appears under the linked notes instead.
  EXPECT_EQ(texts(detail().link_choices, "id"), std::vector<QString>{"n1"});
  EXPECT_EQ(texts(detail().linked_notes, "id"), std::vector<QString>{"n3"});

  // Linking moves n1 from the choices to the linked notes. It was the only choice, so none is
  // left.
  actions().invoke_link_note("n1");
  EXPECT_TRUE(texts(detail().link_choices, "id").empty());
  actions().invoke_unlink_note("n3");
  EXPECT_EQ(texts(detail().linked_notes, "id"), std::vector<QString>{"n1"});
}

TEST_F(TaskSheet, ANewNoteForAnInboxTaskOpensUnsavedInTheEditor) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  actions().invoke_new_task_note();
  auto state = cell->borrow();
  ASSERT_TRUE(state->note_draft);
  EXPECT_EQ(state->note_draft->class_id, "");
  EXPECT_EQ(state->note_draft->task_id, "t1");
  EXPECT_EQ(state->note_draft->date, domain::day_text(clock_today()));
  EXPECT_EQ(state->page, PageId::Notes);
  EXPECT_EQ(state->sheet, SheetId::None);
  EXPECT_FALSE(state->open_task_id);
  // The note exists only as a draft: the planner gets no note from merely opening the editor.
  EXPECT_TRUE(state->planner.notes.empty());
}

// A note made on a task's sheet takes the task's class only while that class is live: a task
// restored alone, its class still deleted, is the Inbox's, and so is its note.
TEST_F(TaskSheet, ANewNoteTakesTheTasksClassOnlyWhileThatClassIsLive) {
  for (const bool deleted : {false, true}) {
    SCOPED_TRACE(deleted ? "a deleted class" : "a live class");
    // Each round has its own class and task ids, so the second round's rows cannot be mistaken for
    // those of the first.
    auto bio = class_item(deleted ? "gone" : "bio", "Biology");
    if (deleted) bio.deleted_at = 1000;
    auto lab = task(deleted ? "t2" : "t1", "Lab report");
    lab.class_id = bio.id;
    seed({bio}, {lab});
    open(lab.id.c_str());
    actions().invoke_new_task_note();
    auto state = cell->borrow();
    ASSERT_TRUE(state->note_draft);
    EXPECT_EQ(state->note_draft->class_id, deleted ? "" : "bio");
    EXPECT_EQ(state->note_draft->task_id, lab.id);
  }
}

TEST_F(TaskSheet, AFailedReopenKeepsTheTaskDoneAndSaysWhy) {
  auto done = task("t1", "Essay");
  done.done = true;
  seed({}, {done});
  open("t1");
  // Comes after seeding and opening, so the reopen is the first write to be refused.
  fail_writes(cell->borrow()->store.path(), "tasks");
  actions().invoke_toggle_open_task_done();
  EXPECT_TRUE(find(stored(), "t1")->done);
  // The sheet must go on showing what is stored. Showing the task as open would claim a change
  // that was never saved.
  EXPECT_TRUE(detail().done);
  EXPECT_TRUE(detail().status_text.startsWith("Could not save on this device: "));
}

// Another writer left the open task's row unreadable after the sheet read it: each one-step
// press stores nothing over it and says so on the sheet.
TEST_F(TaskSheet, APressOnARowThatNoLongerReadsSaysSoAndStoresNothing) {
  // Each case pairs a press with damage to the very column that press has to read and rewrite:
  // subtasks for the checklist, extra for reminders and planning minutes.
  struct Case {
    const char* name;
    const char* unreadable;  // the other writer's SQL
    std::function<void(TaskDetailActions&)> press;
  };
  // This is not JSON, so the column no longer reads. No WHERE clause is needed because t1 is the
  // only task seeded.
  constexpr const char* kSteps = "UPDATE tasks SET subtasks = 'oops'";
  constexpr const char* kExtra = "UPDATE tasks SET extra = 'oops'";
  const Case cases[] = {
      {"a step ticked", kSteps, [](TaskDetailActions& a) { a.invoke_toggle_checklist_item(0); }},
      {"a step added", kSteps, [](TaskDetailActions& a) { a.invoke_add_checklist_item("Write"); }},
      {"the prep ladder", kSteps, [](TaskDetailActions& a) { a.invoke_add_exam_prep(); }},
      {"a lead chip", kExtra, [](TaskDetailActions& a) { a.invoke_toggle_reminder_lead(0); }},
      {"daily nudge", kExtra, [](TaskDetailActions& a) { a.invoke_set_task_reminder(); }},
      {"snooze", kExtra, [](TaskDetailActions& a) { a.invoke_snooze_task(0); }},
      {"wake it", kExtra, [](TaskDetailActions& a) { a.invoke_clear_snooze(); }},
      {"suggested minutes", kExtra,
       [](TaskDetailActions& a) { a.invoke_clear_estimate_override(); }},
      {"minutes saved", kExtra,
       [](TaskDetailActions& a) {
         // Saving takes its minutes from the text typed before, so the edit has to come first. 45
         // is in range, which leaves the unreadable row as the only reason to fail.
         a.invoke_estimate_text_edited("45");
         a.invoke_save_estimate();
       }},
  };
  for (const Case& c : cases) {
    // Each press is tried with t1 still in the planner in memory and with t1 gone from it. The
    // second way checks that a task missing from memory does not make the press pass in silence.
    for (const bool read_since : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (read_since ? ", the planner read since" : ""));
      auto exam = task("t1", "Midterm");
      exam.kind = domain::TaskKind::Exam;
      exam.due = domain::add_days(clock_today(), 10);
      // Gives the presses something to change: a step to tick, a snooze to clear and an override
      // to remove. The exam kind and due date above do the same for the prep ladder.
      exam.subtasks.push_back({"s1", "Read", false});
      exam.extra["snoozedUntil"] = "2099-01-01T00:00:00Z";
      exam.extra["planningOverrideMinutes"] = 30;
      seed({}, {exam});
      open("t1");
      const auto path = cell->borrow()->store.path();
      testing::run_sql(path, c.unreadable);
      // Both columns joined into one text, taken before the press. The comparison at the end then
      // catches a write to either of them.
      const std::string row = testing::query_text(path, "SELECT subtasks || extra FROM tasks");
      if (read_since) {
        // A read of the planner since passed over the row, as a whole read of the table does, and
        // kept why.
        auto st = cell->borrow_mut();
        read_back(*st, Changed::Tasks);
        ASSERT_TRUE(st->reload_failure);
        std::erase_if(st->planner.tasks, [](const domain::TaskItem& t) { return t.id == "t1"; });
      }
      c.press(actions());
      EXPECT_TRUE(detail().status_text.startsWith("Could not save on this device: "))
          << detail().status_text.toStdString();
      EXPECT_EQ(testing::query_text(path, "SELECT subtasks || extra FROM tasks"), row);
    }
  }
}

TEST_F(TaskSheet, DeletingClosesTheSheetOfferingUndoAndASecondDeleteDoesNothing) {
  seed({}, {task("t1", "  Essay  "), task("t2", "Lab")});
  open("t1");
  actions().invoke_delete_open_task();
  EXPECT_TRUE(find(stored(), "t1")->deleted_at);
  EXPECT_EQ(window->get_sheet(), 0);
  EXPECT_FALSE(cell->borrow()->open_task_id);
  // A copy, kept to show that the second delete neither clears this undo nor replaces it with
  // another.
  const auto undo = cell->borrow()->pending_undo;
  ASSERT_TRUE(undo);
  // The title was seeded with spaces around it, and the label shows it trimmed.
  EXPECT_EQ(undo->label, "Essay deleted");
  EXPECT_EQ(undo->kind, UndoKind::TaskDeleted);

  actions().invoke_delete_open_task();
  EXPECT_FALSE(find(stored(), "t2")->deleted_at);
  EXPECT_EQ(cell->borrow()->pending_undo, undo);
}

TEST_F(TaskSheet, AFailedDeleteKeepsTheSheetWithTheReasonAndNoUndo) {
  seed({}, {task("t1", "Essay")});
  open("t1");
  // Goes in after the task is seeded and opened, so the delete itself is what fails.
  fail_writes(cell->borrow()->store.path(), "tasks");
  actions().invoke_delete_open_task();
  EXPECT_FALSE(find(stored(), "t1")->deleted_at);
  EXPECT_EQ(window->get_sheet(), static_cast<int>(SheetId::TaskDetailSheet));
  EXPECT_EQ(cell->borrow()->open_task_id, "t1");
  EXPECT_TRUE(detail().status_text.startsWith("Could not delete this task: "))
      << detail().status_text.toStdString();
  // An undo may be offered only for a delete that was saved, since there is nothing to bring back
  // here.
  EXPECT_FALSE(cell->borrow()->pending_undo);
  EXPECT_EQ(window->get_undo_text(), "");
}

// Another device's delete arrived in the file while the sheet showed the task. Not yet in the
// planner in memory: the sheet closes, the row keeps its own delete, and the undo offered brings
// the task back. Already read in: the sheet has no task to delete and nothing happens.
TEST_F(TaskSheet, ATaskDeletedElsewhereMeanwhile) {
  seed({}, {task("t1", " Essay ")});
  // The order matters: the first round ends with an undo that brings the task back, so the second
  // can open it again.
  for (const bool reloaded : {false, true}) {
    SCOPED_TRACE(reloaded ? "planner reloaded" : "file only");
    open("t1");
    {
      auto state = cell->borrow_mut();
      ASSERT_TRUE(state->store.tasks().soft_delete("t1", 7).has_value());
      if (reloaded) state->planner = *state->store.load_all();
    }
    actions().invoke_delete_open_task();
    // 7 is the time of the other delete. A later value would mean that this delete had written
    // over it.
    EXPECT_EQ(find(stored(), "t1")->deleted_at, 7);
    if (reloaded) {
      EXPECT_EQ(cell->borrow()->open_task_id, "t1");
      EXPECT_FALSE(cell->borrow()->pending_undo);
      EXPECT_EQ(window->get_undo_text(), "");
      continue;
    }
    EXPECT_EQ(window->get_sheet(), 0);
    EXPECT_EQ(window->get_undo_text(), "Essay deleted");
    undo(*window, *cell->borrow_mut());
    EXPECT_FALSE(find(stored(), "t1")->deleted_at.has_value());
    EXPECT_EQ(window->get_undo_text(), "");
  }
}

TEST_F(TaskSheet, TheToggleOnlyReopensAndNeverCompletesAStaleRow) {
  auto done = task("t2", "Lab");
  done.done = true;
  seed({}, {task("t1", "Essay"), done});

  // The sheet says "Mark as open" while the task is open again by now.
  open("t1");
  actions().invoke_toggle_open_task_done();
  EXPECT_FALSE(find(stored(), "t1")->done);
  // Completing starts with a short wait, so the stored row alone would not show a completion just
  // begun. An empty id here means none is waiting.
  EXPECT_EQ(window->get_completing_task_id(), "");
  EXPECT_FALSE(cell->borrow()->pending_undo);

  open("t2");
  actions().invoke_toggle_open_task_done();
  EXPECT_FALSE(find(stored(), "t2")->done);
  EXPECT_FALSE(detail().done);
}

TEST_F(TaskSheet, LinkingWritesOnlyTheLinkAndKeepsAChangePulledMeanwhile) {
  seed({}, {task("t1", "Essay")}, {note("n1", "Cells", "old body", 5), note("n2", "Acids", "")});
  open("t1");
  // A sync pulled a new body into the file after the planner was read.
  auto pulled = note("n1", "Cells", "pulled body", 9);
  ASSERT_TRUE(cell->borrow_mut()->store.notes().save(pulled).has_value());

  actions().invoke_link_note("n1");
  for (const auto& n : stored().notes) {
    if (n.id != "n1") continue;
    EXPECT_EQ(n.body, "pulled body");
    EXPECT_EQ(n.task_id, "t1");
    // The link is a change of its own, so the note's time has to move past the 9 it was pulled
    // with.
    EXPECT_GT(n.updated_at, 9);
  }
  actions().invoke_unlink_note("n1");
  for (const auto& n : stored().notes) {
    if (n.id == "n1") {
      EXPECT_FALSE(n.task_id);
      EXPECT_EQ(n.body, "pulled body");
    }
  }
}

TEST_F(TaskSheet, ADeletedNoteIsNeverLinkedNorOpened) {
  auto linked = note("n3", "Plan", "");
  linked.task_id = "t1";
  seed({}, {task("t1", "Essay")}, {note("n1", "Cells", ""), note("n2", "Acids", ""), linked});
  open("t1");
  {
    auto state = cell->borrow_mut();
    // n1 deleted in the file only (the sheet's list still offers it); n2 and n3 deleted in both.
    ASSERT_TRUE(state->store.notes().soft_delete("n1", 7).has_value());
    ASSERT_TRUE(state->store.notes().soft_delete("n2", 7).has_value());
    ASSERT_TRUE(state->store.notes().soft_delete("n3", 7).has_value());
    // n1 stays live in memory, so refusing it depends on what the file says, while n2 is already
    // known to be deleted.
    for (auto& n : state->planner.notes) {
      if (n.id != "n1") n.deleted_at = 7;
    }
  }
  actions().invoke_link_note("n1");
  actions().invoke_link_note("n2");
  for (const auto& n : stored().notes) {
    // n3 is left out because its link was there before it was deleted.
    if (n.id != "n3") {
      EXPECT_FALSE(n.task_id) << n.id;
    }
  }
  actions().invoke_open_task_note("n3");
  auto state = cell->borrow();
  EXPECT_EQ(state->sheet, SheetId::TaskDetailSheet);
  EXPECT_EQ(state->open_task_id, "t1");
  EXPECT_FALSE(state->open_note_id);
}

TEST_F(TaskSheet, AnExamsPlanIsAddedOnceAndItsNextStepPlansTheWorkDay) {
  auto exam = task("ex", "Midterm", domain::TaskKind::Exam);
  // Eight days leave room for steps before the exam, unlike the second exam, which is today.
  exam.due = domain::add_days(clock_today(), 8);
  auto today_exam = task("now", "Quiz day", domain::TaskKind::Exam);
  today_exam.due = clock_today();
  seed({}, {exam, today_exam});

  open("ex");
  EXPECT_TRUE(detail().prep_can_add);
  actions().invoke_add_exam_prep();
  const auto steps = find(stored(), "ex")->subtasks;
  ASSERT_FALSE(steps.empty());
  EXPECT_TRUE(detail().prep_on_checklist);
  EXPECT_FALSE(detail().prep_can_add);
  // The steps are already on the checklist, so a second press must not add them again.
  actions().invoke_add_exam_prep();
  EXPECT_EQ(find(stored(), "ex")->subtasks, steps);
  // The next step's day is offered until the work is planned for that day.
  EXPECT_EQ(detail().prep_study_on.toStdString().rfind("Study on ", 0), 0U);

  actions().invoke_plan_exam_prep();
  const auto plans = domain::planning::normalize_task_plans(kept(kTaskPlansKey));
  ASSERT_EQ(plans.size(), 1U);
  // The planned day comes from the next step, so it has to fall between today and the day before
  // the exam.
  EXPECT_GE(plans[0].date, clock_today());
  EXPECT_LT(plans[0].date, *exam.due);
  EXPECT_TRUE(detail().prep_study_on.isEmpty());

  // On the exam's own day no step lies ahead: nothing is planned.
  open("now");
  // The earlier plan for "ex" is still kept, so the count stays at one instead of falling to zero.
  actions().invoke_plan_exam_prep();
  EXPECT_EQ(domain::planning::normalize_task_plans(kept(kTaskPlansKey)).size(), 1U);
}

TEST_F(TaskSheet, OpeningALinkedNoteSavesTheNoteBeingEditedFirst) {
  auto linked = note("n2", "Plan", "steps");
  linked.task_id = "t1";
  seed({}, {task("t1", "Essay")}, {note("n1", "Lecture", "old"), linked});
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
    // Changes only the draft in memory. Opening n2 replaces that draft, so the text is lost unless
    // it is saved first.
    state->note_draft->body = "typed but not yet saved";
  }
  open("t1");
  actions().invoke_open_task_note("n2");
  for (const auto& n : stored().notes) {
    if (n.id == "n1") {
      EXPECT_EQ(n.body, "typed but not yet saved");
    }
  }
  auto state = cell->borrow();
  EXPECT_EQ(state->open_note_id, "n2");
  EXPECT_EQ(state->page, PageId::Notes);
  EXPECT_EQ(state->class_filter, "*");
  EXPECT_FALSE(state->open_task_id);
}

// The notes page shows the note opened, not a list still filtered by an old search beside it,
// nor an error line about another note.
TEST_F(TaskSheet, ANoteOpenedFromTheSheetEmptiesTheNotesSearchAndErrorLine) {
  auto linked = note("n1", "Plan", "steps");
  linked.task_id = "t1";
  seed({}, {task("t1", "Essay")}, {linked});
  // Two ways to reach the notes page from the sheet, held to the same outcome.
  struct Case {
    const char* way;
    std::function<void()> act;
  };
  const Case cases[] = {
      {"New note", [&] { actions().invoke_new_task_note(); }},
      {"a linked note", [&] { actions().invoke_open_task_note("n1"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // Set again in each round, because the round before should have emptied both the search and
    // the error line.
    window->invoke_search_notes("zzz");
    cell->borrow_mut()->note_error = "Could not save this note: disk full";
    open("t1");
    c.act();
    {
      auto state = cell->borrow();
      EXPECT_EQ(state->page, PageId::Notes);
      EXPECT_TRUE(state->note_draft);
      EXPECT_EQ(state->notes_search, "");
      EXPECT_EQ(state->note_error, "");
    }
    // The window keeps its own copies of these texts, so clearing the state alone would leave the
    // old ones on screen.
    EXPECT_EQ(window->get_notes_search(), "");
    EXPECT_EQ(window->get_open_note().error, "");
  }
}

TEST_F(TaskSheet, ClassNotesOpenTheNotesPageOnThatClassAndCloseTheSheet) {
  auto lab = task("t1", "Lab");
  lab.class_id = "bio";
  seed({class_item("bio", "Biology")}, {lab});
  open("t1");
  actions().invoke_open_task_notebook("bio");
  auto state = cell->borrow();
  EXPECT_EQ(state->page, PageId::Notes);
  EXPECT_EQ(state->sheet, SheetId::None);
  // The page is narrowed to the class and no note is opened, unlike the ways that lead to a single
  // note.
  EXPECT_EQ(state->class_filter, "bio");
  EXPECT_FALSE(state->open_task_id);
  EXPECT_FALSE(state->note_draft);
}

TEST(BlockWhenText, WritesTheDayAndATwelveHourTime) {
  // Minutes are counted from midnight: 30 is 12:30 AM, 720 is 12:00 PM and 1439 is 11:59 PM. The
  // hours 0 and 12 are both written as 12.
  struct Case {
    int minute;
    const char* text;
  };
  const auto day = domain::make_date(2025, 3, 4);  // a Tuesday
  for (const Case c :
       {Case{9 * 60 + 5, "Tue, Mar 4 · 9:05 AM"}, Case{30, "Tue, Mar 4 · 12:30 AM"},
        Case{12 * 60, "Tue, Mar 4 · 12:00 PM"}, Case{23 * 60 + 59, "Tue, Mar 4 · 11:59 PM"}}) {
    // The 42 seconds must be dropped, not rounded: 23:59:42 stays 11:59 PM and does not move on to
    // midnight of the next day.
    const domain::LocalDateTime at{day, std::chrono::minutes(c.minute) + std::chrono::seconds(42)};
    EXPECT_EQ(block_when_text(at), c.text) << c.minute;
  }
}

}  // namespace task_detail_test
}  // namespace quillmark::app
