/*
 * Holds the SQL that brings a planner database to its current schema, as constant text for other
 * code to run. The numbered steps build on one another: later ones alter and index tables that
 * earlier ones create, and their plain CREATE and ALTER statements fail on what already exists, so
 * they need to run in order and once. The marks script stands outside the numbering and can be run
 * again, but its triggers need their tables to be there first. kSteps and kReloadMarks hand these
 * scripts out together with lists of the names they create.
 */
#include "storage/schema_steps.hpp"

namespace quillmark::storage::schema {

namespace {

// The ids are spelled NOT NULL because SQLite lets an ordinary table's TEXT primary key hold NULL.
// The date and time checks test the shape of the text: '2025-01-05' passes and '2025-1-5' is
// refused. The check id = 1 on profile keeps that table to a single row. SQLite uses tasks_due
// only for queries whose own conditions imply both deleted_at IS NULL and done = 0.
constexpr std::string_view kStep1 = R"sql(
CREATE TABLE classes (
  id TEXT PRIMARY KEY NOT NULL,
  name TEXT NOT NULL,
  short TEXT NOT NULL DEFAULT '',
  color TEXT NOT NULL DEFAULT 'indigo',
  days TEXT NOT NULL DEFAULT '[]',
  additional_meetings TEXT NOT NULL DEFAULT '[]',
  start_min INTEGER NOT NULL CHECK (start_min BETWEEN 0 AND 1439),
  end_min INTEGER NOT NULL CHECK (end_min BETWEEN 0 AND 1439),
  remind_before INTEGER NOT NULL DEFAULT 10,
  room TEXT,
  archived INTEGER NOT NULL DEFAULT 0 CHECK (archived IN (0, 1)),
  meeting_url TEXT,
  async_online INTEGER NOT NULL DEFAULT 0 CHECK (async_online IN (0, 1)),
  deleted_at INTEGER,
  updated_at INTEGER NOT NULL
);
CREATE TABLE tasks (
  id TEXT PRIMARY KEY NOT NULL,
  class_id TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL,
  due TEXT CHECK (due IS NULL OR due GLOB '[0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9]'),
  due_time TEXT CHECK (due_time IS NULL OR due_time GLOB '[0-2][0-9]:[0-5][0-9]'),
  done INTEGER NOT NULL DEFAULT 0 CHECK (done IN (0, 1)),
  kind TEXT NOT NULL DEFAULT 'assignment' CHECK (kind IN ('assignment', 'quiz', 'exam', 'reminder')),
  estimate_minutes INTEGER CHECK (estimate_minutes IS NULL OR estimate_minutes BETWEEN 1 AND 1440),
  deleted_at INTEGER,
  updated_at INTEGER NOT NULL
);
CREATE INDEX tasks_due ON tasks (due) WHERE deleted_at IS NULL AND done = 0;
CREATE TABLE profile (
  id INTEGER PRIMARY KEY CHECK (id = 1),
  data TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);
)sql";

// SQLite adds a NOT NULL column only with a default that is not NULL, so rows already stored take
// '{}' or '[]' here, while tasks.notes has no default and reads NULL in them. The two partial
// indexes hold only rows whose deleted_at is set, which keeps them small while few rows are
// deleted.
constexpr std::string_view kStep2 = R"sql(
ALTER TABLE classes ADD COLUMN extra TEXT NOT NULL DEFAULT '{}';
ALTER TABLE tasks ADD COLUMN notes TEXT;
ALTER TABLE tasks ADD COLUMN subtasks TEXT NOT NULL DEFAULT '[]';
ALTER TABLE tasks ADD COLUMN extra TEXT NOT NULL DEFAULT '{}';
CREATE TABLE kept (
  key TEXT PRIMARY KEY NOT NULL,
  data TEXT NOT NULL,
  updated_at INTEGER NOT NULL
);
CREATE INDEX classes_deleted ON classes (deleted_at) WHERE deleted_at IS NOT NULL;
CREATE INDEX tasks_deleted ON tasks (deleted_at) WHERE deleted_at IS NOT NULL;
CREATE INDEX tasks_class ON tasks (class_id);
)sql";

