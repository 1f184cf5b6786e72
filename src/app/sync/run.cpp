#include "app/sync/run.hpp"

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <utility>
#include <variant>

#include "app/environment/environment.hpp"
#include "app/sync/ack_saver.hpp"
#include "app/sync/server_rows.hpp"
#include "domain/documents/collection_documents.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "sync/profile_merge.hpp"

#ifndef QUILLMARK_DEFAULT_SUPABASE_URL
#define QUILLMARK_DEFAULT_SUPABASE_URL ""
#endif
#ifndef QUILLMARK_DEFAULT_SUPABASE_ANON_KEY
#define QUILLMARK_DEFAULT_SUPABASE_ANON_KEY ""
#endif

namespace quillmark::app::sync_driver {
namespace {

using domain::Json;
using sync::client::Client;
using sync::client::SyncError;
namespace merge = sync::merge;

constexpr std::array<const char*, 4> kGameKeys{"trophies", "xp", "pet", "boss"};

SyncError message(std::string text) { return SyncError{SyncError::Message{std::move(text)}}; }

std::expected<std::string, SyncError> env_or_default(const Environment& env, const char* name,
                                                     std::string_view fallback) {
  if (auto value = env.setting_or(name, fallback)) return std::move(*value);
  return std::unexpected(message(std::string(name) + " isn't configured in this build"));
}

bool same_generation(const SyncRun& run) { return run.shared->generation.load() == run.generation; }

// `rows`: the acknowledged rows kept as agreed beside their hashes, id to canonical text. A row
// the server did not hold goes in as sent and keeps none, so its later edits over it gain nothing
// from the agreed row until the server's row moves, when the pull keeps the server's.
using AckStep = std::function<std::expected<void, SyncError>(
    const merge::PushPlan&, std::map<std::string, std::string> rows)>;

// A server row read just now: the row it stands for (none when it does not read) and the
// version a write over it is conditional on (none when the server sent no readable one).
struct SeenRow {
  std::optional<sync::row::Row> row;
  std::optional<sync::client::Version> version;
};

// What a push does with one edited or deleted row, given the server's row read just now (null
// when the server holds none) and the hash last agreed on.
enum class Step {
  // Left unacknowledged: the server's row moved since the agreement (or does not read), and
  // the next pull merges it three ways. An edit of a row the server no longer holds is an
  // edit against a deletion, which that merge settles too.
  Leave,
  // The server already holds what this device would write: acknowledged without a request.
  Acknowledge,
  // Written (or deleted) on condition that the row still carries the version read.
  Write,
};

Step step_for(const SeenRow* server, const std::optional<std::string>& base, std::string_view table,
              const std::optional<std::string>& new_hash) {
  if (server == nullptr) return new_hash ? Step::Leave : Step::Acknowledge;
  if (!server->row || !server->version) return Step::Leave;
  // Hashed once for both comparisons; the base is tried without optional columns only when the
  // whole row does not match it.
  const std::string server_hash = merge::row_hash(*server->row);
  if (new_hash && server_hash == *new_hash) return Step::Acknowledge;
  if (!base) return Step::Leave;
  if (server_hash == *base) return Step::Write;
  const auto& optional = optional_columns(table);
  return !optional.empty() && merge::matches_base(*server->row, base, optional) ? Step::Write
                                                                                : Step::Leave;
}

// One table of a push. Rows made here go in as inserts that leave any row the server holds
// under the same id alone. Every edit and deletion is checked against the server's row read
// first, then written on condition that the row still carries the version read, the condition
// and the write in one statement on the server: a write by another device at any moment
// before it makes it match nothing. A row not written stays unacknowledged, so the next pull
// merges it three ways. Returns the rows written plus ids deleted.
std::expected<std::uint64_t, SyncError> push_table(const SyncRun& run, const Client& client,
                                                   const std::string& token,
                                                   const sync::engine::TablePush& table,
                                                   const sync::engine::Snapshot& snapshot,
                                                   const AckStep& acknowledge) {
  // The hashes last agreed for the rows this push touches, taken before any is acknowledged.
  std::map<std::string, std::string> base;
  if (const auto agreed = snapshot.tables.find(table.table); agreed != snapshot.tables.end()) {
    const auto keep = [&](const std::string& id) {
      if (const auto h = agreed->second.find(id); h != agreed->second.end())
        base.emplace(id, h->second);
    };
    for (const auto& upsert : table.plan.upserts) keep(upsert.first);
    for (const std::string& id : table.plan.purges) keep(id);
  }
  std::map<std::string, std::string> new_hash;
  for (const auto& [id, hash] : table.plan.upserts) new_hash[id] = hash;
  std::map<std::string, const sync::row::Row*> row_by_id;
  for (const auto& [id, row] : table.rows) row_by_id.emplace(id, &row);
  const auto texts_of = [&](const merge::PushPlan& step) {
    std::map<std::string, std::string> texts;
    for (const auto& [id, hash] : step.upserts) {
      if (const auto r = row_by_id.find(id); r != row_by_id.end()) {
        texts.emplace(id, r->second->to_json());
      }
    }
    return texts;
  };
  // Over a server row still as agreed an edit writes only what it changed since that row, when
  // the agreed row is known; else the whole row, as a first agreement's.
  const auto agreed_rows = snapshot.rows.find(table.table);
  const auto edit_of = [&](const std::string& id, const sync::row::Row& whole) {
    const auto b = base.find(id);
    if (agreed_rows == snapshot.rows.end() || b == base.end()) return whole;
    const auto text = agreed_rows->second.find(id);
    const std::optional<Json> agreed = merge::agreed_row_of(
        text == agreed_rows->second.end() ? nullptr : &text->second, b->second);
    return agreed ? merge::changed_columns(whole, *agreed) : whole;
  };
  const auto rows_of = [&](const std::set<std::string>& ids) {
    std::vector<sync::row::Row> rows;
    for (const auto& [id, row] : table.rows) {
      if (ids.contains(id)) rows.push_back(row);
    }
    return rows;
  };
  const auto upserts_of = [&](const std::set<std::string>& ids) {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& upsert : table.plan.upserts) {
      if (ids.contains(upsert.first)) out.push_back(upsert);
    }
    return out;
  };
  using Seen = std::map<std::string, SeenRow>;
  const auto seen_of = [&](const std::vector<Json>& rows) {
    Seen out;
    for (const Json& row : rows) {
      const auto id = row.find("id");
      if (id != row.end() && id->is_string()) {
        out[id->get<std::string>()] =
            SeenRow{agreed_row(table.table, row, run.account), sync::client::version_of(row)};
      }
    }
    return out;
  };
  const auto read_now = [&](const std::vector<std::string>& ids) -> std::expected<Seen, SyncError> {
    if (!same_generation(run)) return std::unexpected(cancelled());
    auto rows = client.select_ids(table.table, ids, token);
    if (!rows) return std::unexpected(rows.error());
    return seen_of(*rows);
  };

