/*
 * Compares the hash of every local row with the hash the server last acknowledged, and turns the
 * differences into upserts, purges and counts. planner_hashes renders and hashes the planner,
 * plan_from_hashes sets those hashes against one table of the snapshot, and push_plans then
 * renders just the rows that have to travel. Once a push is acknowledged, acknowledge folds its
 * plan back into the snapshot map. The collections are addressed by position:
 * PlannerHashes::tables, columns::kCollections and the switch in rows_to_send must keep one order.
 * The functions hold no mutable shared state.
 */
#include "sync/engine.hpp"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <numeric>
#include <optional>

#include "sync/columns.hpp"
#include "sync/planner_rows.hpp"
#include "sync/record_rows.hpp"

namespace quillmark::sync::engine {

HashMap Snapshot::table(std::string_view name) const {
  const auto it = tables.find(std::string(name));
  return it == tables.end() ? HashMap{} : it->second;
}

namespace {

using Rows = std::vector<std::pair<std::string, row::Row>>;

// The table's acknowledged hashes without copying them.
const HashMap& table_of(const Snapshot& snapshot, std::string_view name) {
  // Gives the returned reference something lasting to point at when the snapshot has no such
  // table; every id then counts as not yet agreed.
  static const HashMap kNone;
  const auto it = snapshot.tables.find(std::string(name));
  return it == snapshot.tables.end() ? kNone : it->second;
}

// Returns a reference into the record, not a copy: rehash_table keeps views of these ids as map
// keys.
template <typename Record>
const std::string& id_of(const Record& r) {
  return r.id;
}
// Plans are pairs and have no id member. An ordinary function is preferred to an equally good
// template, so a pair lands here.
const std::string& id_of(const std::pair<std::string, domain::Json>& plan) { return plan.first; }

// The row is made from the plan's document alone; the id beside it is not passed on.
row::Row row_of(const std::pair<std::string, domain::Json>& plan, std::string_view user_id) {
  return map::task_plan_to_row(plan.second, user_id);
}
template <typename Record>
row::Row row_of(const Record& r, std::string_view user_id) {
  return merge::to_row(r, user_id);
}

// Entry i of the result belongs to record i. same_ids and rows_to_send rely on that pairing, so no
// record may be skipped or moved here, and `out` has to start empty.
template <typename Record>
void record_hashes(RowHashes& out, const std::vector<Record>& records, std::string_view user_id) {
  out.reserve(records.size());
  for (const Record& r : records) {
    out.emplace_back(id_of(r), hash::hash_row(row_of(r, user_id).to_json()));
  }
}

// Ids and order only: a record whose contents changed under the same id still passes.
template <typename Record>
bool same_ids(const RowHashes& hashes, const std::vector<Record>& records) {
  if (hashes.size() != records.size()) return false;
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (hashes[i].first != id_of(records[i])) return false;
  }
  return true;
}

// `sent`, when given, takes the positions in `rows` of the rows to send, ascending: every row
// whose id the plan upserts, a row of an id held twice too.
merge::PushPlan plan_from_hashes(const HashMap& base, const RowHashes& rows,
                                 std::vector<std::size_t>* sent = nullptr) {
  // The rows in id order, walked beside the base (a sorted map): one pass finds every row's
  // agreed hash and every agreed row no longer held, with no lookups and no allocation a row.
  std::vector<std::uint32_t> order(rows.size());
  std::iota(order.begin(), order.end(), 0U);
  // The same string order as the base map's own. The walk below needs both sides to ascend alike,
  // or held ids would be taken for purges.
  const auto by_id = [&](std::uint32_t a, std::uint32_t b) {
    return rows[a].first < rows[b].first;
  };
  // Rows that already ascend, equal neighbours included, skip the sort.
  if (!std::is_sorted(order.begin(), order.end(), by_id)) {
    std::stable_sort(order.begin(), order.end(), by_id);
  }
  merge::PushPlan plan;
  // Pointers into the base's values, by place in `rows`; null stands for an id the server never
  // acknowledged. The base must not change while they are in use.
  std::vector<const std::string*> agreed(rows.size(), nullptr);
  auto b = base.begin();
  // Whether some row has matched the entry at `b`. It is reset on each advance, so an entry is
  // purged exactly when the walk leaves it unmatched.
  bool b_held = false;
  // With base a:1, b:2, d:4 and rows c:3, a:1, b:9 the walk visits a, b, c. It finds agreements
  // for a and b and none for c, and the loop after it purges d. The upserts are then c, which is
  // new, and b, whose hash differs.
  for (const std::uint32_t i : order) {
    const std::string& id = rows[i].first;
    for (; b != base.end() && b->first < id; ++b, b_held = false) {
      if (!b_held) plan.purges.push_back(b->first);
    }
    // The base entry is not passed yet: a second row with the same id must find it too.
    if (b != base.end() && b->first == id) {
      agreed[i] = &b->second;
      b_held = true;
    }
  }
  // What is left of the base sorts after the last row's id; the entry matched last may still be
  // among it and is spared by b_held.
  for (; b != base.end(); ++b, b_held = false) {
    if (!b_held) plan.purges.push_back(b->first);
  }
  std::vector<bool> upserted(sent == nullptr ? 0 : rows.size(), false);
  // Runs over `rows`, not `order`, so that upserts keep the planner's order.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (agreed[i] == nullptr || *agreed[i] != rows[i].second) {
      plan.upserts.push_back(rows[i]);
      if (sent != nullptr) upserted[i] = true;
    }
  }
  if (sent == nullptr) return plan;
  // The rows of one id lie side by side in id order: all of them are sent when one is upserted.
  std::vector<bool> send(rows.size(), false);
  for (std::size_t run = 0; run < order.size();) {
    std::size_t end = run + 1;
    bool any = upserted[order[run]];
    for (; end < order.size() && rows[order[end]].first == rows[order[run]].first; ++end) {
      any = any || upserted[order[end]];
    }
    // If x is held twice and only its second row differs from the base, the plan has one upsert
    // but both rows are marked.
    for (std::size_t k = run; k < end && any; ++k) send[order[k]] = true;
    run = end;
  }
  // Reading the marks by place makes the positions ascend, whatever the id order was.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    if (send[i]) sent->push_back(i);
  }
  return plan;
}

