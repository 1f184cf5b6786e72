// A value this program reads as a default, or a member it does not read, is written back as
// stored by an edit of another field: the edit writes only the columns it changed.

#include <functional>

#include "storage_test_support.hpp"

namespace kept_values_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::ClassItem;
using quillmark::domain::GradeItem;
using quillmark::domain::Json;
using quillmark::domain::Note;
using quillmark::domain::Subtask;
using quillmark::domain::TaskItem;

struct KeptFixture : DatabaseFixture {
  // Every column of the row but those named, each quoted, in the table's order.
  std::string row_without(const std::string& table, const std::string& id,
                          const std::vector<std::string>& left_out) {
    std::string not_in;
    for (const std::string& c : left_out) not_in += (not_in.empty() ? "'" : ",'") + c + "'";
    const auto columns = raw.text(
        "SELECT group_concat('quote(' || name || ')', \" || '|' || \") "
        "FROM pragma_table_info('" +
        table + "') WHERE name NOT IN (" + not_in + ")");
    return raw.text("SELECT " + *columns + " FROM " + table + " WHERE id = '" + id + "'")
        .value_or("no row");
  }
};

template <class Record>
const Record& only(const std::vector<Record>& records) {
  EXPECT_EQ(records.size(), 1u);
  return records.front();
}

struct TaskCase {
  const char* name;
  const char* stored;                   // SQL run on the task row after it is saved
  std::function<void(TaskItem&)> edit;  // the student's change
  std::vector<std::string> changed;     // the columns the change may write
};

TEST_F(KeptFixture, ATaskEditWritesBackWhatItCouldNotReadAsStored) {
  const auto retitle = [](TaskItem& t) { t.title = "Renamed"; };
  const TaskCase cases[] = {
      {"impossible date with a time",
       "UPDATE tasks SET due = '2026-02-30', due_time = '23:30'",
       retitle,
       {"title"}},
      {"time past the day",
       "UPDATE tasks SET due = '2026-12-01', due_time = '24:30'",
       retitle,
       {"title"}},
      {"impossible date, nudge turned on",
       "UPDATE tasks SET due = '2026-02-30', due_time = '09:00'",
       [](TaskItem& t) { t.extra["nudge"] = true; },
       {"extra"}},
      {"step members",
       R"(UPDATE tasks SET subtasks =
          '[{"id":"s1","title":"Read","done":false,"dueDate":"2026-12-01"}]')",
       retitle,
       {"title"}},
      {"repeat it cannot show",
       R"(UPDATE tasks SET due = '2026-12-01', extra = '{"repeat":"daily","repeatUntil":"end of term"}')",
       retitle,
       {"title"}},
  };
  for (const TaskCase& c : cases) {
    SCOPED_TRACE(c.name);
    raw.exec("DELETE FROM tasks");
    ASSERT_OK(db.tasks().save(make_task("t1"), 1));
    raw.exec(c.stored);
    const std::string before = row_without("tasks", "t1", {"updated_at", c.changed[0]});
    VALUE_OR_FAIL(read, db.tasks().all());
    TaskItem typed = only(read);
    c.edit(typed);
    ASSERT_OK(db.tasks().save_edit({only(read), typed}, 50));
    EXPECT_EQ(row_without("tasks", "t1", {"updated_at", c.changed[0]}), before);
    EXPECT_EQ(raw.integer("SELECT updated_at FROM tasks"), 50);
  }
  EXPECT_EQ(raw.text("SELECT title FROM tasks"), "Renamed");
}

