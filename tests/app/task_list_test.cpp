/*
 * Checks how stored tasks and the user's choices become the headings and task lines of one flat
 * row model in the window. A test seeds the store, makes a choice or changes the state, lets the
 * choice handler or after_change build the list, and reads the rows back through the window.
 * Choices are written to the device settings too, from where they are read back as after a
 * restart. Further tests count the model's signals to show that a rebuild touches just the rows
 * that differ, and compare rows kept from build to build with rows built from nothing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>

#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/store_faults.hpp"
#include "app/task_test_support.hpp"
#include "domain/tasks/deadline.hpp"

namespace quillmark::app {
namespace task_list_test {

using testing::task;

// Every course starts out Teal, which gives the colour checks a known value.
domain::ClassItem course(const char* id, const char* name, bool archived = false) {
  domain::ClassItem c;
  c.id = id;
  c.name = name;
  c.archived = archived;
  c.color = domain::SubjectColor::Teal;
  return c;
}

// The class id is not checked against any class, so a test can name one that does not exist and
// get a stray task.
domain::TaskItem in_class(const char* id, const char* title, const char* class_id,
                          domain::TaskKind kind = domain::TaskKind::Assignment) {
  auto t = task(id, title, kind);
  t.class_id = class_id;
  return t;
}

// The helpers that need the state borrow it just for their own call, so the tests use them outside
// their own borrows. The reading helpers ask the window again each time and return copies, so a
// result kept from before a rebuild does not follow it.
class TaskListFixture : public testing::TaskFixture {
 protected:
  // The list is built while its page is shown.
  void SetUp() override {
    TaskFixture::SetUp();
    cell->borrow_mut()->page = PageId::Tasks;
  }
  TaskList list() { return window->get_task_list(); }
  std::vector<TaskListRow> lines() {
    std::vector<TaskListRow> out;
    const TaskList l = list();
    // Headings and tasks share this one model in the order shown, so a row number here counts
    // headings as well.
    for (int i = 0; i < l.rows->rowCount(); ++i) out.push_back(l.rows->row<TaskListRow>(i));
    return out;
  }
  std::vector<TaskListRow> headings() {
    std::vector<TaskListRow> out;
    for (auto& line : lines()) {
      if (line.heading) out.push_back(line);
    }
    return out;
  }
  TaskListRow line_of(const char* id) {
    for (auto& line : lines()) {
      if (!line.heading && line.task_id == id) return line;
    }
    // A missing line fails the test and gives back an empty one, so the checks after it still run
    // instead of reading past the end.
    ADD_FAILURE() << "no line for " << id;
    return {};
  }
  // Each heading's title with the task ids under it.
  std::vector<std::pair<QString, std::vector<QString>>> groups() {
    // Each heading opens a group and the task lines after it belong to that group until the next
    // heading. The rows Art, t3, biology, t1, t4 give Art with t3 and biology with t1 and t4.
    // Lines before any heading are left out.
    std::vector<std::pair<QString, std::vector<QString>>> out;
    for (const auto& line : lines()) {
      if (line.heading) {
        out.emplace_back(line.title, std::vector<QString>{});
      } else if (!out.empty()) {
        out.back().second.push_back(line.task_id);
      }
    }
    return out;
  }
  void choose(const char* key, const char* value) {
    auto state = cell->borrow_mut();
    // The handler changes the choice, writes it to the device settings and builds the list again,
    // so the result can be read at once.
    on_task_list_choice(*window, *state, key, value);
  }
  void show(const char* tab) {
    auto state = cell->borrow_mut();
    on_task_list_show(*window, *state, tab);
  }
  // As a restart: the choices are read back from the device settings.
  domain::ListChoices restarted() {
    auto state = cell->borrow_mut();
    // Put back to the defaults first, so that whatever comes out was read from the settings and is
    // not left over in memory. The list itself is not built again here.
    state->list_choices = {};
    load_view_settings(*state);
    return state->list_choices;
  }
};

TEST_F(TaskListFixture, WithNothingStoredOpenTasksOfEveryClassAreGroupedByDate) {
  auto done = task("t2", "Finished");
  done.done = true;
  // The course is archived, yet its task is listed: by default archived classes are included. The
  // finished task is what the open tab has to leave out.
  seed({course("c1", "Art", true)}, {in_class("t1", "Sketch", "c1"), done});
  EXPECT_EQ(restarted(), domain::ListChoices{});
  {
    auto state = cell->borrow_mut();
    after_change(*window, *state, Changed::TaskList);
  }
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{{"No deadline", {"t1"}}}));
  EXPECT_EQ(list().tab, "open");
  EXPECT_EQ(list().filter_summary, "");
  EXPECT_EQ(list().active_filters, 0);
  show("done");
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{{"No deadline", {"t2"}}}));
  // The word Done takes the place of a deadline on a finished task.
  EXPECT_EQ(line_of("t2").due_label, "Done");
}

// Kind, class, grouping and layout come back after a restart. The tab does too, except that all
// turns into open.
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
    // The planner is loaded again so that the deleted class is gone from memory as well before the
    // settings, which still name c2, are read.
    state->planner = *state->store.load_all();
  }
  EXPECT_EQ(restarted().subject, std::nullopt);
}

// Another planner opened (a sign-in, a sign-out) whose settings cannot be read shows the
// defaults, not what the planner before kept.
TEST_F(TaskListFixture, AnUnreadableViewSettingIsTheDefault) {
  seed({}, {});
  choose("kind", "quiz");
  {
    auto state = cell->borrow_mut();
    on_set_notes_layout(*window, *state, true);
  }
  // Both settings are first seen to hold something other than their defaults. Without that, the
  // defaults at the end could mean that nothing had been stored.
  ASSERT_EQ(restarted().kind, domain::TaskKind::Quiz);
  ASSERT_EQ(cell->borrow()->notes_layout, "widgets");
  // With the table renamed, reading a device setting fails while the rest of the planner can still
  // be read.
  testing::run_sql(cell->borrow()->store.path(),
                   "ALTER TABLE device_settings RENAME TO device_settings_gone");
  EXPECT_EQ(restarted(), domain::ListChoices{});
  EXPECT_EQ(cell->borrow()->notes_layout, std::nullopt);
}

// The value given with "archived" is ignored: each call flips the choice, from true to false and
// back.
TEST_F(TaskListFixture, ArchivedTogglesAndUnknownKeysStillStore) {
  seed({}, {});
  choose("archived", "whatever");
  EXPECT_FALSE(restarted().include_archived);
  EXPECT_EQ(list().empty_text, "Nothing matches these filters.");
  // Leaving archived classes out counts as a filter, which is also why the empty text speaks of
  // filters although no kind or class is chosen.
  EXPECT_EQ(list().active_filters, 1);
  choose("archived", "");
  EXPECT_TRUE(restarted().include_archived);
  EXPECT_EQ(list().empty_text, QString::fromUtf8("There’s no open work right now."));
  {
    auto state = cell->borrow_mut();
    // Overwrites what is stored, so the full text found afterwards must come from the next choice,
    // even though its key is unknown and changes nothing.
    ASSERT_TRUE(state->store.device_settings().save("tasks.view", "{}").has_value());
  }
  choose("colour", "red");
  EXPECT_EQ(
      *cell->borrow_mut()->store.device_settings().get("tasks.view"),
      R"({"byClass":false,"includeArchived":true,"kind":null,"subject":null,"tab":"open","widgets":false})");
}

TEST_F(TaskListFixture, FilteringCountsAgainstTheTab) {
  // Three quizzes and seven exams. There is no assignment among them, so falling back to that kind
  // lists 0 of 10.
  std::vector<domain::TaskItem> tasks;
  for (int i = 0; i < 10; ++i) {
    const auto id = "t" + std::to_string(i);
    tasks.push_back(task("", "", i < 3 ? domain::TaskKind::Quiz : domain::TaskKind::Exam));
    tasks.back().id = id;
    tasks.back().title = "Task " + std::to_string(i);
  }
  seed({}, tasks);
  choose("kind", "quiz");
  EXPECT_EQ(list().filter_summary, "3 of 10");
  EXPECT_EQ(list().active_filters, 1);
  EXPECT_EQ(list().kind, "quiz");
  choose("kind", "Quiz");  // not a kind name: assignments
  EXPECT_EQ(list().kind, "assignment");
  EXPECT_EQ(list().filter_summary, "0 of 10");
  choose("kind", "");
  // Without a filter there is no summary, rather than "10 of 10".
  EXPECT_EQ(list().filter_summary, "");
}

TEST_F(TaskListFixture, GroupedByClassOnlyClassesWithShownTasksHaveAGroupAndStrayTasksGoLast) {
  auto exam = in_class("t4", "Midterm", "c1", domain::TaskKind::Exam);
  // Chemistry has no task and so gets neither a group nor a filter. The class "removed" does not
  // exist, so its task goes under Inbox, after the named classes.
  seed({course("c1", "biology"), course("c2", "Art"), course("c3", "Chemistry")},
       {in_class("t1", "Cells", "c1"), in_class("t2", "Stray", "removed"),
        in_class("t3", "Sketch", "c2"), exam});
  choose("group", "class");
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{
                {"Art", {"t3"}}, {"biology", {"t1", "t4"}}, {"Inbox", {"t2"}}}));
  // The Inbox has no class colour and is marked -1; a class heading carries the number of its
  // SubjectColor.
  EXPECT_EQ(headings().at(2).class_color, -1);
  EXPECT_EQ(headings().at(0).class_color, static_cast<int>(domain::SubjectColor::Teal));
  // A filter leaves only the classes it lets a task through for.
  choose("kind", "exam");
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{{"biology", {"t4"}}}));
  // The heading counts the tasks that pass the filter, not all those of the class.
  EXPECT_EQ(headings().at(0).count, 1);
  choose("kind", "");
  // Classes offered as filters: only those some task names, in loaded order.
  std::vector<QString> subjects;
  for (int i = 0; i < list().class_chips->rowCount(); ++i) {
    subjects.push_back(list().class_chips->row<ChoiceRow>(i).label);
  }
  EXPECT_EQ(subjects, (std::vector<QString>{"All classes", "Art", "biology"}));
}

TEST_F(TaskListFixture, TheMetaLineJoinsWhatTheRowHas) {
  auto t = in_class("t1", "Lab", "c1");
  // A fixed date is enough here, since the expected text below is made by short_due from the same
  // values.
  t.due = domain::Date{std::chrono::year{2031}, std::chrono::March, std::chrono::day{7}};
  t.due_time = domain::TimeOfDay{17, 0};
  t.estimate_minutes = 90;
  t.subtasks = {
      {"a", "1", true}, {"b", "2", true}, {"c", "3", false}, {"d", "4", false}, {"e", "5", false}};
  auto bare = task("t2", "Bare", domain::TaskKind::Reminder);
  // 65 minutes must read 1 h 05, with the minutes filled up to two digits. The 90 of the other
  // task reads 1 h 30.
  bare.estimate_minutes = 65;
  seed({course("c1", "Biology")}, {t, bare});
  {
    auto state = cell->borrow_mut();
    after_change(*window, *state, Changed::TaskList);
  }
  std::map<QString, QString> meta;
  for (const auto& line : lines()) {
    if (!line.heading) meta[line.task_id] = line.meta;
  }
  // The parts come in a fixed order: kind, class, deadline, estimate, steps. A part the task lacks
  // takes its separator with it, as the second task shows.
  EXPECT_EQ(meta["t1"], QString::fromUtf8("Assignment · Biology · ") +
                            QString::fromStdString(domain::short_due(t.due, t.due_time)) +
                            QString::fromUtf8(" · ~1 h 30 · 2/5 steps"));
  EXPECT_EQ(meta["t2"], QString::fromUtf8("Reminder · Inbox · ~1 h 05"));
  choose("group", "class");
  // Grouped by class, the heading already names the class, so the line drops it.
  EXPECT_EQ(line_of("t2").meta, QString::fromUtf8("Reminder · ~1 h 05"));
}

TEST_F(TaskListFixture, RebuildsKeepTheListModels) {
  seed({}, {task("t1", "One"), task("t2", "Two")});
  {
    auto state = cell->borrow_mut();
    after_change(*window, *state, Changed::TaskList);
  }
  const TaskList first = list();
  // The pointer is kept to show that the rebuild goes on filling the same model. A new one would
  // leave the connection below listening to a model no longer shown.
  RowModel* rows = first.rows;
  int changes = 0;
  QObject::connect(rows, &QAbstractItemModel::dataChanged, [&] { ++changes; });
  {
    auto state = cell->borrow_mut();
    for (auto& t : state->planner.tasks) {
      // Changed in memory alone. The new title shows because Changed::TaskList builds from the
      // planner as it is, without reading the store.
      if (t.id == "t2") t.title = "Two, renamed";
    }
    after_change(*window, *state, Changed::TaskList);
  }
  EXPECT_EQ(list().rows, rows);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(line_of("t2").title, "Two, renamed");
}

// Counts every signal a list model or the window's record sends while it lives.
struct Signals {
  int changed = 0;
  int inserted = 0;
  int removed = 0;
  // Resets and layout changes together. Either would make a view take the whole list anew, so a
  // rebuild that touches single rows sends none.
  int other = 0;
  int record = 0;
  // Keeps the top row of each dataChanged signal, so a signal for a range of rows counts once and
  // gives its first row.
  std::vector<int> changed_rows;
  std::vector<QMetaObject::Connection> connections;
  Signals() = default;
  // The connected lambdas hold this object's address, so a copy would never be counted into, and
  // its connections would be cut twice.
  Signals(const Signals&) = delete;
  Signals& operator=(const Signals&) = delete;
  ~Signals() {
    // The model and the window outlive this object, so the connections must end here or a later
    // signal would write into a dead counter.
    for (auto& c : connections) QObject::disconnect(c);
  }
  // Counting starts with this call. Choices that build the list have to be made before it, or
  // their signals are counted too.
  void watch(MainWindow& window, RowModel* rows) {
    connections.push_back(
        QObject::connect(rows, &QAbstractItemModel::dataChanged, [this](const QModelIndex& a) {
          ++changed;
          changed_rows.push_back(a.row());
        }));
    connections.push_back(
        QObject::connect(rows, &QAbstractItemModel::rowsInserted, [this] { ++inserted; }));
    connections.push_back(
        QObject::connect(rows, &QAbstractItemModel::rowsRemoved, [this] { ++removed; }));
    connections.push_back(
        QObject::connect(rows, &QAbstractItemModel::modelReset, [this] { ++other; }));
    connections.push_back(
        QObject::connect(rows, &QAbstractItemModel::layoutChanged, [this] { ++other; }));
    connections.push_back(
        QObject::connect(&window, &MainWindow::taskListChanged, [this] { ++record; }));
  }
};

TEST_F(TaskListFixture, AnIdenticalRebuildSendsNothing) {
  seed({course("c1", "Art")},
       {in_class("t1", "One", "c1"), task("t2", "Two"), in_class("t3", "Three", "c1")});
  for (const char* layout : {"list", "widgets"}) {
    for (const char* group : {"due", "class"}) {
      SCOPED_TRACE(std::string(layout) + " " + group);
      // These two calls build the list themselves, so the rebuild after watching begins has
      // nothing new to show.
      choose("layout", layout);
      choose("group", group);
      Signals seen;
      seen.watch(*window, list().rows);
      {
        auto state = cell->borrow_mut();
        after_change(*window, *state, Changed::TaskList);
      }
      // The counters only go up, so a sum of 0 means that each of them is 0.
      EXPECT_EQ(seen.changed + seen.inserted + seen.removed + seen.other + seen.record, 0);
    }
  }
}

TEST_F(TaskListFixture, EachStateKeepsItsOwnRecordOfWhatItBuilt) {
  seed({}, {task("t1", "One")});
  {
    auto state = cell->borrow_mut();
    after_change(*window, *state, Changed::TaskList);
  }
  // A second state whose planner came from the same reload, with a task more in memory, builds
  // into the same window: nothing the first state built may stand for it.
  auto other_cell = testing::make_state();
  {
    auto other = other_cell->borrow_mut();
    other->planner = cell->borrow()->planner;
    other->planner.tasks.push_back(task("t2", "Two"));
    // With the same choices and page, the extra task is the one difference between the two states.
    // If what was built were remembered by window or by planner, t2 could be taken for already
    // handled.
    other->list_choices = cell->borrow()->list_choices;
    other->page = PageId::Tasks;
    after_change(*window, *other, Changed::TaskList);
  }
  std::vector<QString> ids;
  for (const auto& line : lines()) {
    if (!line.heading) ids.push_back(line.task_id);
  }
  EXPECT_EQ(ids, (std::vector<QString>{"t1", "t2"}));
}

TEST_F(TaskListFixture, TickingOneTaskTouchesItsOwnLine) {
  seed({}, {task("t1", "Alpha"), task("t2", "Bravo"), task("t3", "Charlie")});
  // On the open tab a finished task would leave the list, and that would show as a removal instead
  // of a change.
  show("all");
  const int before = static_cast<int>(lines().size());
  Signals seen;
  seen.watch(*window, list().rows);
  {
    auto state = cell->borrow_mut();
    for (auto& t : state->planner.tasks) {
      if (t.id == "t2") t.done = true;
    }
    after_change(*window, *state, Changed::TaskList);
  }
  // On the all tab the task stays in its group: its line alone changes.
  EXPECT_EQ(static_cast<int>(lines().size()), before);
  EXPECT_EQ(seen.inserted + seen.removed + seen.other, 0);
  ASSERT_EQ(seen.changed_rows.size(), 1u);
  // The changed row is an index that counts headings, so the task is looked up in the model.
  EXPECT_EQ(list().rows->row<TaskListRow>(seen.changed_rows[0]).task_id, "t2");
  EXPECT_TRUE(line_of("t2").done);
}

TEST_F(TaskListFixture, ATaskLeavingTheListRemovesItsLineAndRecountsItsGroup) {
  seed({}, {task("t1", "Alpha"), task("t2", "Bravo"), task("t3", "Charlie")});
  // Builds the list before counting starts, in the layout where a line carries no position in its
  // group. As cards, the lines after the removed one could change too.
  choose("layout", "list");
  Signals seen;
  seen.watch(*window, list().rows);
  {
    auto state = cell->borrow_mut();
    for (auto& t : state->planner.tasks) {
      if (t.id == "t2") t.done = true;
    }
    after_change(*window, *state, Changed::TaskList);
  }
  EXPECT_EQ(seen.removed, 1);
  EXPECT_EQ(seen.inserted + seen.other, 0);
  // The heading's count; the neighbours keep their lines in the list layout.
  ASSERT_EQ(seen.changed_rows, std::vector<int>{0});
  // Three tasks less the finished one. The heading is row 0, which is why that is the only changed
  // row.
  EXPECT_EQ(headings().at(0).count, 2);
  EXPECT_EQ(groups(),
            (std::vector<std::pair<QString, std::vector<QString>>>{{"No deadline", {"t1", "t3"}}}));
}

// A group's first and last line are marked as such, and a lone task is both.
TEST_F(TaskListFixture, LinesMarkWhereEachGroupBeginsAndEnds) {
  seed({course("c1", "Art"), course("c2", "Bio")},
       {in_class("t1", "Alpha", "c1"), in_class("t2", "Bravo", "c1"),
        in_class("t3", "Charlie", "c1"), in_class("t4", "Delta", "c2")});
  choose("group", "class");
  struct Case {
    const char* layout;
    const char* id;
    bool first;
    bool last;
    // Counts from 0 within the group, and only in the widgets layout: t3 is third in Art and gets
    // 2, while t4 starts again at 0 in Bio. In the list layout it stays 0.
    int position;
  };
  for (const Case& c :
       {Case{"list", "t1", true, false, 0}, Case{"list", "t2", false, false, 0},
        Case{"list", "t3", false, true, 0}, Case{"list", "t4", true, true, 0},
        Case{"widgets", "t1", true, false, 0}, Case{"widgets", "t3", false, true, 2},
        Case{"widgets", "t4", true, true, 0}}) {
    SCOPED_TRACE(std::string(c.layout) + " " + c.id);
    choose("layout", c.layout);
    const auto line = line_of(c.id);
    EXPECT_EQ(line.first, c.first);
    EXPECT_EQ(line.last, c.last);
    EXPECT_EQ(line.position, c.position);
  }
  EXPECT_EQ(line_of("t4").class_name, "Bio");
  // Headings are not counted: the model holds six rows here, two of them headings.
  EXPECT_EQ(list().task_count, 4);
}

// Another page shown, a change to the tasks leaves the list as it was; opening the page builds it.
TEST_F(TaskListFixture, TheListIsBuiltWhenItsPageOpensNotWhileAnotherIsShown) {
  const auto go_to = [&](PageId page) {
    auto state = cell->borrow_mut();
    // The page is changed the way the app does it, through reset_drafts, since opening the page is
    // what builds the list.
    reset_drafts(*window, *state, DraftAction::GoToPage, page);
  };
  const auto listed = [&] {
    std::vector<QString> ids;
    // Until the first build the record has no model, and that counts as an empty list.
    if (list().rows == nullptr) return ids;
    for (const auto& line : lines()) {
      if (!line.heading) ids.push_back(line.task_id);
    }
    return ids;
  };
  go_to(PageId::Today);
  seed({}, {task("t1", "Essay")});
  {
    auto state = cell->borrow_mut();
    after_change(*window, *state, Changed::Tasks);
  }
  EXPECT_TRUE(listed().empty());
  go_to(PageId::Tasks);
  EXPECT_EQ(listed(), std::vector<QString>{"t1"});

  go_to(PageId::Grades);
  {
    auto state = cell->borrow_mut();
    // The task is saved to the store alone and reaches the planner through after_change. The list
    // still shows the old rows because the Grades page is open.
    ASSERT_TRUE(state->store.tasks().save(task("t2", "Lab report"), clock_now()).has_value());
    after_change(*window, *state, Changed::Tasks);
  }
  EXPECT_EQ(listed(), std::vector<QString>{"t1"});
  go_to(PageId::Tasks);
  EXPECT_EQ(listed(), (std::vector<QString>{"t1", "t2"}));
}

TEST_F(TaskListFixture, NothingListedLeavesNoHeadings) {
  seed({course("c1", "Art"), course("c2", "Bio")}, {in_class("t1", "One", "c1")});
  choose("group", "class");
  EXPECT_EQ(headings().size(), 1u);
  choose("kind", "exam");
  // A group left without tasks loses its heading too, so the model is empty and not a lone title.
  EXPECT_TRUE(lines().empty());
  EXPECT_EQ(list().task_count, 0);
  EXPECT_EQ(list().filter_summary, "0 of 1");
  EXPECT_EQ(list().empty_text, "Nothing matches these filters.");
}

TEST_F(TaskListFixture, ClearingTheFiltersTurnsEveryOneOffInOneRebuild) {
  // Art is archived, so t1 comes back after clearing only if archived classes are included again.
  seed({course("c1", "Art", true), course("c2", "Bio")},
       {in_class("t1", "One", "c1", domain::TaskKind::Quiz), in_class("t2", "Two", "c2")});
  struct Case {
    const char* name;
    const char* subject;
    const char* kind;
    bool hide_archived;
  };
  for (const Case& c : {Case{"class only", "c2", "", false}, Case{"type only", "", "quiz", false},
                        Case{"archived hidden only", "", "", true},
                        Case{"all three", "c1", "exam", true}, Case{"none", "", "", false}}) {
    SCOPED_TRACE(c.name);
    choose("subject", c.subject);
    choose("kind", c.kind);
    // The choice can only be flipped, so it is flipped just when it differs from what the case
    // wants. With archived included and hide_archived true, true differs from false and the flip
    // turns it off.
    if (c.hide_archived != !list().include_archived) choose("archived", "");
    Signals seen;
    seen.watch(*window, list().rows);
    {
      auto state = cell->borrow_mut();
      on_clear_task_filters(*window, *state);
    }
    EXPECT_EQ(list().active_filters, 0);
    EXPECT_TRUE(list().include_archived);
    EXPECT_EQ(list().subject, "");
    EXPECT_EQ(list().kind, "");
    // Clearing three filters one by one would send the record up to three times. It may also be
    // sent not at all, as when no filter was on.
    EXPECT_LE(seen.record, 1);
    EXPECT_EQ(
        groups(),
        (std::vector<std::pair<QString, std::vector<QString>>>{{"No deadline", {"t1", "t2"}}}));
    // Kept as the device's choice.
    const auto back = restarted();
    EXPECT_EQ(back.subject, std::nullopt);
    EXPECT_EQ(back.kind, std::nullopt);
    EXPECT_TRUE(back.include_archived);
  }
}

// Rows are kept from build to build and rebuilt only where what they show changed: after each
// change, in turn, the kept list must read as one built afresh.
TEST_F(TaskListFixture, KeptRowsReadAsAFreshBuildAfterEveryChange) {
  using namespace std::chrono;
  // A fixed day, handed to build along with the time, so that no result depends on when the test
  // runs.
  const domain::Date today{year{2031}, March, day{5}};
  const auto shifted = [](domain::Date d, int by) { return domain::Date{sys_days{d} + days{by}}; };
  auto soon = in_class("t1", "Lab report", "c1");
  soon.due = today;
  soon.due_time = domain::TimeOfDay{17, 0};
  auto next = in_class("t2", "Sketches", "c2", domain::TaskKind::Quiz);
  next.due = shifted(today, 1);
  auto later = in_class("t4", "Essay", "c2");
  later.due = shifted(today, 9);
  later.estimate_minutes = 45;
  seed({course("c1", "Biology"), course("c2", "Art")}, {soon, next, task("t3", "Read"), later});
  // Two minutes before 17:00. The "next minute" case adds three and makes it 17:01, which puts the
  // open task t5, due at 17:00, past its time without any change to the store.
  domain::LocalDateTime now{today, hours{16} + minutes{58}};

  // Goes up with every write, so each saved change has a later time than the one before.
  std::int64_t ms = 100;
  // Works on a copy and saves that to the store. The planner keeps the old value until the reload
  // after the change, so the builder meets the edit as it would in the app.
  const auto edit_task = [&](AppState& s, const char* id, auto edit) {
    for (auto t : s.planner.tasks) {
      if (t.id != id) continue;
      edit(t);
      ASSERT_TRUE(s.store.tasks().save(t, ++ms).has_value());
    }
  };
  const auto edit_class = [&](AppState& s, const char* id, auto edit) {
    for (auto c : s.planner.classes) {
      if (c.id != id) continue;
      edit(c);
      ASSERT_TRUE(s.store.classes().save(c, ++ms).has_value());
    }
  };
  struct Case {
    const char* name;
    std::function<void(AppState&)> change;
  };
  // The cases build on one another, so their order matters: t6 must be added before it is renamed
  // and purged, and c1 is renamed while filtered out so that the last case shows whether its rows
  // return with the old name.
  const std::vector<Case> cases{
      {"first build", [](AppState&) {}},
      {"title edited",
       [&](AppState& s) { edit_task(s, "t4", [](auto& t) { t.title = "Essay draft"; }); }},
      {"steps ticked",
       [&](AppState& s) {
         edit_task(s, "t4", [](auto& t) { t.subtasks = {{"a", "Outline", true}}; });
       }},
      {"task done", [&](AppState& s) { edit_task(s, "t1", [](auto& t) { t.done = true; }); }},
      {"task added",
       [&](AppState& s) {
         auto t = in_class("t5", "Quiz prep", "c1", domain::TaskKind::Quiz);
         // Due at the same day and time as t1, which by now is done and off the open tab.
         t.due = today;
         t.due_time = domain::TimeOfDay{17, 0};
         ASSERT_TRUE(s.store.tasks().save(t, ++ms).has_value());
       }},
      {"task deleted",
       [&](AppState& s) { ASSERT_TRUE(s.store.tasks().soft_delete("t3", ++ms).has_value()); }},
      {"class renamed",
       [&](AppState& s) { edit_class(s, "c2", [](auto& c) { c.name = "Art history"; }); }},
      {"class colour",
       [&](AppState& s) {
         edit_class(s, "c1", [](auto& c) { c.color = domain::SubjectColor::Coral; });
       }},
      {"due moved earlier",
       [&](AppState& s) { edit_task(s, "t4", [&](auto& t) { t.due = shifted(today, -3); }); }},
      {"task moved to the inbox",
       [&](AppState& s) { edit_task(s, "t2", [](auto& t) { t.class_id.clear(); }); }},
      {"task moved to another class",
       [&](AppState& s) { edit_task(s, "t4", [](auto& t) { t.class_id = "c1"; }); }},
      {"due moved later",
       [&](AppState& s) { edit_task(s, "t2", [&](auto& t) { t.due = shifted(today, 20); }); }},
      {"undated task given a date",
       [&](AppState& s) { edit_task(s, "t3", [&](auto& t) { t.due = shifted(today, 2); }); }},
      {"twins listed in their loaded order",
       [&](AppState& s) {
         // Alike in title, date and class, so nothing but the order they are loaded in can settle
         // which comes first. They are saved with t7 ahead of t6 so that the order of saving and
         // the order of the ids differ.
         for (const char* id : {"t7", "t6"}) {
           auto t = in_class(id, "Same", "c1");
           t.due = shifted(today, 2);
           ASSERT_TRUE(s.store.tasks().save(t, ++ms).has_value());
         }
       }},
      {"a twin renamed to come first",
       [&](AppState& s) { edit_task(s, "t6", [](auto& t) { t.title = "Alpha"; }); }},
      {"and back to a tie",
       [&](AppState& s) { edit_task(s, "t6", [](auto& t) { t.title = "Same"; }); }},
      {"overdue twins",
       [&](AppState& s) {
         for (const char* id : {"t6", "t7"}) {
           // Both get the same past date, so the tie moves with them into another group.
           edit_task(s, id, [&](auto& t) { t.due = shifted(today, -2); });
         }
       }},
      {"task purged",
       [&](AppState& s) { ASSERT_TRUE(s.store.tasks().purge("t6").has_value()); }},
      {"next minute", [&](AppState&) { now.time += minutes{3}; }},
      {"next day", [&](AppState&) { now.date = shifted(now.date, 1); }},
      {"filtered by class", [](AppState& s) { s.list_choices.subject = "c2"; }},
      {"grouped by class",
       [](AppState& s) {
         // Choices are set straight on the state, without their handler, so nothing but the build
         // below acts on them.
         s.list_choices.subject.reset();
         s.list_choices.by_class = true;
       }},
      {"class renamed while grouped",
       [&](AppState& s) { edit_class(s, "c1", [](auto& c) { c.name = "Cell biology"; }); }},
      {"class archived",
       [&](AppState& s) { edit_class(s, "c1", [](auto& c) { c.archived = true; }); }},
      {"archived shown", [](AppState& s) { s.list_choices.include_archived = true; }},
      {"done tab", [](AppState& s) { s.list_choices.tab = domain::TaskTab::Done; }},
      {"all tab", [](AppState& s) { s.list_choices.tab = domain::TaskTab::All; }},
      {"done taken back",
       [&](AppState& s) { edit_task(s, "t1", [](auto& t) { t.done = false; }); }},
      {"open tab as cards",
       [](AppState& s) {
         // Three choices change at once, so the rows gathered by class have to be laid out anew by
         // date and as cards in a single build.
         s.list_choices.tab = domain::TaskTab::Open;
         s.list_choices.by_class = false;
         s.list_choices.widgets = true;
       }},
      {"a card leaves its group",
       [&](AppState& s) { edit_task(s, "t7", [](auto& t) { t.done = true; }); }},
      {"filtered to one class", [](AppState& s) { s.list_choices.subject = "c2"; }},
      {"the other class renamed while its tasks are hidden",
       [&](AppState& s) { edit_class(s, "c1", [](auto& c) { c.name = "Botany"; }); }},
      {"its tasks shown again", [](AppState& s) { s.list_choices.subject.reset(); }},
  };
  TaskListBuilder kept;  // keeps its rows from case to case
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<TaskListRow> fresh;
    {
      auto state = cell->borrow_mut();
      c.change(*state);
      // Reads the change back from the store into the planner. Choices and the clock live outside
      // it and are left as the case set them.
      ASSERT_TRUE(reload_all(*state).has_value());
      kept.build(*window, *state, now);
      // The same planner and choices built into a window of its own, with nothing kept.
      MainWindow other;
      // Uses the same now as the kept builder, or lines that depend on the time could differ for
      // that reason alone.
      TaskListBuilder{}.build(other, *state, now);
      const TaskList l = other.get_task_list();
      // The rows are copied out while the second window lives, as its model goes with it.
      for (int i = 0; i < l.rows->rowCount(); ++i) fresh.push_back(l.rows->row<TaskListRow>(i));
    }
    // Whole rows are compared, so an outdated count, colour or group edge fails just as a wrong
    // title does.
    EXPECT_EQ(lines(), fresh);
  }
}

// The list is kept across reloads that changed neither tasks nor classes, and built again after
// any other: a task edit read by a reload of its own (as start-up does) shows as well.
TEST_F(TaskListFixture, AReloadLeavingTasksAndClassesAloneKeepsTheListAndNoEditIsMissed) {
  domain::Note lecture;
  lecture.id = "n1";
  lecture.title = "Lecture";
  lecture.updated_at = 1;
  seed({course("c1", "Biology")},
       {in_class("t1", "Alpha", "c1"), in_class("t2", "Bravo", "c1"), task("t3", "Charlie")},
       {lecture});
  // The list is shown once before the steps begin, so the first step already finds rows that can
  // be kept.
  show("all");
  std::int64_t ms = 100;
  // Saves the new title to the store and leaves the planner's own t2 as it was, so the line
  // changes only after a reload.
  const auto retitle = [&](AppState& s, const char* title) {
    for (auto t : s.planner.tasks) {
      if (t.id != "t2") continue;
      t.title = title;
      ASSERT_TRUE(s.store.tasks().save(t, ++ms).has_value());
    }
  };
  struct Step {
    const char* name;
    std::function<void(AppState&)> change;
    // What after_change is told, which need not match what was stored: the note step names tasks
    // too, and the last step names them with nothing changed at all.
    Changed changed;
    const char* title;  // of t2's line after the step
  };
  const Step steps[] = {
      {"a note edited, told as tasks and notes",
       [&](AppState& s) {
         lecture.body = "mitosis";
         // A later time for the note, whose save takes it from the note itself and not as an
         // argument.
         lecture.updated_at = ++ms;
         ASSERT_TRUE(s.store.notes().save(lecture).has_value());
       },
       Changed::Tasks | Changed::Notes, "Bravo"},
      {"a task edited", [&](AppState& s) { retitle(s, "Bravo edited"); }, Changed::Tasks,
       "Bravo edited"},
      {"a task edit read by a reload of its own",
       [&](AppState& s) {
         retitle(s, "Read elsewhere");
         // The planner is already up to date before after_change is called, and Changed::TaskList
         // asks for no reload. The builder has to notice the new title from the planner it is
         // given.
         ASSERT_TRUE(s.store.reload(s.planner).has_value());
       },
       Changed::TaskList, "Read elsewhere"},
      {"a class renamed", [&](AppState& s) {
         auto c = s.planner.classes.at(0);
         // The line of t2 shows its class, so a rename must reach it although the task has not
         // changed.
         c.name = "Botany";
         ASSERT_TRUE(s.store.classes().save(c, ++ms).has_value());
       },
       Changed::Classes, "Read elsewhere"},
      {"nothing stored", [](AppState&) {}, Changed::Tasks, "Read elsewhere"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    std::vector<TaskListRow> fresh;
    {
      auto state = cell->borrow_mut();
      step.change(*state);
      after_change(*window, *state, step.changed);
      MainWindow other;
      // None of these tasks has a due date, so the moment that passes between the two builds
      // cannot make their rows differ.
      TaskListBuilder{}.build(other, *state, local_now());
      const TaskList l = other.get_task_list();
      for (int i = 0; i < l.rows->rowCount(); ++i) fresh.push_back(l.rows->row<TaskListRow>(i));
    }
    EXPECT_EQ(lines(), fresh);
    // Checked apart from the comparison, which would also hold if both builds showed the same old
    // title.
    EXPECT_EQ(line_of("t2").title, QString::fromUtf8(step.title));
  }
}

}  // namespace task_list_test
}  // namespace quillmark::app
