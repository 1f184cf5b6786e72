#include "sync/engine.hpp"

#include <algorithm>
#include <set>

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

template <typename Record>
Rows record_rows(const std::vector<Record>& records, std::string_view user_id) {
  Rows out;
  out.reserve(records.size());
  for (const Record& r : records) out.emplace_back(r.id, merge::to_row(r, user_id));
  return out;
}

Rows table_rows(const LocalPlanner& local, std::string_view table, std::string_view user_id) {
  if (table == "classes") return record_rows(local.classes, user_id);
  if (table == "tasks") return record_rows(local.tasks, user_id);
  if (table == "grades") return record_rows(local.grades, user_id);
  if (table == "notes") return record_rows(local.notes, user_id);
  if (table == "study_sessions") return record_rows(local.study_sessions, user_id);
  Rows out;
  out.reserve(local.task_plans.size());
  for (const auto& [id, doc] : local.task_plans) {
    out.emplace_back(id, map::task_plan_to_row(doc, user_id));
  }
  return out;
}

// The table's acknowledged hashes without copying them.
const HashMap& table_of(const Snapshot& snapshot, std::string_view name) {
  static const HashMap kNone;
  const auto it = snapshot.tables.find(std::string(name));
  return it == snapshot.tables.end() ? kNone : it->second;
}

bool differs(const row::Row& r, const std::optional<std::string>& base) {
  return !base || hash::hash_row(r.to_json()) != *base;
}

}  // namespace

std::vector<TablePush> push_plans(const LocalPlanner& local, const Snapshot& snapshot,
                                  std::string_view user_id) {
  std::vector<TablePush> out;
  for (std::string_view table : columns::kCollections) {
    Rows rows = table_rows(local, table, user_id);
    merge::PushPlan plan = merge::plan_push(table_of(snapshot, table), rows);
    out.push_back(
        TablePush{.table = std::string(table), .plan = std::move(plan), .rows = std::move(rows)});
  }
  return out;
}

bool has_purges(const LocalPlanner& local, const Snapshot& snapshot, std::string_view user_id) {
  const auto plans = push_plans(local, snapshot, user_id);
  return std::any_of(plans.begin(), plans.end(),
                     [](const TablePush& p) { return !p.plan.purges.empty(); });
}

std::uint64_t pending_count_scoped(const LocalPlanner& local, const Snapshot& snapshot,
                                   std::string_view user_id, bool count_tables) {
  std::uint64_t count = 0;
  if (count_tables) {
    for (const TablePush& p : push_plans(local, snapshot, user_id)) {
      count += p.plan.upserts.size() + p.plan.purges.size();
    }
  }
  if (differs(planner::profile_row(local.profile, user_id), snapshot.profile_hash)) ++count;
  if (differs(planner::game_state_row(local.game, user_id), snapshot.game_hash)) ++count;
  return count;
}

}  // namespace quillmark::sync::engine

namespace quillmark::sync::merge {

bool matches_base(const row::Row& r, const std::optional<std::string>& base,
                  const std::vector<std::string>& optional_columns) {
  if (!base) return false;
  if (hash::hash_row(r.to_json()) == *base) return true;
  std::vector<row::Row::Entry> entries = r.entries();
  for (auto name = optional_columns.rbegin(); name != optional_columns.rend(); ++name) {
    const auto it = std::find_if(entries.begin(), entries.end(),
                                 [&](const row::Row::Entry& e) { return e.first == *name; });
    if (it == entries.end()) continue;
    if (!it->second.is_null()) return false;
    entries.erase(it);
    row::Row reduced;
    for (const auto& [column, value] : entries) reduced.add(column, value);
    if (hash::hash_row(reduced.to_json()) == *base) return true;
  }
  return false;
}

PushPlan plan_push(const engine::HashMap& base,
                   const std::vector<std::pair<std::string, row::Row>>& local_rows) {
  PushPlan plan;
  std::set<std::string_view> local_ids;
  for (const auto& [id, r] : local_rows) {
    std::string h = hash::hash_row(r.to_json());
    const auto it = base.find(id);
    if (it == base.end() || it->second != h) plan.upserts.emplace_back(id, std::move(h));
    local_ids.insert(id);
  }
  for (const auto& [id, h] : base) {
    if (!local_ids.contains(id)) plan.purges.push_back(id);
  }
  return plan;
}

void acknowledge(engine::HashMap& map, const PushPlan& plan) {
  for (const auto& [id, h] : plan.upserts) map[id] = h;
  for (const std::string& id : plan.purges) map.erase(id);
}

}  // namespace quillmark::sync::merge