// Extra members named as the task's own columns are (kind, due, dueTime): what the task's
// columns could not hold is set aside there only as a text beside its column's default, in no
// shape the column takes; any other such member is another writer's, kept as stored through an
// edit of the extra members.
TEST_F(KeptFixture, ExtraMembersNamedAsTheColumnsAreReadAndWrittenBackAsStored) {
  struct Case {
    const char* name;
    const char* columns;  // the row's kind, due and due_time
    const char* extra;
    const char* set_aside;          // what the read takes out of the extra members
    const char* written = nullptr;  // the extra members after the write, where not as stored
  };
  const Case cases[] = {
      {"values of other types", "kind = 'assignment', due = NULL, due_time = NULL",
       R"({"due":["x"],"dueTime":{"h":9},"kind":7})", "{}"},
      {"texts beside the task's own kind, date and time",
       "kind = 'exam', due = '2026-12-01', due_time = '09:00'",
       R"({"due":"tomorrow","dueTime":"9am","kind":"lab"})", "{}"},
      {"texts the columns could hold", "kind = 'assignment', due = NULL, due_time = NULL",
       R"({"due":"2026-12-01","dueTime":"09:00","kind":"quiz"})", "{}"},
      {"a date the due column holds, unread", "kind = 'assignment', due = '2026-02-30'",
       R"({"due":"tomorrow"})", R"({"due":"2026-02-30"})"},
      {"what a pull set aside", "kind = 'assignment', due = NULL, due_time = NULL, title = ''",
       R"({"keptUnread":{"due":20261201,"dueTime":"9am","kind":"lab","title":5}})",
       R"({"due":20261201,"dueTime":"9am","kind":"lab","title":5})"},
      {"another writer's members beside what a pull set aside",
       "kind = 'assignment', due = NULL, due_time = NULL",
       R"({"due":["x"],"keptUnread":{"due":20261201},"kind":7})",
       R"({"due":20261201})"},
      // Read as the build before set them aside, they stay where they stand.
      {"texts beside the columns' defaults, as the build before set them aside",
       "kind = 'assignment', due = NULL, due_time = NULL",
       R"({"due":"tomorrow","dueTime":"9am","kind":"lab"})",
       R"({"due":"tomorrow","dueTime":"9am","kind":"lab"})"},
      {"set-aside members this build would not set aside there",
       "kind = 'assignment', due = '2026-12-01', due_time = NULL, title = 'Essay'",
       R"({"keptUnread":{"due":"2026-12-02","kind":7,"subtasks":[1],"title":"x","x":1}})", "{}"},
      {"one this build sets aside beside those it would not",
       "kind = 'assignment', due = NULL, due_time = NULL",
       R"({"keptUnread":{"due":20261201,"kind":7,"x":1}})", R"({"due":20261201})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raw.exec("DELETE FROM tasks");
    ASSERT_OK(db.tasks().save(make_task("t1"), 1));
    raw.exec(std::string("UPDATE tasks SET ") + c.columns + ", extra = '" + c.extra + "'");
    const std::string before = row_without("tasks", "t1", {"updated_at", "extra"});
    VALUE_OR_FAIL(read, db.tasks().all());
    EXPECT_EQ(only(read).unread, Json::parse(c.set_aside));
    ASSERT_OK(db.tasks().save_change(
        only(read), [](TaskItem& t) { t.extra["reminder"] = false; }, 50));
    const auto written = raw.text("SELECT json_remove(extra, '$.reminder') FROM tasks");
    ASSERT_TRUE(written);
    EXPECT_EQ(Json::parse(*written), Json::parse(c.written ? c.written : c.extra));
    EXPECT_EQ(row_without("tasks", "t1", {"updated_at", "extra"}), before);
  }
}

// A change is applied to the task as stored at the write: another writer's step stays; a task
// deleted meanwhile comes back with the change, one removed outright comes back as read.
TEST_F(KeptFixture, AChangeIsLaidOntoTheTaskAsStoredAtTheWrite) {
  struct Case {
    const char* name;
    const char* meanwhile;
    const char* steps;  // the steps' titles after the change
  };
  const Case cases[] = {
      {"a step added meanwhile",
       R"(UPDATE tasks SET subtasks = json_insert(subtasks, '$[#]',
          json('{"id":"s2","title":"Outline","done":false}')))",
       "Read Outline Write"},
      {"deleted meanwhile", "UPDATE tasks SET deleted_at = 7", "Read Write"},
      {"removed meanwhile", "DELETE FROM tasks", "Read Write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raw.exec("DELETE FROM tasks");
    TaskItem task = make_task("t1");
    task.subtasks.push_back(Subtask{"s1", "Read", false});
    ASSERT_OK(db.tasks().save(task, 1));
    VALUE_OR_FAIL(read, db.tasks().all());
    raw.exec(c.meanwhile);
    ASSERT_OK(db.tasks().save_change(
        only(read),
        [](TaskItem& t) {
          t.subtasks.push_back(Subtask{"s3", "Write", false});
        },
        50));
    EXPECT_EQ(raw.text("SELECT group_concat(json_extract(value, '$.title'), ' ') FROM tasks, "
                       "json_each(tasks.subtasks)"),
              c.steps);
    EXPECT_EQ(raw.integer("SELECT deleted_at IS NULL FROM tasks"), 1);
  }
}