  std::uint64_t sent = 0;
  std::vector<std::string> fresh;
  std::vector<std::string> changed;
  for (const auto& [id, hash] : table.plan.upserts) {
    (base.contains(id) ? changed : fresh).push_back(id);
  }

  if (!fresh.empty()) {
    if (!same_generation(run)) return std::unexpected(cancelled());
    const std::set<std::string> fresh_ids(fresh.begin(), fresh.end());
    auto inserted = client.insert_new(table.table, rows_of(fresh_ids), token);
    if (!inserted) return std::unexpected(inserted.error());
    std::set<std::string> done(inserted->begin(), inserted->end());
    std::vector<std::string> left;
    for (const std::string& id : fresh) {
      if (!done.contains(id)) left.push_back(id);
    }
    // The server held some ids already: an earlier write of this device whose answer was lost
    // holds exactly these rows; anything else waits for the pull's merge.
    if (!left.empty()) {
      auto seen = read_now(left);
      if (!seen) return std::unexpected(seen.error());
      for (const std::string& id : left) {
        const auto it = seen->find(id);
        if (it != seen->end() && it->second.row &&
            merge::row_hash(*it->second.row) == new_hash.at(id)) {
          done.insert(id);
        }
      }
    }
    merge::PushPlan step{.upserts = upserts_of(done), .purges = {}};
    if (auto r = acknowledge(step, {}); !r) return std::unexpected(r.error());
    sent += step.upserts.size();
  }

