/*
 * Turns planner records into stored rows and soft-deletes them. For tasks, classes, notes and
 * grades one template gives the column values in the parameter order of the matching upsert, and
 * thin wrappers run it on a prepared statement or on a ColumnValues. A stored value the read could
 * not convert travels in the record's `unread` and is written back either to its own column, when
 * that can hold it, or into the extra JSON; take_set_aside undoes the second after a read. No
 * transaction is begun here, so making several statements atomic is up to the caller.
 */
#include "storage/row_writes.hpp"

#include "domain/tasks/deadline.hpp"
#include "storage/row_json.hpp"

namespace quillmark::storage::rows {

// The parameter numbers are a contract with task_into, which binds by number: a column added here
// needs its value there at the same place. On a known id the row is updated in place, so it keeps
// its rowid, by which the task rereads find it; INSERT OR REPLACE would delete it and insert a new
// one.
const std::string_view kTaskUpsert =
    "INSERT INTO tasks (id, class_id, title, due, due_time, done, kind, estimate_minutes, "
    "deleted_at, updated_at, notes, subtasks, extra)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)\n"
    "ON CONFLICT (id) DO UPDATE SET class_id = excluded.class_id, title = excluded.title, "
    "due = excluded.due, due_time = excluded.due_time, done = excluded.done, kind = excluded.kind, "
    "estimate_minutes = excluded.estimate_minutes, deleted_at = excluded.deleted_at, "
    "updated_at = excluded.updated_at, notes = excluded.notes, subtasks = excluded.subtasks, "
    "extra = excluded.extra";

const std::string_view kClassUpsert =
    "INSERT INTO classes (id, name, short, color, days, additional_meetings, start_min, end_min, "
    "remind_before, room, archived, meeting_url, async_online, deleted_at, updated_at, extra)\n"
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16)\n"
    "ON CONFLICT (id) DO UPDATE SET name = excluded.name, short = excluded.short, "
    "color = excluded.color, days = excluded.days, additional_meetings = "
    "excluded.additional_meetings, "
    "start_min = excluded.start_min, end_min = excluded.end_min, "
    "remind_before = excluded.remind_before, room = excluded.room, archived = excluded.archived, "
    "meeting_url = excluded.meeting_url, async_online = excluded.async_online, "
    "deleted_at = excluded.deleted_at, updated_at = excluded.updated_at, extra = excluded.extra";

const std::string_view kNoteUpsert =
    "INSERT INTO notes (id,class_id,task_id,date,title,body,updated_at,deleted_at)\n"
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8)\n"
    "ON CONFLICT (id) DO UPDATE SET class_id=excluded.class_id, task_id=excluded.task_id, "
    "date=excluded.date, title=excluded.title, body=excluded.body, "
    "updated_at=excluded.updated_at, deleted_at=excluded.deleted_at";

// The order here is updated_at (?9) before deleted_at (?10), the reverse of the task and class
// statements; grade_into follows it.
const std::string_view kGradeUpsert =
    "INSERT INTO grades "
    "(id,class_id,title,score,max,weight,date,kind,updated_at,deleted_at,task_id)\n"
    "VALUES (?1,?2,?3,?4,?5,?6,?7,?8,?9,?10,?11)\n"
    "ON CONFLICT (id) DO UPDATE SET class_id=excluded.class_id, title=excluded.title, "
    "score=excluded.score, max=excluded.max, weight=excluded.weight, date=excluded.date, "
    "kind=excluded.kind, updated_at=excluded.updated_at, deleted_at=excluded.deleted_at, "
    "task_id=excluded.task_id";

const std::string_view kSessionUpsert =
    "INSERT INTO study_sessions (id,task_id,class_id,minutes,completed_at,mode) "
    "VALUES (?1,?2,?3,?4,?5,?6)\n"
    "ON CONFLICT (id) DO UPDATE SET task_id=excluded.task_id, class_id=excluded.class_id, "
    "minutes=excluded.minutes, completed_at=excluded.completed_at, mode=excluded.mode";

// The id is the constant 1, so repeated writes land on the same row and ?1 is the data, not an id.
const std::string_view kProfileUpsert =
    "INSERT INTO profile (id, data, updated_at) VALUES (1, ?1, ?2)\n"
    "ON CONFLICT (id) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at";

const std::string_view kSetAsideMember = "keptUnread";

const std::string_view kKeptUpsert =
    "INSERT INTO kept (key, data, updated_at) VALUES (?1, ?2, ?3)\n"
    "ON CONFLICT (key) DO UPDATE SET data = excluded.data, updated_at = excluded.updated_at";

