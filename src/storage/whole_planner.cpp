#include "storage/database.hpp"

#include <algorithm>
#include <atomic>
#include <iterator>
#include <limits>

#include "domain/documents/collection_documents.hpp"
#include "domain/documents/study_sessions.hpp"
#include "domain/grades/grade_collection.hpp"
#include "storage/class_holding.hpp"
#include "storage/purged_tasks.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

Result<void> Database::write_planner(const PlannerContents& contents, bool wipe, Instant now) {
  if (wipe) {
    if (auto r = sqlite::exec(handle(),
                              "DELETE FROM notes; DELETE FROM grades; DELETE FROM study_sessions; "
                              "DELETE FROM tasks; DELETE FROM classes; DELETE FROM kept;");
        !r) {
      return r;
    }
  }
  if (auto r = rows::write_classes(handle(), contents.classes, now); !r) return r;
  if (auto r = rows::write_tasks(handle(), contents.tasks, now); !r) return r;
  if (contents.kept.is_object()) {
    // Keys come in ascending byte order.
    for (const auto& [key, value] : contents.kept.items()) {
      Result<void> written;
      if (key == "grades") {
        written = rows::write_grades(handle(), domain::normalize_grades(value), now);
      } else if (key == "notes") {
        auto notes = domain::read_notes(value);
        if (!notes) return std::unexpected(StorageError::json(notes.error()));
        written = rows::write_notes(handle(), *notes);
      } else if (key == "studySessions") {
        written = rows::write_sessions(handle(), domain::normalize_study_sessions(value));
      } else {
        written = kept_.save(key, value, now);
      }
      if (!written) return written;
    }
  }
  // Another device's live note or grade under a class deleted there comes with its class.
  if (auto held = rows::bring_back_held_classes(handle(), now); !held) {
    return std::unexpected(held.error());
  }
  if (contents.profile) return profile_.save(*contents.profile, now);
  return {};
}

Result<bool> Database::has_saved_work() {
  auto v = sqlite::query_int(handle(),
                             "SELECT EXISTS(SELECT 1 FROM classes)\n"
                             "OR EXISTS(SELECT 1 FROM tasks)\n"
                             "OR EXISTS(SELECT 1 FROM grades)\n"
                             "OR EXISTS(SELECT 1 FROM notes)\n"
                             "OR EXISTS(SELECT 1 FROM study_sessions)\n"
                             "OR EXISTS(SELECT 1 FROM profile)\n"
                             "OR EXISTS(SELECT 1 FROM kept)\n"
                             "OR EXISTS(SELECT 1 FROM sync_snapshot)\n"
                             "OR EXISTS(SELECT 1 FROM sync_state)");
  if (!v) return std::unexpected(v.error());
  return *v != 0;
}

Result<bool> Database::apply_pulled(std::string_view account, std::int64_t expected_version,
                                    const PlannerContents& contents, const SyncSnapshot& snapshot,
                                    Instant now) {
  // A stale version writes nothing, so committing the read alone is harmless.
  return sqlite::write_transaction(handle(), [&]() -> Result<bool> {
    auto version = sync_.planner_version();
    if (!version) return std::unexpected(version.error());
    if (*version != expected_version) return false;
    // Only what differs from the planner as stored is written, and onto its stored row only the
    // columns that differ: a record the pull left as it was keeps every byte it holds.
    if (auto r = write_changes(contents, true, now); !r) return std::unexpected(r.error());
    if (auto r = sync_.replace_snapshot(account, snapshot); !r) return std::unexpected(r.error());
    if (auto r = sync_.save_state(account, snapshot.profile_hash, snapshot.game_hash,
                                  snapshot.last_synced_at);
        !r) {
      return std::unexpected(r.error());
    }
    return true;
  });
}

Result<void> Database::adopt_into_empty_account(const PlannerContents& contents, Instant now) {
  return sqlite::write_transaction(handle(), [&]() -> Result<void> {
    auto busy = has_saved_work();
    if (!busy) return std::unexpected(busy.error());
    if (*busy) return std::unexpected(StorageError::account_cache_not_empty());
    return write_planner(contents, true, now);
  });
}

Result<std::size_t> Database::restore(const PlannerContents& contents, bool wipe, Instant now) {
  return sqlite::write_transaction(handle(), [&]() { return write_changes(contents, wipe, now); });
}

