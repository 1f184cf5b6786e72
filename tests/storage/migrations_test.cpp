/*
 * Builds SQLite files at an old schema version with raw SQL, opens them with Database::open and
 * checks what the upgrade to version 9 leaves behind. Fixtures from before version 8 can also hold
 * whole JSON collections as single rows of the kept table, which the upgrade has to turn into
 * table rows. Results are read twice, as decoded records through the database object and as stored
 * values through a separate raw connection. Where a collection had to be moved, the tests also
 * look at the .pre-v9 copy beside the file, which must show the state before the first step.
 */
#include "storage_test_support.hpp"

namespace migrations_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;

// The schema as earlier releases left it, one script per version, written out here on their own
// so that the migrations are checked against files they did not make.
const char* const kOldSchema[] = {
    // 1
    "CREATE TABLE classes (id TEXT PRIMARY KEY NOT NULL, name TEXT NOT NULL, short TEXT NOT NULL "
    "DEFAULT '',"
    " color TEXT NOT NULL DEFAULT 'indigo', days TEXT NOT NULL DEFAULT '[]',"
    " additional_meetings TEXT NOT NULL DEFAULT '[]',"
    " start_min INTEGER NOT NULL CHECK (start_min BETWEEN 0 AND 1439),"
    " end_min INTEGER NOT NULL CHECK (end_min BETWEEN 0 AND 1439), remind_before INTEGER NOT NULL "
    "DEFAULT 10,"
    " room TEXT, archived INTEGER NOT NULL DEFAULT 0 CHECK (archived IN (0, 1)), meeting_url TEXT,"
    " async_online INTEGER NOT NULL DEFAULT 0 CHECK (async_online IN (0, 1)), deleted_at INTEGER,"
    " updated_at INTEGER NOT NULL);"
    "CREATE TABLE tasks (id TEXT PRIMARY KEY NOT NULL, class_id TEXT NOT NULL DEFAULT '', title "
    "TEXT NOT NULL,"
    " due TEXT, due_time TEXT, done INTEGER NOT NULL DEFAULT 0, kind TEXT NOT NULL DEFAULT "
    "'assignment',"
    " estimate_minutes INTEGER, deleted_at INTEGER, updated_at INTEGER NOT NULL);"
    "CREATE INDEX tasks_due ON tasks (due) WHERE deleted_at IS NULL AND done = 0;"
    "CREATE TABLE profile (id INTEGER PRIMARY KEY CHECK (id = 1), data TEXT NOT NULL, updated_at "
    "INTEGER NOT NULL);",
    // 2
    "ALTER TABLE classes ADD COLUMN extra TEXT NOT NULL DEFAULT '{}';"
    "ALTER TABLE tasks ADD COLUMN notes TEXT;"
    "ALTER TABLE tasks ADD COLUMN subtasks TEXT NOT NULL DEFAULT '[]';"
    "ALTER TABLE tasks ADD COLUMN extra TEXT NOT NULL DEFAULT '{}';"
    "CREATE TABLE kept (key TEXT PRIMARY KEY NOT NULL, data TEXT NOT NULL, updated_at INTEGER NOT "
    "NULL);"
    "CREATE INDEX classes_deleted ON classes (deleted_at) WHERE deleted_at IS NOT NULL;"
    "CREATE INDEX tasks_deleted ON tasks (deleted_at) WHERE deleted_at IS NOT NULL;"
    "CREATE INDEX tasks_class ON tasks (class_id);",
    // 3
    "CREATE TABLE notes (id TEXT PRIMARY KEY NOT NULL, class_id TEXT NOT NULL DEFAULT '', task_id "
    "TEXT,"
    " date TEXT NOT NULL, title TEXT NOT NULL DEFAULT '', body TEXT NOT NULL DEFAULT '',"
    " updated_at INTEGER NOT NULL, deleted_at INTEGER);"
    "CREATE INDEX notes_class_date ON notes (class_id, date DESC);"
    "CREATE INDEX notes_deleted ON notes (deleted_at) WHERE deleted_at IS NOT NULL;",
    // 4
    "CREATE TABLE grades (id TEXT PRIMARY KEY NOT NULL, class_id TEXT NOT NULL DEFAULT '',"
    " title TEXT NOT NULL DEFAULT '', score REAL NOT NULL DEFAULT 0, max REAL NOT NULL DEFAULT 0,"
    " weight REAL NOT NULL DEFAULT 0, date TEXT NOT NULL DEFAULT '', kind TEXT, updated_at INTEGER "
    "NOT NULL,"
    " deleted_at INTEGER);"
    "CREATE INDEX grades_class_date ON grades (class_id, date DESC);"
    "CREATE INDEX grades_deleted ON grades (deleted_at) WHERE deleted_at IS NOT NULL;",
    // 5
    "CREATE TABLE study_sessions (id TEXT PRIMARY KEY NOT NULL, task_id TEXT, class_id TEXT,"
    " minutes INTEGER NOT NULL, completed_at INTEGER NOT NULL, mode TEXT NOT NULL DEFAULT 'timer');"
    "CREATE INDEX study_sessions_task ON study_sessions (task_id);"
    "CREATE INDEX study_sessions_class ON study_sessions (class_id);",
    // 6
    "CREATE TABLE sync_snapshot (account TEXT NOT NULL, tbl TEXT NOT NULL, id TEXT NOT NULL, hash "
    "TEXT NOT NULL,"
    " PRIMARY KEY (account, tbl, id)) WITHOUT ROWID;"
    "CREATE TABLE sync_state (account TEXT PRIMARY KEY NOT NULL, profile_hash TEXT, game_hash TEXT,"
    " last_synced_at INTEGER);",
    // 7
    "CREATE TABLE device_settings (key TEXT PRIMARY KEY NOT NULL, value TEXT NOT NULL) WITHOUT "
    "ROWID;",
    // 8 (triggers added below)
    "CREATE TABLE planner_version (id INTEGER PRIMARY KEY CHECK (id = 1), value INTEGER NOT NULL "
    "DEFAULT 0);"
    "INSERT INTO planner_version (id, value) VALUES (1, 0);",
};