namespace {

// The text the column held that the read could not read, where the field still shows the default
// it was read as and the column's own check lets it stand (`fits`); none otherwise.
const std::string* unread_column(const domain::Json& unread, std::string_view key,
                                 bool (*fits)(std::string_view) = nullptr) {
  const std::string* stored = domain::unread_text(unread, key);
  // Without `fits` any text found is accepted, which suits columns such as a class's color or a
  // grade's kind. With it, text the column would refuse gives null here, and the caller binds its
  // own fallback.
  return stored != nullptr && (fits == nullptr || fits(*stored)) ? stored : nullptr;
}

// The tasks table's checks on its due columns: four digits, a hyphen, two, a hyphen, two; and
// hours written [0-2][0-9], a colon, minutes [0-5][0-9].
bool digits_at(std::string_view text, std::initializer_list<std::size_t> at) {
  for (const std::size_t i : at) {
    // The length test comes first, so a position past the end answers false instead of reading
    // outside the text.
    if (i >= text.size() || text[i] < '0' || text[i] > '9') return false;
  }
  return true;
}
bool fits_due_column(std::string_view t) {
  // Only the shape is tested: "2025-13-40" fits and can go back to the column as it was, while
  // "2025-1-5", with 8 characters, does not.
  return t.size() == 10 && t[4] == '-' && t[7] == '-' && digits_at(t, {0, 1, 2, 3, 5, 6, 8, 9});
}
bool fits_due_time_column(std::string_view t) {
  // The two upper bounds alone would admit characters below '0'; digits_at rules those out.
  // "25:10" passes, since the hour's second digit may be anything from 0 to 9, while "30:00" and
  // "12:60" fail.
  return t.size() == 5 && t[2] == ':' && t[0] <= '2' && t[3] <= '5' && digits_at(t, {0, 1, 3, 4});
}

// Keeps `value` under `key` in the extra members' set-aside member. A set-aside member of another
// shape is another writer's and stays as stored.
void set_aside(domain::Json& extra, std::string_view key, const domain::Json& value) {
  if (!extra.is_object()) return;
  // operator[] inserts a null when the member is absent, and the next line turns that into an
  // object to hold the first value.
  domain::Json& kept = extra[std::string(kSetAsideMember)];
  if (kept.is_null()) kept = domain::Json::object();
  if (kept.is_object()) kept[std::string(key)] = value;
}

// An absent estimate stays absent instead of becoming 0; 45 becomes a 64-bit 45.
std::optional<std::int64_t> widen(const std::optional<std::uint16_t>& v) {
  return v ? std::optional<std::int64_t>(*v) : std::nullopt;
}

// Whether the write keeps `value`, stored under `key` and unread, among the extra members (where
// the field still shows the default it was read as and its own column cannot hold the value: a
// kind the column does not list, a due text of another shape, a title, date, time or checklist
// of another type). The row read takes back out only what this keeps, so that any other member
// kept there is another writer's and stays as stored.
bool sets_aside(const domain::TaskItem& t, std::string_view key, const domain::Json& stored) {
  // Null for a value of another JSON type, so the tests below can tell "not text" from "text that
  // does not fit".
  const std::string* text = stored.is_string() ? &stored.get_ref<const std::string&>() : nullptr;
  if (key == "kind") return t.kind == domain::TaskKind::Assignment && text != nullptr;
  // Uses the same shape test as task_into, so an unread due text has one place. With no due date
  // set, "2025-13-40" fits and returns to the column, while "2025-1-5" or the number 5 is kept
  // among the extra members. Once the task has a due date, neither is written.
  if (key == "due") return !t.due && !(text && fits_due_column(*text));
  if (key == "dueTime") return !t.due_time && !(text && fits_due_time_column(*text));
  // A title that is text can always go in its column, so only a value of another type, such as a
  // number, is set aside.
  if (key == "title") return t.title.empty() && text == nullptr;
  if (key == "subtasks") return t.subtasks.empty() && !stored.is_array();
  return false;
}
// A class's days of a type the days column cannot hold, while the class shows none.
bool sets_aside(const domain::ClassItem& c, std::string_view key, const domain::Json& stored) {
  return key == "days" && c.days.empty() && !stored.is_array();
}

template <class Record>
domain::Json extra_with_unread(const Record& record, std::span<const std::string_view> keys) {
  // Works on a copy: the record's own extra members stay as they are, and the set-aside values
  // exist only in the text being written.
  domain::Json extra = record.extra;
  if (!record.unread.is_object()) return extra;
  for (const std::string_view key : keys) {
    const auto it = record.unread.find(key);
    // A value whose field has since been given something other than its default fails this test
    // and is dropped from the row, so the new field value is not shadowed by the old unread one.
    if (it != record.unread.end() && sets_aside(record, key, *it)) set_aside(extra, key, *it);
  }
  return extra;
}

// An unread color is not listed because class_into puts it back into the color column itself.
constexpr std::string_view kClassUnreadKeys[] = {"days"};

domain::Json extra_with_unread(const domain::TaskItem& t) {
  return extra_with_unread(t, domain::kTaskUnreadKeys);
}
domain::Json extra_with_unread(const domain::ClassItem& c) {
  return extra_with_unread(c, kClassUnreadKeys);
}

// Moves the values kept under the set-aside member that the write keeps there into `unread`.
template <class Record>
void take_kept(Record& record, std::span<const std::string_view> keys) {
  // Must run after the record's fields are filled from their columns, because sets_aside judges by
  // whether a field still shows its default. On a record not yet filled, every field would look
  // unread.
  if (!record.extra.is_object()) return;
  const auto member = record.extra.find(kSetAsideMember);
  if (member == record.extra.end() || !member->is_object()) return;
  for (const std::string_view key : keys) {
    const auto it = member->find(key);
    if (it == member->end() || !sets_aside(record, key, *it)) continue;
    if (!record.unread.is_object()) record.unread = domain::Json::object();
    // Moved out before the erase, which destroys the element and invalidates `it`; the loop does
    // not use it again.
    record.unread[std::string(key)] = std::move(*it);
    member->erase(it);
  }
  // Removes the member once nothing is left in it, so an emptied set-aside object does not remain
  // among the extra members. One that still holds another writer's values stays.
  if (member->empty()) record.extra.erase(member);
}

// S is a Statement or a ColumnValues; both take the same chained bind calls, so a full write and
// an edit of single columns get identical values.
template <class S>
Result<void> task_into(S& s, const domain::TaskItem& t, domain::Instant now) {
  auto subtasks = row_json::subtasks_text(t.subtasks);
  if (!subtasks) return std::unexpected(subtasks.error());
  auto extra = row_json::extra_text(extra_with_unread(t));
  if (!extra) return std::unexpected(extra.error());
  s.bind_text(1, t.id).bind_text(2, t.class_id).bind_text(3, t.title);
  // A real date wins, then unread text the column can hold, then null. Text that fails the shape
  // test is already in `extra`, built above, so binding null here does not lose it.
  if (t.due) s.bind_text(4, domain::day_text(*t.due));
  else if (const auto* stored = unread_column(t.unread, "due", fits_due_column))
    s.bind_text(4, *stored);
  else s.bind_null(4);
  if (t.due_time) s.bind_text(5, domain::time_text(*t.due_time));
  else if (const auto* stored = unread_column(t.unread, "dueTime", fits_due_time_column))
    s.bind_text(5, *stored);
  else s.bind_null(5);
  // `now` is bound as the update time in place of any stamp the record carries; the deletion time
  // is the record's own.
  s.bind_int(6, t.done ? 1 : 0)
      .bind_text(7, domain::text(t.kind))
      .bind_int(8, widen(t.estimate_minutes))
      .bind_int(9, t.deleted_at)
      .bind_int(10, now)
      .bind_text(11, t.notes)
      .bind_text(12, *subtasks)
      .bind_text(13, *extra);
  return {};
}

template <class S>
Result<void> class_into(S& s, const domain::ClassItem& c, domain::Instant now) {
  auto days = row_json::days_text(c.days);
  if (!days) return std::unexpected(days.error());
  auto meetings = row_json::meetings_text(c.additional_meetings);
  if (!meetings) return std::unexpected(meetings.error());
  auto extra = row_json::extra_text(extra_with_unread(c));
  if (!extra) return std::unexpected(extra.error());
  // Indigo is the color an unread one is shown as, so the stored text goes back only while the
  // class still has it; any other color replaces the text.
  const std::string* unread_color =
      c.color == domain::SubjectColor::Indigo ? unread_column(c.unread, "color") : nullptr;
  s.bind_text(1, c.id)
      .bind_text(2, c.name)
      .bind_text(3, c.short_name)
      .bind_text(4, unread_color ? std::string_view(*unread_color) : domain::text(c.color))
      .bind_text(5, *days)
      .bind_text(6, *meetings)
      .bind_int(7, c.start)
      .bind_int(8, c.end)
      .bind_int(9, c.remind_before)
      .bind_text(10, c.room)
      .bind_int(11, c.archived ? 1 : 0)
      .bind_text(12, c.meeting_url)
      .bind_int(13, c.async_online ? 1 : 0)
      .bind_int(14, c.deleted_at)
      .bind_int(15, now)
      .bind_text(16, *extra);
  return {};
}

// Returns nothing because a note has no JSON column whose building could fail. Its update time
// comes from the record, so there is no `now` parameter.
template <class S>
void note_into(S& s, const domain::Note& n) {
  s.bind_text(1, n.id)
      .bind_text(2, n.class_id)
      .bind_text(3, n.task_id)
      .bind_text(4, n.date)
      .bind_text(5, n.title)
      .bind_text(6, n.body)
      .bind_int(7, n.updated_at)
      .bind_int(8, n.deleted_at);
}

template <class S>
void grade_into(S& s, const domain::GradeItem& g, domain::Instant now) {
  s.bind_text(1, g.id)
      .bind_text(2, g.class_id)
      .bind_text(3, g.title)
      .bind_real(4, g.score)
      .bind_real(5, g.max)
      .bind_real(6, g.weight)
      .bind_text(7, g.date);
  // A grade's kind is optional, so its default is none: unread text is put back without a shape
  // test, and a kind set since then takes its place.
  if (g.kind) s.bind_text(8, domain::text(*g.kind));
  else if (const auto* stored = unread_column(g.unread, "kind")) s.bind_text(8, *stored);
  else s.bind_null(8);
  s.bind_int(9, now).bind_int(10, g.deleted_at).bind_text(11, g.task_id);
}

}  // namespace

