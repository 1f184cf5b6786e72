#pragma once
// One planner in one SQLite file. A Database owns one connection and is used by one thread at a
// time; every thread that needs the planner opens its own Database on the same file. Each table
// has a small store borrowing that connection; writes that span the planner stay here.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/core/planner_contents.hpp"
#include "domain/core/record_edit.hpp"
#include "storage/class_store.hpp"
#include "storage/device_settings.hpp"
#include "storage/grade_store.hpp"
#include "storage/kept_store.hpp"
#include "storage/note_store.hpp"
#include "storage/profile_store.hpp"
#include "storage/storage_error.hpp"
#include "storage/study_session_store.hpp"
#include "storage/sync_store.hpp"
#include "storage/task_store.hpp"

struct sqlite3;

namespace quillmark::storage {

using domain::ClassItem;
using domain::GradeItem;
using domain::Instant;
using domain::Json;
using domain::Note;
using domain::PlannerContents;
using domain::Profile;
using domain::StudySession;
using domain::TaskItem;

inline constexpr std::int64_t kSchemaVersion = 9;

// The reviewed writes of an import, applied in one transaction. An existing record goes in as
// the edit of the copy it was made from, written onto the record as stored.
struct ImportWrites {
  std::vector<domain::RecordEdit<ClassItem>> classes;
  std::vector<domain::RecordEdit<TaskItem>> tasks;
  std::vector<Note> notes;  // new ones
  std::vector<std::string> removed_classes;  // soft-deleted with their children
  std::vector<std::string> removed_tasks;
  std::optional<domain::RecordEdit<Profile>> profile;
};

// The record with that id in one of the planner's lists, or null.
template <typename Record>
const Record* record_by_id(const std::vector<Record>& records, std::string_view id) {
  for (const Record& record : records) {
    if (record.id == id) return &record;
  }
  return nullptr;
}

// That record, or null when there is none or it is deleted.
template <typename Record>
const Record* live_record(const Record* record) {
  return record != nullptr && !record->deleted_at ? record : nullptr;
}

// The whole planner as loaded at start and after every change, from one commit. Its records are
// never patched in memory (the profile aside): a reload takes unchanged ones over as they are.
struct PlannerData {
  std::vector<ClassItem> classes;  // by name without regard to case, all rows
  std::vector<TaskItem> tasks;     // the table's own (rowid) order
  std::vector<Note> notes;         // by date, then update time, newest first
  std::vector<GradeItem> grades;
  std::vector<StudySession> study_sessions;
  Profile profile;
  // By id, deleted records included; null when there is none.
  const TaskItem* find_task(std::string_view id) const { return record_by_id(tasks, id); }
  const ClassItem* find_class(std::string_view id) const { return record_by_id(classes, id); }
  const Note* find_note(std::string_view id) const { return record_by_id(notes, id); }
  const GradeItem* find_grade(std::string_view id) const { return record_by_id(grades, id); }
  const StudySession* find_study_session(std::string_view id) const {
    return record_by_id(study_sessions, id);
  }
  // By id, null for a deleted record too.
  const TaskItem* find_live_task(std::string_view id) const { return live_record(find_task(id)); }
  const ClassItem* find_live_class(std::string_view id) const {
    return live_record(find_class(id));
  }
  const Note* find_live_note(std::string_view id) const { return live_record(find_note(id)); }
  std::uint64_t reload_mark = 0;  // which reload filled it; 0 when read whole
  // Per task, which read made its record: a place holding the same edition as before holds the
  // same record, unchanged. Set by reloads alone.
  std::vector<std::uint64_t> task_editions;

