/*
 * Checks what an open does to a planner file: the schema a new file gets, the files it refuses,
 * and how failed writes are reported. A typical test makes a temporary folder, opens the planner
 * through Database, and uses a second plain SQLite connection, RawDb, to look at or change the
 * same file behind its back. Refusal tests compare the file's bytes before and after the open.
 * Tests that need file permissions or size limits run their body in a forked child, so the test
 * process keeps its own rights and limits; the child hands back one string, which the parent
 * checks.
 */
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>

#include "storage_test_support.hpp"

namespace database_open_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;

// Every column of a table as "name type notnull default pk", in order.
std::string table_shape(RawDb& raw, const std::string& table) {
  // A table that does not exist yields no rows and so an empty string, which then differs from the
  // expected shape.
  sqlite3_stmt* s = nullptr;
  std::string out;
  sqlite3_prepare_v2(raw.handle(), ("PRAGMA table_info(" + table + ")").c_str(), -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    // Column 0 of table_info is the position and is left out. A column without a default has NULL
    // there, shown as "-", so a text key declared NOT NULL reads "id TEXT 1 - 1; ".
    auto col = [&](int i) {
      const auto* t = sqlite3_column_text(s, i);
      return t ? std::string(reinterpret_cast<const char*>(t)) : std::string("-");
    };
    out += col(1) + " " + col(2) + " " + col(3) + " " + col(4) + " " + col(5) + "; ";
  }
  sqlite3_finalize(s);
  return out;
}

// Joins the names in sorted order with a space after each one, the last included, so expected
// strings must end in a space too. Names starting with "sqlite_" are left out because SQLite makes
// those itself, for instance the automatic indexes behind text primary keys.
std::string names_of(RawDb& raw, const std::string& type) {
  sqlite3_stmt* s = nullptr;
  std::string out;
  sqlite3_prepare_v2(raw.handle(),
                     ("SELECT name FROM sqlite_master WHERE type = '" + type +
                      "' AND name NOT LIKE 'sqlite_%' ORDER BY name")
                         .c_str(),
                     -1, &s, nullptr);
  while (sqlite3_step(s) == SQLITE_ROW) {
    out += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    out += ' ';
  }
  sqlite3_finalize(s);
  return out;
}