// Seven tables times three events give 21 triggers, each adding one to the single planner_version
// row for every row changed. For "tasks" and "INSERT" the name becomes tasks_version_insert. All
// seven tables and planner_version have to exist before a write can fire these, so the script runs
// after the version 8 one.
std::string version8_triggers() {
  std::string sql;
  for (const char* t :
       {"classes", "tasks", "grades", "notes", "study_sessions", "profile", "kept"}) {
    for (const char* e : {"INSERT", "UPDATE", "DELETE"}) {
      std::string name = std::string(t) + "_version_" + e;
      // Only the trigger's name is lowered; the event keyword keeps its case in the SQL. The cast
      // to unsigned char is needed because std::tolower is undefined for negative values other
      // than EOF.
      for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      sql += "CREATE TRIGGER " + name + " AFTER " + e + " ON " + t +
             " BEGIN UPDATE planner_version SET value = value + 1 WHERE id = 1; END;";
    }
  }
  return sql;
}

// A file at `version` (1 to 8) in rollback-journal mode, as an older release left it, plus `data`.
void make_fixture(const std::filesystem::path& path, int version, const std::string& data = "") {
  RawDb raw(path);
  // Version v sits at index v - 1, so version 2 runs entries 0 and 1. The scripts build on each
  // other (the second alters tables the first creates), hence the rising order, and a version
  // above 8 would read past the array.
  for (int v = 1; v <= version; ++v) raw.exec(kOldSchema[v - 1]);
  // The triggers come before the data, so rows given to a version 8 fixture already raise
  // planner_version, while rows in older fixtures do not.
  if (version >= 8) raw.exec(version8_triggers());
  raw.exec(data);
  raw.exec("PRAGMA user_version = " + std::to_string(version));
}

// Doubles each single quote in the JSON so that it stays one SQL literal: it's becomes it''s. The
// key goes in as it is and must hold no quote. The closing semicolon lets callers join several
// rows with +, and the fixed updated_at of 7 is a value the tests can tell apart from times inside
// the JSON.
std::string kept_row(const std::string& key, const std::string& json) {
  std::string quoted;
  for (char c : json) quoted += c == '\'' ? std::string("''") : std::string(1, c);
  return "INSERT INTO kept (key, data, updated_at) VALUES ('" + key + "', '" + quoted + "', 7);";
}

