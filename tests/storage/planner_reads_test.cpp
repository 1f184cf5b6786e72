/*
 * Checks what the all() reads return, both for records saved through the database object and for
 * rows put in with raw SQL that the normal save path would not write. The tests mark the line
 * between two outcomes: an unknown name or impossible date falls back to a default or null, while
 * broken JSON, a wrong column type or a number out of range fails the whole list. Fixture tests
 * share a db and a raw connection that sees what db wrote, and the failure cases each open a
 * database of their own.
 */
#include "domain/core/calendar.hpp"
#include "storage_test_support.hpp"

namespace planner_reads_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

using ReadFixture = DatabaseFixture;

// An empty table is a successful read with an empty list, not an error.
TEST_F(ReadFixture, EmptyTablesGiveEmptyLists) {
  EXPECT_EQ(db.tasks().all()->size(), 0u);
  EXPECT_EQ(db.classes().all()->size(), 0u);
  EXPECT_EQ(db.grades().all()->size(), 0u);
  EXPECT_EQ(db.study_sessions().all()->size(), 0u);
  EXPECT_EQ(db.notes().all()->size(), 0u);
}

// Nearly every field gets a value unlike its default, so that a column lost or swapped on the way
// shows up when whole records are compared. The stored text is then checked as well, because a
// writer and reader that shared the same mistake would still agree with each other.
TEST_F(ReadFixture, RecordsComeBackAsWritten) {
  using namespace quillmark::domain;
  TaskItem t = make_task("t1", "c1", "Lab \"report\"");
  t.due = make_date(2026, 3, 2);
  t.due_time = TimeOfDay{9, 5};
  t.done = true;
  t.kind = TaskKind::Quiz;
  t.estimate_minutes = 90;
  t.deleted_at = 1234;
  t.notes = "bring goggles";
  t.subtasks = {{"s1", "Read", true}, {"s2", "Write \"it\"", false}};
  t.extra = Json::parse(
      R"({"reminder":true,"remindLeads":[60,1440],"createdAt":"2026-01-01T00:00:00Z","x":{"b":1,"a":[null]}})");
  ClassItem c = make_class("c1", "Biology");
  c.short_name = "BIO";
  c.color = SubjectColor::Teal;
  c.days = {0, 2, 4};
  // One meeting has both a room and a label and the other has neither, since the two optional
  // fields are stored differently when empty.
  c.additional_meetings = {{"lab", {1}, 780, 900, "B12", "Lab"},
                           {"m2", {3}, 600, 650, std::nullopt, std::nullopt}};
  c.remind_before = 15;
  c.room = "A1";
  c.archived = true;
  c.meeting_url = "https://meet.example/x";
  c.async_online = true;
  c.deleted_at = 77;
  c.extra = Json::parse(R"({"alarm":true,"credits":3.5})");
  GradeItem g = make_grade("g1", "c1");
  g.score = 17.5;
  g.kind = GradeKind::Project;
  g.task_id = "t1";
  g.deleted_at = 5;
  // The session has a task but no class, so an empty link has to come back as empty beside a
  // filled one.
  StudySession s{"s1", "t1", std::nullopt, 25, 99, StudyMode::Pomodoro};
  Note n = make_note("n1", "c1", 42);
  n.task_id = "t1";
  n.deleted_at = 43;
  ASSERT_OK(db.tasks().save(t, 1));
  ASSERT_OK(db.classes().save(c, 1));
  ASSERT_OK(db.grades().save(g, 1));
  ASSERT_OK(db.study_sessions().add(s));
  ASSERT_OK(db.notes().save(n));
  EXPECT_EQ(*db.tasks().all(), std::vector<TaskItem>{t});
  EXPECT_EQ(*db.classes().all(), std::vector<ClassItem>{c});
  EXPECT_EQ(*db.grades().all(), std::vector<GradeItem>{g});
  EXPECT_EQ(*db.study_sessions().all(), std::vector<StudySession>{s});
  EXPECT_EQ(*db.notes().all(), std::vector<Note>{n});
  EXPECT_EQ(
      raw.text("SELECT subtasks FROM tasks"),
      R"([{"id":"s1","title":"Read","done":true},{"id":"s2","title":"Write \"it\"","done":false}])");
  // For m2 the empty room is written as null, while the empty label is left out altogether. A
  // change to either form would alter the stored text although the records still read back equal.
  EXPECT_EQ(raw.text("SELECT additional_meetings FROM classes"),
            R"([{"id":"lab","days":[1],"start":780,"end":900,"room":"B12","label":"Lab"},)"
            R"({"id":"m2","days":[3],"start":600,"end":650,"room":null}])");
  EXPECT_EQ(raw.text("SELECT days || ' ' || extra FROM classes"),
            R"([0,2,4] {"alarm":true,"credits":3.5})");
}