Result<std::optional<std::size_t>> Database::restore_at_version(const PlannerContents& contents,
                                                                bool wipe,
                                                                std::int64_t expected_version,
                                                                Instant now) {
  // Checked inside the write's own transaction, so that no write lands between check and write.
  return sqlite::write_transaction(handle(), [&]() -> Result<std::optional<std::size_t>> {
    auto version = sync_.planner_version();
    if (!version) return std::unexpected(version.error());
    if (*version != expected_version) return std::nullopt;
    auto written = write_changes(contents, wipe, now);
    if (!written) return std::unexpected(written.error());
    return *written;
  });
}

Result<PlannerData> Database::load_all() {
  // One read transaction: a commit from another connection lands wholly before or after it.
  return sqlite::read_transaction(handle(), [&]() -> Result<PlannerData> {
    PlannerData data;
    auto classes = rows::read_classes(handle());
    if (!classes) return std::unexpected(classes.error());
    auto tasks = rows::read_tasks(handle());
    if (!tasks) return std::unexpected(tasks.error());
    auto notes = rows::read_notes(handle());
    if (!notes) return std::unexpected(notes.error());
    auto grades = rows::read_grades(handle());
    if (!grades) return std::unexpected(grades.error());
    auto sessions = rows::read_study_sessions(handle());
    if (!sessions) return std::unexpected(sessions.error());
    auto profile = profile_.get();
    if (!profile) return std::unexpected(profile.error());
    data.classes = std::move(*classes);
    data.tasks = std::move(*tasks);
    data.notes = std::move(*notes);
    data.grades = std::move(*grades);
    data.study_sessions = std::move(*sessions);
    data.profile = std::move(*profile);
    return data;
  });
}

namespace {

// Past this many task rows written since the last reload, reading the table whole is cheaper.
constexpr std::size_t kMostTaskRowsFollowed = 512;

// A number no task record read before was given.
std::uint64_t fresh_edition() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

// The editions of the reread tasks: a record taken over keeps its own, a parsed one (every one,
// when `earlier` is empty) gets a new one.
std::vector<std::uint64_t> reread_editions(const rows::Reread<TaskItem>& reread,
                                           const std::vector<std::uint64_t>& earlier) {
  std::vector<std::uint64_t> out;
  out.reserve(reread.earlier_index.size());
  for (const std::size_t i : reread.earlier_index) {
    out.push_back(i < earlier.size() ? earlier[i] : fresh_edition());
  }
  return out;
}

// The ids of the tasks a whole reread parsed anew (added or changed) and of those it left out.
std::vector<std::string> reread_task_ids(const rows::Reread<TaskItem>& reread,
                                         const std::vector<TaskItem>& earlier) {
  std::vector<std::string> ids;
  std::vector<char> kept(earlier.size(), 0);
  auto parsed = reread.parsed.begin();
  for (const std::size_t i : reread.earlier_index) {
    if (i == rows::Reread<TaskItem>::kParsed) {
      if (parsed != reread.parsed.end()) ids.push_back((parsed++)->id);
    } else if (i < kept.size()) {
      kept[i] = 1;
    }
  }
  for (std::size_t i = 0; i < earlier.size(); ++i) {
    if (kept[i] == 0) ids.push_back(earlier[i].id);
  }
  return ids;
}

// Puts the task rows read again by rowid among the records kept (both in rowid order), adding
// the ids of the tasks changed, come or gone to `changed_ids`; returns whether the list changed.
// Cannot fail.
bool merge_task_rows(std::vector<TaskItem>& tasks, std::vector<std::uint64_t>& editions,
                     std::vector<std::string>& bytes, std::vector<std::int64_t>& rowids,
                     std::vector<rows::TaskRowAt>& read, std::vector<std::string>& changed_ids) {
  const auto at = [&](std::int64_t rowid) {
    return static_cast<std::size_t>(std::lower_bound(rowids.begin(), rowids.end(), rowid) -
                                    rowids.begin());
  };
  const auto held = [&](std::int64_t rowid, std::size_t i) {
    return i < rowids.size() && rowids[i] == rowid;
  };
  bool changed = false;
  bool moves = false;  // a row came or went: the list is built again
  for (rows::TaskRowAt& row : read) {
    const std::size_t i = at(row.rowid);
    if (row.found != held(row.rowid, i)) {
      moves = true;
      if (!row.found) {
        changed_ids.push_back(tasks[i].id);
      } else if (row.parsed) {
        changed_ids.push_back(row.parsed->id);
      }
    } else if (row.found && row.parsed) {
      // A purged row's rowid taken by another task: both changed.
      if (tasks[i].id != row.parsed->id) changed_ids.push_back(tasks[i].id);
      changed_ids.push_back(row.parsed->id);
      tasks[i] = std::move(*row.parsed);
      editions[i] = fresh_edition();
      bytes[i] = std::move(row.bytes);
      changed = true;
    }
  }
  if (!moves) return changed;
  std::vector<TaskItem> next_tasks;
  std::vector<std::uint64_t> next_editions;
  std::vector<std::string> next_bytes;
  std::vector<std::int64_t> next_rowids;
  next_tasks.reserve(tasks.size() + read.size());
  next_editions.reserve(tasks.size() + read.size());
  next_bytes.reserve(tasks.size() + read.size());
  next_rowids.reserve(tasks.size() + read.size());
  std::size_t i = 0;
  const auto keep_until = [&](std::int64_t rowid) {
    for (; i < rowids.size() && rowids[i] < rowid; ++i) {
      next_tasks.push_back(std::move(tasks[i]));
      next_editions.push_back(editions[i]);
      next_bytes.push_back(std::move(bytes[i]));
      next_rowids.push_back(rowids[i]);
    }
  };
  for (rows::TaskRowAt& row : read) {
    keep_until(row.rowid);
    const bool had = held(row.rowid, i);
    if (row.found) {
      // Rows whose bytes changed in place were taken in above; the others are kept as they are.
      const bool added = row.parsed && !had;
      next_tasks.push_back(added ? std::move(*row.parsed) : std::move(tasks[i]));
      next_editions.push_back(added ? fresh_edition() : editions[i]);
      next_bytes.push_back(added ? std::move(row.bytes) : std::move(bytes[i]));
      next_rowids.push_back(row.rowid);
    }
    if (had) ++i;
  }
  keep_until(std::numeric_limits<std::int64_t>::max());
  tasks = std::move(next_tasks);
  editions = std::move(next_editions);
  bytes = std::move(next_bytes);
  rowids = std::move(next_rowids);
  return true;
}

}  // namespace