// The records at `positions` of hashes made for them; none when the hashes name other records
// there.
template <typename Record>
std::optional<Rows> rows_to_send(const std::vector<Record>& records, const RowHashes& hashes,
                                 const std::vector<std::size_t>& positions,
                                 std::string_view user_id) {
  // Checked first, because the positions were taken from the hashes and index the records below.
  if (records.size() != hashes.size()) return std::nullopt;
  Rows out;
  out.reserve(positions.size());
  for (const std::size_t i : positions) {
    if (id_of(records[i]) != hashes[i].first) return std::nullopt;
    out.emplace_back(id_of(records[i]), row_of(records[i], user_id));
  }
  return out;
}

// By the table's place in push order (the order of `PlannerHashes::tables`).
std::optional<Rows> rows_to_send(const LocalPlanner& local, std::size_t table,
                                 const RowHashes& hashes, const std::vector<std::size_t>& positions,
                                 std::string_view user_id) {
  // The case numbers are indexes into columns::kCollections. The default stands for 5, the last
  // one, so a further collection needs its own case.
  switch (table) {
    case 0: return rows_to_send(local.classes, hashes, positions, user_id);
    case 1: return rows_to_send(local.tasks, hashes, positions, user_id);
    case 2: return rows_to_send(local.grades, hashes, positions, user_id);
    case 3: return rows_to_send(local.notes, hashes, positions, user_id);
    case 4: return rows_to_send(local.task_plans, hashes, positions, user_id);
    default: return rows_to_send(local.study_sessions, hashes, positions, user_id);
  }
}

// A hash is reused when the id was there before, the record compares equal and the hash at its
// place carries that id; anything else is rendered and hashed anew. The result follows the order
// of `after`, and ids gone from it drop out.
template <typename Record>
RowHashes rehash_table(const std::vector<Record>& after, const std::vector<Record>& before,
                       const RowHashes& before_hashes, std::string_view user_id) {
  std::map<std::string_view, std::size_t> last_of;
  // Without one hash per record the places mean nothing: the lookup stays empty and every record
  // is hashed again.
  if (before_hashes.size() == before.size()) {
    // Of an id held twice, the last record is the one compared against.
    for (std::size_t i = 0; i < before.size(); ++i) last_of[id_of(before[i])] = i;
  }
  RowHashes out;
  out.reserve(after.size());
  for (const Record& r : after) {
    const auto it = last_of.find(id_of(r));
    if (it != last_of.end() && before[it->second] == r &&
        before_hashes[it->second].first == id_of(r)) {
      out.emplace_back(id_of(r), before_hashes[it->second].second);
    } else {
      out.emplace_back(id_of(r), hash::hash_row(row_of(r, user_id).to_json()));
    }
  }
  return out;
}

}  // namespace

