/*
 * Reads task, class, grade, study session and note rows from SQLite into domain records. Each kind
 * has one converter that takes columns by position, so the SELECT lists further down and the
 * converters must change together. Three templates drive them: read_all for a whole table,
 * read_one for one id, and reread_all, which compares raw row bytes with those of an earlier read
 * and converts only rows it cannot match. The first two fail on a row that does not convert, while
 * reread_all passes over it and keeps the first such error. For tasks, task_rows_marked_after
 * lists marked rowids and reread_tasks_at reads rows by rowid.
 */
#include "storage/row_reads.hpp"

#include <algorithm>
#include <string_view>
#include <unordered_map>

#include "domain/tasks/deadline.hpp"
#include "storage/row_json.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage::rows {

namespace {

using domain::ClassItem;
using domain::GradeItem;
using domain::Note;
using domain::StudySession;
using domain::TaskItem;
using sqlite::Statement;

// Moves a column's value into a field, or returns the column's error from the enclosing reader.
// clang-format off
#define QM_READ(field, expr)                              \
  do {                                                    \
    auto qm_value = (expr);                               \
    if (!qm_value) return std::unexpected(qm_value.error()); \
    field = std::move(*qm_value);                         \
  } while (false)

// Steps through every row, filling each record where it will stay; the first row that does not
// convert fails the whole read.
template <class Record, class Convert>
Result<std::vector<Record>> read_all(sqlite3* db, std::string_view count_sql, std::string_view sql, Convert convert) {
  auto stmt = Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  // Sized from the table's row count, so that no record is moved while the list grows (the
  // count only guides: a failure shows again in the read itself).
  std::vector<Record> records;
  if (auto n = sqlite::query_int(db, count_sql); n && *n > 0) records.reserve(static_cast<std::size_t>(*n));
  for (;;) {
    // Two answers in one: an outer error means the step failed, an inner false means the rows have
    // ended.
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) return records;
    // The record is filled inside the list, not built apart and moved in. If it fails, the list
    // goes with it, so a half-filled record never gets out.
    if (auto r = convert(*stmt, records.emplace_back()); !r) return std::unexpected(r.error());
  }
}

// The row the statement finds for ?1 = `id`, converted; none when there is none.
template <class Record, class Convert>
Result<std::optional<Record>> read_one(sqlite3* db, std::string_view sql, std::string_view id, Convert convert) {
  auto stmt = Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_text(1, id);
  // Stepped once: if several rows matched, only the first would be read.
  auto row = stmt->step();
  if (!row) return std::unexpected(row.error());
  if (!*row) return std::optional<Record>();
  Record record;
  if (auto r = convert(*stmt, record); !r) return std::unexpected(r.error());
  return std::optional<Record>(std::move(record));
}