void Database::ReloadMemory::on_row_written(void* memory, int /*op*/, const char* database,
                                            const char* table,
                                            long long rowid) {  // NOLINT(google-runtime-int)
  if (std::string_view(database) != "main") return;
  Written& w = static_cast<ReloadMemory*>(memory)->written;
  const std::string_view name(table);
  if (name == "tasks") {
    if (w.all_tasks) return;
    if (w.tasks.size() >= kMostTaskRowsFollowed) {
      w.all_tasks = true;
      w.tasks = {};
      return;
    }
    w.tasks.push_back(static_cast<std::int64_t>(rowid));
  } else if (name == "classes") {
    w.classes = true;
  } else if (name == "notes") {
    w.notes = true;
  } else if (name == "grades") {
    w.grades = true;
  } else if (name == "study_sessions") {
    w.study_sessions = true;
  }
}

bool PlannerChanges::task_may_have_changed(std::string_view id) const {
  return !task_ids || std::binary_search(task_ids->begin(), task_ids->end(), id);
}

void PlannerChanges::add(const PlannerChanges& later) {
  classes = classes || later.classes;
  tasks = tasks || later.tasks;
  notes = notes || later.notes;
  grades = grades || later.grades;
  study_sessions = study_sessions || later.study_sessions;
  profile = profile || later.profile;
  if (!task_ids || !later.task_ids) {
    task_ids.reset();
    return;
  }
  std::vector<std::string> both;
  both.reserve(task_ids->size() + later.task_ids->size());
  std::ranges::set_union(*task_ids, *later.task_ids, std::back_inserter(both));
  task_ids = std::move(both);
}