  // Edits and deletions: every such row read, and each batch's edits written on condition as
  // soon as its rows are in, while later batches are still being read; deletions after them.
  changed.insert(changed.end(), table.plan.purges.begin(), table.plan.purges.end());
  if (changed.empty()) return sent;
  if (!same_generation(run)) return std::unexpected(cancelled());
  // Rows the server holds as this device would write them already, acknowledged with the next
  // answers; each answer's rows are acknowledged as it comes, while later writes are on their way.
  std::vector<std::pair<std::string, std::string>> agreed;
  std::vector<std::string> agreed_purges;
  std::vector<sync::client::Version> deletions;
  const auto decide = [&](const std::vector<std::string>& ids, std::vector<Json>& rows)
      -> std::expected<std::vector<std::pair<sync::client::Version, sync::row::Row>>, SyncError> {
    if (!same_generation(run)) return std::unexpected(cancelled());
    const Seen seen = seen_of(rows);
    std::vector<std::pair<sync::client::Version, sync::row::Row>> edits;
    for (const std::string& id : ids) {
      const auto hash = new_hash.find(id);
      const bool purge = hash == new_hash.end();
      const auto it = seen.find(id);
      const auto b = base.find(id);
      const Step step =
          step_for(it == seen.end() ? nullptr : &it->second,
                   b == base.end() ? std::nullopt : std::optional<std::string>(b->second),
                   table.table, purge ? std::nullopt : std::optional<std::string>(hash->second));
      if (step == Step::Leave) continue;
      if (step == Step::Acknowledge) {
        if (purge) {
          agreed_purges.push_back(id);
        } else {
          agreed.emplace_back(id, hash->second);
        }
      } else if (purge) {
        deletions.push_back(*it->second.version);
      } else {
        edits.emplace_back(*it->second.version, edit_of(id, *row_by_id.at(id)));
      }
    }
    return edits;
  };
  std::uint64_t acknowledged = 0;
  const auto acknowledge_now = [&](merge::PushPlan step) -> std::expected<void, SyncError> {
    step.upserts.insert(step.upserts.end(), std::make_move_iterator(agreed.begin()),
                        std::make_move_iterator(agreed.end()));
    step.purges.insert(step.purges.end(), std::make_move_iterator(agreed_purges.begin()),
                       std::make_move_iterator(agreed_purges.end()));
    agreed.clear();
    agreed_purges.clear();
    if (step.upserts.empty() && step.purges.empty()) return {};
    if (auto r = acknowledge(step, texts_of(step)); !r) return r;
    acknowledged += step.upserts.size() + step.purges.size();
    return {};
  };
  const auto each_edit = [&](const std::vector<std::string>& ids) {
    merge::PushPlan step;
    for (const std::string& id : ids) {
      if (const auto hash = new_hash.find(id); hash != new_hash.end()) {
        step.upserts.emplace_back(id, hash->second);
      }
    }
    return acknowledge_now(std::move(step));
  };
  const auto each_deletion = [&](const std::vector<std::string>& ids) {
    return acknowledge_now(merge::PushPlan{.upserts = {}, .purges = ids});
  };
  if (auto written = client.read_then_update(table.table, changed, token, decide, each_edit);
      !written) {
    return std::unexpected(written.error());
  }
  if (!deletions.empty()) {
    if (!same_generation(run)) return std::unexpected(cancelled());
    auto deleted = client.delete_unchanged(table.table, deletions, token, each_deletion);
    if (!deleted) return std::unexpected(deleted.error());
  }
  if (auto r = acknowledge_now({}); !r) return std::unexpected(r.error());
  return sent + acknowledged;
}

struct Opened {
  storage::Database db;
  sync::engine::Snapshot snapshot;
};

std::expected<void, SyncError> open_run(const SyncRun& run, std::optional<Opened>& held) {
  auto db = storage::Database::open(run.database_path);
  if (!db) return std::unexpected(message(db.error().message()));
  auto stored = db->sync().snapshot(run.account);
  if (!stored) return std::unexpected(message(stored.error().message()));
  held.emplace(Opened{std::move(*db), engine_snapshot(std::move(*stored))});
  return {};
}

void end_run(const SyncRun& run, const std::expected<void, SyncError>& outcome, std::int64_t now,
             std::uint64_t pending) {
  if (!outcome && same_generation(run)) run.shared->record_failure(outcome.error(), now, pending);
  if (same_generation(run)) run.shared->in_flight.store(false);
  if (run.post_done) run.post_done();
}

// The run's database and snapshot go to `held`, which outlives the run's outcome: they are freed
// after it is posted.
std::expected<void, SyncError> push_run(const SyncRun& run, std::int64_t now,
                                        std::uint64_t& pending, std::optional<Opened>& held) {
  if (auto r = open_run(run, held); !r) return std::unexpected(r.error());
  Opened* const opened = &*held;
  // The plans made once, for the count a failure reports and for the push.
  std::optional<std::vector<sync::engine::TablePush>> plans;
  if (run.planner_in_scope) {
    plans = sync::engine::push_plans(run.planner, *run.hashes, opened->snapshot, run.account);
    pending = sync::engine::pending_count(*plans, *run.hashes, opened->snapshot);
  } else {
    pending = sync::engine::pending_count_scoped(*run.hashes, opened->snapshot, false);
  }
  auto client = run.make_client();
  if (!client) return std::unexpected(client.error());
  auto pushed = push(run, *client, opened->db, now, false, opened->snapshot, std::move(plans));
  if (!pushed && pushed.error().is_auth()) {
    pushed = push(run, *client, opened->db, now, true, opened->snapshot);
  }
  if (!pushed) return std::unexpected(pushed.error());
  // A reset during the last request: the signed-out state keeps its own status and pacing.
  if (!same_generation(run)) return {};
  run.shared->clear_backoff();
  run.shared->pushed_since_pull.store(true);
  run.shared->set_status(sync::SyncStatus{sync::SyncStatus::Syncing{}});
  return {};
}

std::expected<void, SyncError> pull_run(SyncRun& run, std::int64_t now, std::uint64_t& pending,
                                        std::optional<Opened>& held) {
  Json kept = std::move(run.kept);
  if (auto r = open_run(run, held); !r) return std::unexpected(r.error());
  Opened* const opened = &*held;
  pending = sync::engine::pending_count_scoped(*run.hashes, opened->snapshot, run.planner_in_scope);
  auto client = run.make_client();
  if (!client) return std::unexpected(client.error());
  const PullInputs in{.token = run.token,
                      .now = now,
                      .client = &*client,
                      .shared = run.shared.get(),
                      .generation = run.generation,
                      .account = run.account,
                      .planner = &run.planner,
                      .snapshot = &opened->snapshot,
                      .planner_in_scope = run.planner_in_scope,
                      .hashes = &*run.hashes,
                      .new_id = run.new_id ? run.new_id : merge::random_uuid,
                      .agreed_rows = [&](std::string_view table,
                                         const std::vector<std::string>& ids)
                          -> std::expected<std::map<std::string, std::string>, SyncError> {
                        auto rows = opened->db.sync().agreed_rows(run.account, table, ids);
                        if (!rows) return std::unexpected(message(rows.error().message()));
                        return std::move(*rows);
                      }};
  auto pulled = pull(in, false);
  if (!pulled && pulled.error().is_auth()) pulled = pull(in, true);
  if (!pulled) return std::unexpected(pulled.error());
  if (!same_generation(run)) return std::unexpected(cancelled());

  domain::PlannerContents contents{.classes = pulled->planner.classes,
                                   .tasks = pulled->planner.tasks,
                                   .profile = pulled->planner.profile,
                                   .kept = rewrite_kept(std::move(kept), pulled->planner)};
  std::map<std::string, std::map<std::string, std::string>> rows =
      std::move(pulled->snapshot.rows);
  for (auto& [table, texts] : rows) {
    auto kept_any = opened->db.sync().keeps_rows(run.account, table);
    if (!kept_any) return std::unexpected(message(kept_any.error().message()));
    if (!*kept_any) continue;
    // Once a table's rows are kept, only the rows whose agreement moved are written again.
    const auto old = opened->snapshot.tables.find(table);
    const auto now_agreed = pulled->snapshot.tables.find(table);
    if (old == opened->snapshot.tables.end() || now_agreed == pulled->snapshot.tables.end()) {
      continue;
    }
    std::erase_if(texts, [&](const auto& text) {
      const auto before = old->second.find(text.first);
      const auto after = now_agreed->second.find(text.first);
      return before != old->second.end() && after != now_agreed->second.end() &&
             before->second == after->second;
    });
  }
  const storage::SyncSnapshot stored{.tables = pulled->snapshot.tables,
                                     .profile_hash = pulled->snapshot.profile_hash,
                                     .game_hash = pulled->snapshot.game_hash,
                                     .last_synced_at = now,
                                     .profile_row = pulled->snapshot.profile_row,
                                     .rows = std::move(rows)};
  auto applied = opened->db.apply_pulled(run.account, run.planner_version, contents, stored, now);
  if (!applied) return std::unexpected(message(applied.error().message()));
  SyncShared& shared = *run.shared;
  if (!*applied) {
    shared.reload_requested.store(true);
    shared.set_status(sync::SyncStatus{sync::SyncStatus::LocalOnly{pending}});
    return {};
  }
  shared.set_synced_for(run.account);
  shared.pushed_since_pull.store(false);
  shared.last_pull_ms.store(now);
  shared.clear_backoff();
  shared.set_held(pulled->held);
  shared.reload_requested.store(true);
  // Records the merge took unchanged keep the hashes they had.
  const std::uint64_t left = sync::engine::pending_count_scoped(
      sync::engine::rehash_changed(pulled->planner, run.planner, *run.hashes), pulled->snapshot,
      run.planner_in_scope);
  if (pulled->problem) {
    // Everything else synced; the records kept as they were still need the user.
    shared.set_status(sync::SyncStatus{sync::SyncStatus::Failed{pulled->problem->describe()}});
  } else if (left == 0) {
    shared.set_status(sync::SyncStatus{sync::SyncStatus::Synced{}});
  } else {
    shared.set_status(sync::SyncStatus{sync::SyncStatus::Syncing{}});
  }
  return {};
}

}  // namespace