// Steps through every row, keeping its stored bytes; a row whose bytes equal an earlier row's
// (first at the same place, else anywhere) takes that earlier record over, once. A row that does
// not convert is passed over: one bad row need not hide the others.
template <class Record, class Convert>
Result<Reread<Record>> reread_all(sqlite3* db, std::string_view count_sql, std::string_view sql, const std::vector<Record>& earlier, const RowBytes& earlier_bytes, Convert convert, int rowid_column = -1) {
  auto stmt = Statement::prepare(db, sql);
  if (!stmt) return std::unexpected(stmt.error());
  // Records and bytes are paired by index. If their counts differ the pairing means nothing, so
  // nothing is compared and every row is converted.
  const bool comparable = earlier.size() == earlier_bytes.size();
  Reread<Record> out;
  // A first read parses every row: sized from the table's row count, so that no record is moved
  // while the lists grow (the count only guides). A reread expects about as many as before.
  std::size_t expected = earlier.size();
  if (earlier.empty()) {
    if (auto n = sqlite::query_int(db, count_sql); n && *n > 0) expected = static_cast<std::size_t>(*n);
    out.parsed.reserve(expected);
  }
  out.earlier_index.reserve(expected);
  out.bytes.reserve(expected);
  if (rowid_column >= 0) out.rowids.reserve(expected);
  // Marks earlier records already handed out, so that two rows with equal bytes cannot both claim
  // the same one.
  std::vector<bool> taken(comparable ? earlier.size() : 0, false);
  // The keys are views, so `earlier_bytes` must stay unchanged while this map is in use.
  std::unordered_map<std::string_view, std::size_t> by_bytes;  // filled at the first moved row
  std::string row_bytes;
  for (;;) {
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) break;
    row_bytes.clear();
    stmt->append_row_bytes(row_bytes);
    // The place among the rows kept so far; rows passed over do not count.
    const std::size_t at = out.earlier_index.size();
    std::size_t found = Reread<Record>::kParsed;
    if (comparable) {
      // With earlier rows A, B, C and B now deleted, A matches at place 0. C is then compared with
      // B at place 1, fails, and is found through the map at 2, so earlier_index becomes 0, 2 and
      // nothing is converted.
      if (at < earlier_bytes.size() && !taken[at] && earlier_bytes[at] == row_bytes) {
        found = at;
      } else {
        if (by_bytes.empty()) {
          // Of equal earlier rows emplace keeps the first index. Once that one is taken, another
          // moved copy is converted afresh.
          for (std::size_t i = 0; i < earlier_bytes.size(); ++i) by_bytes.emplace(earlier_bytes[i], i);
        }
        if (auto it = by_bytes.find(row_bytes); it != by_bytes.end() && !taken[it->second]) found = it->second;
      }
    }
    if (found == Reread<Record>::kParsed) {
      // Records in `parsed` stand in the order of the kParsed entries in earlier_index; that order
      // is what ties the two lists together. Removing the failed record below keeps them in step.
      if (auto r = convert(*stmt, out.parsed.emplace_back()); !r) {
        out.parsed.pop_back();
        if (!out.unread) out.unread = std::move(r.error());
        // Skips all the lists below, so index, bytes and rowids keep equal lengths. As the bytes
        // of this row are not kept, a later reread given these lists tries to convert it again.
        continue;
      }
    } else {
      taken[found] = true;
    }
    // Rows that all match at their own place leave this false; a match found elsewhere sets it.
    out.changed = out.changed || found != at;
    out.earlier_index.push_back(found);
    out.bytes.push_back(row_bytes);
    if (rowid_column >= 0) {
      auto rowid = stmt->whole(rowid_column);
      if (!rowid) return std::unexpected(rowid.error());
      out.rowids.push_back(*rowid);
    }
  }
  // Catches rows lost from the end: A, B, C read again as A, B matches at every place, but 2 rows
  // are not 3.
  out.changed = out.changed || out.earlier_index.size() != earlier.size();
  return out;
}

