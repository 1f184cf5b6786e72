// Writing a restored planner: only what differs from what is stored, so that a restore of what
// is already here writes nothing (no row's update time moves, nothing is pushed again).
#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "domain/documents/backup_file.hpp"
#include "domain/documents/collection_documents.hpp"
#include "domain/documents/record_documents.hpp"
#include "domain/documents/study_sessions.hpp"
#include "domain/grades/grade_collection.hpp"
#include "storage/class_holding.hpp"
#include "storage/database.hpp"
#include "storage/edit_writes.hpp"
#include "storage/row_reads.hpp"
#include "storage/row_writes.hpp"
#include "storage/sqlite_statement.hpp"

namespace quillmark::storage {

namespace {

using Ids = std::set<std::string, std::less<>>;

// The records of `wanted` to write, each beside the stored record of its id (none: a new one):
// the last of each id (a later one takes an earlier one's place, as successive upserts would),
// unless its document equals that of the stored record of its id. `ids` receives every id wanted.
template <class Record>
using Writes = std::vector<std::pair<Record, const Record*>>;

template <class Record, class Document>
Writes<Record> differing(const std::vector<Record>& stored, const std::vector<Record>& wanted,
                         Document document, Ids& ids) {
  std::vector<const Record*> last;
  for (auto it = wanted.rbegin(); it != wanted.rend(); ++it) {
    if (ids.insert(it->id).second) last.push_back(&*it);
  }
  std::reverse(last.begin(), last.end());
  std::map<std::string_view, const Record*> stored_by_id;
  for (const Record& s : stored) stored_by_id.emplace(s.id, &s);
  Writes<Record> out;
  for (const Record* r : last) {
    const auto same = stored_by_id.find(r->id);
    const Record* was = same == stored_by_id.end() ? nullptr : same->second;
    if (was == nullptr || document(*was) != document(*r)) out.emplace_back(*r, was);
  }
  return out;
}

// Writes each record onto its stored row, only the columns whose values differ from the stored
// record's (so that what the read could not hold stays as stored, byte for byte); the new records
// all at once through `save_all`, as a first sync or a restore brings thousands.
template <class Record, class SaveAll>
auto onto_stored_rows(sqlite3* db, std::string_view upsert, Instant now, SaveAll save_all) {
  return [=](const Writes<Record>& writes) -> Result<void> {
    std::vector<Record> fresh;
    const auto write = rows::onto_stored_row<Record>(db, upsert, now, [&](const Record& r) {
      fresh.push_back(r);
      return Result<void>{};
    });
    for (const auto& [record, stored] : writes) {
      if (auto r = write(record, stored); !r) return r;
    }
    return fresh.empty() ? Result<void>{} : save_all(fresh);
  };
}

// Deletes, with `delete_by_id` (a constant statement), the stored records whose id is not among
// `ids`; returns how many rows went.
template <class Record>
Result<std::size_t> delete_others(sqlite3* db, std::string_view delete_by_id,
                                  const std::vector<Record>& stored, const Ids& ids) {
  std::size_t deleted = 0;
  for (const Record& s : stored) {
    if (ids.contains(s.id)) continue;
    auto n = rows::run_by_id(db, delete_by_id, s.id);
    if (!n) return std::unexpected(n.error());
    deleted += static_cast<std::size_t>(*n);
  }
  return deleted;
}

// Brings one table to `wanted`: writes what differs and, with `wipe`, deletes what `wanted`
// lacks. Returns the rows written or deleted.
template <class Record, class Read, class Document, class Write>
Result<std::size_t> bring_table(sqlite3* db, Read read, std::string_view delete_by_id,
                                const std::vector<Record>& wanted, bool wipe, Document document,
                                Write write) {
  auto stored = read(db);
  if (!stored) return std::unexpected(stored.error());
  Ids ids;
  const Writes<Record> changed = differing(*stored, wanted, document, ids);
  std::size_t touched = changed.size();
  if (wipe) {
    auto deleted = delete_others(db, delete_by_id, *stored, ids);
    if (!deleted) return std::unexpected(deleted.error());
    touched += *deleted;
  }
  if (auto r = write(changed); !r) return std::unexpected(r.error());
  return touched;
}

bool is_backup_collection(std::string_view key) {
  return std::ranges::find(domain::kBackupCollections, key) != std::end(domain::kBackupCollections);
}

}  // namespace

Result<std::size_t> Database::write_changes(const PlannerContents& contents, bool wipe,
                                            Instant now) {
  sqlite3* db = handle();
  static const Json no_kept = Json::object();
  const Json& kept = contents.kept.is_object() ? contents.kept : no_kept;
  // A collection the contents leave out stays as stored in a merge and goes in a replace.
  static const Json none = Json::array();
  const auto given = [&](std::string_view key) -> const Json* {
    const auto it = kept.find(key);
    if (it != kept.end()) return &*it;
    return wipe ? &none : nullptr;
  };
  std::vector<Note> notes;
  if (const Json* value = given("notes")) {
    auto read = domain::read_notes(*value);
    if (!read) return std::unexpected(StorageError::json(read.error()));
    notes = std::move(*read);
  }

  // A merge keeps what was written here since: a class live here that the file holds as
  // deleted stays live while live records still stand under it once the file is in (tasks too,
  // which would otherwise leave it for the Inbox).
  std::vector<std::string> live_here;
  if (!wipe) {
    auto stored = rows::read_classes(db);
    if (!stored) return std::unexpected(stored.error());
    for (const ClassItem& c : contents.classes) {
      const ClassItem* was = record_by_id(*stored, c.id);
      if (c.deleted_at && was != nullptr && !was->deleted_at) live_here.push_back(c.id);
    }
  }

  // Each record onto its stored row, the new ones together through their table's upsert.
  const auto class_writes = onto_stored_rows<ClassItem>(
      db, rows::kClassUpsert, now,
      [&](const std::vector<ClassItem>& c) { return rows::write_classes(db, c, now); });
  const auto task_writes = onto_stored_rows<TaskItem>(
      db, rows::kTaskUpsert, now,
      [&](const std::vector<TaskItem>& t) { return rows::write_tasks(db, t, now); });
  const auto grade_writes = onto_stored_rows<GradeItem>(
      db, rows::kGradeUpsert, now,
      [&](const std::vector<GradeItem>& g) { return rows::write_grades(db, g, now); });
  const auto note_writes =
      onto_stored_rows<Note>(db, rows::kNoteUpsert, now,
                             [&](const std::vector<Note>& n) { return rows::write_notes(db, n); });
  std::size_t touched = 0;
  const auto count = [&](Result<std::size_t> n) {
    if (n) touched += *n;
    return n;
  };
  if (auto n = count(bring_table(db, rows::read_classes, "DELETE FROM classes WHERE id = ?1",
                                 contents.classes, wipe, domain::class_to_json, class_writes));
      !n) {
    return n;
  }
  if (auto n = count(bring_table(db, rows::read_tasks, "DELETE FROM tasks WHERE id = ?1",
                                 contents.tasks, wipe, domain::task_to_json, task_writes));
      !n) {
    return n;
  }
  if (const Json* grades = given("grades")) {
    if (auto n = count(bring_table(db, rows::read_grades, "DELETE FROM grades WHERE id = ?1",
                                   domain::normalize_grades(*grades), wipe, domain::grade_to_json,
                                   grade_writes));
        !n) {
      return n;
    }
  }
  if (given("notes") != nullptr) {
    if (auto n = count(bring_table(db, rows::read_notes, "DELETE FROM notes WHERE id = ?1", notes,
                                   wipe, domain::note_to_json, note_writes));
        !n) {
      return n;
    }
  }
  if (const Json* sessions = given("studySessions")) {
    if (auto n = count(bring_table(
            db, rows::read_study_sessions, "DELETE FROM study_sessions WHERE id = ?1",
            domain::normalize_study_sessions(*sessions), wipe, domain::study_session_to_json,
            [&](const Writes<StudySession>& writes) {
              std::vector<StudySession> s;
              for (const auto& [session, stored] : writes) s.push_back(session);
              return rows::write_sessions(db, s);
            }));
        !n) {
      return n;
    }
  }

  for (const std::string& id : live_here) {
    if (auto back = rows::bring_back_held_classes(db, now, id, {.notes = true, .tasks = true});
        !back) {
      return std::unexpected(back.error());
    }
  }
  auto held = rows::bring_back_held_classes(db, now);
  if (!held) return std::unexpected(held.error());
  touched += static_cast<std::size_t>(*held);

  // The other keys are kept rows, each one document.
  const auto tables_own = [](std::string_view key) {
    return key == "grades" || key == "notes" || key == "studySessions";
  };
  auto stored = kept_.all();
  if (!stored) return std::unexpected(stored.error());
  for (const auto& [key, value] : stored->items()) {
    if (!wipe || tables_own(key) || kept.contains(key)) continue;
    auto n = rows::run_by_id(db, "DELETE FROM kept WHERE key = ?1", key);
    if (!n) return std::unexpected(n.error());
    touched += static_cast<std::size_t>(*n);
  }
  for (const auto& [key, value] : kept.items()) {
    if (tables_own(key)) continue;
    const auto was = stored->find(key);
    if (was != stored->end() && *was == value) continue;
    // An empty collection reads the same as none kept.
    if (was == stored->end() && is_backup_collection(key) && value.is_array() && value.empty()) {
      continue;
    }
    if (auto r = kept_.save(key, value, now); !r) return std::unexpected(r.error());
    ++touched;
  }

  if (contents.profile) {
    auto profile = profile_.get();
    if (!profile) return std::unexpected(profile.error());
    if (!(*profile == *contents.profile)) {
      if (auto r = profile_.save(*contents.profile, now); !r) return std::unexpected(r.error());
      ++touched;
    }
  }
  return touched;
}

}  // namespace quillmark::storage