std::expected<Client, SyncError> backend_client() {
  const Environment env = Environment::from_process();
  auto address = env_or_default(env, "QUILLMARK_SUPABASE_URL", QUILLMARK_DEFAULT_SUPABASE_URL);
  if (!address) return std::unexpected(address.error());
  auto key =
      env_or_default(env, "QUILLMARK_SUPABASE_ANON_KEY", QUILLMARK_DEFAULT_SUPABASE_ANON_KEY);
  if (!key) return std::unexpected(key.error());
  auto config = sync::client::Config::create(*address, *key);
  if (!config) return std::unexpected(message(config.error().display()));
  return Client(std::move(*config));
}

sync::engine::Snapshot engine_snapshot(storage::SyncSnapshot stored) {
  return sync::engine::Snapshot{.profile_hash = std::move(stored.profile_hash),
                                .game_hash = std::move(stored.game_hash),
                                .tables = std::move(stored.tables),
                                .profile_row = std::move(stored.profile_row)};
}

std::expected<void, SyncError> record_ack(storage::Database& db, std::string_view account,
                                          std::int64_t now, const Ack& ack,
                                          const sync::engine::Snapshot& snapshot) {
  auto stored = ack.kind == Ack::Kind::Table
                    ? db.sync().acknowledge_push(account, ack.table, ack.upserts, ack.purges,
                                                 ack.rows)
                    : db.sync().save_state(account, snapshot.profile_hash, snapshot.game_hash, now);
  // Saved after its hash: should it fail, the row left behind fits no hash, and the profile's
  // next merge takes the agreement for unknown rather than for this row.
  if (stored && ack.kind == Ack::Kind::Profile) {
    stored = db.sync().save_profile_row(account, snapshot.profile_row);
  }
  if (!stored) {
    return std::unexpected(
        message("could not save the sync acknowledgement: " + stored.error().message()));
  }
  return {};
}