Result<PlannerChanges> Database::reload(PlannerData& planner) {
  static std::atomic<std::uint64_t> last_mark{0};
  ReloadMemory& memory = *reloaded_;
  // Nothing committed since the last reload: nothing to read, unless a list did not read then.
  auto stamp = sync_.change_stamp();
  if (!stamp) return std::unexpected(stamp.error());
  const bool ours = planner.reload_mark != 0 && planner.reload_mark == memory.mark;
  if (ours && memory.seen == *stamp && !memory.unread.any()) return PlannerChanges{};
  static const std::vector<std::string> kNoBytes;
  const auto before =
      [&](const std::vector<std::string>& bytes) -> const std::vector<std::string>& {
    return ours ? bytes : kNoBytes;
  };
  // A table read whole, or left out; the tasks may instead be read row by row.
  struct Read {
    std::optional<rows::Reread<ClassItem>> classes;
    std::optional<rows::Reread<TaskItem>> tasks;
    std::optional<std::vector<rows::TaskRowAt>> task_rows;
    std::optional<rows::Reread<Note>> notes;
    std::optional<rows::Reread<GradeItem>> grades;
    std::optional<rows::Reread<StudySession>> study_sessions;
    std::optional<Profile> profile;
    ChangeStamp stamp;
    TableMarks marks;
    ReloadMemory::Unread unread;        // the lists that met a failure
    std::optional<StorageError> error;  // the first failure met
  };
  auto read = sqlite::read_transaction(handle(), [&]() -> Result<Read> {
    Read r;
    // A list that does not read, or a row of it that does not, fails that list alone: what reads
    // of the same commit is taken all the same.
    const auto failed = [&](bool ReloadMemory::Unread::* list, StorageError error) {
      r.unread.*list = true;
      if (!r.error) r.error = std::move(error);
    };
    const auto take_read = [&](auto& into, auto reread, bool ReloadMemory::Unread::* list) {
      if (!reread) return failed(list, std::move(reread.error()));
      if (reread->unread) failed(list, *std::move(reread->unread));
      into = std::move(*reread);
    };
    // The first read fixes the commit this transaction sees (or, when it fails, the stamp's
    // does); the stamp taken after it tells whether another connection's commit is among it.
    auto profile = profile_.get();
    if (profile) {
      r.profile = std::move(*profile);
    } else {
      failed(&ReloadMemory::Unread::profile, std::move(profile.error()));
    }
    auto seen_now = sync_.change_stamp();
    if (!seen_now) return std::unexpected(seen_now.error());
    r.stamp = *seen_now;
    auto marks = sync_.table_marks();
    if (!marks) return std::unexpected(marks.error());
    r.marks = *marks;
    // Only this connection's own writes since: the tables it wrote are read again, and of the
    // tasks only the rows it wrote. Another connection's commit may have written any table whose
    // mark moved (this connection's own writes move them too); an unknown mark always counts.
    // A table that did not read last time is read whole again.
    const bool others =
        !ours || !memory.seen || memory.seen->data_version != r.stamp.data_version;
    const auto moved = [&](std::optional<std::int64_t> TableMarks::* table) {
      return others && (!(r.marks.*table) || r.marks.*table != memory.marks.*table);
    };
    const bool whole = !ours || !memory.seen;
    const ReloadMemory::Written& w = memory.written;
    const ReloadMemory::Unread& unread = memory.unread;
    if (whole || moved(&TableMarks::classes) || w.classes || unread.classes) {
      take_read(r.classes, rows::reread_classes(handle(), planner.classes, before(memory.classes)),
                &ReloadMemory::Unread::classes);
    }
    // The task rows to read again one by one: those this connection wrote, and those another
    // connection's commits marked since the last reload; too many, no mark, or a row that does
    // not read, and the table is read whole.
    bool tasks_whole = whole || w.all_tasks || unread.tasks;
    std::vector<std::int64_t> rowids;
    if (!tasks_whole) rowids = w.tasks;
    if (!tasks_whole && moved(&TableMarks::tasks)) {
      tasks_whole = !r.marks.tasks || !memory.marks.tasks;
      if (!tasks_whole) {
        auto marked = rows::task_rows_marked_after(handle(), *memory.marks.tasks,
                                                   kMostTaskRowsFollowed);
        tasks_whole = !marked || !*marked;
        if (!tasks_whole) rowids.insert(rowids.end(), (*marked)->begin(), (*marked)->end());
      }
    }
    if (!tasks_whole && !rowids.empty() && memory.task_rowids.size() == planner.tasks.size()) {
      std::sort(rowids.begin(), rowids.end());
      rowids.erase(std::unique(rowids.begin(), rowids.end()), rowids.end());
      auto task_rows = rows::reread_tasks_at(handle(), rowids, memory.task_rowids, memory.tasks);
      if (task_rows) {
        // A row deleted without a word to the hook (a REPLACE conflict) shows in the count.
        std::int64_t expected = static_cast<std::int64_t>(planner.tasks.size());
        for (const rows::TaskRowAt& row : *task_rows) {
          const bool had = std::binary_search(memory.task_rowids.begin(),
                                              memory.task_rowids.end(), row.rowid);
          expected += (row.found ? 1 : 0) - (had ? 1 : 0);
        }
        auto count = rows::count_tasks(handle());
        if (count && *count == expected) r.task_rows = std::move(*task_rows);
      }
    }
    if (!r.task_rows && (tasks_whole || !rowids.empty())) {
      take_read(r.tasks, rows::reread_tasks(handle(), planner.tasks, before(memory.tasks)),
                &ReloadMemory::Unread::tasks);
    }
    if (whole || moved(&TableMarks::notes) || w.notes || unread.notes) {
      take_read(r.notes, rows::reread_notes(handle(), planner.notes, before(memory.notes)),
                &ReloadMemory::Unread::notes);
    }
    if (whole || moved(&TableMarks::grades) || w.grades || unread.grades) {
      take_read(r.grades, rows::reread_grades(handle(), planner.grades, before(memory.grades)),
                &ReloadMemory::Unread::grades);
    }
    if (whole || moved(&TableMarks::study_sessions) || w.study_sessions ||
        unread.study_sessions) {
      take_read(r.study_sessions,
                rows::reread_study_sessions(handle(), planner.study_sessions,
                                            before(memory.study_sessions)),
                &ReloadMemory::Unread::study_sessions);
    }
    return r;
  });
  if (!read) return std::unexpected(read.error());
  // A planner this connection did not read has no records of this file to keep in place of
  // what did not read: it is left as it was.
  if (read->error && !ours) return std::unexpected(*std::move(read->error));

  // Everything is read: from here on nothing fails. A list that did not read keeps its records
  // and the stored bytes behind them; one that read but for some rows takes the rows that read.
  PlannerChanges changes;
  const auto take = [](auto& reread, auto& records, std::vector<std::string>& bytes) {
    if (!reread) return false;
    bytes = std::move(reread->bytes);
    records = std::move(*reread).take(records);
    return reread->changed;
  };
  changes.classes = take(read->classes, planner.classes, memory.classes);
  if (read->tasks) {
    memory.task_rowids = std::move(read->tasks->rowids);
    planner.task_editions =
        reread_editions(*read->tasks, ours ? planner.task_editions : std::vector<std::uint64_t>{});
  }
  std::vector<std::string> task_ids;
  if (read->tasks && ours) task_ids = reread_task_ids(*read->tasks, planner.tasks);
  changes.tasks = take(read->tasks, planner.tasks, memory.tasks);
  if (read->task_rows) {
    if (planner.task_editions.size() != planner.tasks.size()) {
      planner.task_editions.resize(planner.tasks.size());
      std::ranges::generate(planner.task_editions, fresh_edition);
    }
    changes.tasks = merge_task_rows(planner.tasks, planner.task_editions, memory.tasks,
                                    memory.task_rowids, *read->task_rows, task_ids);
  }
  std::sort(task_ids.begin(), task_ids.end());
  task_ids.erase(std::unique(task_ids.begin(), task_ids.end()), task_ids.end());
  changes.task_ids = std::move(task_ids);
  changes.notes = take(read->notes, planner.notes, memory.notes);
  changes.grades = take(read->grades, planner.grades, memory.grades);
  changes.study_sessions =
      take(read->study_sessions, planner.study_sessions, memory.study_sessions);
  changes.profile = read->profile && *read->profile != planner.profile;
  if (changes.profile) planner.profile = *std::move(read->profile);
  if (!ours) changes = PlannerChanges::everything();
  changes.unread = std::move(read->error);
  memory.unread = read->unread;
  memory.written = {};
  memory.seen = read->stamp;
  memory.marks = read->marks;
  memory.mark = planner.reload_mark = ++last_mark;
  return changes;
}

