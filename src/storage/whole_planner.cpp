#include "storage/database.hpp"

#include <atomic>
#include <limits>

#include "domain/documents/collection_documents.hpp"
#include "domain/documents/study_sessions.hpp"
#include "domain/grades/grade_collection.hpp"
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
    if (auto r = write_planner(contents, true, now); !r) return std::unexpected(r.error());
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

Result<void> Database::restore(const PlannerContents& contents, bool wipe, Instant now) {
  return sqlite::write_transaction(handle(), [&]() { return write_planner(contents, wipe, now); });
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

Result<PlannerChanges> Database::reload(PlannerData& planner) {
  static std::atomic<std::uint64_t> last_mark{0};
  ReloadMemory& memory = *reloaded_;
  // Taken before reading: a commit landing after this is seen by the next reload.
  auto stamp = sync_.change_stamp();
  if (!stamp) return std::unexpected(stamp.error());
  const bool ours = planner.reload_mark != 0 && planner.reload_mark == memory.mark;
  if (ours && memory.seen == *stamp) return PlannerChanges{};
  static const std::vector<std::string> kNoBytes;
  const auto before =
      [&](const std::vector<std::string>& bytes) -> const std::vector<std::string>& {
    return ours ? bytes : kNoBytes;
  };
  struct Read {
    rows::Reread<ClassItem> classes;
    rows::Reread<TaskItem> tasks;
    rows::Reread<Note> notes;
    rows::Reread<GradeItem> grades;
    rows::Reread<StudySession> study_sessions;
    Profile profile;
  };
  auto read = sqlite::read_transaction(handle(), [&]() -> Result<Read> {
    auto classes = rows::reread_classes(handle(), planner.classes, before(memory.classes));
    if (!classes) return std::unexpected(classes.error());
    auto tasks = rows::reread_tasks(handle(), planner.tasks, before(memory.tasks));
    if (!tasks) return std::unexpected(tasks.error());
    auto notes = rows::reread_notes(handle(), planner.notes, before(memory.notes));
    if (!notes) return std::unexpected(notes.error());
    auto grades = rows::reread_grades(handle(), planner.grades, before(memory.grades));
    if (!grades) return std::unexpected(grades.error());
    auto sessions = rows::reread_study_sessions(handle(), planner.study_sessions,
                                                before(memory.study_sessions));
    if (!sessions) return std::unexpected(sessions.error());
    auto profile = profile_.get();
    if (!profile) return std::unexpected(profile.error());
    return Read{std::move(*classes), std::move(*tasks),    std::move(*notes),
                std::move(*grades),  std::move(*sessions), std::move(*profile)};
  });
  if (!read) return std::unexpected(read.error());

  // Everything is read: from here on nothing fails.
  PlannerChanges changes{read->classes.changed,        read->tasks.changed,
                         read->notes.changed,          read->grades.changed,
                         read->study_sessions.changed, read->profile != planner.profile};
  if (!ours) changes = {true, true, true, true, true, true};
  memory.classes = std::move(read->classes.bytes);
  memory.tasks = std::move(read->tasks.bytes);
  memory.notes = std::move(read->notes.bytes);
  memory.grades = std::move(read->grades.bytes);
  memory.study_sessions = std::move(read->study_sessions.bytes);
  planner.classes = std::move(read->classes).take(planner.classes);
  planner.tasks = std::move(read->tasks).take(planner.tasks);
  planner.notes = std::move(read->notes).take(planner.notes);
  planner.grades = std::move(read->grades).take(planner.grades);
  planner.study_sessions = std::move(read->study_sessions).take(planner.study_sessions);
  if (changes.profile) planner.profile = std::move(read->profile);
  memory.seen = *stamp;
  memory.mark = planner.reload_mark = ++last_mark;
  return changes;
}

namespace {

constexpr Instant kRetentionMs = 2'592'000'000;  // 30 days

}  // namespace

Result<std::uint64_t> Database::purge_expired(Instant now) {
  const Instant cutoff = now < std::numeric_limits<Instant>::min() + kRetentionMs
                             ? std::numeric_limits<Instant>::min()
                             : now - kRetentionMs;
  return sqlite::write_transaction(handle(), [&]() -> Result<std::uint64_t> {
    std::uint64_t removed = 0;
    for (std::string_view sql : {
             "DELETE FROM tasks WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM notes WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM grades WHERE class_id IN\n"
             "(SELECT id FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1)",
             "DELETE FROM classes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM tasks WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM notes WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
             "DELETE FROM grades WHERE deleted_at IS NOT NULL AND deleted_at <= ?1",
         }) {
      auto stmt = sqlite::Statement::prepare(handle(), sql);
      if (!stmt) return std::unexpected(stmt.error());
      stmt->bind_int(1, cutoff);
      if (auto r = stmt->run(); !r) return std::unexpected(r.error());
      removed += static_cast<std::uint64_t>(stmt->changes());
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
    if (auto r = rows::write_classes(handle(), w.classes, now); !r) return r;
    if (auto r = rows::write_tasks(handle(), w.tasks, now); !r) return r;
    if (auto r = rows::write_notes(handle(), w.notes); !r) return r;
    for (const std::string& id : w.removed_classes) {
      if (auto r = rows::soft_delete_class(handle(), id, now); !r) return r;
    }
    for (const std::string& id : w.removed_tasks) {
      if (auto r = rows::soft_delete_task(handle(), id, now); !r) return r;
    }
    if (w.profile) return profile_.save(*w.profile, now);
    return {};
  });
}

}  // namespace quillmark::storage