// Runs `body` in a child process and returns what it wrote; `unprivileged` drops root first so
// that file permissions apply.
std::string in_child(const std::function<std::string()>& body, bool unprivileged = false,
                     rlim_t file_size_limit = RLIM_INFINITY) {
  // The pipe is made before the fork so that both processes hold it: the child writes its result
  // to fds[1] and the parent reads it from fds[0].
  int fds[2];
  if (pipe(fds) != 0) return "pipe failed";
  const pid_t pid = fork();
  if (pid == 0) {
    close(fds[0]);
    // The group has to go first: once the user id is dropped, the process no longer has the right
    // to change its group. A failure exits with 3, so the body never runs with root's rights by
    // mistake.
    if (unprivileged && geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    if (file_size_limit != RLIM_INFINITY) {
      // Going over the file size limit raises SIGXFSZ, which ends the process by default. With the
      // signal ignored the write fails with an error instead, and SQLite can report it.
      std::signal(SIGXFSZ, SIG_IGN);
      // Soft and hard limit are both set, so an unprivileged body cannot raise them again. The
      // limit holds for each file the child writes, not for their sum.
      rlimit lim{file_size_limit, file_size_limit};
      setrlimit(RLIMIT_FSIZE, &lim);
    }
    const std::string out = body();
    if (write(fds[1], out.data(), out.size()) < 0) _exit(2);
    // _exit leaves at once: the child does not return into its copy of the test, so the parent's
    // temporary folder is not destroyed twice and output buffered before the fork is not printed
    // twice.
    _exit(0);
  }
  // While the parent holds a write end of its own, read never reports end of file and the loop
  // below would hang.
  close(fds[1]);
  std::string out;
  char buf[512];
  // Reading to the end comes before waitpid: a child with more output than the pipe holds would
  // block in write while the parent waited for it to exit.
  for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
    out.append(buf, static_cast<std::size_t>(n));
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // A signal and a nonzero exit both count as a crash. The number reported is the raw wait status,
  // so on Linux an exit code of 3 shows up as 768.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "child crashed: " + std::to_string(status);
  return out;
}

TEST(DatabaseOpen, NewFileIsCurrentAndEmpty) {
  TempDir dir;
  auto db = open_new(dir);
  EXPECT_EQ(db.schema_version(), 9);
  EXPECT_EQ(db.sync().planner_version(), 0);
  RawDb raw(dir.file("quillmark.sqlite"));
  // WAL mode is stored in the file itself, so this second connection sees what the first one set.
  EXPECT_EQ(raw.text("PRAGMA journal_mode"), "wal");
  // The version counter is a row that must exist from the start, holding 0; the tables below start
  // with no rows.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM planner_version"), 1);
  for (const char* table : {"classes", "tasks", "profile", "kept", "notes", "grades",
                            "study_sessions", "sync_snapshot", "sync_state", "device_settings"}) {
    EXPECT_EQ(raw.integer(std::string("SELECT count(*) FROM ") + table), 0) << table;
  }
}

TEST(DatabaseOpen, SchemaAtVersionNineWithTheReloadMarks) {
  TempDir dir;
  auto db = open_new(dir);
  RawDb raw(dir.file("quillmark.sqlite"));
  struct Case {
    const char* table;
    const char* shape;
  };
  // The last number of each column is its place in the primary key, counted from 1, and 0 outside
  // it: sync_snapshot has a key of three columns, numbered 1 to 3. An INTEGER PRIMARY KEY shows 0
  // for notnull because SQLite reports only a declared NOT NULL.
  const Case cases[] = {
      {"classes",
       "id TEXT 1 - 1; name TEXT 1 - 0; short TEXT 1 '' 0; color TEXT 1 'indigo' 0; days TEXT 1 "
       "'[]' 0; "
       "additional_meetings TEXT 1 '[]' 0; start_min INTEGER 1 - 0; end_min INTEGER 1 - 0; "
       "remind_before INTEGER 1 10 0; room TEXT 0 - 0; archived INTEGER 1 0 0; meeting_url TEXT 0 "
       "- 0; "
       "async_online INTEGER 1 0 0; deleted_at INTEGER 0 - 0; updated_at INTEGER 1 - 0; extra TEXT "
       "1 '{}' 0; "},
      {"tasks",
       "id TEXT 1 - 1; class_id TEXT 1 '' 0; title TEXT 1 - 0; due TEXT 0 - 0; due_time TEXT 0 - "
       "0; "
       "done INTEGER 1 0 0; kind TEXT 1 'assignment' 0; estimate_minutes INTEGER 0 - 0; "
       "deleted_at INTEGER 0 - 0; updated_at INTEGER 1 - 0; notes TEXT 0 - 0; subtasks TEXT 1 '[]' "
       "0; "
       "extra TEXT 1 '{}' 0; "},
      {"profile", "id INTEGER 0 - 1; data TEXT 1 - 0; updated_at INTEGER 1 - 0; "},
      {"kept", "key TEXT 1 - 1; data TEXT 1 - 0; updated_at INTEGER 1 - 0; "},
      {"notes",
       "id TEXT 1 - 1; class_id TEXT 1 '' 0; task_id TEXT 0 - 0; date TEXT 1 - 0; title TEXT 1 '' "
       "0; "
       "body TEXT 1 '' 0; updated_at INTEGER 1 - 0; deleted_at INTEGER 0 - 0; "},
      {"grades",
       "id TEXT 1 - 1; class_id TEXT 1 '' 0; title TEXT 1 '' 0; score REAL 1 0 0; max REAL 1 0 0; "
       "weight REAL 1 0 0; date TEXT 1 '' 0; kind TEXT 0 - 0; updated_at INTEGER 1 - 0; "
       "deleted_at INTEGER 0 - 0; task_id TEXT 0 - 0; "},
      {"study_sessions",
       "id TEXT 1 - 1; task_id TEXT 0 - 0; class_id TEXT 0 - 0; minutes INTEGER 1 - 0; "
       "completed_at INTEGER 1 - 0; mode TEXT 1 'timer' 0; "},
      {"sync_snapshot", "account TEXT 1 - 1; tbl TEXT 1 - 2; id TEXT 1 - 3; hash TEXT 1 - 0; "},
      {"sync_state",
       "account TEXT 1 - 1; profile_hash TEXT 0 - 0; game_hash TEXT 0 - 0; last_synced_at INTEGER "
       "0 - 0; "},
      {"device_settings", "key TEXT 1 - 1; value TEXT 1 - 0; "},
      {"planner_version", "id INTEGER 0 - 1; value INTEGER 1 0 0; "},
      {"table_marks", "name TEXT 1 - 1; value INTEGER 1 0 0; "},
      {"task_row_marks", "row INTEGER 0 - 1; mark INTEGER 1 - 0; "},
  };
  for (const auto& c : cases) EXPECT_EQ(table_shape(raw, c.table), c.shape) << c.table;
  EXPECT_EQ(
      names_of(raw, "index"),
      "classes_deleted grades_class_date grades_deleted grades_task notes_class_date notes_deleted "
      "study_sessions_class study_sessions_task task_row_marks_mark tasks_class tasks_deleted "
      "tasks_due ");
  // The expected list is built in the order names_of sorts it: tables by name, "_mark_" before
  // "_version_", then delete, insert, update. A table added here has to keep that order.
  std::string triggers;
  for (const std::string t :
       {"classes", "grades", "kept", "notes", "profile", "study_sessions", "tasks"}) {
    for (const char* kind : {"_mark_", "_version_"}) {
      // kept and profile have version triggers but no mark triggers. That leaves 7 x 3 version and
      // 5 x 3 mark triggers, 36 in total.
      if (kind == std::string("_mark_") && (t == "kept" || t == "profile")) continue;
      for (const char* e : {"delete", "insert", "update"}) triggers += t + kind + e + " ";
    }
  }
  EXPECT_EQ(names_of(raw, "trigger"), triggers);
  // SQLite stores the text of the CREATE statement, so this compares its wording as well as its
  // meaning. The index covers open, undeleted tasks only; a query must imply both conditions
  // before SQLite can use it.
  EXPECT_EQ(raw.text("SELECT sql FROM sqlite_master WHERE name = 'tasks_due'"),
            "CREATE INDEX tasks_due ON tasks (due) WHERE deleted_at IS NULL AND done = 0");
  // The pattern has no % at its end, so WITHOUT ROWID has to be the last thing in the stored
  // statement.
  EXPECT_EQ(raw.integer("SELECT count(*) FROM sqlite_master WHERE name IN ('sync_snapshot', "
                        "'device_settings') AND sql LIKE '%WITHOUT ROWID'"),
            2);
}

TEST(DatabaseOpen, ReopeningRunsNoStep) {
  TempDir dir;
  {
    auto db = open_new(dir);
    ASSERT_OK(db.tasks().save(make_task("t1"), 5));
  }
  RawDb raw(dir.file("quillmark.sqlite"));
  const auto before = raw.integer("PRAGMA schema_version");  // bumps on every schema change
  auto db = open_new(dir);
  // The one saved task counted once; opening the file again must not add to the counter.
  EXPECT_EQ(db.sync().planner_version(), 1);
  EXPECT_EQ(raw.integer("PRAGMA schema_version"), before);
}

TEST(DatabaseOpen, TableChecksRefuseBadRows) {
  TempDir dir;
  auto db = open_new(dir);
  RawDb raw(dir.file("quillmark.sqlite"));
  // Each row breaks one rule and is otherwise valid, so a refusal points at that rule. Several sit
  // just past a limit: an estimate of 1441 where 1440 is accepted below, or an end_min of 1440.
  // The last two show that profile and planner_version refuse a second id.
  const char* bad_rows[] = {
      "INSERT INTO tasks (id, title, estimate_minutes, updated_at) VALUES ('a', 't', 0, 1)",
      "INSERT INTO tasks (id, title, estimate_minutes, updated_at) VALUES ('a', 't', 1441, 1)",
      "INSERT INTO tasks (id, title, due, updated_at) VALUES ('a', 't', '2026-3-01', 1)",
      "INSERT INTO tasks (id, title, due, updated_at) VALUES ('a', 't', '26-03-01', 1)",
      "INSERT INTO tasks (id, title, due_time, updated_at) VALUES ('a', 't', '9:05', 1)",
      "INSERT INTO tasks (id, title, due_time, updated_at) VALUES ('a', 't', '09:65', 1)",
      "INSERT INTO tasks (id, title, kind, updated_at) VALUES ('a', 't', 'project', 1)",
      "INSERT INTO tasks (id, title, done, updated_at) VALUES ('a', 't', 2, 1)",
      "INSERT INTO tasks (id, title) VALUES ('a', 't')",
      "INSERT INTO classes (id, name, start_min, end_min, updated_at) VALUES ('c', 'n', 0, 1440, "
      "1)",
      "INSERT INTO classes (id, name, start_min, end_min, archived, updated_at) VALUES ('c', 'n', "
      "0, 1, 2, 1)",
      "INSERT INTO profile (id, data, updated_at) VALUES (2, '{}', 1)",
      "INSERT INTO planner_version (id, value) VALUES (2, 0)",
  };
  for (const char* sql : bad_rows) EXPECT_TRUE(raw.refuses(sql)) << sql;
  // The counterpart to the refusals: values at the upper limits, 23:59 and 1440 minutes, must
  // still go in.
  EXPECT_FALSE(raw.refuses(
      "INSERT INTO tasks (id, title, due, due_time, estimate_minutes, kind, updated_at) "
      "VALUES ('ok', 't', '2026-03-01', '23:59', 1440, 'reminder', 1)"));

  // The same limit reached through the typed store: nothing before the table's CHECK stops the
  // value, and the refusal comes back as an Sql error rather than a crash.
  auto t = make_task("t");
  t.estimate_minutes = 1441;
  auto r = db.tasks().save(t, 1);
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error().kind(), StorageError::Kind::Sql);
  // rfind with position 0 can match only at the start, so this is a prefix test; what SQLite adds
  // after the prefix may vary.
  EXPECT_EQ(r.error().message().rfind("database error: CHECK constraint failed", 0), 0u)
      << r.error().message();
}