void Database::adopt_reload(Database& other) {
  if (&other == this) return;
  // The hook keeps pointing at this connection's memory: its contents are replaced.
  *reloaded_ = std::move(*other.reloaded_);
  *other.reloaded_ = ReloadMemory{};
  // The other connection's commit count means nothing here, and its own writes are in the marks:
  // the next reload compares the tables' marks, as after another connection's commit.
  if (reloaded_->seen) reloaded_->seen->data_version = -1;
  reloaded_->written = {};
}

namespace {

constexpr Instant kRetentionMs = 2'592'000'000;  // 30 days

}  // namespace

Result<std::uint64_t> Database::purge_expired(Instant now) {
  const Instant cutoff = now < std::numeric_limits<Instant>::min() + kRetentionMs
                             ? std::numeric_limits<Instant>::min()
                             : now - kRetentionMs;
  return sqlite::write_transaction(handle(), [&]() -> Result<std::uint64_t> {
    // Only what is deleted goes. A live note or grade under a deleted class (written by an
    // older version or another device) brings its class back, as writing it here would have.
    if (auto held = rows::bring_back_held_classes(handle(), now); !held) {
      return std::unexpected(held.error());
    }
    // Only what carries the class's stamp goes with it. A task restored on its own while its
    // class stayed deleted is live and shown in the Inbox, and one deleted again on its own has
    // days of its own left: the class's purge moves either to the Inbox for good.
    auto keep = sqlite::Statement::prepare(
        handle(),
        "UPDATE tasks SET class_id = '', updated_at = ?2 WHERE class_id IN\n"
        "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)\n"
        "AND deleted_at IS NOT (SELECT deleted_at FROM classes WHERE id = tasks.class_id)");
    if (!keep) return std::unexpected(keep.error());
    keep->bind_int(1, cutoff).bind_int(2, now);
    if (auto r = keep->run(); !r) return std::unexpected(r.error());
    std::uint64_t removed = 0;
    std::vector<std::string> gone_tasks;
    for (std::string_view sql : {
             "DELETE FROM tasks WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)\n"
             "RETURNING id",
             // A note deleted on its own keeps its own days, read as an Inbox note.
             "DELETE FROM notes WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)\n"
             "AND deleted_at = (SELECT deleted_at FROM classes WHERE id = notes.class_id)",
             "DELETE FROM grades WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM tasks WHERE deleted_at IS NOT NULL AND deleted_at <= ?1 RETURNING id",
             "DELETE FROM notes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM grades WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
         }) {
      auto stmt = sqlite::Statement::prepare(handle(), sql);
      if (!stmt) return std::unexpected(stmt.error());
      stmt->bind_int(1, cutoff);
      // The tasks' statements name the rows they take, for those tasks' blocks to go too.
      if (auto r = purged_tasks::take(*stmt, gone_tasks); !r) return std::unexpected(r.error());
      removed += static_cast<std::uint64_t>(stmt->changes());
    }
    if (auto r = purged_tasks::drop_blocks(handle(), gone_tasks, now); !r) {
      return std::unexpected(r.error());
    }
    return removed;
  });
}