const sync::engine::PlannerHashes& run_hashes(const SyncRun& run,
                                              std::optional<sync::engine::PlannerHashes>& made) {
  if (run.hashes && sync::engine::hashes_fit(*run.hashes, run.planner, run.account)) {
    return *run.hashes;
  }
  return made.emplace(sync::engine::planner_hashes(run.planner, run.account));
}

namespace {

// Writes the device's profile. With no agreement only a row the server does not hold yet goes
// in; over a known agreed row only the fields changed here that the server left as agreed go,
// field by field, so that another device's write, a field cleared there among them, keeps its
// own, and a field changed on both sides stays off the server until the pull settles it. With
// an agreement but no agreed row, the whole row goes only over a server row still as agreed.
// True when written, the agreement then set to what the server holds of it.
std::expected<bool, SyncError> push_profile(const SyncRun& run, const Client& client,
                                            const std::string& token,
                                            sync::engine::Snapshot& snapshot) {
  const sync::row::Row profile = sync::planner::profile_row(run.planner.profile, run.account);
  sync::row::Row agreed = profile;
  if (!snapshot.profile_hash) {
    auto inserted = client.insert_new("profiles", {profile}, token);
    if (!inserted) return std::unexpected(inserted.error());
    if (inserted->empty()) return false;
  } else {
    auto on_server = client.select_all("profiles", token);
    if (!on_server) return std::unexpected(on_server.error());
    std::uint64_t foreign = 0;
    const std::vector<Json> own =
        sync::planner::own_rows(std::move(*on_server), run.account, foreign);
    const auto agreed_row = merge::agreed_profile_row(snapshot.profile_row, snapshot.profile_hash);
    sync::row::Row changes = profile;
    if (!own.empty()) {
      const sync::row::Row server_row = merge::server_profile_row(own.front(), run.account);
      if (agreed_row) {
        merge::ProfilePush step = merge::profile_push(profile, server_row, *agreed_row);
        if (step.changes.entries().size() <= 1) return false;
        changes = std::move(step.changes);
        agreed = std::move(step.agreed);
      } else if (merge::row_hash(server_row) != snapshot.profile_hash) {
        return false;
      }
    }
    if (auto r = client.upsert("profiles", {changes}, token); !r) {
      return std::unexpected(r.error());
    }
  }
  snapshot.profile_row = agreed.to_json();
  snapshot.profile_hash = merge::row_hash(agreed);
  return true;
}

}  // namespace