bool set_aside_among_extra(const domain::TaskItem& task, std::string_view key,
                           std::string_view text) {
  if (key == "kind") {
    // Text that names a kind the strict parser knows is refused, since the column could have held
    // it. So an "exam"-like member counts only if the parser rejects its text and the task still
    // shows Assignment.
    return task.kind == domain::TaskKind::Assignment && !domain::parse_task_kind_strict(text);
  }
  // With no due date set, "2025-1-5" answers true and "2025-01-05" false, because the column could
  // have held the second.
  if (key == "due") return !task.due && !fits_due_column(text);
  if (key == "dueTime") return !task.due_time && !fits_due_time_column(text);
  return false;
}

void take_set_aside(domain::TaskItem& task) { take_kept(task, domain::kTaskUnreadKeys); }
void take_set_aside(domain::ClassItem& item) { take_kept(item, kClassUnreadKeys); }

Result<void> bind_task(sqlite::Statement& s, const domain::TaskItem& t, domain::Instant now) {
  return task_into(s, t, now);
}
Result<void> row_columns(ColumnValues& s, const domain::TaskItem& t, domain::Instant now) {
  return task_into(s, t, now);
}
Result<void> bind_class(sqlite::Statement& s, const domain::ClassItem& c, domain::Instant now) {
  return class_into(s, c, now);
}
Result<void> row_columns(ColumnValues& s, const domain::ClassItem& c, domain::Instant now) {
  return class_into(s, c, now);
}
void bind_note(sqlite::Statement& s, const domain::Note& n) { note_into(s, n); }
Result<void> row_columns(ColumnValues& s, const domain::Note& n, domain::Instant) {
  note_into(s, n);
  return {};
}
void bind_grade(sqlite::Statement& s, const domain::GradeItem& g, domain::Instant now) {
  grade_into(s, g, now);
}
Result<void> row_columns(ColumnValues& s, const domain::GradeItem& g, domain::Instant now) {
  grade_into(s, g, now);
  return {};
}

