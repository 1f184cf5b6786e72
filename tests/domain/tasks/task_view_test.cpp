/*
 * Checks how a task list's view choices are saved, how tasks fall into groups and which tone a due
 * date gets. Choices go out as JSON and come back through a lenient reader that looks up the
 * chosen class in the list it is given. The grouping and tone functions take the current moment as
 * an argument, so no result hangs on the real clock. Tests compare ids and group keys in order,
 * which covers both membership and sorting.
 */
#include "domain/tasks/task_view.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "domain/tasks/deadline.hpp"

namespace task_view_test {

using namespace quillmark::domain;
using namespace planner_fixture;

// The tests use offsets from this day as well as literal dates such as March 1 and March 3, so
// moving it can shift tasks out of the group a test expects.
const Date kToday = make_date(2026, 3, 4);

std::vector<ClassItem> saved_classes() {
  std::vector<ClassItem> classes = {course("live", "Live", {}, 0, 0),
                                    course("archived", "Archived", {}, 0, 0),
                                    course("deleted", "Deleted", {}, 0, 0)};
  // Both flags are set by position: a class inserted ahead of these would move them to the wrong
  // entry.
  classes[1].archived = true;
  classes[2].deleted_at = 1700000000000;
  return classes;
}

// Keeps the order returned, so one comparison shows which groups exist and how they follow each
// other.
std::vector<std::string> keys(const std::vector<TaskGroup>& groups) {
  std::vector<std::string> out;
  for (const auto& g : groups) out.push_back(g.key);
  return out;
}

TEST(ListChoices, WritesCompactJsonWithKeysInByteOrder) {
  EXPECT_EQ(
      ListChoices{}.to_json(),
      R"({"byClass":false,"includeArchived":true,"kind":null,"subject":null,"tab":"open","widgets":false})");
  // Positional: tab, subject, kind, then include_archived, by_class and widgets. Each value
  // differs from its default, so a field lost in writing or reading shows up.
  const ListChoices chosen{TaskTab::Done, "live", TaskKind::Reminder, false, true, true};
  EXPECT_EQ(
      chosen.to_json(),
      R"({"byClass":true,"includeArchived":false,"kind":"reminder","subject":"live","tab":"done","widgets":true})");
  // The class list matters here, since a subject not found in it is dropped on reading. The loop
  // below sets no subject, so an empty list will do.
  EXPECT_EQ(ListChoices::from_json(chosen.to_json(), saved_classes()), chosen);
  for (const TaskKind kind : kTaskKinds) {
    ListChoices c;
    c.kind = kind;
    EXPECT_EQ(ListChoices::from_json(c.to_json(), {}), c);
  }
}

TEST(ListChoices, ReadingIsLenientAndFallsBackToDefaults) {
  const ListChoices defaults;
  // Starts from the defaults and applies one change, so a row names just the fields that should
  // differ.
  const auto with = [](auto change) {
    ListChoices c;
    change(c);
    return c;
  };
  // Text that is refused as a whole gives plain defaults even when it holds a good tab, as in the
  // rows with trailing bytes and with 256 nested arrays. A value of the wrong type leaves its
  // field at the default. Unknown strings depend on the field: "Done" leaves the tab open, while
  // an unrecognised kind, even an empty one, reads as Assignment.
  const struct {
    std::string text;
    ListChoices read;
  } cases[] = {
      {"", defaults},
      {"null", defaults},
      {"[]", defaults},
      {"\"open\"", defaults},
      {"{not json", defaults},
      {"{}", defaults},
      {R"({"tab":"done"})", with([](ListChoices& c) { c.tab = TaskTab::Done; })},
      {R"({"tab":"done"})" + std::string("\0{", 2), defaults},
      {R"({"tab":"done","x":)" + std::string(256, '[') + std::string(256, ']') + "}", defaults},
      {R"({"tab":"Done"})", defaults},
      {R"({"tab":true})", defaults},
      {R"({"subject":"live"})", with([](ListChoices& c) { c.subject = "live"; })},
      // A class archived since stays chosen; one deleted or never known is dropped.
      {R"({"subject":"archived"})", with([](ListChoices& c) { c.subject = "archived"; })},
      {R"({"subject":"deleted"})", defaults},
      {R"({"subject":"nowhere"})", defaults},
      {R"({"subject":7})", defaults},
      {R"({"kind":"exam"})", with([](ListChoices& c) { c.kind = TaskKind::Exam; })},
      {R"({"kind":"quiz"})", with([](ListChoices& c) { c.kind = TaskKind::Quiz; })},
      {R"({"kind":"Exam"})", with([](ListChoices& c) { c.kind = TaskKind::Assignment; })},
      {R"({"kind":""})", with([](ListChoices& c) { c.kind = TaskKind::Assignment; })},
      {R"({"kind":null})", defaults},
      {R"({"kind":2})", defaults},
      {R"({"includeArchived":"false"})", defaults},
      {R"({"includeArchived":false})", with([](ListChoices& c) { c.include_archived = false; })},
      {R"({"byClass":1})", defaults},
      {R"({"byClass":true,"widgets":true})", with([](ListChoices& c) {
         c.by_class = true;
         c.widgets = true;
       })},
  };
  const auto classes = saved_classes();
  for (const auto& c : cases) {
    EXPECT_EQ(ListChoices::from_json(c.text, classes), c.read) << c.text;
  }
}

// A timed task turns overdue one millisecond after its time. An untimed one lasts as long as its
// day: at 23:59:59.999 it is still under today, and at midnight it is overdue, listed ahead of the
// 9:00 task because overdue runs backwards.
TEST(GroupTasks, DueMomentDecidesOverdueAndToday) {
  const std::vector<TaskItem> tasks = {task("nine", "t", kToday, clock(9)),
                                       task("untimed", "t", kToday)};
  const auto r = refs(tasks);
  const struct {
    LocalDateTime now;
    std::vector<std::string> overdue;
    std::vector<std::string> today;
  } cases[] = {
      {at(kToday, 8, 59), {}, {"nine", "untimed"}},
      {at(kToday, 9, 0), {}, {"nine", "untimed"}},  // due exactly now is not late yet
      {at(kToday, 9, 0, 0, 1), {"nine"}, {"untimed"}},
      {at(kToday, 23, 59, 59, 999), {"nine"}, {"untimed"}},
      {at(add_days(kToday, 1), 0, 0), {"untimed", "nine"}, {}},
  };
  for (const auto& c : cases) {
    // Fresh for each case, because a group without tasks is not returned at all; a missing key
    // then compares as an empty list.
    std::vector<std::string> overdue, today;
    for (const auto& g : group_tasks(r, c.now)) {
      if (g.key == "overdue") overdue = ids(g.tasks);
      if (g.key == "today") today = ids(g.tasks);
    }
    EXPECT_EQ(overdue, c.overdue);
    EXPECT_EQ(today, c.today);
  }
}

TEST(GroupTasks, GroupOrderTitlesAndOverdueReversed) {
  // The input is out of order, so the result shows real sorting. Going forwards, March 1 would run
  // 9:00, 10:00 with title "a", 10:00 with title "b", then untimed; overdue shows that backwards,
  // after March 3.
  const std::vector<TaskItem> tasks = {
      task("none", "x"),
      task("up-late", "b", add_days(kToday, 9)),
      task("up-soon", "a", add_days(kToday, 2)),
      task("od-3rd", "a", make_date(2026, 3, 3)),
      task("od-1st-9", "b", make_date(2026, 3, 1), clock(9)),
      task("od-1st-10", "a", make_date(2026, 3, 1), clock(10)),
      task("od-1st-none", "c", make_date(2026, 3, 1)),
      task("od-1st-10-b", "b", make_date(2026, 3, 1), clock(10)),
      task("today", "z", kToday, clock(18)),
  };
  const auto groups = group_tasks(refs(tasks), at(kToday, 12, 0));
  // An assertion that ends the test here, since the lines below index four groups.
  ASSERT_EQ(keys(groups), (std::vector<std::string>{"overdue", "today", "upcoming", "none"}));
  EXPECT_EQ(groups[0].title, "Overdue");
  EXPECT_EQ(groups[1].title, "Today");
  EXPECT_EQ(groups[2].title, "Upcoming");
  EXPECT_EQ(groups[3].title, "No deadline");
  // Latest date first; on one date untimed first, then later times, equal times by title
  // in reverse.
  EXPECT_EQ(ids(groups[0].tasks), (std::vector<std::string>{"od-3rd", "od-1st-none", "od-1st-10-b",
                                                            "od-1st-10", "od-1st-9"}));
  // Unlike overdue, upcoming runs forwards, nearest date first.
  EXPECT_EQ(ids(groups[2].tasks), (std::vector<std::string>{"up-soon", "up-late"}));

  const std::vector<TaskItem> only_undated = {task("a", "a")};
  EXPECT_EQ(keys(group_tasks(refs(only_undated), at(kToday, 12, 0))),
            (std::vector<std::string>{"none"}));
  EXPECT_TRUE(group_tasks({}, at(kToday, 12, 0)).empty());
}

// The same grouping as above, except that upcoming becomes "soon" and "later". Calendar days
// decide, not hours: from noon, the d7 task at 23:59 is almost seven and a half days away and
// still counts as soon, while d8 is later.
TEST(DisplayGroups, UpcomingSplitsAtSevenDays) {
  const std::vector<TaskItem> tasks = {task("d8", "a", add_days(kToday, 8)),
                                       task("d7", "a", add_days(kToday, 7), clock(23, 59)),
                                       task("d1", "a", add_days(kToday, 1)),
                                       task("past", "a", add_days(kToday, -3)),
                                       task("none", "a"),
                                       task("today", "a", kToday)};
  const auto groups = display_groups(refs(tasks), at(kToday, 12, 0));
  ASSERT_EQ(keys(groups), (std::vector<std::string>{"overdue", "today", "soon", "later", "none"}));
  EXPECT_EQ(groups[2].title, "Next 7 days");
  EXPECT_EQ(ids(groups[2].tasks), (std::vector<std::string>{"d1", "d7"}));
  EXPECT_EQ(groups[3].title, "Later");
  EXPECT_EQ(ids(groups[3].tasks), (std::vector<std::string>{"d8"}));

  const std::vector<TaskItem> far_only = {task("d30", "a", add_days(kToday, 30))};
  EXPECT_EQ(keys(display_groups(refs(far_only), at(kToday, 12, 0))),
            (std::vector<std::string>{"later"}));
}

TEST(GroupByClass, ClassesByLowerCasedNameThenInbox) {
  // Plain byte order would put "Zoology" before "biology"; comparing lower-cased names gives
  // Algebra, biology, Zoology. Chemistry has no tasks and gets no group.
  std::vector<ClassItem> classes = {
      course("bio", "biology", {}, 0, 0), course("alg", "Algebra", {}, 0, 0),
      course("gone", "Anatomy", {}, 0, 0), course("old", "Zoology", {}, 0, 0),
      course("empty", "Chemistry", {}, 0, 0)};
  classes[2].deleted_at = 1;
  classes[3].archived = true;
  // Built in a lambda so the list can be const once the class ids are filled in. The fifth task,
  // i1, is given no class.
  const std::vector<TaskItem> tasks = [] {
    std::vector<TaskItem> t = {task("b2", "b", kToday), task("b1", "a", kToday), task("a1", "x"),
                               task("g1", "x", kToday), task("i1", "x", kToday), task("z1", "x"),
                               task("u1", "x")};
    t[0].class_id = t[1].class_id = "bio";
    t[2].class_id = "alg";
    t[3].class_id = "gone";
    t[5].class_id = "old";
    t[6].class_id = "unknown";
    return t;
  }();
  const auto groups = group_by_class(refs(tasks), classes);
  ASSERT_EQ(groups.size(), 4u);
  EXPECT_EQ(groups[0].first->id, "alg");
  EXPECT_EQ(groups[1].first->id, "bio");
  EXPECT_EQ(ids(groups[1].second), (std::vector<std::string>{"b1", "b2"}));
  // Archiving a class does not send its tasks to the Inbox, while deleting it does.
  EXPECT_EQ(groups[2].first->id, "old");
  // The Inbox has no class, so its pointer is null: check it before reading an id from it.
  EXPECT_EQ(groups[3].first, nullptr);
  // A deleted class's, an unknown class's and an unfiled task all go to the Inbox, task order.
  EXPECT_EQ(ids(groups[3].second), (std::vector<std::string>{"g1", "i1", "u1"}));

  EXPECT_TRUE(group_by_class({}, classes).empty());
}

TEST(DueTone, ByDayAndMoment) {
  const LocalDateTime now = at(kToday, 12, 0);
  // Danger starts once the due moment has passed, so 11:59 is late at noon but 12:00 is not. The
  // rest of today and all of tomorrow are Accent; from the day after, or with no date, the tone is
  // Quiet.
  const struct {
    TaskItem task;
    DueTone tone;
  } cases[] = {
      {task("undated", "x"), DueTone::Quiet},
      {task("yesterday", "x", add_days(kToday, -1), clock(23, 59)), DueTone::Danger},
      {task("this-morning", "x", kToday, clock(11, 59)), DueTone::Danger},
      {task("noon", "x", kToday, clock(12)), DueTone::Accent},
      {task("tonight", "x", kToday), DueTone::Accent},
      {task("tomorrow", "x", add_days(kToday, 1), clock(0)), DueTone::Accent},
      {task("later", "x", add_days(kToday, 2)), DueTone::Quiet},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(due_tone(c.task, now), c.tone) << c.task.id;
    // Being done outranks the date: even yesterday's task turns Quiet.
    TaskItem done = c.task;
    done.done = true;
    EXPECT_EQ(due_tone(done, now), DueTone::Quiet) << c.task.id;
  }
  EXPECT_EQ(due_tone(task("nine", "x", kToday, clock(9)), at(kToday, 8, 59)), DueTone::Accent);
  EXPECT_EQ(due_tone(task("nine", "x", kToday, clock(9)), at(kToday, 9, 0, 0, 1)), DueTone::Danger);
  EXPECT_EQ(text(DueTone::Danger), "danger");
  EXPECT_EQ(text(DueTone::Accent), "accent");
  EXPECT_EQ(text(DueTone::Quiet), "quiet");
}

}  // namespace task_view_test