std::expected<std::uint64_t, SyncError> push(
    const SyncRun& run, const Client& client, storage::Database& db, std::int64_t now,
    bool force_refresh, sync::engine::Snapshot& snapshot,
    std::optional<std::vector<sync::engine::TablePush>> plans) {
  const auto token = run.token(force_refresh);
  if (!token) return std::unexpected(token.error());
  std::uint64_t sent = 0;
  std::optional<sync::engine::PlannerHashes> made;
  const sync::engine::PlannerHashes& hashes = run_hashes(run, made);

  const std::string& profile_hash = hashes.profile;
  const HeldIds held = run.shared->held();
  // A field the last pull held (changed on both sides) stays off the server until a pull
  // resolves it: the server's value there differs from the agreement, so the push leaves it.
  if (snapshot.profile_hash != profile_hash) {
    if (!same_generation(run)) return std::unexpected(cancelled());
    auto written = push_profile(run, client, *token, snapshot);
    if (!written) return std::unexpected(written.error());
    if (*written) {
      if (auto r = record_ack(db, run.account, now, Ack{.kind = Ack::Kind::Profile}, snapshot);
          !r) {
        return std::unexpected(r.error());
      }
      ++sent;
    }
  }

  if (run.planner_in_scope) {
    std::vector<sync::engine::TablePush> tables =
        plans ? std::move(*plans)
              : sync::engine::push_plans(run.planner, hashes, snapshot, run.account);
    for (sync::engine::TablePush& table : tables) {
      // Records the last pull kept as they were stay off the server until a pull resolves them.
      if (const auto h = held.find(table.table); h != held.end()) {
        std::erase_if(table.plan.upserts,
                      [&](const auto& upsert) { return h->second.contains(upsert.first); });
        std::erase_if(table.plan.purges, [&](const auto& id) { return h->second.contains(id); });
      }
      // The agreed rows of the rows edited, which their writes are made against.
      const sync::engine::HashMap& agreed = snapshot.tables[table.table];
      std::vector<std::string> edited;
      for (const auto& [id, hash] : table.plan.upserts) {
        if (agreed.contains(id)) edited.push_back(id);
      }
      auto rows = db.sync().agreed_rows(run.account, table.table, edited);
      if (!rows) return std::unexpected(message(rows.error().message()));
      snapshot.rows[table.table] = std::move(*rows);
    }
    // Saves the tables' acknowledgements while the requests go on; the database is the saver's
    // until `finish`.
    AckSaver saver(db, run.account);
    for (sync::engine::TablePush& table : tables) {
      if (table.plan.upserts.empty() && table.plan.purges.empty()) continue;
      auto written = push_table(
          run, client, *token, table, snapshot,
          [&](const merge::PushPlan& done, std::map<std::string, std::string> rows) {
            merge::acknowledge(snapshot.tables[table.table], done);
            return saver.add(table.table, done, std::move(rows));
          });
      if (!written) return std::unexpected(written.error());
      sent += *written;
    }
    if (auto r = saver.finish(); !r) return std::unexpected(r.error());
  }

  const std::string& game_hash = hashes.game;
  if (snapshot.game_hash != game_hash) {
    if (!same_generation(run)) return std::unexpected(cancelled());
    const sync::row::Row game = sync::planner::game_state_row(run.planner.game, run.account);
    if (auto r = client.upsert("game_state", {game}, *token); !r) return std::unexpected(r.error());
    snapshot.game_hash = game_hash;
    if (auto r = record_ack(db, run.account, now, Ack{.kind = Ack::Kind::GameState}, snapshot);
        !r) {
      return std::unexpected(r.error());
    }
    ++sent;
  }
  return sent;
}

