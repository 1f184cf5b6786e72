#pragma once
// The three-way merge of a pulled table: the device's records, the server's records and the
// hash of their last agreement. Whole records are taken from one side, decided by row hashes
// only, never field by field. Pure: no input or output.

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "sync/engine.hpp"
#include "sync/row.hpp"

namespace quillmark::sync::merge {

enum class Presence { Absent, Present, Any };

// The test a rule needs besides presence; rows are compared by the hash of their canonical text.
enum class Check {
  None,
  RowsEqual,
  DeviceMatchesBase,
  ServerMatchesBase,
  RowsDiffer,
  // This device holds the record live while the server holds it deleted or not at all.
  EditAgainstDeletion,
};

enum class Outcome {
  TakeServer,
  KeepDevice,
  // Changed on both sides, or deleted here while the server removed it; what happens depends on
  // the table's conflict policy.
  Conflict,
  // The server no longer has it and the device did not change it: it leaves the device too.
  Drop,
  // The device deleted it for good while the server still holds it unchanged since the last
  // agreement: it stays gone here and the next push deletes it on the server.
  DeleteOnServer,
  // Edited here since the agreement while deleted elsewhere: the device's record stays live and
  // whole under its own id, and the next push sends it. A copy of it would stand beside the
  // record this device's own next save brings back.
  KeepEditOverDeletion,
};

struct MergeRule {
  Presence device;
  Presence server;
  Presence base;
  Check check;
  Outcome outcome;
};

// The first rule that matches decides. Kept as data so the tests can walk every combination.
inline constexpr std::array<MergeRule, 13> kMergeRules{{
    {Presence::Present, Presence::Present, Presence::Any, Check::RowsEqual, Outcome::TakeServer},
    {Presence::Present, Presence::Present, Presence::Present, Check::DeviceMatchesBase,
     Outcome::TakeServer},
    {Presence::Present, Presence::Present, Presence::Present, Check::ServerMatchesBase,
     Outcome::KeepDevice},
    // An edit made here since the agreement is never lost to a deletion made elsewhere.
    {Presence::Present, Presence::Present, Presence::Present, Check::EditAgainstDeletion,
     Outcome::KeepEditOverDeletion},
    {Presence::Present, Presence::Present, Presence::Present, Check::None, Outcome::Conflict},
    {Presence::Present, Presence::Present, Presence::Absent, Check::RowsDiffer, Outcome::Conflict},
    {Presence::Present, Presence::Absent, Presence::Absent, Check::None, Outcome::KeepDevice},
    {Presence::Present, Presence::Absent, Presence::Present, Check::DeviceMatchesBase,
     Outcome::Drop},
    {Presence::Present, Presence::Absent, Presence::Present, Check::EditAgainstDeletion,
     Outcome::KeepEditOverDeletion},
    // Deleted here, removed there: the device's deletion stays (a note's as a deleted copy).
    {Presence::Present, Presence::Absent, Presence::Present, Check::None, Outcome::Conflict},
    {Presence::Absent, Presence::Present, Presence::Present, Check::ServerMatchesBase,
     Outcome::DeleteOnServer},
    {Presence::Absent, Presence::Present, Presence::Any, Check::None, Outcome::TakeServer},
    // Neither side holds it: nothing to merge (the id never reaches the list to decide).
    {Presence::Absent, Presence::Absent, Presence::Any, Check::None, Outcome::Drop},
}};

// What a rule may ask about one id; each test is evaluated only when a rule needs it.
struct Facts {
  bool device = false;
  bool server = false;
  bool base = false;
  // Whether each side's record is live; a record type without a deletion stamp always is.
  bool device_live = true;
  bool server_live = true;
  std::function<bool()> rows_equal;
  std::function<bool()> device_matches_base;
  std::function<bool()> server_matches_base;
};

Outcome decide(const Facts& facts);

// What a conflict does to the table.
enum class ConflictPolicy {
  // The server's version stays (when it has one); the device's is handed back to become a copy
  // (notes).
  TakeServerKeepCopy,
  // Both versions stay where they are: the device keeps its record, the snapshot keeps the old
  // agreement, so neither side's edit is lost and the conflict is reported again until resolved.
  // A record the server no longer holds has no version to hold against: the device's stays, as a
  // record never acknowledged that the next push sends.
  HoldDevice,
};

template <class Record>
struct Conflict {
  Record device;
  // None when the server deleted the record.
  std::optional<Record> server;
  std::string id;
};

template <class Record>
struct TableMerge {
  std::vector<Record> merged;
  std::vector<Conflict<Record>> conflicts;
  // Where the table keeps copies (notes): the server's deleted versions that an edit made here
  // outlived and that hold words the edit does not, to become deleted copies, so that what the
  // other device wrote before it deleted is still found among the deleted.
  std::vector<Record> outlived;
  // Ids this device keeps out of the push until the conflict is resolved: held conflicts and
  // rows the server holds but that did not read.
  std::vector<std::string> held;
};

template <class Record>
struct TableSpec {
  std::string table;
  std::function<row::Row(const Record&, std::string_view)> row;
  std::function<std::string(const Record&)> id;
  std::vector<std::string> optional_columns;
  ConflictPolicy policy = ConflictPolicy::HoldDevice;
};

std::string row_hash(const row::Row& row);
// Whether two rows differ in more than their update and deletion stamps.
bool differ_beyond_stamps(const row::Row& a, const row::Row& b);

// Whether a record is live: not soft-deleted, or of a type that is never soft-deleted.
template <class Record>
bool live(const Record& record) {
  if constexpr (requires { record.deleted_at.has_value(); }) {
    return !record.deleted_at.has_value();
  } else {
    return true;
  }
}

// Merges one table and sets the new snapshot's entry for it: the hash of every server row, save
// the ids whose old agreement must stay (held conflicts, unreadable rows, deletions to send).
// `unreadable` names server rows that were left out because they did not read: their device
// record stays untouched rather than being taken as deleted on the server. `device_hashes`, when
// given for exactly these device records (same ids, same order), spares hashing them again.
template <class Record>
TableMerge<Record> merge_table(const std::vector<Record>& device, std::vector<Record> server,
                               const engine::Snapshot& old_snapshot, std::string_view user_id,
                               engine::Snapshot& new_snapshot, const TableSpec<Record>& spec,
                               const std::set<std::string>& unreadable = {},
                               const engine::RowHashes* device_hashes = nullptr) {
  const engine::HashMap base = old_snapshot.table(spec.table);
  std::map<std::string, const Record*> device_by_id;
  for (const Record& r : device) device_by_id[spec.id(r)] = &r;
  std::map<std::string, const Record*> server_by_id;
  for (const Record& r : server) server_by_id[spec.id(r)] = &r;

  // Each row hashed once: the server's for the new agreement and the comparisons, the device's
  // only when no hash of it was handed in.
  engine::HashMap server_hash;
  std::map<std::string, std::string> server_text;
  for (const auto& [id, record] : server_by_id) {
    std::string text = spec.row(*record, user_id).to_json();
    server_hash[id] = hash::hash_row(text);
    server_text.emplace(id, std::move(text));
  }
  engine::HashMap known_device_hash;
  if (device_hashes != nullptr && device_hashes->size() == device.size()) {
    bool fits = true;
    for (std::size_t i = 0; i < device.size() && fits; ++i) {
      fits = (*device_hashes)[i].first == spec.id(device[i]);
    }
    if (fits) {
      for (const auto& [id, hash] : *device_hashes) known_device_hash[id] = hash;
    }
  }
  const auto device_hash = [&](const std::string& id, const Record& record) {
    const auto it = known_device_hash.find(id);
    return it != known_device_hash.end() ? it->second : row_hash(spec.row(record, user_id));
  };
  const auto matches = [&](const std::string& hash, const Record& record,
                           const std::optional<std::string>& b) {
    if (!b) return false;
    if (hash == *b) return true;
    return !spec.optional_columns.empty() &&
           matches_base(spec.row(record, user_id), b, spec.optional_columns);
  };

  std::vector<std::string> order;
  std::set<std::string> seen;
  for (const Record& r : server) {
    if (seen.insert(spec.id(r)).second) order.push_back(spec.id(r));
  }
  for (const Record& r : device) {
    const std::string id = spec.id(r);
    if (!server_by_id.contains(id) && seen.insert(id).second) order.push_back(id);
  }

  TableMerge<Record> out;
  engine::HashMap entry = server_hash;

  for (const std::string& id : order) {
    const auto d_it = device_by_id.find(id);
    const auto s_it = server_by_id.find(id);
    const auto b_it = base.find(id);
    const Record* d = d_it == device_by_id.end() ? nullptr : d_it->second;
    const Record* s = s_it == server_by_id.end() ? nullptr : s_it->second;
    const std::optional<std::string> b =
        b_it == base.end() ? std::nullopt : std::optional<std::string>(b_it->second);

    if (unreadable.contains(id)) {
      if (d != nullptr) out.merged.push_back(*d);
      if (b) entry[id] = *b;
      out.held.push_back(id);
      continue;
    }
    Facts facts{.device = d != nullptr,
                .server = s != nullptr,
                .base = b.has_value(),
                .device_live = d != nullptr && live(*d),
                .server_live = s != nullptr && live(*s)};
    std::optional<std::string> d_hash;
    const auto device_row_hash = [&]() -> const std::string& {
      if (!d_hash) d_hash = device_hash(id, *d);
      return *d_hash;
    };
    facts.rows_equal = [&] { return device_row_hash() == server_hash.at(id); };
    facts.device_matches_base = [&] { return matches(device_row_hash(), *d, b); };
    facts.server_matches_base = [&] { return matches(server_hash.at(id), *s, b); };
    switch (decide(facts)) {
      case Outcome::TakeServer:
        // The server's row is the device's own: the device's record stays as it is, with what
        // no row carries.
        out.merged.push_back(d != nullptr && facts.rows_equal() ? *d : *s);
        break;
      case Outcome::KeepDevice: out.merged.push_back(*d); break;
      case Outcome::Conflict:
        if (s == nullptr) {
          // The entry has no agreement for it either way: the server holds no such row.
          if (spec.policy == ConflictPolicy::TakeServerKeepCopy) {
            out.conflicts.push_back(Conflict<Record>{*d, std::nullopt, id});
          } else {
            out.merged.push_back(*d);
          }
          break;
        }
        out.conflicts.push_back(Conflict<Record>{*d, *s, id});
        if (spec.policy == ConflictPolicy::TakeServerKeepCopy) {
          out.merged.push_back(*s);
        } else {
          out.merged.push_back(*d);
          if (b) {
            entry[id] = *b;
          } else {
            entry.erase(id);
          }
          out.held.push_back(id);
        }
        break;
      case Outcome::Drop: break;
      case Outcome::DeleteOnServer: entry[id] = *b; break;
      case Outcome::KeepEditOverDeletion:
        out.merged.push_back(*d);
        if (s != nullptr && spec.policy == ConflictPolicy::TakeServerKeepCopy &&
            differ_beyond_stamps(spec.row(*s, user_id), spec.row(*d, user_id))) {
          out.outlived.push_back(*s);
        }
        break;
    }
  }
  // An unreadable row whose id only the snapshot knows keeps its agreement, so the device's
  // absence of it is not mistaken for a deletion made here.
  for (const std::string& id : unreadable) {
    if (seen.contains(id)) continue;
    if (const auto b_it = base.find(id); b_it != base.end()) entry[id] = b_it->second;
    out.held.push_back(id);
  }
  // The agreed rows beside their hashes, where the agreement is the server's row.
  std::map<std::string, std::string>& texts = new_snapshot.rows[spec.table];
  for (auto& [id, text] : server_text) {
    if (const auto e = entry.find(id); e != entry.end() && e->second == server_hash.at(id)) {
      texts.emplace(id, std::move(text));
    }
  }
  new_snapshot.tables[spec.table] = std::move(entry);
  return out;
}

// A new note made from one version of a note: a new id, the title marked as a conflicted copy.
domain::Note conflicted_copy(const domain::Note& version, domain::Instant now,
                             const std::function<std::string()>& new_id);
// One new note per notes conflict, in order, made from the device's version.
std::vector<domain::Note> conflicted_copies(const std::vector<Conflict<domain::Note>>& conflicts,
                                            domain::Instant now,
                                            const std::function<std::string()>& new_id);
// A random version-4 UUID, lower case with hyphens.
std::string random_uuid();

// Puts back the device-only task fields that never travel in a row.
void keep_device_task_fields(std::vector<domain::TaskItem>& merged,
                             const std::vector<domain::TaskItem>& device);
// Puts back a grade's task id, which never travels in a row, when the merged grade lacks one.
void keep_grade_task_ids(std::vector<domain::GradeItem>& merged,
                         const std::vector<domain::GradeItem>& device);

}  // namespace quillmark::sync::merge