TEST(DatabaseOpen, VersionTriggersCountEveryPlannerRow) {
  TempDir dir;
  auto db = open_new(dir);
  RawDb raw(dir.file("quillmark.sqlite"));
  raw.exec(
      "INSERT INTO tasks (id, title, updated_at) VALUES ('a', 't', 1), ('b', 't', 1), ('c', 't', "
      "1)");
  EXPECT_EQ(db.sync().planner_version(), 3);
  // The triggers run per row, not per statement: this one UPDATE touches three rows and takes the
  // counter from 3 to 6.
  raw.exec("UPDATE tasks SET done = 1");
  EXPECT_EQ(db.sync().planner_version(), 6);
  raw.exec("DELETE FROM tasks WHERE id = 'a'");
  EXPECT_EQ(db.sync().planner_version(), 7);
  raw.exec(
      "INSERT INTO kept (key, data, updated_at) VALUES ('xp', '1', 1);"
      "INSERT INTO profile (id, data, updated_at) VALUES (1, '{}', 1);"
      "INSERT INTO study_sessions (id, minutes, completed_at) VALUES ('s', 5, 1);"
      "INSERT INTO notes (id, date, updated_at) VALUES ('n', 'd', 1);"
      "INSERT INTO grades (id, updated_at) VALUES ('g', 1);"
      "INSERT INTO classes (id, name, start_min, end_min, updated_at) VALUES ('c', 'n', 0, 1, 1)");
  // Six inserts, one into each of the other planner tables, take the counter from 7 to 13.
  EXPECT_EQ(db.sync().planner_version(), 13);
  // Device settings and sync bookkeeping are not planner data. Their tables have no version
  // triggers, so none of these four calls may move the counter; otherwise a sync would itself look
  // like a planner change.
  ASSERT_OK(db.device_settings().save("tasks.view", "{}"));
  ASSERT_OK(db.sync().acknowledge_push("acct", "tasks", {{"b", "h"}}, {}));
  ASSERT_OK(db.sync().save_state("acct", "p", std::nullopt, 5));
  ASSERT_OK(db.sync().forget("acct"));
  EXPECT_EQ(db.sync().planner_version(), 13);
}