Result<void> task_from_row(const Statement& s, TaskItem& t) {
  // QM_READ returns from this function at the first column that fails, leaving the record partly
  // filled. Each caller drops the record or its whole result in that case.
  QM_READ(t.id, s.text(0));
  QM_READ(t.class_id, s.text(1));
  QM_READ(t.title, s.text(2));
  auto due = s.optional_text_view(3);
  if (!due) return std::unexpected(due.error());
  // A null column leaves the date unset. A text that is no date also leaves it unset, but the text
  // itself goes into `unread`, so the two cases can be told apart and the stored value is not
  // lost. The time below works the same way.
  if (*due) {
    t.due = domain::parse_date(**due);
    if (!t.due) t.unread["due"] = std::string(**due);
  }
  auto time = s.optional_text_view(4);
  if (!time) return std::unexpected(time.error());
  if (*time) {
    t.due_time = domain::parse_time(**time);
    if (!t.due_time) t.unread["dueTime"] = std::string(**time);
  }
  QM_READ(t.done, s.flag(5));
  auto kind = s.text_view(6);
  if (!kind) return std::unexpected(kind.error());
  t.kind = domain::parse_task_kind(*kind);
  // Null is tested first, since it means no estimate and must not be read as a number.
  if (!s.is_null(7)) {
    auto estimate = s.small(7);
    if (!estimate) return std::unexpected(estimate.error());
    t.estimate_minutes = *estimate;
  }
  QM_READ(t.deleted_at, s.optional_whole(8));
  QM_READ(t.notes, s.optional_text(9));
  auto subtasks = s.text_view(10);
  if (!subtasks) return std::unexpected(subtasks.error());
  QM_READ(t.subtasks, row_json::read_subtasks(*subtasks));
  auto extra = s.text_view(11);
  if (!extra) return std::unexpected(extra.error());
  // Has to come before the steps below, which look for set-aside values among these extra members.
  if (auto r = row_json::read_extra(*extra, t.extra); !r) return std::unexpected(r.error());
  // What the task's own columns could not hold, kept among the extra members when written; a
  // planner of the earlier build holds a text of these under the field's own name. Any other
  // member of these names is another writer's, and stays among them as stored.
  take_set_aside(t);
  for (const std::string_view key : domain::kTaskUnreadKeys) {
    const auto it = t.extra.find(key);
    // Moved only if it is a text, the column itself has not already put an unread value under this
    // name, and set_aside_among_extra accepts it. So a bad date from the due column wins over an
    // extra member called "due".
    if (it == t.extra.end() || !it->is_string() || t.unread.contains(key) ||
        !set_aside_among_extra(t, key, it->get_ref<const std::string&>())) {
      continue;
    }
    // The value is moved out before the erase, which ends the use of `it`; the next key starts
    // with a new search.
    t.unread[std::string(key)] = std::move(*it);
    t.extra.erase(it);
  }
  return {};
}

Result<void> class_from_row(const Statement& s, ClassItem& c) {
  QM_READ(c.id, s.text(0));
  QM_READ(c.name, s.text(1));
  QM_READ(c.short_name, s.text(2));
  auto color = s.text_view(3);
  if (!color) return std::unexpected(color.error());
  c.color = domain::parse_subject_color(*color);
  // The parsed colour is turned back into text and compared. If the two differ, the colour does
  // not stand for what the column says, and the stored text is kept beside it.
  if (domain::text(c.color) != *color) c.unread["color"] = std::string(*color);
  auto days = s.text_view(4);
  if (!days) return std::unexpected(days.error());
  QM_READ(c.days, row_json::read_days(*days));
  auto meetings = s.text_view(5);
  if (!meetings) return std::unexpected(meetings.error());
  QM_READ(c.additional_meetings, row_json::read_meetings(*meetings));
  QM_READ(c.start, s.small(6));
  QM_READ(c.end, s.small(7));
  // Both times and the reminder are required here: unlike a task's estimate, they have no test for
  // null before the read.
  QM_READ(c.remind_before, s.small(8));
  QM_READ(c.room, s.optional_text(9));
  QM_READ(c.archived, s.flag(10));
  QM_READ(c.meeting_url, s.optional_text(11));
  QM_READ(c.async_online, s.flag(12));
  QM_READ(c.deleted_at, s.optional_whole(13));
  auto extra = s.text_view(14);
  if (!extra) return std::unexpected(extra.error());
  if (auto r = row_json::read_extra(*extra, c.extra); !r) return std::unexpected(r.error());
  // Days the days column could not hold, kept among the extra members when written.
  take_set_aside(c);
  return {};
}

Result<void> grade_from_row(const Statement& s, GradeItem& g) {
  QM_READ(g.id, s.text(0));
  QM_READ(g.class_id, s.text(1));
  QM_READ(g.title, s.text(2));
  QM_READ(g.score, s.real(3));
  QM_READ(g.max, s.real(4));
  QM_READ(g.weight, s.real(5));
  QM_READ(g.date, s.text(6));
  auto kind = s.optional_text(7);
  if (!kind) return std::unexpected(kind.error());
  // Three outcomes: null leaves the kind unset, a known kind is set, and a text that does not
  // parse leaves it unset with the text kept in `unread`.
  if (*kind) {
    g.kind = domain::parse_grade_kind(**kind);
    if (!g.kind) g.unread["kind"] = **kind;
  }
  QM_READ(g.deleted_at, s.optional_whole(8));
  QM_READ(g.task_id, s.optional_text(9));
  return {};
}