TEST_F(ReadFixture, LenientColumnsFallBack) {
  // Rows an older or foreign writer may have left despite today's checks.
  raw.exec(
      "PRAGMA ignore_check_constraints = 1;"
      "INSERT INTO tasks (id, title, due, due_time, kind, updated_at) VALUES"
      " ('a', 't', '2026-02-30', '24:00', 'Exam', 1), ('b', 't', '2026-02-28', '23:59x', "
      "'reminder', 1);"
      "INSERT INTO classes (id, name, color, start_min, end_min, updated_at) VALUES ('c', 'n', "
      "'Teal', 0, 1, 1);"
      "INSERT INTO grades (id, kind, updated_at) VALUES ('g', 'homework', 1);"
      "INSERT INTO study_sessions (id, minutes, completed_at, mode) VALUES ('s', 5, 1, "
      "'Pomodoro');");
  VALUE_OR_FAIL(tasks, db.tasks().all());
  ASSERT_EQ(tasks.size(), 2u);
  // The tasks are picked by id, so this test does not depend on the order of the list.
  const auto& a = tasks[0].id == "a" ? tasks[0] : tasks[1];
  const auto& b = tasks[0].id == "a" ? tasks[1] : tasks[0];
  // February has no 30th day and 24:00 is past the last minute of a day, so both read as not set.
  // The kind "Exam" has the wrong case and falls back to Assignment.
  EXPECT_EQ(a.due, std::nullopt);
  EXPECT_EQ(a.due_time, std::nullopt);
  EXPECT_EQ(a.kind, quillmark::domain::TaskKind::Assignment);
  EXPECT_EQ(b.due, quillmark::domain::make_date(2026, 2, 28));
  // Text after a complete time is ignored, so 23:59x still gives 23:59.
  EXPECT_EQ(b.due_time, (quillmark::domain::TimeOfDay{23, 59}));
  EXPECT_EQ(b.kind, quillmark::domain::TaskKind::Reminder);
  // Colour names are matched by exact case, so "Teal" is unknown and gives the default; the
  // session mode "Pomodoro" below falls back to Timer for the same reason.
  EXPECT_EQ((*db.classes().all())[0].color, quillmark::domain::SubjectColor::Indigo);
  // A grade may have no kind, so an unknown one becomes null instead of some default kind.
  EXPECT_EQ((*db.grades().all())[0].kind, std::nullopt);
  EXPECT_EQ((*db.study_sessions().all())[0].mode, quillmark::domain::StudyMode::Timer);
}