// A note without a class has '' as its class_id by default, while one without a task has NULL, so
// queries must test the two differently. With (class_id, date DESC) one class's notes can be read
// in falling date order without a sort.
constexpr std::string_view kStep3 = R"sql(
CREATE TABLE notes (
  id TEXT PRIMARY KEY NOT NULL,
  class_id TEXT NOT NULL DEFAULT '',
  task_id TEXT,
  date TEXT NOT NULL,
  title TEXT NOT NULL DEFAULT '',
  body TEXT NOT NULL DEFAULT '',
  updated_at INTEGER NOT NULL,
  deleted_at INTEGER
);
CREATE INDEX notes_class_date ON notes (class_id, date DESC);
CREATE INDEX notes_deleted ON notes (deleted_at) WHERE deleted_at IS NOT NULL;
)sql";

// The REAL columns turn whole numbers into floating point as they are stored: a score written as
// 90 reads back as 90.0.
constexpr std::string_view kStep4 = R"sql(
CREATE TABLE grades (
  id TEXT PRIMARY KEY NOT NULL,
  class_id TEXT NOT NULL DEFAULT '',
  title TEXT NOT NULL DEFAULT '',
  score REAL NOT NULL DEFAULT 0,
  max REAL NOT NULL DEFAULT 0,
  weight REAL NOT NULL DEFAULT 0,
  date TEXT NOT NULL DEFAULT '',
  kind TEXT,
  updated_at INTEGER NOT NULL,
  deleted_at INTEGER
);
CREATE INDEX grades_class_date ON grades (class_id, date DESC);
CREATE INDEX grades_deleted ON grades (deleted_at) WHERE deleted_at IS NOT NULL;
)sql";

// Both ids may be NULL, so a session can stand without a task or a class. Nothing here ties them
// to existing rows, as no foreign key is declared.
constexpr std::string_view kStep5 = R"sql(
CREATE TABLE study_sessions (
  id TEXT PRIMARY KEY NOT NULL,
  task_id TEXT,
  class_id TEXT,
  minutes INTEGER NOT NULL,
  completed_at INTEGER NOT NULL,
  mode TEXT NOT NULL DEFAULT 'timer'
);
CREATE INDEX study_sessions_task ON study_sessions (task_id);
CREATE INDEX study_sessions_class ON study_sessions (class_id);
)sql";

// WITHOUT ROWID stores the snapshot rows in primary key order, so one account's rows, and within
// them one table's, lie together and are found by the leading key columns. In sync_state the
// columns other than the account may be NULL, so a row can exist before they have values.
constexpr std::string_view kStep6 = R"sql(
CREATE TABLE sync_snapshot (
  account TEXT NOT NULL,
  tbl TEXT NOT NULL,
  id TEXT NOT NULL,
  hash TEXT NOT NULL,
  PRIMARY KEY (account, tbl, id)
) WITHOUT ROWID;
CREATE TABLE sync_state (
  account TEXT PRIMARY KEY NOT NULL,
  profile_hash TEXT,
  game_hash TEXT,
  last_synced_at INTEGER
);
)sql";

// Keyed by text and WITHOUT ROWID, so a setting lives directly in the primary key's tree, with no
// second index to look through.
constexpr std::string_view kStep7 = R"sql(
CREATE TABLE device_settings (
  key TEXT PRIMARY KEY NOT NULL,
  value TEXT NOT NULL
) WITHOUT ROWID;
)sql";

// A trigger named table_kind_event running one statement after each row the event writes, and
// one such trigger per event; `create` is the statement's opening words.
// clang-format off
#define QM_ROW_TRIGGER(create, table, kind, event, statement)                     \
  create " " #table "_" #kind "_" #event " AFTER " #event " ON " #table "\n"      \
  "BEGIN " statement " END;\n"
// The names are made by the preprocessor: tasks, version and delete give "CREATE TRIGGER
// tasks_version_delete AFTER delete ON tasks". The event stays in lower case, which SQL keywords
// allow. Names built this way with the kind mark are repeated by hand in kMarkObjects, so a change
// to the pattern must be made there too.
#define QM_ROW_TRIGGERS(create, table, kind, statement)                                       \
  QM_ROW_TRIGGER(create, table, kind, insert, statement)                                      \
  QM_ROW_TRIGGER(create, table, kind, update, statement)                                      \
  QM_ROW_TRIGGER(create, table, kind, delete, statement)