PlannerHashes rehash_changed(const LocalPlanner& after, const LocalPlanner& before,
                             const PlannerHashes& before_hashes) {
  // The account is carried over, not chosen: reused hashes cover rows with that user id, so the
  // new ones must be made for the same one.
  const std::string_view user_id = before_hashes.account;
  PlannerHashes out;
  out.account = before_hashes.account;
  const auto& h = before_hashes.tables;
  out.tables[0] = rehash_table(after.classes, before.classes, h[0], user_id);
  out.tables[1] = rehash_table(after.tasks, before.tasks, h[1], user_id);
  out.tables[2] = rehash_table(after.grades, before.grades, h[2], user_id);
  out.tables[3] = rehash_table(after.notes, before.notes, h[3], user_id);
  out.tables[4] = rehash_table(after.task_plans, before.task_plans, h[4], user_id);
  out.tables[5] = rehash_table(after.study_sessions, before.study_sessions, h[5], user_id);
  out.profile = after.profile == before.profile
                    ? before_hashes.profile
                    : hash::hash_row(planner::profile_row(after.profile, user_id).to_json());
  out.game = after.game == before.game
                 ? before_hashes.game
                 : hash::hash_row(planner::game_state_row(after.game, user_id).to_json());
  return out;
}

PlannerHashes planner_hashes(const LocalPlanner& local, std::string_view user_id) {
  // Guards the number of tables filled below, not their order.
  static_assert(std::size(columns::kCollections) == 6);
  PlannerHashes out;
  out.account = std::string(user_id);
  record_hashes(out.tables[0], local.classes, user_id);
  record_hashes(out.tables[1], local.tasks, user_id);
  record_hashes(out.tables[2], local.grades, user_id);
  record_hashes(out.tables[3], local.notes, user_id);
  record_hashes(out.tables[4], local.task_plans, user_id);
  record_hashes(out.tables[5], local.study_sessions, user_id);
  out.profile = hash::hash_row(planner::profile_row(local.profile, user_id).to_json());
  out.game = hash::hash_row(planner::game_state_row(local.game, user_id).to_json());
  return out;
}

// Profile and game state have no id and are not compared. An edit that keeps all ids fits as well,
// so a true answer does not say that the hashes are current; rehash_changed brings them up to
// date.
bool hashes_fit(const PlannerHashes& hashes, const LocalPlanner& local, std::string_view user_id) {
  return hashes.account == user_id && same_ids(hashes.tables[0], local.classes) &&
         same_ids(hashes.tables[1], local.tasks) && same_ids(hashes.tables[2], local.grades) &&
         same_ids(hashes.tables[3], local.notes) && same_ids(hashes.tables[4], local.task_plans) &&
         same_ids(hashes.tables[5], local.study_sessions);
}

// Plan i belongs to columns::kCollections[i]; a table without changes still yields an empty plan,
// so positions hold.
std::vector<merge::PushPlan> table_plans(const PlannerHashes& hashes, const Snapshot& snapshot) {
  std::vector<merge::PushPlan> out;
  out.reserve(hashes.tables.size());
  for (std::size_t i = 0; i < hashes.tables.size(); ++i) {
    out.push_back(plan_from_hashes(table_of(snapshot, columns::kCollections[i]), hashes.tables[i]));
  }
  return out;
}

// Plans each table first and renders afterwards, so an unchanged planner costs hash comparisons
// and no rendering.
std::vector<TablePush> push_plans(const LocalPlanner& local, const PlannerHashes& hashes,
                                  const Snapshot& snapshot, std::string_view user_id) {
  std::vector<TablePush> out;
  out.reserve(hashes.tables.size());
  for (std::size_t i = 0; i < hashes.tables.size(); ++i) {
    // The rows are picked by their place, with no lookup of every record's id.
    std::vector<std::size_t> sent;
    merge::PushPlan plan =
        plan_from_hashes(table_of(snapshot, columns::kCollections[i]), hashes.tables[i], &sent);
    // With nothing to send, the records of this table are not looked at.
    std::optional<Rows> rows =
        sent.empty() ? Rows{} : rows_to_send(local, i, hashes.tables[i], sent, user_id);
    // Hashes of other records must never stand in for these: made again from the records.
    if (!rows) return push_plans(local, planner_hashes(local, user_id), snapshot, user_id);
    out.push_back(TablePush{.table = std::string(columns::kCollections[i]),
                            .plan = std::move(plan),
                            .rows = std::move(*rows)});
  }
  return out;
}

// Renders every row once for its hash, and those to send a second time.
std::vector<TablePush> push_plans(const LocalPlanner& local, const Snapshot& snapshot,
                                  std::string_view user_id) {
  return push_plans(local, planner_hashes(local, user_id), snapshot, user_id);
}

// A soft-deleted record is still held and so never shows up as a purge; only an id missing from
// the planner does.
bool has_purges(const LocalPlanner& local, const Snapshot& snapshot, std::string_view user_id) {
  const auto plans = table_plans(planner_hashes(local, user_id), snapshot);
  return std::any_of(plans.begin(), plans.end(),
                     [](const merge::PushPlan& p) { return !p.purges.empty(); });
}