Result<void> Database::clear_planner(const Profile& profile,
                                     const std::vector<std::pair<std::string, Json>>& kept_values,
                                     Instant now) {
  return sqlite::write_transaction(handle(), [&]() -> Result<void> {
    if (auto r = sqlite::exec(handle(),
                              "DELETE FROM notes; DELETE FROM grades; DELETE FROM study_sessions;\n"
                              "DELETE FROM tasks; DELETE FROM classes;\n"
                              "DELETE FROM kept WHERE key <> 'pet';");
        !r) {
      return r;
    }
    for (const auto& [key, value] : kept_values) {
      if (auto r = kept_.save(key, value, now); !r) return r;
    }
    return profile_.save(profile, now);
  });
}

Result<void> Database::import(const std::vector<ClassItem>& classes,
                              const std::vector<TaskItem>& tasks, Instant now) {
  return sqlite::write_transaction(handle(), [&]() -> Result<void> {
    if (auto r = rows::write_classes(handle(), classes, now); !r) return r;
    return rows::write_tasks(handle(), tasks, now);
  });
}

Result<void> Database::apply_import(const ImportWrites& w, Instant now) {
  return sqlite::write_transaction(handle(), [&]() -> Result<void> {
    for (const auto& edit : w.classes) {
      if (auto r = classes_.save_edit(edit, now); !r) return std::unexpected(r.error());
    }
    for (const auto& edit : w.tasks) {
      if (auto r = tasks_.save_edit(edit, now); !r) return std::unexpected(r.error());
    }
    if (auto r = rows::write_notes(handle(), w.notes); !r) return r;
    if (auto held = rows::bring_back_held_classes(handle(), now); !held) {
      return std::unexpected(held.error());
    }
    for (const std::string& id : w.removed_classes) {
      if (auto r = rows::soft_delete_class(handle(), id, now); !r) return r;
    }
    for (const std::string& id : w.removed_tasks) {
      if (auto r = rows::soft_delete_task(handle(), id, now); !r) return r;
    }
    if (w.profile) {
      if (auto r = profile_.save_edit(*w.profile, now); !r) return std::unexpected(r.error());
    }
    return {};
  });
}

}  // namespace quillmark::storage