// One trigger per planner table and event: the planner version counts every row written.
#define QM_VERSION_TRIGGERS(table) \
  QM_ROW_TRIGGERS("CREATE TRIGGER", table, version, "UPDATE planner_version SET value = value + 1 WHERE id = 1;")

// The counter row is inserted before the triggers are made, because their UPDATE matches id = 1
// and would change nothing without it. Seven tables with three events give 21 triggers. They fire
// per row, so one statement that updates five tasks raises the value by five.
constexpr std::string_view kStep8 =
    "CREATE TABLE planner_version (\n"
    "  id INTEGER PRIMARY KEY CHECK (id = 1),\n"
    "  value INTEGER NOT NULL DEFAULT 0\n"
    ");\n"
    "INSERT INTO planner_version (id, value) VALUES (1, 0);\n"
    QM_VERSION_TRIGGERS(classes) QM_VERSION_TRIGGERS(tasks) QM_VERSION_TRIGGERS(grades)
    QM_VERSION_TRIGGERS(notes) QM_VERSION_TRIGGERS(study_sessions) QM_VERSION_TRIGGERS(profile)
    QM_VERSION_TRIGGERS(kept);

#undef QM_VERSION_TRIGGERS

// Grades already stored get NULL as their task_id and stay out of the partial index, which holds
// only grades tied to a task.
constexpr std::string_view kStep9 = R"sql(
ALTER TABLE grades ADD COLUMN task_id TEXT;
CREATE INDEX grades_task ON grades (task_id) WHERE task_id IS NOT NULL;
)sql";