// One bad row fails the whole read with the error of its kind.
TEST(PlannerReads, BadRowsFailTheRead) {
  // One faulty JSON column and the error it must cause. setup is only the end of an INSERT,
  // completed by one of the two prefixes below. read is a plain function pointer, which the
  // captureless lambdas convert to, so that cases for different tables fit in one array.
  struct Case {
    const char* name;
    const char* setup;
    Result<void> (*read)(Database&);
    StorageError::Kind kind;
    const char* message_part;
  };
  // Throws the list away and keeps only success or the error, which gives reads with different
  // record types one common signature. The four lambdas after it do the same for their tables.
  auto tasks = [](Database& d) -> Result<void> {
    auto r = d.tasks().all();
    return r ? Result<void>{} : std::unexpected(r.error());
  };
  auto classes = [](Database& d) -> Result<void> {
    auto r = d.classes().all();
    return r ? Result<void>{} : std::unexpected(r.error());
  };
  auto grades = [](Database& d) -> Result<void> {
    auto r = d.grades().all();
    return r ? Result<void>{} : std::unexpected(r.error());
  };
  auto sessions = [](Database& d) -> Result<void> {
    auto r = d.study_sessions().all();
    return r ? Result<void>{} : std::unexpected(r.error());
  };
  auto notes = [](Database& d) -> Result<void> {
    auto r = d.notes().all();
    return r ? Result<void>{} : std::unexpected(r.error());
  };
  // Leaves the last two values and the closing bracket to setup: adding '{}', '{}') stores an
  // object in both subtasks and extra.
  const std::string task =
      "INSERT INTO tasks (id, title, updated_at, subtasks, extra) VALUES ('bad', 't', 1, ";
  // Leaves three values open: days, additional_meetings and extra, in that order.
  const std::string cls =
      "INSERT INTO classes (id, name, start_min, end_min, updated_at, days, additional_meetings, "
      "extra) VALUES ('bad', 'n', 0, 1, 1, ";
  // The kind tells at which stage a read failed. A blob or invalid UTF-8 is refused as a column
  // value and gives Sql, while text that can be read but holds the wrong JSON gives Json.
  const Case cases[] = {
      {"subtasks object", "'{}', '{}')", tasks, StorageError::Kind::Json, "expected a sequence"},
      {"item without done", R"('[{"id":"s","title":"x"}]', '{}'))", tasks, StorageError::Kind::Json,
       "missing field `done`"},
      {"item id twice", R"('[{"id":"s","id":"t","title":"x","done":true}]', '{}'))", tasks,
       StorageError::Kind::Json, "duplicate field `id`"},
      {"done as text", R"('[{"id":"s","title":"x","done":"yes"}]', '{}'))", tasks,
       StorageError::Kind::Json, "expected a boolean"},
      {"extra array", "'[]', '[]')", tasks, StorageError::Kind::Json, "expected a map"},
      {"extra trailing text", "'[]', '{} x')", tasks, StorageError::Kind::Json, "parse error"},
      {"extra not json", "'[]', '{')", tasks, StorageError::Kind::Json, "parse error"},
      {"extra blob", "'[]', x'7b7d')", tasks, StorageError::Kind::Sql, "invalid column type blob"},
      {"extra bad utf-8", "'[]', CAST(x'7b2261223a22ff227d' AS TEXT))", tasks,
       StorageError::Kind::Sql, "invalid UTF-8"},
      {"day 7", "'[0,7]', '[]', '{}')", classes, StorageError::Kind::Json,
       "day index 7 is outside 0..=6"},
      {"day negative", "'[-1]', '[]', '{}')", classes, StorageError::Kind::Json, "invalid value"},
      {"day fraction", "'[1.5]', '[]', '{}')", classes, StorageError::Kind::Json, "invalid type"},
      {"meeting without start", R"('[]', '[{"id":"m","days":[0],"end":5}]', '{}'))", classes,
       StorageError::Kind::Json, "missing field `start`"},
      {"class extra string", "'[]', '[]', '\"x\"')", classes, StorageError::Kind::Json,
       "expected a map"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto db = open_new(dir);
    // A good row goes into both tables first, so the failure below shows that one bad row
    // withholds the good ones too instead of being skipped.
    ASSERT_OK(db.tasks().save(make_task("good"), 1));
    ASSERT_OK(db.classes().save(make_class("good"), 1));
    RawDb raw(dir.file("quillmark.sqlite"));
    // The prefix is chosen by comparing function pointers. Each read other than classes gets the
    // tasks prefix, so a case for a third table would need a branch of its own here.
    raw.exec((c.read == classes ? cls : task) + c.setup);
    auto r = c.read(db);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind(), c.kind);
    EXPECT_NE(r.error().message().find(c.message_part), std::string::npos) << r.error().message();
  }

  // Here sql is complete and may hold several statements. There is no kind field because all of
  // these cases must give Sql.
  struct RawCase {
    const char* name;
    const char* sql;
    Result<void> (*read)(Database&);
    const char* message_part;
  };
  // SQLite column types only convert what they can: 'five' in an INTEGER column and 'high' in a
  // REAL one stay text, and a blob stays a blob, so such rows can be stored and the reader has to
  // refuse them. Where a CHECK would stop the bad value, a valid row is inserted first and the
  // value is set after checks are turned off.
  const RawCase raw_cases[] = {
      {"minutes -1", "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('s', -1, 1)",
       sessions, "out of range"},
      {"minutes as text",
       "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('s', 'five', 1)", sessions,
       "invalid column type text"},
      {"start above 65535",
       "INSERT INTO classes (id, name, start_min, end_min, updated_at) VALUES ('c', 'n', 0, 1, 1); "
       "UPDATE classes SET remind_before = 70000",
       classes, "out of range"},
      {"blob title",
       "INSERT INTO notes (id, date, updated_at) VALUES ('n', 'd', 1); UPDATE notes SET title = "
       "x'41'",
       notes, "invalid column type blob"},
      {"score as text", "INSERT INTO grades (id, updated_at, score) VALUES ('g', 1, 'high')",
       grades, "expected real"},
      {"due as blob",
       "INSERT INTO tasks (id, title, updated_at) VALUES ('t', 'x', 1); "
       "PRAGMA ignore_check_constraints = 1; UPDATE tasks SET due = x'41'",
       tasks, "invalid column type blob"},
      {"estimate negative",
       "INSERT INTO tasks (id, title, updated_at) VALUES ('t', 'x', 1); "
       "PRAGMA ignore_check_constraints = 1; UPDATE tasks SET estimate_minutes = -5",
       tasks, "out of range"},
  };
  for (const auto& c : raw_cases) {
    SCOPED_TRACE(c.name);
    TempDir dir;
    auto db = open_new(dir);
    RawDb raw(dir.file("quillmark.sqlite"));
    raw.exec(c.sql);
    auto r = c.read(db);
    ASSERT_FALSE(r);
    EXPECT_EQ(r.error().kind(), StorageError::Kind::Sql);
    EXPECT_NE(r.error().message().find(c.message_part), std::string::npos) << r.error().message();
  }
}