// Bound directly instead of through a template, as sessions have no row_columns counterpart. The
// completion time is the record's own, and there is no update stamp.
void bind_session(sqlite::Statement& s, const domain::StudySession& x) {
  s.bind_text(1, x.id)
      .bind_text(2, x.task_id)
      .bind_text(3, x.class_id)
      .bind_int(4, static_cast<std::int64_t>(x.minutes))
      .bind_int(5, x.completed_at)
      .bind_text(6, domain::text(x.mode));
}

Result<void> write_classes(sqlite3* db, const std::vector<domain::ClassItem>& classes,
                           domain::Instant now) {
  // The lambda captures one `now`, so all classes of a batch carry the same update time.
  return write_all(
      db, kClassUpsert, classes,
      [now](sqlite::Statement& s, const domain::ClassItem& c) { return bind_class(s, c, now); });
}

Result<void> write_tasks(sqlite3* db, const std::vector<domain::TaskItem>& tasks,
                         domain::Instant now) {
  return write_all(db, kTaskUpsert, tasks, [now](sqlite::Statement& s, const domain::TaskItem& t) {
    return bind_task(s, t, now);
  });
}

Result<void> write_notes(sqlite3* db, const std::vector<domain::Note>& notes) {
  return write_all(db, kNoteUpsert, notes,
                   [](sqlite::Statement& s, const domain::Note& n) -> Result<void> {
                     // bind_note cannot fail, but write_all tests the binder's result, so the
                     // lambda supplies a success.
                     bind_note(s, n);
                     return {};
                   });
}