TEST(Migrations, VersionOneRowsTakeTheNewDefaults) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  // Both rows leave out columns that version 2 adds, since they do not exist yet at version 1.
  // What is read back for those columns therefore comes from the upgrade alone.
  make_fixture(
      path, 1,
      "INSERT INTO classes (id, name, start_min, end_min, updated_at) VALUES ('c1', 'Bio', 540, "
      "600, 3);"
      "INSERT INTO tasks (id, class_id, title, due, kind, updated_at) VALUES ('t1', 'c1', 'Lab', "
      "'2026-03-02', 'exam', 3);");
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  EXPECT_EQ(db->schema_version(), 9);
  // The rows were inserted before any trigger existed and the upgrade itself must not count as a
  // planner change, so the counter is still at its starting value.
  EXPECT_EQ(db->sync().planner_version(), 0);
  RawDb raw(path);
  // In SQL, joining NULL with || makes the whole result NULL, so notes goes through ifnull to keep
  // the other two values visible.
  EXPECT_EQ(raw.text("SELECT subtasks || extra || ifnull(notes, 'null') FROM tasks"), "[]{}null");
  EXPECT_EQ(raw.text("SELECT extra FROM classes"), "{}");
  VALUE_OR_FAIL(tasks, db->tasks().all());
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].kind, quillmark::domain::TaskKind::Exam);
  EXPECT_TRUE(tasks[0].subtasks.empty());
  EXPECT_EQ(tasks[0].extra, quillmark::domain::Json::object());
  // There was no kept collection to move, so no copy is made.
  EXPECT_FALSE(std::filesystem::exists(dir.file("quillmark.sqlite.pre-v9")));
}

TEST(Migrations, KeptNotesBecomeRowsAndALaterDuplicateWins) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  const std::string notes =
      R"([{"id":"n1","classId":"c1","date":"2026-03-01","title":"First","body":"a","updatedAt":10},)"
      R"({"id":"n1","date":"2026-03-02","title":"Second","body":"b","updatedAt":20,"taskId":"t9","deletedAt":30}])";
  // The xp row is a bystander: the upgrade moves notes out of kept and must leave other keys
  // alone.
  make_fixture(path, 2, kept_row("notes", notes) + kept_row("xp", "120"));
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  VALUE_OR_FAIL(rows, db->notes().all());
  ASSERT_EQ(rows.size(), 1u);
  // The second n1 replaces the first as a whole and is not merged with it. It names no classId, so
  // the class id ends up empty although the first entry had c1.
  EXPECT_EQ(rows[0],
            (quillmark::domain::Note{"n1", "", "t9", "2026-03-02", "Second", "b", 20, 30}));
  RawDb raw(path);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept WHERE key = 'notes'"), 0);
  EXPECT_EQ(raw.text("SELECT data FROM kept WHERE key = 'xp'"), "120");

  // The file as it was stays beside it.
  RawDb copy(dir.file("quillmark.sqlite.pre-v9"));
  // Version 2 and the unchanged JSON show that the copy was taken before any step ran, not between
  // steps.
  EXPECT_EQ(copy.integer("PRAGMA user_version"), 2);
  EXPECT_EQ(copy.text("SELECT data FROM kept WHERE key = 'notes'"), notes);
}