TEST_F(ReadFixture, Orders) {
  // The names mix upper and lower case, and one starts with a letter outside ASCII, written as its
  // UTF-8 bytes.
  for (const char* name : {"chemistry", "Zoology", "\xC3\x89tudes", "algebra", "Biology"}) {
    ASSERT_OK(db.classes().save(make_class(name, name), 1));
  }
  std::vector<std::string> names;
  VALUE_OR_FAIL(classes, db.classes().all());
  for (const auto& c : classes) names.push_back(c.name);
  // Case is ignored for ASCII letters, so algebra comes before Biology although a lowercase a has
  // a higher byte value than B. The last name starts with byte 0xC3, above all ASCII letters, and
  // so follows Zoology.
  EXPECT_EQ(names, (std::vector<std::string>{"algebra", "Biology", "chemistry", "Zoology",
                                             "\xC3\x89tudes"}));

  auto grade = [](const char* id, const char* date, const char* title) {
    auto g = make_grade(id);
    g.date = date;
    g.title = title;
    return g;
  };
  for (const auto& g : {grade("g1", "", "a"), grade("g2", "2026-03-01", "beta"),
                        grade("g3", "2026-03-01", "Alpha"), grade("g4", "2026-04-01", "z")}) {
    ASSERT_OK(db.grades().save(g, 1));
  }
  std::vector<std::string> ids;
  VALUE_OR_FAIL(grades, db.grades().all());
  for (const auto& g : grades) ids.push_back(g.id);
  // The latest date comes first. g2 and g3 share a date, so the title decides and Alpha precedes
  // beta. g1 has an empty date, which sorts below the others and ends up last.
  EXPECT_EQ(ids, (std::vector<std::string>{"g4", "g3", "g2", "g1"}));

  auto older = make_note("n-old", "", 10);
  auto newer = make_note("n-new", "", 20);
  ASSERT_OK(db.notes().save(older));
  ASSERT_OK(db.notes().save(newer));
  // The note given 20 comes before the one given 10 although it was saved second, so the list runs
  // from newest to oldest.
  EXPECT_EQ((*db.notes().all())[0].id, "n-new");

  ASSERT_OK(db.study_sessions().add({"b", std::nullopt, std::nullopt, 5, 100, {}}));
  ASSERT_OK(db.study_sessions().add({"a", std::nullopt, std::nullopt, 5, 100, {}}));
  ASSERT_OK(db.study_sessions().add({"c", std::nullopt, std::nullopt, 5, 50, {}}));
  // ids still holds the grade ids, which would otherwise stand in front of the session ids.
  ids.clear();
  VALUE_OR_FAIL(sessions, db.study_sessions().all());
  for (const auto& s : sessions) ids.push_back(s.id);
  // Sessions run the other way, earliest completion first: c at 50, then the two at 100. Those are
  // ordered by id, so a comes before b although b was added first.
  EXPECT_EQ(ids, (std::vector<std::string>{"c", "a", "b"}));
}

}  // namespace planner_reads_test