TEST(DatabaseOpen, NewerSchemaIsRefusedAndLeftUntouched) {
  TempDir dir;
  const auto path = dir.file("future.sqlite");
  {
    RawDb raw(path);
    // The inner scope closes this connection before the file is read, so the bytes compared later
    // are the settled ones.
    raw.exec("CREATE TABLE future (x); PRAGMA user_version = 11;");
  }
  const std::string before = read_file(path);
  auto db = Database::open(path);
  ASSERT_FALSE(db);
  EXPECT_EQ(db.error().kind(), StorageError::Kind::FutureSchema);
  EXPECT_EQ(db.error().found(), 11);
  EXPECT_EQ(db.error().supported(), 9);
  EXPECT_EQ(db.error().message(),
            "database schema v11 is newer than this app understands (v9); update QuillMark");
  EXPECT_EQ(read_file(path), before);
  // A leftover -wal file would show that the open had switched the file to WAL mode before
  // refusing it.
  EXPECT_FALSE(std::filesystem::exists(dir.file("future.sqlite-wal")));
}

// SQLite files this program did not make, or made newer: each is refused before a byte of it
// changes (the journal mode included), whatever version it carries.
TEST(DatabaseOpen, FilesThatAreNoPlannerAreRefusedUntouched) {
  struct Case {
    const char* name;
    std::string sql;  // run on an empty file in rollback-journal mode
    StorageError::Kind kind;
    std::string message;
  };
  // Takes the CREATE TABLE statements from a planner just made, so the cases below follow the
  // current schema without a copy of it here. Indexes and triggers are not included.
  const std::string planner9 = [] {
    // A version-9 planner's tables, without the reload marks, as another program may make them.
    TempDir dir;
    open_new(dir);
    RawDb raw(dir.file("quillmark.sqlite"));
    std::string sql;
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw.handle(),
                       "SELECT sql FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                       "('table_marks', 'task_row_marks')",
                       -1, &s, nullptr);
    // The stored text has no closing semicolon; one is added so that the statements can run as a
    // single script.
    while (sqlite3_step(s) == SQLITE_ROW)
      sql += std::string(reinterpret_cast<const char*>(sqlite3_column_text(s, 0))) + ";";
    sqlite3_finalize(s);
    return sql;
  }();
  const std::string not_a_planner = "database error: this file is not a QuillMark planner: ";
  const std::string newer = " is newer than this app understands (v9); update QuillMark";
  // A version above 9 is reported as newer even when the tables are not a planner's, while 9 or
  // lower is judged by the tables present. Version 10 without the reload marks counts as newer,
  // and so does 11 with them.
  const Case cases[] = {
      {"one table at 9", "CREATE TABLE t (x); INSERT INTO t VALUES (1); PRAGMA user_version = 9;",
       StorageError::Kind::Sql, not_a_planner + "no such table: classes"},
      {"one table at 10", "CREATE TABLE t (x); INSERT INTO t VALUES (1); PRAGMA user_version = 10;",
       StorageError::Kind::FutureSchema, "database schema v10" + newer},
      {"one table at 0", "CREATE TABLE t (x); INSERT INTO t VALUES (1);", StorageError::Kind::Sql,
       not_a_planner + "it holds tables of its own"},
      {"one table at 3", "CREATE TABLE t (x); PRAGMA user_version = 3;", StorageError::Kind::Sql,
       not_a_planner + "no such table: classes"},
      {"planner tables at 10 without the marks", planner9 + "PRAGMA user_version = 10;",
       StorageError::Kind::FutureSchema, "database schema v10" + newer},
      {"planner tables but one at 9",
       planner9 + "DROP TABLE device_settings; PRAGMA user_version = 9;", StorageError::Kind::Sql,
       not_a_planner + "no such table: device_settings"},
      {"planner tables with marks at 11",
       planner9 + "CREATE TABLE table_marks (name); CREATE TABLE task_row_marks (row);"
                  "PRAGMA user_version = 11;",
       StorageError::Kind::FutureSchema, "database schema v11" + newer},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const auto path = dir.file("other.sqlite");
    {
      RawDb raw(path);
      raw.exec(c.sql);
    }
    const std::string before = read_file(path);
    auto db = Database::open(path);
    ASSERT_FALSE(db) << c.name;
    EXPECT_EQ(db.error().kind(), c.kind) << c.name;
    EXPECT_EQ(db.error().message(), c.message) << c.name;
    EXPECT_EQ(read_file(path), before) << c.name;
    EXPECT_FALSE(std::filesystem::exists(dir.file("other.sqlite-wal"))) << c.name;
  }
}