Result<void> write_grades(sqlite3* db, const std::vector<domain::GradeItem>& grades,
                          domain::Instant now) {
  return write_all(db, kGradeUpsert, grades,
                   [now](sqlite::Statement& s, const domain::GradeItem& g) -> Result<void> {
                     bind_grade(s, g, now);
                     return {};
                   });
}

Result<void> write_sessions(sqlite3* db, const std::vector<domain::StudySession>& sessions) {
  return write_all(db, kSessionUpsert, sessions,
                   [](sqlite::Statement& s, const domain::StudySession& x) -> Result<void> {
                     bind_session(s, x);
                     return {};
                   });
}

Result<std::int64_t> run_by_id(sqlite3* db, std::string_view sql, std::string_view id,
                               std::optional<domain::Instant> now) {
  auto stmt = sqlite::Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, id);
  // A statement that uses ?2 must be given `now`: SQLite treats an unbound parameter as NULL,
  // which in the soft deletes would store no deletion time.
  if (now) stmt->bind_int(2, *now);
  if (auto r = stmt->run(); !r) return std::unexpected(r.error());
  // An id that no row has is not an error; the count is then 0.
  return stmt->changes();
}

Result<void> run_all_by_id(sqlite3* db, std::span<const std::string_view> statements,
                           std::string_view id, std::optional<domain::Instant> now) {
  for (std::string_view sql : statements) {
    // The first failure ends the loop. What earlier statements changed stays unless the caller's
    // transaction is rolled back.
    if (auto r = run_by_id(db, sql, id, now); !r) return std::unexpected(r.error());
  }
  return {};
}

Result<void> run_all_by_id(sqlite3* db, std::initializer_list<std::string_view> statements,
                           std::string_view id, std::optional<domain::Instant> now) {
  // The span only points at the list's array, which lives until the caller's full expression ends,
  // long enough for this call.
  return run_all_by_id(db, std::span<const std::string_view>(statements.begin(), statements.size()),
                       id, now);
}

// The `deleted_at IS NULL` condition makes a repeated delete keep the first stamp. The row count
// is discarded, so an unknown or already deleted id also succeeds.
Result<void> soft_delete_task(sqlite3* db, std::string_view id, domain::Instant now) {
  auto r = run_by_id(
      db, "UPDATE tasks SET deleted_at = ?2, updated_at = ?2 WHERE id = ?1 AND deleted_at IS NULL",
      id, now);
  if (!r) return std::unexpected(r.error());
  return {};
}

// Rows already deleted keep their earlier stamp: a task deleted at 100 still shows 100 after its
// class is deleted at 200, while its live tasks get 200. The four updates do not depend on each
// other's counts, so live rows of an already deleted class are still stamped. Study sessions are
// not touched.
Result<void> soft_delete_class(sqlite3* db, std::string_view id, domain::Instant now) {
  return run_all_by_id(
      db,
      {"UPDATE classes SET deleted_at = ?2, updated_at = ?2 WHERE id = ?1 AND deleted_at IS NULL",
       "UPDATE tasks SET deleted_at = ?2, updated_at = ?2 WHERE class_id = ?1 AND deleted_at IS "
       "NULL",
       "UPDATE notes SET deleted_at = ?2, updated_at = ?2 WHERE class_id = ?1 AND deleted_at IS "
       "NULL",
       "UPDATE grades SET deleted_at = ?2, updated_at = ?2 WHERE class_id = ?1 AND deleted_at IS "
       "NULL"},
      id, now);
}

}  // namespace quillmark::storage::rows
