#include <gtest/gtest.h>

#include <map>

#include "app/after_change.hpp"
#include "app/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/task_test_support.hpp"
#include "domain/tasks/deadline.hpp"

namespace quillmark::app {
namespace {

using testing::task;

domain::ClassItem course(const char* id, const char* name, bool archived = false) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.archived = archived;
  c.color = domain::SubjectColor::Teal;
  return c;
}

domain::TaskItem in_class(const char* id, const char* title, const char* class_id,
                          domain::TaskKind kind = domain::TaskKind::Assignment) {
  auto t = task(id, title, kind);
  t.class_id = class_id;
  return t;
}

class TaskListFixture : public testing::TaskFixture {
 protected:
  TaskList list() { return window->get_task_list(); }
  std::vector<std::pair<QString, std::vector<QString>>> groups() {
    std::vector<std::pair<QString, std::vector<QString>>> out;
    const TaskList l = list();
    for (int i = 0; i < l.groups->rowCount(); ++i) {
      const auto g = l.groups->row<TaskListGroup>(i);
      std::vector<QString> ids;
      for (int r = 0; r < g.rows->rowCount(); ++r) ids.push_back(g.rows->row<TaskListRow>(r).id);
      out.emplace_back(g.title, ids);
    }
    return out;
  }
  void choose(const char* key, const char* value) {
    auto state = cell->borrow_mut();
    on_task_list_choice(*window, *state, key, value);
  }
  void show(const char* tab) {
    auto state = cell->borrow_mut();
    on_task_list_show(*window, *state, tab);
  }
  // As a restart: the choices are read back from the device settings.
  domain::ListChoices restarted() {
    auto state = cell->borrow_mut();
    state->list_choices = {};
    load_view_settings(*state);
    return state->list_choices;
  }
};

TEST_F(TaskListFixture, WithNothingStoredOpenTasksOfEveryClassAreGroupedByDate) {
  auto done = task("t2", "Finished");
  done.done = true;
  seed({course("c1", "Art", true)}, {in_class("t1", "Sketch", "c1"), done});
  EXPECT_EQ(restarted(), domain::ListChoices{});
  {
    auto state = cell->borrow_mut();
    refresh_task_list(*window, *state);
  }
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{{"No deadline", {"t1"}}}));
  EXPECT_EQ(list().tab, "open");
  EXPECT_EQ(list().count_text, "");
  EXPECT_EQ(list().active_filters, 0);
  show("done");
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{{"No deadline", {"t2"}}}));
  EXPECT_EQ(list().groups->row<TaskListGroup>(0).rows->row<TaskListRow>(0).due_label, "Done");
}

TEST_F(TaskListFixture, ChoicesAreKeptButTheAllTabComesBackOpen) {
  seed({course("c1", "Art"), course("c2", "Bio")}, {in_class("t1", "Sketch", "c1")});
  choose("kind", "quiz");
  choose("subject", "c2");
  choose("group", "class");
  choose("layout", "widgets");
  show("all");
  EXPECT_EQ(list().tab, "all");
  auto back = restarted();
  EXPECT_EQ(back.tab, domain::TaskTab::Open);
  EXPECT_EQ(back.kind, domain::TaskKind::Quiz);
  EXPECT_EQ(back.subject, "c2");
  EXPECT_TRUE(back.by_class);
  EXPECT_TRUE(back.widgets);

  // A class deleted since reads back as every class.
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.classes().soft_delete("c2", 9).has_value());
    state->planner = *state->store.load_all();
  }
  EXPECT_EQ(restarted().subject, std::nullopt);
}

TEST_F(TaskListFixture, ArchivedTogglesAndUnknownKeysStillStore) {
  seed({}, {});
  choose("archived", "whatever");
  EXPECT_FALSE(restarted().include_archived);
  EXPECT_EQ(list().empty_text, "Nothing matches these filters.");
  EXPECT_EQ(list().active_filters, 1);
  choose("archived", "");
  EXPECT_TRUE(restarted().include_archived);
  EXPECT_EQ(list().empty_text, QString::fromUtf8("There’s no open work right now."));
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.device_settings().save("tasks.view", "{}").has_value());
  }
  choose("colour", "red");
  EXPECT_EQ(
      *cell->borrow_mut()->store.device_settings().get("tasks.view"),
      R"({"byClass":false,"includeArchived":true,"kind":null,"subject":null,"tab":"open","widgets":false})");
}

