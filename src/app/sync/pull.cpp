#include "app/sync/pull.hpp"

#include <array>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "app/sync/server_rows.hpp"
#include "domain/core/record_edit.hpp"
#include "domain/planning/pings.hpp"
#include "sync/member_merge.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "sync/profile_merge.hpp"
#include "sync/record_rows.hpp"

namespace quillmark::app::sync_driver {
namespace {

using domain::Json;
using sync::client::SyncError;
namespace merge = sync::merge;

constexpr std::array<const char*, 4> kGameKeys{"trophies", "xp", "pet", "boss"};

struct Fetcher {
  const PullInputs& in;
  const std::string& token;
  std::uint64_t unreadable = 0;

  std::expected<std::vector<Json>, SyncError> rows(std::string_view table) {
    if (in.shared->generation.load() != in.generation) return std::unexpected(cancelled());
    auto all = in.client->select_all(table, token);
    if (!all) return std::unexpected(all.error());
    return sync::planner::own_rows(std::move(*all), in.account, unreadable);
  }

  // Reads each row; one that does not read is left out, counted, and its id held so the merge
  // leaves the device's record and the agreement alone.
  template <class Record, class Read>
  std::expected<std::vector<Record>, SyncError> read(std::string_view table, Read reader,
                                                     std::set<std::string>& held) {
    auto all = rows(table);
    if (!all) return std::unexpected(all.error());
    std::vector<Record> out;
    out.reserve(all->size());
    for (const Json& row : *all) {
      if (std::optional<Record> record = reader(row)) {
        out.push_back(std::move(*record));
        continue;
      }
      ++unreadable;
      if (const auto it = row.find("id"); it != row.end() && it->is_string()) {
        held.insert(it->get<std::string>());
      }
    }
    return out;
  }
};

template <class Record>
merge::TableSpec<Record> spec(std::string table,
                              merge::ConflictPolicy policy = merge::ConflictPolicy::HoldDevice) {
  const auto& optional = optional_columns(table);
  return {.table = std::move(table),
          .row = [](const Record& r, std::string_view user) { return merge::to_row(r, user); },
          .id = [](const Record& r) { return r.id; },
          .optional_columns = optional,
          .policy = policy};
}

merge::TableSpec<TaskPlan> plan_spec() {
  return {.table = "task_plans",
          .row = [](const TaskPlan& p,
                    std::string_view user) { return sync::map::task_plan_to_row(p.second, user); },
          .id = [](const TaskPlan& p) { return p.first; },
          .optional_columns = {},
          .policy = merge::ConflictPolicy::HoldDevice};
}

// Game-state collections from the row's data: the keys present, copied.
Json game_from_row(const Json& row) {
  Json game = Json::object();
  const auto data = row.find("data");
  if (data == row.end() || !data->is_object()) return game;
  for (const char* key : kGameKeys) {
    if (const auto it = data->find(key); it != data->end()) game[key] = *it;
  }
  return game;
}

// A task or note whose class id names no class of the merged planner (the class deleted for good
// on one device while another added to it or edited it, or a conflicted copy of it) is the
// Inbox's, here and on the server, as it is shown wherever a class is missing. Left alone while
// a class row could not be read: that class may be the one.
template <class Record>
void move_orphans_to_inbox(std::vector<Record>& records,
                           const std::vector<domain::ClassItem>& classes) {
  std::unordered_set<std::string_view> held;
  held.reserve(classes.size());
  for (const auto& c : classes) held.insert(c.id);
  for (auto& r : records) {
    if (!r.class_id.empty() && !held.contains(r.class_id)) r.class_id.clear();
  }
}

// A record the server changed while this device left it as agreed takes, where the agreed row is
// kept, only the fields the server changed since that row, as an edit from the agreed record to
// the server's: every other field keeps what the device stores, a value no row carries as it
// stands among them. Without the agreed row the server's record stands whole.
template <class Record, class Read>
std::expected<void, SyncError> take_server_changes(const PullInputs& in, std::string_view table,
                                                   merge::TableMerge<Record>& result,
                                                   const std::vector<Record>& device, Read read) {
  const auto base = in.snapshot->tables.find(std::string(table));
  if (!in.agreed_rows || base == in.snapshot->tables.end() || base->second.empty()) return {};
  std::unordered_set<std::string_view> conflicted;
  for (const auto& c : result.conflicts) conflicted.insert(c.id);
  std::unordered_map<std::string_view, const Record*> by_id;
  by_id.reserve(device.size());
  for (const Record& d : device) by_id[d.id] = &d;
  // Only the server's record differs from the device's where the device's matched the agreement.
  std::vector<std::pair<std::size_t, const Record*>> taken;
  std::vector<std::string> ids;
  for (std::size_t i = 0; i < result.merged.size(); ++i) {
    const Record& m = result.merged[i];
    const auto d = by_id.find(m.id);
    if (d == by_id.end() || *d->second == m || conflicted.contains(m.id) ||
        !base->second.contains(m.id)) {
      continue;
    }
    taken.emplace_back(i, d->second);
    ids.push_back(m.id);
  }
  if (ids.empty()) return {};
  auto texts = in.agreed_rows(table, ids);
  if (!texts) return std::unexpected(texts.error());
  for (const auto& [i, d] : taken) {
    Record& m = result.merged[i];
    const auto text = texts->find(m.id);
    if (text == texts->end()) continue;
    const std::optional<Json> agreed = merge::agreed_row_of(&text->second, base->second.at(m.id));
    if (!agreed) continue;
    const std::optional<Record> before = read(*agreed);
    if (!before) continue;
    Record server = std::move(m);
    m = domain::apply_edit(*before, server, *d);
    // A value of another type the server changed is the server's too; no form edits one.
    if constexpr (requires { m.unread; }) {
      m.unread = domain::apply_edit(before->unread, server.unread, d->unread);
    }
  }
  return {};
}

// The profile: the server's when this device left it as agreed, this device's when the server
// did; changed on both sides, merged field by field against the last agreement, and held off the
// server, with this device's value in each field changed on both sides apart.
void merge_profile(const PullInputs& in, const Json& row, Pulled& out) {
  const domain::Profile& device = in.planner->profile;
  const sync::engine::Snapshot& old_snapshot = *in.snapshot;
  const domain::Profile pulled = sync::engine::profile_from_row(device, row);
  const sync::row::Row server_row = merge::server_profile_row(row, in.account);
  const std::string server_hash = merge::row_hash(server_row);
  const bool server_unchanged = old_snapshot.profile_hash == server_hash;
  const sync::row::Row device_row = sync::planner::profile_row(device, in.account);
  const bool device_changed =
      old_snapshot.profile_hash.has_value() &&
      !merge::matches_base(device_row, old_snapshot.profile_hash, {"pings_read_at"});
  const auto find_pings = [](const domain::Profile& p) -> const Json* {
    const auto it = p.extra.find("pingsReadAt");
    return it == p.extra.end() ? nullptr : &*it;
  };
  const std::array<const Json*, 2> reads{find_pings(pulled), find_pings(device)};
  const auto read_at = domain::pings::merge_pings_read_at(reads, in.now);
  if (server_unchanged) {
    // A server row that equals the agreement changes nothing here.
    out.planner.profile = device;
    out.snapshot.profile_hash = server_hash;
    out.snapshot.profile_row = server_row.to_json();
  } else if (!device_changed) {
    // The agreement is the server's row as read: the profile taken from it may hold more.
    out.planner.profile = pulled;
    out.snapshot.profile_hash = server_hash;
    out.snapshot.profile_row = server_row.to_json();
  } else {
    merge::ProfileMerge merged = merge::merge_profile(
        device, pulled, device_row, server_row,
        merge::agreed_profile_row(old_snapshot.profile_row, old_snapshot.profile_hash));
    out.planner.profile = std::move(merged.merged);
    if (merged.conflicts.empty()) {
      out.snapshot.profile_hash = server_hash;
      out.snapshot.profile_row = server_row.to_json();
    } else {
      // The fields changed on both sides stay as they are on each, as a table's record changed
      // on both sides does: they alone keep their old agreement, so that the push leaves them
      // off the server and sends this device's other changes.
      const auto old_agreed =
          merge::agreed_profile_row(old_snapshot.profile_row, old_snapshot.profile_hash);
      if (old_agreed) {
        const sync::row::Row agreed = merge::agreement_holding(server_row, *old_agreed,
                                                               merged.conflicts);
        out.snapshot.profile_hash = merge::row_hash(agreed);
        out.snapshot.profile_row = agreed.to_json();
      } else {
        out.snapshot.profile_hash = old_snapshot.profile_hash;
        out.snapshot.profile_row = old_snapshot.profile_row;
      }
      for (const std::string& column : merge::held_columns(merged.conflicts)) {
        out.held[std::string(kHeldProfile)].insert(column);
      }
      if (!out.problem) {
        out.problem = SyncError{SyncError::Conflicts{1, std::string(kHeldProfile)}};
      }
    }
  }
  if (read_at) out.planner.profile.extra["pingsReadAt"] = *read_at;
}

}  // namespace

SyncError cancelled() { return SyncError{SyncError::Network{"sync cancelled"}}; }

std::expected<Pulled, SyncError> pull(const PullInputs& in, bool force_refresh) {
  const auto token = in.token(force_refresh);
  if (!token) return std::unexpected(token.error());
  Fetcher fetch{in, *token};
  const auto& device = *in.planner;
  const auto& old_snapshot = *in.snapshot;

  auto profiles = fetch.rows("profiles");
  if (!profiles) return std::unexpected(profiles.error());
  auto games = fetch.rows("game_state");
  if (!games) return std::unexpected(games.error());

  Pulled out;
  out.planner = device;
  if (!in.planner_in_scope) out.snapshot = old_snapshot;

  if (in.planner_in_scope) {
    HeldIds unreadable;
    const std::uint64_t unreadable_before_classes = fetch.unreadable;
    auto classes = fetch.read<domain::ClassItem>("classes", read_class, unreadable["classes"]);
    if (!classes) return std::unexpected(classes.error());
    const bool every_class_read = fetch.unreadable == unreadable_before_classes;
    auto tasks = fetch.read<domain::TaskItem>("tasks", read_task, unreadable["tasks"]);
    if (!tasks) return std::unexpected(tasks.error());
    auto grades = fetch.read<domain::GradeItem>("grades", read_grade, unreadable["grades"]);
    if (!grades) return std::unexpected(grades.error());
    auto notes = fetch.read<domain::Note>("notes", read_note, unreadable["notes"]);
    if (!notes) return std::unexpected(notes.error());
    auto plans = fetch.read<TaskPlan>("task_plans", read_task_plan, unreadable["task_plans"]);
    if (!plans) return std::unexpected(plans.error());
    auto sessions = fetch.read<domain::StudySession>("study_sessions", read_study_session,
                                                     unreadable["study_sessions"]);
    if (!sessions) return std::unexpected(sessions.error());

    const auto device_hashes = [&](std::size_t table) -> const sync::engine::RowHashes* {
      return in.hashes != nullptr && in.hashes->account == in.account ? &in.hashes->tables[table]
                                                                      : nullptr;
    };
    auto note_result = [&](auto&& result, std::string_view table) {
      for (const std::string& id : result.held) out.held[std::string(table)].insert(id);
      if (!result.conflicts.empty() && !out.problem && table != "notes") {
        out.problem = SyncError{SyncError::Conflicts{result.conflicts.size(), std::string(table)}};
      }
    };
    auto c = merge::merge_table(device.classes, std::move(*classes), old_snapshot, in.account,
                                out.snapshot, spec<domain::ClassItem>("classes"),
                                unreadable["classes"], device_hashes(0));
    note_result(c, "classes");
    if (auto r = take_server_changes(in, "classes", c, device.classes, read_class); !r) {
      return std::unexpected(r.error());
    }
    merge::keep_device_members(c.merged, device.classes, in.account);
    out.planner.classes = std::move(c.merged);

    auto t =
        merge::merge_table(device.tasks, std::move(*tasks), old_snapshot, in.account, out.snapshot,
                           spec<domain::TaskItem>("tasks"), unreadable["tasks"], device_hashes(1));
    note_result(t, "tasks");
    if (auto r = take_server_changes(in, "tasks", t, device.tasks, read_task); !r) {
      return std::unexpected(r.error());
    }
    merge::keep_device_task_fields(t.merged, device.tasks);
    merge::keep_device_members(t.merged, device.tasks, in.account);
    if (every_class_read) move_orphans_to_inbox(t.merged, out.planner.classes);
    out.planner.tasks = std::move(t.merged);

    auto g = merge::merge_table(device.grades, std::move(*grades), old_snapshot, in.account,
                                out.snapshot, spec<domain::GradeItem>("grades"),
                                unreadable["grades"], device_hashes(2));
    note_result(g, "grades");
    if (auto r = take_server_changes(in, "grades", g, device.grades, read_grade); !r) {
      return std::unexpected(r.error());
    }
    merge::keep_grade_task_ids(g.merged, device.grades);
    out.planner.grades = std::move(g.merged);

    auto n =
        merge::merge_table(device.notes, std::move(*notes), old_snapshot, in.account, out.snapshot,
                           spec<domain::Note>("notes", merge::ConflictPolicy::TakeServerKeepCopy),
                           unreadable["notes"], device_hashes(3));
    note_result(n, "notes");
    if (auto r = take_server_changes(in, "notes", n, device.notes, read_note); !r) {
      return std::unexpected(r.error());
    }
    out.planner.notes = std::move(n.merged);
    for (domain::Note& copy : merge::conflicted_copies(n.conflicts, in.now, in.new_id)) {
      out.planner.notes.push_back(std::move(copy));
    }
    for (const domain::Note& deleted : n.outlived) {
      out.planner.notes.push_back(merge::conflicted_copy(deleted, in.now, in.new_id));
    }
    if (every_class_read) move_orphans_to_inbox(out.planner.notes, out.planner.classes);

    auto p =
        merge::merge_table(device.task_plans, std::move(*plans), old_snapshot, in.account,
                           out.snapshot, plan_spec(), unreadable["task_plans"], device_hashes(4));
    note_result(p, "task_plans");
    out.planner.task_plans = std::move(p.merged);

    auto s =
        merge::merge_table(device.study_sessions, std::move(*sessions), old_snapshot, in.account,
                           out.snapshot, spec<domain::StudySession>("study_sessions"),
                           unreadable["study_sessions"], device_hashes(5));
    note_result(s, "study_sessions");
    out.planner.study_sessions = std::move(s.merged);
  }
  if (!profiles->empty()) merge_profile(in, profiles->front(), out);
  if (!out.problem && fetch.unreadable > 0) {
    out.problem = SyncError{SyncError::UnreadableRows{fetch.unreadable}};
  }

  if (!games->empty()) {
    // Progress made here since the last agreement wins, as for the profile; otherwise the
    // server's game state replaces the device's.
    const Json server_game = game_from_row(games->front());
    const bool device_changed =
        old_snapshot.game_hash.has_value() &&
        !merge::matches_base(sync::planner::game_state_row(device.game, in.account),
                             old_snapshot.game_hash, {});
    if (!device_changed) out.planner.game = server_game;
    out.snapshot.game_hash =
        merge::row_hash(sync::planner::game_state_row(server_game, in.account));
  }
  return out;
}

}  // namespace quillmark::app::sync_driver