  // The task editions, when this is a reload's planner as the reload left it (records are never
  // patched in memory after one); empty otherwise, when nothing is known of them.
  std::span<const std::uint64_t> known_task_editions() const {
    if (reload_mark == 0 || task_editions.size() != tasks.size()) return {};
    return task_editions;
  }
  // The edition of the task at `place`, 0 when not known.
  std::uint64_t known_task_edition(std::size_t place) const {
    const auto known = known_task_editions();
    return place < known.size() ? known[place] : 0;
  }
};

// What a reload changed, list by list, and of the tasks which rows.
struct PlannerChanges {
  bool classes = false;
  bool tasks = false;
  bool notes = false;
  bool grades = false;
  bool study_sessions = false;
  bool profile = false;
  // The ids of the tasks whose row was read anew, added or gone (ascending, once each): every
  // task whose record changed, and perhaps one whose row only moved; a task whose stored row did
  // not change is not among them. Empty when not known (a planner read whole for the first
  // time): any task may have changed.
  std::optional<std::vector<std::string>> task_ids = std::vector<std::string>{};
  // Why a list, or a row of it, did not read: the first failure met, none when all read. Such a
  // list kept its records; of a list that read but for some rows, only those rows are left out.
  std::optional<StorageError> unread;
  // Every list changed, and any task with it: a planner read whole.
  static PlannerChanges everything() {
    return PlannerChanges{true, true, true, true, true, true, std::nullopt, std::nullopt};
  }
  bool any() const { return classes || tasks || notes || grades || study_sessions || profile; }
  // Whether the task `id` may have changed: listed, or not known.
  bool task_may_have_changed(std::string_view id) const;
  // Adds what a later reload of the same planner changed.
  void add(const PlannerChanges& later);
  bool operator==(const PlannerChanges&) const = default;
};

class Database {
 public:
  // Opens or creates the file and brings it to schema version 10. A file it creates (and its
  // journal files) can be read by the owner alone. Before moving old kept collections into
  // tables, a copy of the file is left beside it as "<file>.pre-v9". A failure that a journal
  // file in the way explains names that file.
  static Result<Database> open(const std::filesystem::path& path);

  Database(Database&&) noexcept = default;
  Database& operator=(Database&&) noexcept = default;
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;
  ~Database() = default;

  const std::filesystem::path& path() const { return path_; }
  // SQLite opened the file for reading only (the system refuses this user writes): every change
  // will fail.
  bool read_only() const;
  // Why the last write failed in the database (a full disk, a file that went away), until a
  // later write changes something; none otherwise.
  std::optional<StorageError> last_write_failure() const;
  Result<std::int64_t> schema_version();

  TaskStore& tasks() { return tasks_; }
  ClassStore& classes() { return classes_; }
  NoteStore& notes() { return notes_; }
  GradeStore& grades() { return grades_; }
  StudySessionStore& study_sessions() { return study_sessions_; }
  ProfileStore& profile() { return profile_; }
  KeptStore& kept() { return kept_; }
  DeviceSettings& device_settings() { return device_settings_; }
  SyncStore& sync() { return sync_; }

  // Runs `body` in one write transaction; the stores' writes inside it join it, and a failure
  // returned by `body` rolls every one of them back.
  Result<void> write_transaction(const std::function<Result<void>()>& body);

  // Every table the window shows, read in one transaction.
  Result<PlannerData> load_all();
  // Brings a planner this connection reloaded before up to date, as load_all would, doing only
  // the work a change needs: nothing is read while no commit reached the file since (this
  // connection's writes, or another connection's by PRAGMA data_version), and only rows whose
  // stored bytes changed are parsed again; the profile is always read. A planner not filled by
  // this connection's last reload is read whole. While no other connection committed, only
  // the tables this connection wrote are read, and of the tasks only the rows it wrote (an
  // update hook notes them); after another connection's commit, the tables whose marks moved
  // (every connection's writes move them) are read whole besides. A list that does not read
  // keeps its records, a row that does not is left out, the rest is taken, and the result's
  // `unread` says why; that list is read again at every reload until it reads. A planner not
  // filled here has nothing to keep: a list that does not read fails the reload, as does any
  // other failure, and the planner is left as it was.
  Result<PlannerChanges> reload(PlannerData& planner);
  // Takes over the last reload of `other`, a connection to the same file that read a planner
  // whole (on a worker): this connection's next reload of that planner reads only what was
  // written since, by either connection, as if this one had read it. `other` forgets it.
  void adopt_reload(Database& other);