Result<void> session_from_row(const Statement& s, StudySession& x) {
  QM_READ(x.id, s.text(0));
  QM_READ(x.task_id, s.optional_text(1));
  QM_READ(x.class_id, s.optional_text(2));
  QM_READ(x.minutes, s.count(3));
  QM_READ(x.completed_at, s.whole(4));
  auto mode = s.text_view(5);
  if (!mode) return std::unexpected(mode.error());
  // Unlike a grade's kind, the mode has no place for unread text: whatever the parser gives is
  // taken.
  x.mode = domain::parse_study_mode(*mode);
  return {};
}

Result<void> note_from_row(const Statement& s, Note& n) {
  QM_READ(n.id, s.text(0));
  QM_READ(n.class_id, s.text(1));
  QM_READ(n.task_id, s.optional_text(2));
  QM_READ(n.date, s.text(3));
  QM_READ(n.title, s.text(4));
  QM_READ(n.body, s.text(5));
  QM_READ(n.updated_at, s.whole(6));
  QM_READ(n.deleted_at, s.optional_whole(7));
  return {};
}

#undef QM_READ

}  // namespace

// The statements of the reads and rereads. Tasks come in rowid order, their own order in the
// table, so that a row read again alone finds its place; the rowid comes last, after the fields.
#define QM_TASK_COLUMNS                                                                     \
  "SELECT id, class_id, title, due, due_time, done, kind, estimate_minutes, deleted_at,\n" \
  "notes, subtasks, extra, rowid\n"
// The twelve fields take columns 0 to 11, so the rowid is column 12. A column added before it
// moves this number as well as the positions used in task_from_row.
constexpr int kTaskRowidColumn = 12;
constexpr std::string_view kTasksSql = QM_TASK_COLUMNS "FROM tasks ORDER BY rowid";
// Must select the same columns in the same order as the whole-table read, because reread_tasks_at
// compares the bytes of this row with bytes kept from an earlier read.
constexpr std::string_view kTaskAtSql = QM_TASK_COLUMNS "FROM tasks WHERE rowid = ?1";
constexpr std::string_view kTaskByIdSql = QM_TASK_COLUMNS "FROM tasks WHERE id = ?1";
#undef QM_TASK_COLUMNS
// Each kind's columns once, for every read of it.
#define QM_CLASS_COLUMNS                                                                 \
  "SELECT id, name, short, color, days, additional_meetings, start_min, end_min,\n"     \
  "remind_before, room, archived, meeting_url, async_online, deleted_at, extra\n"
// The space at the end separates the last column from the FROM joined on below; the lists above
// end in a newline for the same reason.
#define QM_GRADE_COLUMNS "SELECT id,class_id,title,score,max,weight,date,kind,deleted_at,task_id "
#define QM_NOTE_COLUMNS "SELECT id,class_id,task_id,date,title,body,updated_at,deleted_at "
// Names that differ only in ASCII case compare equal and have no set order between them. If two
// such rows trade places, reread_all still finds both by their bytes and only reports a change.
constexpr std::string_view kClassesSql =
    QM_CLASS_COLUMNS "FROM classes ORDER BY name COLLATE NOCASE";
constexpr std::string_view kClassByIdSql = QM_CLASS_COLUMNS "FROM classes WHERE id = ?1";
constexpr std::string_view kGradesSql =
    QM_GRADE_COLUMNS "FROM grades\nORDER BY date DESC, title COLLATE NOCASE";