namespace {

// The profile and game-state rows that differ from the snapshot.
std::uint64_t singles_pending(const PlannerHashes& hashes, const Snapshot& snapshot) {
  std::uint64_t count = 0;
  // A snapshot without a hash counts as a difference, so a fresh one starts at 2 before any table
  // is counted.
  if (!snapshot.profile_hash || hashes.profile != *snapshot.profile_hash) ++count;
  if (!snapshot.game_hash || hashes.game != *snapshot.game_hash) ++count;
  return count;
}

}  // namespace

// Without count_tables no plan is made, and the result is 0, 1 or 2.
std::uint64_t pending_count_scoped(const PlannerHashes& hashes, const Snapshot& snapshot,
                                   bool count_tables) {
  std::uint64_t count = singles_pending(hashes, snapshot);
  if (count_tables) {
    for (const merge::PushPlan& p : table_plans(hashes, snapshot)) {
      count += p.upserts.size() + p.purges.size();
    }
  }
  return count;
}

// Counts upserts rather than `rows`: an id held twice can put two rows into the push for a single
// upsert.
std::uint64_t pending_count(const std::vector<TablePush>& tables, const PlannerHashes& hashes,
                            const Snapshot& snapshot) {
  std::uint64_t count = singles_pending(hashes, snapshot);
  for (const TablePush& t : tables) count += t.plan.upserts.size() + t.plan.purges.size();
  return count;
}

std::uint64_t pending_count_scoped(const LocalPlanner& local, const Snapshot& snapshot,
                                   std::string_view user_id, bool count_tables) {
  return pending_count_scoped(planner_hashes(local, user_id), snapshot, count_tables);
}

}  // namespace quillmark::sync::engine

namespace quillmark::sync::merge {

// With optional columns a and b, both null, it tries the whole row, then the row without b, then
// without both. Dropping a while keeping b is not tried.
bool matches_base(const row::Row& r, const std::optional<std::string>& base,
                  const std::vector<std::string>& optional_columns) {
  // A row never agreed on matches nothing.
  if (!base) return false;
  if (hash::hash_row(r.to_json()) == *base) return true;
  std::vector<row::Row::Entry> entries = r.entries();
  for (auto name = optional_columns.rbegin(); name != optional_columns.rend(); ++name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const row::Row::Entry& e) { return e.first == *name; });
    if (it == entries.end()) continue;
    // A column holding a value is a real change, so the search ends instead of hiding it.
    if (!it->second.is_null()) return false;
    entries.erase(it);
    row::Row reduced;
    for (const auto& [column, value] : entries) reduced.add(column, value);
    if (hash::hash_row(reduced.to_json()) == *base) return true;
  }
  return false;
}

// Against an agreed id 1, title A, done false, the row id 1, title B, done false shrinks to id and
// title. A column the agreed row lacks is kept.
row::Row changed_columns(const row::Row& r, const nlohmann::json& agreed_row) {
  row::Row out;
  for (const auto& [column, value] : r.entries()) {
    // When the agreed row is no object, every lookup ends at end() and the whole row goes out.
    const auto agreed = agreed_row.is_object() ? agreed_row.find(column) : agreed_row.end();
    const bool key = column == "id" || column == "user_id";
    if (key || agreed == agreed_row.end() || *agreed != value) out.add(column, value);
  }
  return out;
}

std::optional<nlohmann::json> agreed_row_of(const std::string* text, const std::string& hash) {
  if (text == nullptr || hash::hash_row(*text) != hash) return std::nullopt;
  // Parsing without exceptions gives a discarded value for bad text, which the object check then
  // turns into none.
  nlohmann::json row = nlohmann::json::parse(*text, nullptr, false);
  if (!row.is_object()) return std::nullopt;
  return row;
}

PushPlan plan_push(const engine::HashMap& base,
                   const std::vector<std::pair<std::string, row::Row>>& local_rows) {
  engine::RowHashes hashes;
  hashes.reserve(local_rows.size());
  for (const auto& [id, r] : local_rows) hashes.emplace_back(id, hash::hash_row(r.to_json()));
  return engine::plan_from_hashes(base, hashes);
}

// A plan's upserts are ids the device holds and its purges are ids it does not, so the two loops
// never touch the same entry. Applying a plan twice leaves the same map.
void acknowledge(engine::HashMap& map, const PushPlan& plan) {
  for (const auto& [id, h] : plan.upserts) map[id] = h;
  for (const std::string& id : plan.purges) map.erase(id);
}

}  // namespace quillmark::sync::merge