// The reload marks belong to no version: an open makes what is missing of them, and a file an
// earlier release numbered 10 for them is a version-9 planner again.
TEST(DatabaseOpen, ReloadMarksAreMadeWhenMissingAndVersionTenComesBackToNine) {
  struct Case {
    const char* name;
    const char* change;  // on a planner with one task, after its first open
  };
  // Three kinds of damage: only the number is off, the marks are gone altogether, or a single
  // trigger and a single row are missing. The last one shows that finding the mark tables is not
  // enough; their contents have to be checked too.
  const Case cases[] = {
      {"numbered 10 with the marks", "PRAGMA user_version = 10;"},
      {"at 9 without the marks", "DROP TABLE table_marks; DROP TABLE task_row_marks;"},
      {"numbered 10, one mark trigger and one mark lost",
       "DROP TRIGGER grades_mark_update; DELETE FROM table_marks WHERE name = 'notes';"
       "PRAGMA user_version = 10;"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    {
      auto db = open_new(dir);
      ASSERT_OK(db.tasks().save(make_task("t1"), 5));
    }
    RawDb raw(dir.file("quillmark.sqlite"));
    raw.exec(c.change);
    auto db = open_new(dir);
    EXPECT_EQ(db.schema_version(), 9) << c.name;
    // The full set again: 21 version triggers on seven tables and 15 mark triggers on five.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM sqlite_master WHERE type = 'trigger'"), 36)
        << c.name;
    EXPECT_EQ(raw.integer("SELECT count(*) FROM table_marks"), 5) << c.name;
    // Making the marks again writes no planner row, so the counter still shows just the one saved
    // task.
    EXPECT_EQ(db.sync().planner_version(), 1) << c.name;
    VALUE_OR_FAIL(tasks, db.tasks().all());
    EXPECT_EQ(tasks.size(), 1u) << c.name;
    // The marks move again.
    const auto grades_mark = raw.integer("SELECT value FROM table_marks WHERE name = 'grades'");
    raw.exec("INSERT INTO grades (id, updated_at) VALUES ('g', 1); UPDATE grades SET score = 2");
    EXPECT_EQ(raw.integer("SELECT value FROM table_marks WHERE name = 'grades'"), grades_mark + 2)
        << c.name;
  }
}

TEST(DatabaseOpen, FilesThatAreNoDatabase) {
  TempDir dir;
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Plain text, zero bytes with a tail, and a real SQLite signature followed by nonsense. The
  // explicit length of 16 keeps the zero byte that ends the signature.
  const Case cases[] = {
      {"text.sqlite",
       std::string("this is a shopping list, not a planner\n") + std::string(4000, 'x')},
      {"zeros.sqlite", std::string(8192, '\0') + "junk"},
      {"header-only.sqlite", std::string("SQLite format 3\0", 16) + std::string(100, '\xff')},
  };
  for (const auto& c : cases) {
    const auto path = dir.file(c.name);
    write_file(path, c.bytes);
    auto db = Database::open(path);
    ASSERT_FALSE(db) << c.name;
    EXPECT_EQ(db.error().kind(), StorageError::Kind::Sql) << c.name;
    EXPECT_EQ(db.error().message().rfind("database error: ", 0), 0u) << db.error().message();
    EXPECT_EQ(read_file(path), c.bytes) << c.name;
  }
}

TEST(DatabaseOpen, DamagedPagesFailReadsWithoutCrashing) {
  TempDir dir;
  const auto path = dir.file("damaged.sqlite");
  {
    auto db = open_new(dir, "damaged.sqlite");
    std::vector<quillmark::domain::TaskItem> tasks;
    // 400 titles of 200 characters are at least 80,000 bytes, enough to spread the table over many
    // pages; the size check below relies on it.
    for (int i = 0; i < 400; ++i)
      tasks.push_back(make_task("task-" + std::to_string(i), "", std::string(200, 'w')));
    ASSERT_OK(db.import({}, tasks, 1));
  }
  {
    RawDb raw(path);
    // Moves what is in the write-ahead log into the main file and empties the log. Pages left in
    // the log would be read in place of the damaged ones and hide the damage.
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  std::string bytes = read_file(path);
  ASSERT_GT(bytes.size(), 40000u);
  // Goes through the file in steps of 4096 bytes, SQLite's default page size, and overwrites the
  // first 64 bytes of each page, where a table page keeps its header. The first two pages stay
  // intact, so the file still looks like a database.
  for (std::size_t i = 8192; i < bytes.size(); i += 4096)
    bytes.replace(i, 64, std::string(64, '\x5a'));
  write_file(path, bytes);
  auto db = Database::open(path);
  // Both outcomes are accepted: the open may notice the damage itself, or succeed and leave it to
  // the first full read. Success in both places is not.
  if (!db) {
    EXPECT_EQ(db.error().kind(), StorageError::Kind::Sql);
    return;
  }
  auto tasks = db->tasks().all();
  ASSERT_FALSE(tasks);
  EXPECT_EQ(tasks.error().kind(), StorageError::Kind::Sql);
  EXPECT_NE(tasks.error().message().find("malformed"), std::string::npos)
      << tasks.error().message();
}

TEST(DatabaseOpen, UnusablePaths) {
  TempDir dir;
  // The first path holds a zero byte, at which a C string would end, so SQLite would see a file
  // called "bad". An empty name is one SQLite itself accepts, as a private temporary database, so
  // the open has to refuse it.
  const std::filesystem::path cases[] = {
      std::filesystem::path(std::string("bad\0name.sqlite", 16)), std::filesystem::path(),
      dir.file("missing-folder") / "quillmark.sqlite",
      dir.path(),  // a directory
  };
  for (const auto& p : cases) {
    auto db = Database::open(p);
    ASSERT_FALSE(db) << p;
    EXPECT_EQ(db.error().kind(), StorageError::Kind::Sql);
    EXPECT_EQ(db.error().message().rfind("database error: ", 0), 0u) << db.error().message();
  }
}

TEST(DatabaseOpen, ReadOnlyFolder) {
  TempDir dir;
  const auto existing = dir.file("quillmark.sqlite");
  {
    auto db = open_new(dir);
    ASSERT_OK(db.tasks().save(make_task("t1"), 1));
  }
  {
    RawDb raw(existing);
    raw.exec("PRAGMA wal_checkpoint(TRUNCATE)");
  }
  const std::string before = read_file(existing);
  // Takes away write permission on the folder, where SQLite must create its journal, -wal and -shm
  // files. Root ignores such permissions, which is why both children below run unprivileged.
  std::filesystem::permissions(
      dir.path(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                      std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                      std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
  const std::string fresh = in_child(
      [&] {
        auto db = Database::open(dir.file("new.sqlite"));
        return db ? std::string("opened") : db.error().message();
      },
      true);
  EXPECT_EQ(fresh.rfind("database error: ", 0), 0u) << fresh;

  // The failure may come from the open or from the save; either way it must arrive as a database
  // error, and the file must keep its bytes.
  const std::string old = in_child(
      [&] {
        auto db = Database::open(existing);
        if (!db) return db.error().message();
        auto r = db->tasks().save(make_task("t2"), 2);
        return r ? std::string("saved") : r.error().message();
      },
      true);
  EXPECT_EQ(old.rfind("database error: ", 0), 0u) << old;
  EXPECT_EQ(read_file(existing), before);
}

TEST(DatabaseOpen, FullDiskLeavesThePlannerWhole) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  {
    auto db = open_new(dir);
    ASSERT_OK(db.tasks().save(make_task("kept-task"), 1));
  }
  // The limit is 262,144 bytes per file, while 1200 titles of 500 characters need at least
  // 600,000, so the import is bound to hit it. The limit applies in the child only, and the parent
  // can reopen the planner without it.
  const std::string outcome = in_child(
      [&] {
        auto db = Database::open(path);
        if (!db) return "open: " + db.error().message();
        std::vector<quillmark::domain::TaskItem> tasks;
        for (int i = 0; i < 1200; ++i)
          tasks.push_back(make_task("bulk-" + std::to_string(i), "", std::string(500, 'x')));
        auto r = db->import({}, tasks, 2);
        return r ? std::string("imported") : r.error().message();
      },
      false, 256 * 1024);
  EXPECT_EQ(outcome.rfind("database error: ", 0), 0u) << outcome;

  auto db = Database::open(path);
  ASSERT_TRUE(db) << db.error().message();
  VALUE_OR_FAIL(tasks, db->tasks().all());
  // The import is all or nothing: not one of the bulk tasks may remain from the part written
  // before the limit, and the task saved earlier must still be there.
  ASSERT_EQ(tasks.size(), 1u);
  EXPECT_EQ(tasks[0].id, "kept-task");
}

TEST(DatabaseOpen, ManyConnectionsCreatingOneFileAtOnce) {
  // Several rounds, each on a new file, because a race between connections need not show in the
  // first one.
  for (int round = 0; round < 5; ++round) {
    TempDir dir;
    for (const auto& e : open_from_threads(dir.file("shared.sqlite"), 6)) EXPECT_EQ(e, "");
    RawDb raw(dir.file("shared.sqlite"));
    EXPECT_EQ(raw.integer("PRAGMA user_version"), 9);
    // Connections that race to create the schema must not each add a counter row, nor count the
    // creation as a change.
    EXPECT_EQ(raw.integer("SELECT count(*) FROM planner_version"), 1);
    EXPECT_EQ(raw.integer("SELECT value FROM planner_version"), 0);
  }
}

}  // namespace database_open_test

namespace database_open_test {

// Files SQLite keeps beside the planner, planted by someone else in a shared folder: a failure
// they cause names the file, so the student knows what to move away.
TEST(DatabaseOpen, AJournalFileInTheWayIsNamed) {
  struct Case {
    const char* name;
    const char* suffix;
    std::function<void(const std::filesystem::path&)> plant;
    const char* why;
    bool also_once_made;  // a planner made before meets the file too (WAL mode needs no -journal)
  };
  const Case cases[] = {
      {"journal linked elsewhere", "-journal",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/nonexistent", p); },
       "a link to another file", false},
      {"wal linked nowhere", "-wal",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/nonexistent", p); },
       "a link to another file", true},
      {"shm a folder", "-shm",
       [](const std::filesystem::path& p) { std::filesystem::create_directory(p); }, "a folder"},
  };
  for (const Case& c : cases) {
    for (const bool existing : {false, true}) {
      // Only the -wal case runs on an existing planner as well, which makes four runs for the
      // three cases.
      if (existing && !c.also_once_made) continue;
      SCOPED_TRACE(std::string(c.name) + (existing ? ", planner made before" : ", new planner"));
      TempDir dir;
      const auto planner = dir.file("p.sqlite");
      if (existing) {
        // The scope closes this connection before the file is planted. Closing the last connection
        // normally removes SQLite's own -wal file, and create_symlink would throw if the name were
        // still taken.
        auto db = open_new(dir, "p.sqlite");
        ASSERT_OK(db.tasks().save(make_task("t1"), 1));
      }
      const std::filesystem::path companion = planner.string() + c.suffix;
      c.plant(companion);
      auto db = Database::open(planner);
      // The open itself has to fail here; a planner that opens and only fails at the first save
      // would not pass.
      ASSERT_FALSE(db);
      EXPECT_EQ(db.error().message().rfind("database error: ", 0), 0u) << db.error().message();
      EXPECT_NE(db.error().message().find(": the file " + companion.string() + " is in the way (" +
                                          c.why + ")"),
                std::string::npos)
          << db.error().message();
    }
  }
}

// Another user's journal that this user may read but not write: SQLite opens it read-only and
// refuses every write with "attempt to write a readonly database", which alone names no file.
TEST(DatabaseOpen, AnotherUsersJournalInASharedFolderIsNamed) {
  if (geteuid() != 0) GTEST_SKIP() << "planting another user's file needs root";
  TempDir dir;
  // Shared as /tmp is: anyone may make files, only their owner may remove them.
  std::filesystem::permissions(dir.path(),
                               std::filesystem::perms::all | std::filesystem::perms::sticky_bit);
  const auto planner = dir.file("p.sqlite");
  const std::string journal = planner.string() + "-journal";
  write_file(journal, "");
  // Set explicitly so that the umask plays no part: others may read the journal, but only its
  // owner, root, may write it.
  ASSERT_EQ(chmod(journal.c_str(), 0644), 0);
  const std::string opened = in_child(
      [&] {
        auto db = Database::open(planner);
        if (!db) return "open: " + db.error().message();
        auto r = db->tasks().save(make_task("t2"), 2);
        return r ? std::string("saved") : "save: " + r.error().message();
      },
      true);
  // The open or the save may be the step that fails, each with its own prefix, so the text is
  // looked for anywhere in the result.
  EXPECT_NE(opened.find(": the file " + journal + " is in the way (another user's file)"),
            std::string::npos)
      << opened;
}

}  // namespace database_open_test

namespace database_open_test {

// A disk that fills up: the failure is kept for the window to show until a later write changes
// something; a write transaction that changes nothing proves nothing.
TEST(DatabaseOpen, AFailedWriteIsKeptUntilAWriteGoesThrough) {
  TempDir dir;
  const auto path = dir.file("quillmark.sqlite");
  {
    auto db = open_new(dir);
    ASSERT_OK(db.tasks().save(make_task("kept-task"), 1));
    EXPECT_FALSE(db.last_write_failure());
  }
  // No limit is passed to in_child: it would lower the hard limit too, and this body has to lift
  // its limit again halfway.
  const std::string outcome = in_child([&] {
    auto db = Database::open(path);
    if (!db) return "open: " + db.error().message();
    std::string seen;
    // Adds one line per step to the result, with the failure kept at that moment or "none".
    const auto note = [&](const char* step) {
      const auto failure = db->last_write_failure();
      seen += std::string(step) + ": " + (failure ? failure->message() : "none") + "\n";
    };
    std::signal(SIGXFSZ, SIG_IGN);
    // Only the soft limit is lowered; the hard one stays unlimited so that the process may raise
    // the soft one again below.
    rlimit full{256 * 1024, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &full);
    std::vector<quillmark::domain::TaskItem> tasks;
    for (int i = 0; i < 1200; ++i)
      tasks.push_back(make_task("bulk-" + std::to_string(i), "", std::string(500, 'x')));
    // The import is meant to fail. Should it go through, the early return gives a text that cannot
    // match the expected one.
    if (db->import({}, tasks, 2)) return std::string("imported");
    note("full");
    (void)db->tasks().purge("no-such-task");
    // Purging an id that does not exist deletes no row, so the kept failure must still be the one
    // from the import.
    note("nothing changed");
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &room);
    if (auto r = db->tasks().save(make_task("after"), 3); !r) return "save: " + r.error().message();
    note("saved");
    return seen;
  });
  // A file over its size limit fails as a write error, where a full disk says it is full.
  const std::string failure = outcome.substr(0, outcome.find('\n')).substr(6);
  EXPECT_EQ(failure.rfind("database error: ", 0), 0u) << outcome;
  // Comparing the whole text checks the order too: the same message after the empty purge, and
  // none once a save has changed something.
  EXPECT_EQ(outcome, "full: " + failure + "\nnothing changed: " + failure + "\nsaved: none\n");
}

}  // namespace database_open_test
