/*
 * Works out what waits to be sent, hashing again only the rows that changed since the last
 * capture. capture compares a change stamp, rereads the stored data through read_store when it
 * moved, brings the table memos up to date and adds up their counts less the held ids. Entries,
 * counts and snapshot must stay in step: edits adjust the counts in place, while a rebuild or a
 * new snapshot has them made again. hashes hands the results to a run, so it is called after a
 * capture.
 */
#include "app/sync/tick_memo.hpp"

#include <algorithm>

#include "app/sync/run.hpp"
#include "sync/planner_rows.hpp"
#include "sync/profile_merge.hpp"
#include "sync/record_rows.hpp"

namespace quillmark::app::sync_driver {
namespace {

template <class Record>
const std::string& id_of(const Record& record) {
  return record.id;
}
const std::string& id_of(const std::pair<std::string, domain::Json>& plan) { return plan.first; }

sync::row::Row row_of(const domain::ClassItem& r, std::string_view user) {
  return sync::merge::to_row(r, user);
}
sync::row::Row row_of(const domain::TaskItem& r, std::string_view user) {
  return sync::merge::to_row(r, user);
}
sync::row::Row row_of(const domain::GradeItem& r, std::string_view user) {
  return sync::merge::to_row(r, user);
}
sync::row::Row row_of(const domain::Note& r, std::string_view user) {
  return sync::merge::to_row(r, user);
}
sync::row::Row row_of(const domain::StudySession& r, std::string_view user) {
  return sync::merge::to_row(r, user);
}
sync::row::Row row_of(const std::pair<std::string, domain::Json>& plan, std::string_view user) {
  return sync::map::task_plan_to_row(plan.second, user);
}

const sync::engine::HashMap& table_of(const sync::engine::Snapshot& snapshot,
                                      std::string_view name) {
  // Static so that the returned reference stays valid; a table the snapshot lacks has all its rows
  // waiting.
  static const sync::engine::HashMap kNone;
  const auto found = snapshot.tables.find(std::string(name));
  return found == snapshot.tables.end() ? kNone : found->second;
}

template <class Entry>
bool waits(const Entry& e, const sync::engine::HashMap& base) {
  const auto acked = base.find(id_of(e.record));
  return acked == base.end() || acked->second != e.hash;
}

enum class Refresh {
  Same,
  // Only contents changed, ids in the same places: entries and counts updated where they differ.
  Edited,
  // Rows added, removed or moved: the counts must be made again.
  Rebuilt,
};

// Brings the memo to the records. A record equal to the one its id had keeps that hash.
template <class Record>
Refresh refresh(RowMemo<Record>& memo, const std::vector<Record>& records, std::string_view user,
                const sync::engine::HashMap& base, bool base_changed) {
  using Entry = typename RowMemo<Record>::Entry;
  if (memo.entries.size() == records.size()) {
    // The places of the records that differ, found in one pass: the rest are not compared again.
    std::vector<std::size_t> edited;
    // The pass stops at the first place whose id differs, as when two rows are swapped, and the
    // table is rebuilt below.
    bool same_ids = true;
    for (std::size_t i = 0; i < records.size() && same_ids; ++i) {
      if (records[i] == memo.entries[i].record) continue;
      edited.push_back(i);
      same_ids = id_of(records[i]) == id_of(memo.entries[i].record);
    }
    if (edited.empty()) return Refresh::Same;
    if (same_ids) {
      // first_of needs no change, as the ids kept their places. An entry leaves the count by its
      // old hash and rejoins it by its new one, so a waiting row edited back to its acknowledged
      // hash lowers upserts by one.
      for (const std::size_t i : edited) {
        Entry& e = memo.entries[i];
        // Against a new snapshot the caller counts everything again.
        if (!base_changed && waits(e, base)) --memo.upserts;
        e.record = records[i];
        e.hash = sync::hash::hash_row(row_of(e.record, user).to_json());
        if (!base_changed && waits(e, base)) ++memo.upserts;
      }
      return Refresh::Edited;
    }
  }
  std::vector<Entry> entries;
  entries.reserve(records.size());
  std::unordered_map<std::string, std::size_t> first_of;
  first_of.reserve(records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    const Record& r = records[i];
    const Entry* same = nullptr;
    // The same place is tried first, then the place the id had before. With a new row inserted
    // ahead of a, b and c, only the new row is hashed; the others keep their hashes through
    // first_of.
    if (i < memo.entries.size() && memo.entries[i].record == r) {
      same = &memo.entries[i];
    } else if (const auto found = memo.first_of.find(id_of(r));
               found != memo.first_of.end() && memo.entries[found->second].record == r) {
      same = &memo.entries[found->second];
    }
    std::string hash = same ? same->hash : sync::hash::hash_row(row_of(r, user).to_json());
    entries.push_back(Entry{r, std::move(hash)});
    // With duplicate ids the first row's place is kept, and held_waiting looks only at that one.
    first_of.try_emplace(id_of(r), i);
  }
  memo.entries = std::move(entries);
  memo.first_of = std::move(first_of);
  return Refresh::Rebuilt;
}

// As a push plan counts: every row whose hash the snapshot lacks, every acknowledged id no row
// holds.
template <class Record>
void count(RowMemo<Record>& memo, const sync::engine::HashMap& base) {
  // If the base holds a and b, and the rows are a with its acknowledged hash and a new c, then c
  // gives one upsert and b one purge.
  memo.upserts = 0;
  for (const auto& e : memo.entries) {
    if (waits(e, base)) ++memo.upserts;
  }
  memo.purges = 0;
  for (const auto& [id, hash] : base) {
    if (!memo.first_of.contains(id)) ++memo.purges;
  }
}

template <class Record>
void clear(RowMemo<Record>& memo) {
  memo = RowMemo<Record>{};
}

// How many of the table's counted upserts and purges are held ids.
template <class Record>
std::pair<std::uint64_t, std::uint64_t> held_waiting(
    const RowMemo<Record>& memo, const sync::engine::HashMap& base,
    const std::map<std::string, std::set<std::string>>* held, std::string_view name) {
  std::pair<std::uint64_t, std::uint64_t> out{0, 0};
  if (held == nullptr) return out;
  const auto ids = held->find(std::string(name));
  if (ids == held->end()) return out;
  // An id counts at most once: as an upsert when its row waits, as a purge when only the base has
  // it. These are cases count has already added, so the subtraction in capture cannot go below
  // zero.
  for (const std::string& id : ids->second) {
    if (const auto at = memo.first_of.find(id); at != memo.first_of.end()) {
      if (waits(memo.entries[at->second], base)) ++out.first;
    } else if (base.contains(id)) {
      ++out.second;
    }
  }
  return out;
}

bool differs(const std::string& hash, const std::optional<std::string>& base) {
  return !base || hash != *base;
}

}  // namespace

std::expected<void, storage::StorageError> TickMemo::read_store(storage::Database& db,
                                                                std::string_view account) {
  auto kept = db.kept().all();
  if (!kept) return std::unexpected(kept.error());
  auto stored = db.sync().snapshot(account);
  if (!stored) return std::unexpected(stored.error());
  auto version = db.sync().planner_version();
  if (!version) return std::unexpected(version.error());
  // Nothing is stored until all three reads have succeeded, so a failure does not mix old and new
  // values.
  kept_ = std::move(*kept);
  last_synced_at_ = stored->last_synced_at;
  snapshot_ = engine_snapshot(std::move(*stored));
  planner_version_ = *version;
  return {};
}

std::expected<TickMemo::Capture, storage::StorageError> TickMemo::capture(storage::Database& db,
                                                                          const PlannerLists& lists,
                                                                          const Inputs& inputs) {
  // Read before the data it guards: a commit in between only makes the next tick read again.
  auto changes = db.sync().change_stamp();
  if (!changes) {
    stamp_.reset();
    return std::unexpected(changes.error());
  }
  Stamp stamp{.db = &db,
              .file = db.path(),
              .account = std::string(inputs.account),
              .generation = inputs.generation,
              .changes = *changes};
  const bool stored_changed = stamp_ != stamp;
  if (stored_changed) {
    // Forgotten before the read: if that fails, the next capture finds no stamp and reads again
    // instead of taking the old data as current.
    stamp_.reset();
    if (auto read = read_store(db, inputs.account); !read) return std::unexpected(read.error());
    stamp_ = std::move(stamp);
  }

  // Every row carries the account's id, so another account hashes everything anew.
  const std::string_view user = inputs.account;
  // The account is part of the stamp too, so a change of account also refills the task plans and
  // game state, which are otherwise left alone below.
  if (rows_account_ != user) {
    clear(classes_);
    clear(tasks_);
    clear(grades_);
    clear(notes_);
    clear(task_plans_);
    clear(study_sessions_);
    profile_.reset();
    game_.reset();
    rows_account_ = std::string(user);
  }

  const auto table = [&](auto& memo, const auto& records, std::string_view name) {
    const sync::engine::HashMap& base = table_of(snapshot_, name);
    // refresh stands first so that it runs on every capture. After an edit against the same
    // snapshot its adjusted counts stand; a new snapshot needs a full count even when no row
    // changed.
    if (refresh(memo, records, user, base, stored_changed) == Refresh::Rebuilt || stored_changed) {
      count(memo, base);
    }
  };
  table(classes_, lists.classes, "classes");
  table(tasks_, lists.tasks, "tasks");
  table(grades_, lists.grades, "grades");
  table(notes_, lists.notes, "notes");
  // The plans come from the kept map, which changes only in read_store, so an unchanged stamp
  // means unchanged plans.
  if (stored_changed) table(task_plans_, kept_task_plans(kept_), "task_plans");
  table(study_sessions_, lists.study_sessions, "study_sessions");

  if (!profile_ || *profile_ != lists.profile) {
    profile_ = lists.profile;
    profile_hash_ = sync::hash::hash_row(sync::planner::profile_row(*profile_, user).to_json());
  }
  if (stored_changed) {
    domain::Json game = kept_game_state(kept_);
    if (!game_ || *game_ != game) {
      game_hash_ = sync::hash::hash_row(sync::planner::game_state_row(game, user).to_json());
      game_ = std::move(game);
    }
  }

  WaitingChanges waiting;
  // A profile with held fields waits only for its other changes, which a push still sends.
  const std::set<std::string>* held_profile = nullptr;
  if (inputs.held != nullptr) {
    const auto it = inputs.held->find(std::string(kHeldProfile));
    if (it != inputs.held->end() && !it->second.empty()) held_profile = &it->second;
  }
  // The profile adds at most one. With held fields it must differ from the agreed row outside
  // them, and without an agreed row to compare it is not counted.
  if (differs(profile_hash_, snapshot_.profile_hash)) {
    if (held_profile == nullptr) {
      ++waiting.pending;
    } else if (const auto agreed = sync::merge::agreed_profile_row(snapshot_.profile_row,
                                                                   snapshot_.profile_hash);
               agreed && sync::merge::changed_beyond(sync::planner::profile_row(*profile_, user),
                                                     *agreed, *held_profile)) {
      ++waiting.pending;
    }
  }
  if (differs(game_hash_, snapshot_.game_hash)) ++waiting.pending;
  if (inputs.planner_in_scope) {
    bool purges = false;
    const auto add = [&](const auto& memo, std::string_view name) {
      const auto [upserts, purged] =
          held_waiting(memo, table_of(snapshot_, name), inputs.held, name);
      // With 5 upserts of which 2 are held, and 3 purges all held, this adds 3 and leaves purges
      // false.
      waiting.pending += (memo.upserts - upserts) + (memo.purges - purged);
      purges = purges || memo.purges > purged;
    };
    add(classes_, "classes");
    add(tasks_, "tasks");
    add(grades_, "grades");
    add(notes_, "notes");
    add(task_plans_, "task_plans");
    add(study_sessions_, "study_sessions");
    // Purges are in pending either way; the flag also needs this account to be the one last
    // synced.
    waiting.purges = purges && inputs.synced_for_account;
  }
  return Capture{.kept = kept_,
                 .planner_version = planner_version_,
                 .last_synced_at = last_synced_at_,
                 .waiting = waiting};
}

namespace {

template <class Record>
sync::engine::RowHashes hashes_of(const RowMemo<Record>& memo) {
  sync::engine::RowHashes out;
  out.reserve(memo.entries.size());
  for (const auto& e : memo.entries) out.emplace_back(id_of(e.record), e.hash);
  return out;
}

}  // namespace

// Gives the hashes as the last captures left them, rows in planner order. The tables carry no
// names here, so their position is what tells them apart.
sync::engine::PlannerHashes TickMemo::hashes() const {
  return sync::engine::PlannerHashes{
      .account = rows_account_,
      .tables = {hashes_of(classes_), hashes_of(tasks_), hashes_of(grades_), hashes_of(notes_),
                 hashes_of(task_plans_), hashes_of(study_sessions_)},
      .profile = profile_hash_,
      .game = game_hash_};
}

}  // namespace quillmark::app::sync_driver