constexpr std::string_view kGradeByIdSql = QM_GRADE_COLUMNS "FROM grades WHERE id = ?1";
constexpr std::string_view kNotesSql =
    QM_NOTE_COLUMNS "FROM notes ORDER BY date DESC, updated_at DESC";
constexpr std::string_view kNoteByIdSql = QM_NOTE_COLUMNS "FROM notes WHERE id = ?1";
#undef QM_CLASS_COLUMNS
#undef QM_GRADE_COLUMNS
#undef QM_NOTE_COLUMNS
// The id settles the order of sessions completed at the same moment, so repeated reads of the same
// rows give the same order.
constexpr std::string_view kSessionsSql =
    "SELECT id,task_id,class_id,minutes,completed_at,mode FROM study_sessions ORDER BY completed_at, id";

Result<std::vector<TaskItem>> read_tasks(sqlite3* db) {
  // A single task that does not convert fails this read; reread_tasks returns the others in that
  // case.
  return read_all<TaskItem>(db, "SELECT count(*) FROM tasks", kTasksSql, task_from_row);
}

Result<std::vector<ClassItem>> read_classes(sqlite3* db) {
  return read_all<ClassItem>(db, "SELECT count(*) FROM classes", kClassesSql, class_from_row);
}

Result<std::vector<GradeItem>> read_grades(sqlite3* db) {
  return read_all<GradeItem>(db, "SELECT count(*) FROM grades", kGradesSql, grade_from_row);
}

Result<std::vector<StudySession>> read_study_sessions(sqlite3* db) {
  return read_all<StudySession>(db, "SELECT count(*) FROM study_sessions", kSessionsSql, session_from_row);
}

Result<std::vector<Note>> read_notes(sqlite3* db) {
  return read_all<Note>(db, "SELECT count(*) FROM notes", kNotesSql, note_from_row);
}

Result<std::optional<TaskItem>> read_task(sqlite3* db, std::string_view id) {
  return read_one<TaskItem>(db, kTaskByIdSql, id, task_from_row);
}

Result<std::optional<ClassItem>> read_class(sqlite3* db, std::string_view id) {
  return read_one<ClassItem>(db, kClassByIdSql, id, class_from_row);
}

Result<std::optional<GradeItem>> read_grade(sqlite3* db, std::string_view id) {
  return read_one<GradeItem>(db, kGradeByIdSql, id, grade_from_row);
}

Result<std::optional<Note>> read_note(sqlite3* db, std::string_view id) {
  return read_one<Note>(db, kNoteByIdSql, id, note_from_row);
}

Result<Reread<TaskItem>> reread_tasks(sqlite3* db, const std::vector<TaskItem>& earlier, const RowBytes& earlier_bytes) {
  // Only tasks ask for rowids. Since the statement orders by rowid, the list comes back ascending,
  // as the search in reread_tasks_at needs.
  return reread_all(db, "SELECT count(*) FROM tasks", kTasksSql, earlier, earlier_bytes, task_from_row, kTaskRowidColumn);
}