TEST_F(TaskListFixture, FilteringCountsAgainstTheTab) {
  std::vector<domain::TaskItem> tasks;
  for (int i = 0; i < 10; ++i) {
    const auto id = "t" + std::to_string(i);
    tasks.push_back(task("", "", i < 3 ? domain::TaskKind::Quiz : domain::TaskKind::Exam));
    tasks.back().id = id;
    tasks.back().title = "Task " + std::to_string(i);
  }
  seed({}, tasks);
  choose("kind", "quiz");
  EXPECT_EQ(list().count_text, "3 of 10");
  EXPECT_EQ(list().active_filters, 1);
  EXPECT_EQ(list().kind, "quiz");
  choose("kind", "Quiz");  // not a kind name: assignments
  EXPECT_EQ(list().kind, "assignment");
  EXPECT_EQ(list().count_text, "0 of 10");
  choose("kind", "");
  EXPECT_EQ(list().count_text, "");
}

TEST_F(TaskListFixture, GroupedByClassEveryClassHasAGroupAndStrayTasksGoLast) {
  seed({course("c1", "biology"), course("c2", "Art"), course("c3", "Chemistry")},
       {in_class("t1", "Cells", "c1"), in_class("t2", "Stray", "removed"),
        in_class("t3", "Sketch", "c2")});
  choose("group", "class");
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{
                {"Art", {"t3"}}, {"biology", {"t1"}}, {"Chemistry", {}}, {"Inbox", {"t2"}}}));
  const auto last = list().groups->row<TaskListGroup>(3);
  EXPECT_EQ(last.color, -1);
  EXPECT_EQ(list().groups->row<TaskListGroup>(0).color,
            static_cast<int>(domain::SubjectColor::Teal));
  // Classes offered as filters: only those some task names, in loaded order.
  std::vector<QString> subjects;
  for (int i = 0; i < list().subject_choices->rowCount(); ++i) {
    subjects.push_back(list().subject_choices->row<ChoiceRow>(i).label);
  }
  EXPECT_EQ(subjects, (std::vector<QString>{"All classes", "Art", "biology"}));
}

TEST_F(TaskListFixture, TheMetaLineJoinsWhatTheRowHas) {
  auto t = in_class("t1", "Lab", "c1");
  t.due = domain::Date{std::chrono::year{2031}, std::chrono::March, std::chrono::day{7}};
  t.due_time = domain::TimeOfDay{17, 0};
  t.estimate_minutes = 90;
  t.subtasks = {
      {"a", "1", true}, {"b", "2", true}, {"c", "3", false}, {"d", "4", false}, {"e", "5", false}};
  auto bare = task("t2", "Bare", domain::TaskKind::Reminder);
  bare.estimate_minutes = 65;
  seed({course("c1", "Biology")}, {t, bare});
  {
    auto state = cell->borrow_mut();
    refresh_task_list(*window, *state);
  }
  std::map<QString, QString> meta;
  for (int g = 0; g < list().groups->rowCount(); ++g) {
    auto rows = list().groups->row<TaskListGroup>(g).rows;
    for (int r = 0; r < rows->rowCount(); ++r) {
      meta[rows->row<TaskListRow>(r).id] = rows->row<TaskListRow>(r).meta;
    }
  }
  EXPECT_EQ(meta["t1"], QString::fromUtf8("Assignment · Biology · ") +
                            QString::fromStdString(domain::short_due(t.due, t.due_time)) +
                            QString::fromUtf8(" · ~1 h 30 · 2/5 steps"));
  EXPECT_EQ(meta["t2"], QString::fromUtf8("Reminder · Inbox · ~1 h 05"));
  choose("group", "class");
  auto inbox = list().groups->row<TaskListGroup>(1).rows;
  EXPECT_EQ(inbox->row<TaskListRow>(0).meta, QString::fromUtf8("Reminder · ~1 h 05"));
}

TEST_F(TaskListFixture, RebuildsKeepTheListModels) {
  seed({}, {task("t1", "One"), task("t2", "Two")});
  {
    auto state = cell->borrow_mut();
    refresh_task_list(*window, *state);
  }
  const TaskList first = list();
  RowModel* rows = first.groups->row<TaskListGroup>(0).rows;
  int changes = 0;
  QObject::connect(rows, &QAbstractItemModel::dataChanged, [&] { ++changes; });
  {
    auto state = cell->borrow_mut();
    for (auto& t : state->planner.tasks) {
      if (t.id == "t2") t.title = "Two, renamed";
    }
    refresh_task_list(*window, *state);
  }
  EXPECT_EQ(list().groups, first.groups);
  EXPECT_EQ(list().groups->row<TaskListGroup>(0).rows, rows);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(rows->row<TaskListRow>(1).title, "Two, renamed");
}

}  // namespace
}  // namespace quillmark::app