// Notes are read strictly: one bad entry fails the whole open, where bad grades and study sessions
// are dropped instead. The failed step has to leave no trace, so the version, the kept row and the
// list of tables are all checked afterwards.
TEST(Migrations, UnreadableKeptNotesStopAtTheFailedStep) {
  struct Case {
    const char* kept;
    const char* error_part;
  };
  // The first text is valid JSON of the wrong shape, the second is no JSON, and the last three are
  // arrays with one faulty record. All of them must give the same error kind and differ only in
  // the message.
  const Case cases[] = {
      {"{}", "invalid type: map, expected a sequence"},
      {"not json", "parse error"},
      {R"([{"id":"n","date":"d"}])", "missing field `updatedAt`"},
      {R"([{"id":"n","id":"m","date":"d","updatedAt":1}])", "duplicate field `id`"},
      {R"([{"id":"n","date":"d","updatedAt":1,"title":7}])", "invalid type: integer `7`"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kept);
    TempDir dir;
    const auto path = dir.file("quillmark.sqlite");
    make_fixture(path, 2, kept_row("notes", c.kept));
    auto db = Database::open(path);
    ASSERT_FALSE(db);
    EXPECT_EQ(db.error().kind(), StorageError::Kind::Json);
    // rfind with position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(db.error().message().rfind("stored JSON is invalid: ", 0), 0u);
    EXPECT_NE(db.error().message().find(c.error_part), std::string::npos) << db.error().message();
    RawDb raw(path);
    EXPECT_EQ(raw.integer("PRAGMA user_version"), 2);
    EXPECT_EQ(raw.text("SELECT data FROM kept WHERE key = 'notes'"), c.kept);
    // Version 3 is the step that creates notes, so finding no such table shows that its creation
    // was undone together with the failed move.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM sqlite_master WHERE name = 'notes'"), 0);
  }
}

TEST(Migrations, AFailedStepResumesThereOnTheNextOpen) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  make_fixture(path, 2, kept_row("notes", "{}"));
  // The result is a temporary and is destroyed at the end of this statement, so the failed attempt
  // holds nothing when the file is used again below.
  ASSERT_FALSE(Database::open(path));
  const std::string first_copy = read_file(dir.file("quillmark.sqlite.pre-v9"));
  {
    // The inner block ends this connection before the database is opened a second time.
    RawDb raw(path);
    // An empty array is a valid collection, so the step that failed on {} can now pass. The file
    // now differs from the first copy, and a copy taken again would show it.
    raw.exec("UPDATE kept SET data = '[]' WHERE key = 'notes'");
  }
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  EXPECT_EQ(db->schema_version(), 9);
  // The copy of the untouched file is never overwritten by a later attempt.
  EXPECT_EQ(read_file(dir.file("quillmark.sqlite.pre-v9")), first_copy);
}

// Grades are read leniently, entry by entry. The text "17.5" becomes the number 17.5, the entry
// without an id is skipped, and the kind "Exam" becomes null because names are matched by exact
// case.
TEST(Migrations, KeptGradesKeepWhatTheReaderAccepts) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  const std::string grades =
      R"([{"id":"g1","classId":"c","title":"Quiz","score":"17.5","max":20,"weight":10,"date":"2026-03-01",)"
      R"("kind":"quiz","deletedAt":99,"taskId":"t1"},{"title":"no id"},{"id":"g2","kind":"Exam"}])";
  make_fixture(path, 3, kept_row("grades", grades));
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  VALUE_OR_FAIL(rows, db->grades().all());
  ASSERT_EQ(rows.size(), 2u);
  // Grades are listed by falling date, and g2 has no date in its JSON, so it comes after g1.
  EXPECT_EQ(rows[0].id, "g1");
  EXPECT_EQ(rows[0].score, 17.5);
  EXPECT_EQ(rows[0].kind, quillmark::domain::GradeKind::Quiz);
  EXPECT_EQ(rows[0].deleted_at, 99);
  EXPECT_EQ(rows[0].task_id, std::nullopt);  // the column came later
  EXPECT_EQ(rows[1].id, "g2");
  EXPECT_EQ(rows[1].kind, std::nullopt);
  RawDb raw(path);
  // The JSON gives no update time, so the rows get 0; the 7 on the kept row is not carried over.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM grades WHERE updated_at = 0 AND task_id IS NULL"), 2);
  // The kept row goes even though one of its entries was skipped, which leaves the .pre-v9 copy as
  // the place where that entry can still be found.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept"), 0);
  RawDb copy(dir.file("quillmark.sqlite.pre-v9"));
  EXPECT_EQ(copy.text("SELECT data FROM kept WHERE key = 'grades'"), grades);
}