// A mark per table the window reloads, moved by every row any connection writes to it, so that
// a reload after another connection's commit reads again only the tables that commit touched.
// They belong to no schema version: each open makes whatever of them is missing, so every
// statement here leaves alone what exists. So does sync's table of agreed rows, which a build
// that does not know it leaves alone (each row counts only while its hash is the agreed one).
#define QM_MARK_TRIGGERS(table)                                    \
  QM_ROW_TRIGGERS("CREATE TRIGGER IF NOT EXISTS", table, mark,      \
                  "UPDATE table_marks SET value = value + 1 WHERE name = '" #table "';")

// The tasks' triggers also note each row they write under the mark it moved to, so that such a
// reload reads only those rows. A row's mark is deleted before it is written again, so that no
// conflict arises whatever conflict rule the writing statement carries.
constexpr std::string_view kMarksScript =
    "CREATE TABLE IF NOT EXISTS table_marks (\n"
    "  name TEXT PRIMARY KEY NOT NULL,\n"
    "  value INTEGER NOT NULL DEFAULT 0\n"
    ") WITHOUT ROWID;\n"
    "INSERT OR IGNORE INTO table_marks (name) VALUES\n"
    "('classes'), ('tasks'), ('grades'), ('notes'), ('study_sessions');\n"
    QM_MARK_TRIGGERS(classes) QM_MARK_TRIGGERS(grades) QM_MARK_TRIGGERS(notes)
    QM_MARK_TRIGGERS(study_sessions) R"sql(
CREATE TABLE IF NOT EXISTS task_row_marks (
  row INTEGER PRIMARY KEY,
  mark INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS task_row_marks_mark ON task_row_marks (mark);
CREATE TRIGGER IF NOT EXISTS tasks_mark_insert AFTER INSERT ON tasks BEGIN
  UPDATE table_marks SET value = value + 1 WHERE name = 'tasks';
  DELETE FROM task_row_marks WHERE row = new.rowid;
  INSERT INTO task_row_marks (row, mark) SELECT new.rowid, value FROM table_marks WHERE name = 'tasks';
END;
CREATE TRIGGER IF NOT EXISTS tasks_mark_update AFTER UPDATE ON tasks BEGIN
  UPDATE table_marks SET value = value + 1 WHERE name = 'tasks';
  DELETE FROM task_row_marks WHERE row IN (old.rowid, new.rowid);
  INSERT INTO task_row_marks (row, mark) SELECT old.rowid, value FROM table_marks WHERE name = 'tasks';
  INSERT INTO task_row_marks (row, mark) SELECT new.rowid, value FROM table_marks
  WHERE name = 'tasks' AND new.rowid <> old.rowid;
END;
CREATE TABLE IF NOT EXISTS sync_rows (
  account TEXT NOT NULL,
  tbl TEXT NOT NULL,
  id TEXT NOT NULL,
  row TEXT NOT NULL,
  PRIMARY KEY (account, tbl, id)
) WITHOUT ROWID;
CREATE TRIGGER IF NOT EXISTS tasks_mark_delete AFTER DELETE ON tasks BEGIN
  UPDATE table_marks SET value = value + 1 WHERE name = 'tasks';
  DELETE FROM task_row_marks WHERE row = old.rowid;
  INSERT INTO task_row_marks (row, mark) SELECT old.rowid, value FROM table_marks WHERE name = 'tasks';
END;
)sql";

#undef QM_MARK_TRIGGERS
#undef QM_ROW_TRIGGERS
#undef QM_ROW_TRIGGER

// These lists must agree with the CREATE TABLE statements in the script of the same number. They
// are named arrays because a Step holds only a span: the names must live as long as kSteps does.
constexpr std::string_view kStep1Tables[] = {"classes", "tasks", "profile"};
constexpr std::string_view kStep2Tables[] = {"kept"};
constexpr std::string_view kStep3Tables[] = {"notes"};
constexpr std::string_view kStep4Tables[] = {"grades"};
constexpr std::string_view kStep5Tables[] = {"study_sessions"};
constexpr std::string_view kStep6Tables[] = {"sync_snapshot", "sync_state"};
constexpr std::string_view kStep7Tables[] = {"device_settings"};
constexpr std::string_view kStep8Tables[] = {"planner_version"};

// The script also makes sync_rows, which is listed in kMarkObjects and not here.
constexpr std::string_view kMarkTables[] = {"table_marks", "task_row_marks"};
// Names three tables, one index and fifteen triggers, the latter being five tables times three
// events. An object added to the script needs its exact name here as well, or code that goes by
// this list will not know of it.
constexpr std::string_view kMarkObjects[] = {
    "table_marks",          "task_row_marks",       "task_row_marks_mark",
    "classes_mark_insert",  "classes_mark_update",  "classes_mark_delete",
    "tasks_mark_insert",    "tasks_mark_update",    "tasks_mark_delete",
    "grades_mark_insert",   "grades_mark_update",   "grades_mark_delete",
    "notes_mark_insert",    "notes_mark_update",    "notes_mark_delete",
    "study_sessions_mark_insert", "study_sessions_mark_update", "study_sessions_mark_delete",
    "sync_rows",
};
// Must match the names the script seeds into table_marks. A trigger's UPDATE finds its mark by
// name, so without the row the mark does not move; for tasks, the row marks copied from it would
// not be written either.
constexpr std::string_view kMarkRows[] = {"classes", "tasks", "grades", "notes", "study_sessions"};

}  // namespace

// The entry at index i carries version i + 1. The size is part of the type and is repeated in the
// header, so a further step changes both places. Step 9 adds a column and an index but no table,
// hence its empty list.
const std::array<Step, 9> kSteps = {{
    {1, kStep1, kStep1Tables},
    {2, kStep2, kStep2Tables},
    {3, kStep3, kStep3Tables},
    {4, kStep4, kStep4Tables},
    {5, kStep5, kStep5Tables},
    {6, kStep6, kStep6Tables},
    {7, kStep7, kStep7Tables},
    {8, kStep8, kStep8Tables},
    {9, kStep9, {}},
}};

// The order follows the fields of ReloadMarks. The three lists have the same type, so the compiler
// would not notice two of them swapped.
const ReloadMarks kReloadMarks = {kMarksScript, kMarkTables, kMarkObjects, kMarkRows};

}  // namespace quillmark::storage::schema
// clang-format on
