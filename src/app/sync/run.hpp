#pragma once
// One sync run on a worker thread: a push of this device's changes, acknowledged table by table
// in the stored snapshot, or a pull merged with the captured planner and applied in one
// transaction that refuses to overwrite a planner edited meanwhile. The outcome lands in
// SyncShared; a run whose generation a reset has moved records nothing.

#include <cstdint>
#include <expected>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/sync/pull.hpp"
#include "app/sync/sync_shared.hpp"
#include "storage/database.hpp"
#include "sync/client.hpp"
#include "sync/engine.hpp"

namespace quillmark::app::sync_driver {

using ClientFactory = std::function<std::expected<sync::client::Client, sync::client::SyncError>()>;

struct SyncRun {
  std::string account;
  std::filesystem::path database_path;
  sync::engine::LocalPlanner planner;
  // The hashes of the planner's rows when the tick has them already; made by the run otherwise
  // (and whenever they do not fit the planner).
  std::optional<sync::engine::PlannerHashes> hashes;
  domain::Json kept = domain::Json::object();
  std::int64_t planner_version = 0;
  std::uint64_t generation = 0;
  bool pull_first = true;
  bool planner_in_scope = true;
  std::shared_ptr<SyncShared> shared;
  TokenSource token;
  ClientFactory make_client;
  // Posts the status display to the UI thread when the run ends; may be empty.
  std::function<void()> post_done;
  std::function<std::int64_t()> clock;
  std::function<std::string()> new_id;
};

// The hosted backend's client from QUILLMARK_SUPABASE_URL and QUILLMARK_SUPABASE_ANON_KEY, each
// falling back to its build setting when unset or blank.
std::expected<sync::client::Client, sync::client::SyncError> backend_client();

// Taken by value: a snapshot read just for this moves its tables in whole.
sync::engine::Snapshot engine_snapshot(storage::SyncSnapshot stored);

struct Ack {
  enum class Kind { Profile, GameState, Table };
  Kind kind = Kind::Table;
  std::string table;
  std::vector<std::pair<std::string, std::string>> upserts;
  std::vector<std::string> purges;
  // The agreed rows of the upserts, id to canonical text.
  std::map<std::string, std::string> rows;
};

std::expected<void, sync::client::SyncError> record_ack(storage::Database& db,
                                                        std::string_view account, std::int64_t now,
                                                        const Ack& ack,
                                                        const sync::engine::Snapshot& snapshot);

// The run's hashes when they fit its planner and account, else hashes made now.
const sync::engine::PlannerHashes& run_hashes(const SyncRun& run,
                                              std::optional<sync::engine::PlannerHashes>& made);

// Sends the profile, the six tables in order and the game state, acknowledging each accepted
// step at once in the snapshot; the tables' acknowledgements are saved while later requests go on,
// and all of them before it returns. Returns the rows written plus ids deleted. `plans`, when
// given, are the tables' push plans made from the run's hashes and `snapshot` as it stands.
std::expected<std::uint64_t, sync::client::SyncError> push(
    const SyncRun& run, const sync::client::Client& client, storage::Database& db, std::int64_t now,
    bool force_refresh, sync::engine::Snapshot& snapshot,
    std::optional<std::vector<sync::engine::TablePush>> plans = std::nullopt);

// The kept map with the pulled collections and game state written in.
domain::Json rewrite_kept(domain::Json kept, const sync::engine::LocalPlanner& pulled);

// The worker's body: a pull run or a push run, then `post_done`.
void sync_in_background(SyncRun run);

}  // namespace quillmark::app::sync_driver