Json rewrite_kept(Json kept, const sync::engine::LocalPlanner& pulled) {
  if (!kept.is_object()) kept = Json::object();
  Json notes = Json::array();
  for (const domain::Note& n : pulled.notes) notes.push_back(domain::note_to_json(n));
  kept["notes"] = std::move(notes);
  Json grades = Json::array();
  for (const domain::GradeItem& g : pulled.grades) grades.push_back(domain::grade_to_json(g));
  kept["grades"] = std::move(grades);
  Json sessions = Json::array();
  for (const domain::StudySession& s : pulled.study_sessions) {
    sessions.push_back(domain::study_session_to_json(s));
  }
  kept["studySessions"] = std::move(sessions);
  Json plans = Json::array();
  for (const auto& [id, doc] : pulled.task_plans) {
    plans.push_back(doc.is_object() ? doc : Json::object());
  }
  kept["taskPlans"] = std::move(plans);
  for (const char* key : kGameKeys) {
    if (const auto it = pulled.game.find(key); pulled.game.is_object() && it != pulled.game.end()) {
      kept[key] = *it;
    } else {
      kept.erase(key);
    }
  }
  return kept;
}

void sync_in_background(SyncRun run) {
  const std::int64_t now = run.clock();
  // Hashed once for the whole run: its count, its plans and its merge.
  if (!run.hashes || !sync::engine::hashes_fit(*run.hashes, run.planner, run.account)) {
    run.hashes = sync::engine::planner_hashes(run.planner, run.account);
  }
  // A run that a reset overtook before it began must not cover the reset's status.
  if (same_generation(run)) run.shared->set_status(sync::SyncStatus{sync::SyncStatus::Syncing{}});
  std::uint64_t pending = 0;
  // Freed after the outcome is posted, as the run's copy of the planner is.
  std::optional<Opened> opened;
  const auto outcome =
      run.pull_first ? pull_run(run, now, pending, opened) : push_run(run, now, pending, opened);
  end_run(run, outcome, now, pending);
}

}  // namespace quillmark::app::sync_driver
