#pragma once
// The pull: the account's server state read whole, merged three ways with the device's planner
// against the last agreement, with the new agreement computed. Writes nothing itself.

#include <cstdint>
#include <expected>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/sync/sync_shared.hpp"
#include "sync/client.hpp"
#include "sync/engine.hpp"
#include "sync/sync_error.hpp"

namespace quillmark::app::sync_driver {

// Gives the session token for the run; `force_refresh` asks for a fresh one.
using TokenSource =
    std::function<std::expected<std::string, sync::client::SyncError>(bool force_refresh)>;

using HeldIds = std::map<std::string, std::set<std::string>>;
// Where held ids name the profile's held columns: its fields changed on both sides since the
// last agreement.
inline constexpr std::string_view kHeldProfile = "profiles";

struct Pulled {
  sync::engine::LocalPlanner planner;
  sync::engine::Snapshot snapshot;
  // Records kept as they were because they changed on both sides or did not read, per table.
  HeldIds held;
  // What the user is told about them: the first table with conflicts, else the unreadable rows.
  std::optional<sync::client::SyncError> problem;
};

struct PullInputs {
  TokenSource token;
  std::int64_t now = 0;
  const sync::client::Client* client = nullptr;
  const SyncShared* shared = nullptr;
  std::uint64_t generation = 0;
  std::string account;
  const sync::engine::LocalPlanner* planner = nullptr;
  const sync::engine::Snapshot* snapshot = nullptr;
  bool planner_in_scope = true;
  // The hashes of the planner's rows, when made already.
  const sync::engine::PlannerHashes* hashes = nullptr;
  std::function<std::string()> new_id;
  // The agreed rows kept for those ids of the table, id to text; none given: none kept.
  std::function<std::expected<std::map<std::string, std::string>, sync::client::SyncError>(
      std::string_view table, const std::vector<std::string>& ids)>
      agreed_rows;
};

std::expected<Pulled, sync::client::SyncError> pull(const PullInputs& in, bool force_refresh);

sync::client::SyncError cancelled();

}  // namespace quillmark::app::sync_driver