Result<std::vector<TaskRowAt>> reread_tasks_at(sqlite3* db, const std::vector<std::int64_t>& rowids, const std::vector<std::int64_t>& earlier_rowids, const RowBytes& earlier_bytes) {
  auto stmt = Statement::prepare(db, kTaskAtSql);
  if (!stmt) return std::unexpected(stmt.error());
  std::vector<TaskRowAt> out;
  out.reserve(rowids.size());
  for (const std::int64_t rowid : rowids) {
    TaskRowAt& at = out.emplace_back();
    at.rowid = rowid;
    // SQLite refuses to bind to a statement that has been stepped and not reset, and each pass
    // steps just once, never to the end. Without this the second rowid could not be bound.
    stmt->reset();
    stmt->bind_int(1, rowid);
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    // The row is gone: the entry keeps its rowid, with `found` not set and no bytes, so the caller
    // still gets one entry for each rowid asked for.
    if (!*row) continue;
    at.found = true;
    stmt->append_row_bytes(at.bytes);
    // A binary search, so `earlier_rowids` must be ascending and run parallel to `earlier_bytes`.
    // With rowids 2, 5, 9 a search for 5 gives index 1, while 6 lands on 9, is no match, and is
    // converted as new.
    const auto earlier = std::lower_bound(earlier_rowids.begin(), earlier_rowids.end(), rowid);
    if (earlier != earlier_rowids.end() && *earlier == rowid) {
      const auto i = static_cast<std::size_t>(earlier - earlier_rowids.begin());
      // Same bytes as before: the entry is found but has no parsed record, which tells the caller
      // to keep the one it has.
      if (i < earlier_bytes.size() && earlier_bytes[i] == at.bytes) continue;
    }
    // Unlike in reread_all, a row that does not convert fails the whole call.
    if (auto r = task_from_row(*stmt, at.parsed.emplace()); !r) return std::unexpected(r.error());
  }
  return out;
}

Result<std::int64_t> count_tasks(sqlite3* db) { return sqlite::query_int(db, "SELECT count(*) FROM tasks"); }

Result<std::optional<std::vector<std::int64_t>>> task_rows_marked_after(sqlite3* db, std::int64_t mark, std::size_t most) {
  // Marks equal to ?1 are left out, so a caller can pass the last mark it has dealt with. No order
  // is asked for, so the rowids may come in any.
  auto stmt = Statement::prepare(db, "SELECT row FROM task_row_marks WHERE mark > ?1 LIMIT ?2");
  if (!stmt) return std::unexpected(stmt.error());
  stmt->bind_int(1, mark);
  // One row more than allowed is asked for, to tell a full list from one that is too long without
  // reading every mark. With `most` = 2, two marks give a list and a third gives none.
  stmt->bind_int(2, static_cast<std::int64_t>(most) + 1);
  std::vector<std::int64_t> out;
  for (;;) {
    auto row = stmt->step();
    if (!row) return std::unexpected(row.error());
    if (!*row) break;
    auto rowid = stmt->whole(0);
    if (!rowid) return std::unexpected(rowid.error());
    out.push_back(*rowid);
  }
  // Too many is an empty optional, not an error, and differs from an empty list, which means that
  // no row has a later mark.
  if (out.size() > most) return std::optional<std::vector<std::int64_t>>{};
  return std::optional<std::vector<std::int64_t>>{std::move(out)};
}

Result<Reread<ClassItem>> reread_classes(sqlite3* db, const std::vector<ClassItem>& earlier, const RowBytes& earlier_bytes) {
  // No rowid column is passed here or in the rereads below, so their `rowids` stay empty.
  return reread_all(db, "SELECT count(*) FROM classes", kClassesSql, earlier, earlier_bytes, class_from_row);
}

Result<Reread<GradeItem>> reread_grades(sqlite3* db, const std::vector<GradeItem>& earlier, const RowBytes& earlier_bytes) {
  return reread_all(db, "SELECT count(*) FROM grades", kGradesSql, earlier, earlier_bytes, grade_from_row);
}

Result<Reread<StudySession>> reread_study_sessions(sqlite3* db, const std::vector<StudySession>& earlier, const RowBytes& earlier_bytes) {
  return reread_all(db, "SELECT count(*) FROM study_sessions", kSessionsSql, earlier, earlier_bytes, session_from_row);
}

Result<Reread<Note>> reread_notes(sqlite3* db, const std::vector<Note>& earlier, const RowBytes& earlier_bytes) {
  // An edited note can move ahead of others of its date, as updated_at is part of the order. If C
  // of A, B, C is edited and now comes first, it alone is converted; A and B are found by their
  // bytes at 0 and 1, though each has moved down a place.
  return reread_all(db, "SELECT count(*) FROM notes", kNotesSql, earlier, earlier_bytes, note_from_row);
}

}  // namespace quillmark::storage::rows
// clang-format on