TEST(Migrations, KeptCollectionsThatAreNoArrayAreDropped) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  // An object and a bare number are both valid JSON but not arrays. For notes the object would
  // stop the open; here both collections are dropped, the open succeeds, and the two texts survive
  // in the copy only.
  make_fixture(path, 3, kept_row("grades", R"({"id":"g"})") + kept_row("studySessions", "5"));
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  RawDb raw(path);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM grades"), 0);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM study_sessions"), 0);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept"), 0);
  RawDb copy(dir.file("quillmark.sqlite.pre-v9"));
  EXPECT_EQ(copy.integer("SELECT count(*) FROM kept"), 2);
}

TEST(Migrations, AllThreeCollectionsFromVersionTwo) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  make_fixture(
      path, 2,
      kept_row("notes", R"([{"id":"n","date":"2026-01-01","updatedAt":1}])") +
          kept_row("grades", R"([{"id":"g","score":1}])") +
          kept_row(
              "studySessions",
              R"([{"id":"s1","minutes":25,"completedAt":5,"mode":"pomodoro"},)"
              R"({"id":"s0","minutes":0,"completedAt":5},{"id":"s1","minutes":30,"completedAt":6}])") +
          kept_row("taskPlans", "[1,2]"));
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  VALUE_OR_FAIL(sessions, db->study_sessions().all());
  ASSERT_EQ(sessions.size(), 1u);
  // Of three entries one is left. s0 has zero minutes and is dropped, and the later s1 replaces
  // the earlier one whole: 30 minutes, completed at 6, and Timer as the default mode, not the
  // pomodoro of the first.
  EXPECT_EQ(sessions[0], (quillmark::domain::StudySession{"s1", std::nullopt, std::nullopt, 30, 6,
                                                          quillmark::domain::StudyMode::Timer}));
  RawDb raw(path);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM notes") + raw.integer("SELECT count(*) FROM grades"),
            2);
  // group_concat joins all keys left in kept, so a collection that had not been removed would show
  // up in this string too.
  EXPECT_EQ(raw.text("SELECT group_concat(key) FROM kept"), "taskPlans");
}

TEST(Migrations, VersionEightGainsTheGradeTaskColumn) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  make_fixture(path, 8, "INSERT INTO grades (id, updated_at) VALUES ('g', 1);");
  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  // Saving a grade with a task id and reading it back shows that the new column is there and is
  // used, since the version 8 table has no place for it.
  auto g = make_grade("g2");
  g.task_id = "t1";
  ASSERT_OK(db->grades().save(g, 2));
  VALUE_OR_FAIL(grades, db->grades().all());
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0].task_id, "t1");
  RawDb raw(path);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM sqlite_master WHERE name = 'grades_task'"), 1);
  EXPECT_FALSE(std::filesystem::exists(dir.file("quillmark.sqlite.pre-v9")));
}

TEST(Migrations, ManyConnectionsMigratingOneOldFile) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  make_fixture(path, 2,
               kept_row("notes", R"([{"id":"n","date":"2026-01-01","updatedAt":1}])") +
                   kept_row("grades", R"([{"id":"g","score":1}])"));
  for (const auto& e : open_from_threads(path, 6)) EXPECT_EQ(e, "");
  // One copy, of the file before any collection moved, and no half-written one.
  RawDb copy(dir.file("quillmark.sqlite.pre-v9"));
  // A copy taken after another thread had finished a step would show a higher version and fewer
  // than two kept rows. These two checks therefore prove that the copy came before the first move,
  // whichever thread made it.
  EXPECT_EQ(copy.integer("PRAGMA user_version"), 2);
  EXPECT_EQ(copy.integer("SELECT count(*) FROM kept"), 2);
  for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
    EXPECT_EQ(entry.path().string().find(".partial-"), std::string::npos) << entry.path();
  }
  RawDb raw(path);
  EXPECT_EQ(raw.integer("PRAGMA user_version"), 9);
  // Six connections may compete to move the same collections. One row in each table shows that the
  // move was neither lost nor undone by a later connection.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM notes"), 1);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM grades"), 1);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM planner_version"), 1);
}

}  // namespace migrations_test