  // Removes rows deleted 30 days ago or earlier; returns how many.
  Result<std::uint64_t> purge_expired(Instant now);
  // Empties the planner but for the kept "pet", then writes the given kept values and profile.
  Result<void> clear_planner(const Profile& profile,
                             const std::vector<std::pair<std::string, Json>>& kept_values,
                             Instant now);
  // Upserts every class, then every task.
  Result<void> import(const std::vector<ClassItem>& classes, const std::vector<TaskItem>& tasks,
                      Instant now);
  Result<void> apply_import(const ImportWrites& writes, Instant now);

  // Whole-planner writes, each in one transaction. apply_pulled writes nothing and returns false
  // when the planner version is no longer `expected_version`.
  Result<bool> apply_pulled(std::string_view account, std::int64_t expected_version,
                            const PlannerContents& contents, const SyncSnapshot& snapshot,
                            Instant now);
  Result<void> adopt_into_empty_account(const PlannerContents& contents, Instant now);
  // Writes what of `contents` differs from what is stored and, with `wipe`, deletes what they
  // lack; returns the rows written or deleted (none when everything was already so).
  Result<std::size_t> restore(const PlannerContents& contents, bool wipe, Instant now);
  // The same, but only while the planner version is still `expected_version`: otherwise nothing
  // is written and the result is none.
  Result<std::optional<std::size_t>> restore_at_version(const PlannerContents& contents, bool wipe,
                                                        std::int64_t expected_version, Instant now);

 private:
  struct Close {
    void operator()(sqlite3* db) const;
  };

  Database(sqlite3* db, std::filesystem::path path);
  static Result<Database> open_file(const std::filesystem::path& path);
  sqlite3* handle() const { return db_.get(); }
  Result<void> migrate();
  Result<void> write_planner(const PlannerContents& contents, bool wipe, Instant now);
  Result<std::size_t> write_changes(const PlannerContents& contents, bool wipe, Instant now);
  Result<bool> has_saved_work();

  // What the last reload read: the commit it saw and the stored bytes behind its records, and
  // which rows this connection has written since (a rolled-back write too: reading a row again
  // that did not change costs a little and changes nothing).
  struct ReloadMemory {
    std::uint64_t mark = 0;
    std::optional<ChangeStamp> seen;
    TableMarks marks;  // as the last reload read them
    // Each row's stored bytes, in the order of the planner's records.
    std::vector<std::string> classes, tasks, notes, grades, study_sessions;
    std::vector<std::int64_t> task_rowids;  // ascending, beside `tasks`
    struct Written {
      bool classes = false, notes = false, grades = false, study_sessions = false;
      bool all_tasks = false;           // too many task rows to follow one by one
      std::vector<std::int64_t> tasks;  // rowids, repeats allowed
    } written;
    // The lists the last reload could not read, or read but for a row.
    struct Unread {
      bool classes = false, tasks = false, notes = false, grades = false, study_sessions = false;
      bool profile = false;
      bool any() const { return classes || tasks || notes || grades || study_sessions || profile; }
    } unread;
    static void on_row_written(void* memory, int op, const char* database, const char* table,
                               long long rowid);  // NOLINT(google-runtime-int): SQLite's type
  };
  std::unique_ptr<ReloadMemory> reloaded_ = std::make_unique<ReloadMemory>();

  // The stores keep the raw handle, which a move of the owner leaves where it is.
  std::unique_ptr<sqlite3, Close> db_;
  std::filesystem::path path_;
  TaskStore tasks_;
  ClassStore classes_;
  NoteStore notes_;
  GradeStore grades_;
  StudySessionStore study_sessions_;
  ProfileStore profile_;
  KeptStore kept_;
  DeviceSettings device_settings_;
  SyncStore sync_;
};

}  // namespace quillmark::storage