TEST_F(KeptFixture, AStepAddedKeepsTheMembersOfTheOthers) {
  ASSERT_OK(db.tasks().save(make_task("t1"), 1));
  raw.exec(R"(UPDATE tasks SET subtasks =
      '[{"id":"s1","title":"Read","done":false,"dueDate":"2026-12-01"}]')");
  VALUE_OR_FAIL(read, db.tasks().all());
  TaskItem typed = only(read);
  typed.subtasks.push_back(Subtask{"s2", "Write", false});
  typed.subtasks[0].done = true;
  ASSERT_OK(db.tasks().save_edit({only(read), typed}, 50));
  EXPECT_EQ(raw.text("SELECT subtasks FROM tasks"),
            R"([{"id":"s1","title":"Read","done":true,"dueDate":"2026-12-01"},)"
            R"({"id":"s2","title":"Write","done":false}])");
}

TEST_F(KeptFixture, AClassEditWritesBackWhatItCouldNotReadAsStored) {
  struct Case {
    const char* name;
    const char* stored;
  };
  const Case cases[] = {
      {"colour this program does not know", "UPDATE classes SET color = 'magenta'"},
      {"meeting members", R"(UPDATE classes SET additional_meetings =
          '[{"id":"m1","days":[2],"start":600,"end":650,"kind":"lab"}]')"},
      {"days out of order", "UPDATE classes SET days = '[3,1,1]'"},
      {"extra members of other kinds",
       R"(UPDATE classes SET extra = '{"credits":"3","instructor":42,"modality":"blended"}')"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raw.exec("DELETE FROM classes");
    ASSERT_OK(db.classes().save(make_class("c1"), 1));
    raw.exec(c.stored);
    const std::string before = row_without("classes", "c1", {"updated_at", "name"});
    VALUE_OR_FAIL(read, db.classes().all());
    ClassItem typed = only(read);
    typed.name = "Renamed";
    ASSERT_OK(db.classes().save_edit({only(read), typed}, 50));
    EXPECT_EQ(row_without("classes", "c1", {"updated_at", "name"}), before);
    EXPECT_EQ(raw.text("SELECT name FROM classes"), "Renamed");
  }
}

// Members under the set-aside member that this build would not set aside there (days a list can
// hold, beside days or none) are another writer's: an edit of another member keeps them.
TEST_F(KeptFixture, AClassEditOfAMemberKeepsTheSetAsideMembersItDoesNotRead) {
  struct Case {
    const char* name;
    const char* columns;
    const char* extra;
  };
  const Case cases[] = {
      {"a list of days beside the class's days", "days = '[1,3]'",
       R"({"keptUnread":{"days":[1,2]}})"},
      {"a list of days on a class of none", "days = '[]'",
       R"({"keptUnread":{"days":[1,2],"x":1}})"},
      {"days of another type beside the class's days", "days = '[1,3]'",
       R"({"keptUnread":{"days":{"mon":true}}})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    raw.exec("DELETE FROM classes");
    ASSERT_OK(db.classes().save(make_class("c1"), 1));
    raw.exec(std::string("UPDATE classes SET ") + c.columns + ", extra = '" + c.extra + "'");
    VALUE_OR_FAIL(read, db.classes().all());
    ClassItem typed = only(read);
    typed.extra["instructor"] = "Dr. Chen";
    ASSERT_OK(db.classes().save_edit({only(read), typed}, 50));
    const auto written = raw.text("SELECT json_remove(extra, '$.instructor') FROM classes");
    ASSERT_TRUE(written);
    EXPECT_EQ(Json::parse(*written), Json::parse(c.extra));
    EXPECT_EQ(raw.text("SELECT json_extract(extra, '$.instructor') FROM classes"), "Dr. Chen");
  }
}

TEST_F(KeptFixture, GradeAndNoteEditsWriteBackWhatTheyCouldNotRead) {
  ASSERT_OK(db.grades().save(make_grade("g1"), 1));
  raw.exec("UPDATE grades SET kind = 'lab', date = 'Dec 1, 2026'");
  const std::string grade_before = row_without("grades", "g1", {"updated_at", "title"});
  VALUE_OR_FAIL(grades, db.grades().all());
  GradeItem grade = only(grades);
  grade.title = "Lab 1";
  ASSERT_OK(db.grades().save_edit({only(grades), grade}, 50));
  EXPECT_EQ(row_without("grades", "g1", {"updated_at", "title"}), grade_before);
  EXPECT_EQ(raw.text("SELECT kind FROM grades"), "lab");

  ASSERT_OK(db.notes().save(make_note("n1")));
  raw.exec("UPDATE notes SET date = 'March 1'");
  const std::string note_before = row_without("notes", "n1", {"updated_at", "title"});
  VALUE_OR_FAIL(notes, db.notes().all());
  Note note = only(notes);
  note.title = "Renamed";
  note.updated_at = 50;
  ASSERT_OK(db.notes().save_edit({only(notes), note}));
  EXPECT_EQ(row_without("notes", "n1", {"updated_at", "title"}), note_before);
}

// What the edit changed is still written, and a row another writer changed meanwhile keeps
// that writer's columns.
TEST_F(KeptFixture, TheColumnsAnEditChangedAreWritten) {
  ASSERT_OK(db.classes().save(make_class("c1"), 1));
  raw.exec("UPDATE classes SET color = 'magenta'");
  VALUE_OR_FAIL(read, db.classes().all());
  ClassItem typed = only(read);
  typed.color = quillmark::domain::SubjectColor::Teal;
  typed.room = "B12";
  raw.exec("UPDATE classes SET archived = 1");
  VALUE_OR_FAIL(written, db.classes().save_edit({only(read), typed}, 50));
  EXPECT_EQ(raw.text("SELECT color || '|' || room || '|' || archived FROM classes"), "teal|B12|1");
  EXPECT_TRUE(written.archived);
}

// Values of a type a field cannot hold, as a pull keeps them beside the record: stored and read
// back as kept, through an edit of another field; the field's own change leaves them.
TEST_F(KeptFixture, ValuesOfAnotherTypeAreKeptBesideTheRecord) {
  TaskItem task = make_task("t1");
  task.title = "";
  task.due.reset();
  task.unread = {
      {"title", 42}, {"due", 20261201}, {"dueTime", 930}, {"subtasks", {{"s1", {{"title", "x"}}}}}};
  ASSERT_OK(db.tasks().save(task, 1));
  ClassItem item = make_class("c1");
  item.days.clear();
  item.unread = {{"days", {{"mon", true}}}};
  ASSERT_OK(db.classes().save(item, 1));
  VALUE_OR_FAIL(tasks, db.tasks().all());
  EXPECT_EQ(only(tasks), task);
  VALUE_OR_FAIL(classes, db.classes().all());
  EXPECT_EQ(only(classes), item);

  TaskItem done = only(tasks);
  done.done = true;
  ASSERT_OK(db.tasks().save_edit({only(tasks), done}, 50));
  VALUE_OR_FAIL(after_done, db.tasks().all());
  EXPECT_EQ(only(after_done).unread, task.unread);

  TaskItem titled = only(after_done);
  titled.title = "Essay";
  titled.subtasks = {Subtask{"s2", "Read", false}};
  ASSERT_OK(db.tasks().save_edit({only(after_done), titled}, 60));
  VALUE_OR_FAIL(after_title, db.tasks().all());
  EXPECT_EQ(only(after_title).unread, (Json{{"due", 20261201}, {"dueTime", 930}}));
  EXPECT_EQ(only(after_title).extra, Json::object());
}

// A save or a one-step change that leaves the row as stored writes nothing: no new stamp, no row
// for sync to send again.
TEST_F(KeptFixture, ASaveThatChangesNothingWritesNothing) {
  ASSERT_OK(db.tasks().save(make_task("t1"), 1));
  ASSERT_OK(db.classes().save(make_class("c1"), 1));
  VALUE_OR_FAIL(tasks, db.tasks().all());
  VALUE_OR_FAIL(classes, db.classes().all());
  VALUE_OR_FAIL(version, db.sync().planner_version());
  const TaskItem task = only(tasks);
  const ClassItem item = only(classes);
  ASSERT_OK(db.tasks().save_edit({task, task}, 50));
  ASSERT_OK(db.classes().save_edit({item, item}, 50));
  ASSERT_OK(db.tasks().save_change(task, [](TaskItem& t) { t.done = t.done; }, 50));
  EXPECT_EQ(raw.integer("SELECT updated_at FROM tasks"), 1);
  EXPECT_EQ(raw.integer("SELECT updated_at FROM classes"), 1);
  VALUE_OR_FAIL(after, db.sync().planner_version());
  EXPECT_EQ(after, version);
}

}  // namespace kept_values_test
