/*
 * Carries out one sync run: a push of local changes, or a pull that merges the server's records
 * and stores the result. sync_in_background makes sure the hashes fit the planner, picks push_run
 * or pull_run and hands the outcome to end_run. Both paths open the database, count what is
 * pending, build a client, and try a second time with a refreshed token after an authentication
 * error. Status, pacing and held ids live in the shared state, and the run compares its generation
 * with the shared one along the way so that a run overtaken by a reset stops changing them.
 */
#include "app/sync_driver/run.hpp"

#include <array>
#include <cstdlib>
#include <set>
#include <utility>
#include <variant>

#include "domain/documents/collection_documents.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"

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

// local_planner reads the same four keys, so both lists must change together: a key added only
// here would be erased by a pull whose game state lacks it.
constexpr std::array<const char*, 4> kGameKeys{"trophies", "xp", "pet", "boss"};

SyncError message(std::string text) { return SyncError{SyncError::Message{std::move(text)}}; }

bool is_blank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\f\v") == std::string_view::npos;
}

// A variable that is set but blank counts as unset and falls through to the fallback. If that is
// blank too, the error names the variable.
std::expected<std::string, SyncError> env_or_default(const char* name, std::string_view fallback) {
  if (const char* value = std::getenv(name); value != nullptr && !is_blank(value)) {
    return std::string(value);
  }
  if (!is_blank(fallback)) return std::string(fallback);
  return std::unexpected(message(std::string(name) + " isn't configured in this build"));
}

bool same_generation(const SyncRun& run) { return run.shared->generation.load() == run.generation; }

struct Opened {
  storage::Database db;
  sync::engine::Snapshot snapshot;
};

// The snapshot is read through the handle before the handle is moved into the result.
std::expected<Opened, SyncError> open_run(const SyncRun& run) {
  auto db = storage::Database::open(run.database_path);
  if (!db) return std::unexpected(message(db.error().message()));
  auto stored = db->sync().snapshot(run.account);
  if (!stored) return std::unexpected(message(stored.error().message()));
  return Opened{std::move(*db), engine_snapshot(*stored)};
}

// The failure is recorded before in_flight is cleared, so the outcome is in place by the time the
// flag drops. A run of an older generation touches neither, since the flag may by then stand for a
// newer run. post_done is called in every case where it is set.
void end_run(const SyncRun& run, const std::expected<void, SyncError>& outcome, std::int64_t now,
             std::uint64_t pending) {
  if (!outcome && same_generation(run)) run.shared->record_failure(outcome.error(), now, pending);
  if (same_generation(run)) run.shared->in_flight.store(false);
  if (run.post_done) run.post_done();
}

// pending is filled in as soon as the snapshot is read, so a later failure still reports the real
// count; it stays 0 when the database could not be opened or read.
std::expected<void, SyncError> push_run(const SyncRun& run, std::int64_t now,
                                        std::uint64_t& pending) {
  auto opened = open_run(run);
  if (!opened) return std::unexpected(opened.error());
  pending = sync::engine::pending_count_scoped(*run.hashes, opened->snapshot, run.planner_in_scope);
  auto client = run.make_client();
  if (!client) return std::unexpected(client.error());
  auto pushed = push(run, *client, opened->db, now, false, opened->snapshot);
  // push updates the snapshot it is given after each accepted write, so the second attempt does
  // not repeat finished work: a profile already sent now has a matching hash and is skipped.
  if (!pushed && pushed.error().is_auth()) {
    pushed = push(run, *client, opened->db, now, true, opened->snapshot);
  }
  if (!pushed) return std::unexpected(pushed.error());
  // A reset during the last request: the signed-out state keeps its own status and pacing.
  if (!same_generation(run)) return {};
  run.shared->clear_backoff();
  // While this is set, pull_is_recent answers false however few seconds ago the last pull was. The
  // status below is therefore Syncing and not Synced.
  run.shared->pushed_since_pull.store(true);
  run.shared->set_status(sync::SyncStatus{sync::SyncStatus::Syncing{}});
  return {};
}

std::expected<void, SyncError> pull_run(SyncRun& run, std::int64_t now, std::uint64_t& pending) {
  // Moved out because rewrite_kept consumes it; run.kept must not be read after this.
  Json kept = std::move(run.kept);
  auto opened = open_run(run);
  if (!opened) return std::unexpected(opened.error());
  pending = sync::engine::pending_count_scoped(*run.hashes, opened->snapshot, run.planner_in_scope);
  auto client = run.make_client();
  if (!client) return std::unexpected(client.error());
  // These are pointers into run, client and opened, which have to outlive both calls to pull.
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
                      .new_id = run.new_id ? run.new_id : merge::random_uuid};
  auto pulled = pull(in, false);
  if (!pulled && pulled.error().is_auth()) pulled = pull(in, true);
  if (!pulled) return std::unexpected(pulled.error());
  // The last check before the merged records reach the database: a reset during the requests ends
  // the run here with nothing stored.
  if (!same_generation(run)) return std::unexpected(cancelled());

  // Classes, tasks and the profile have their own fields; notes, grades, study sessions, task
  // plans and game state travel inside kept.
  domain::PlannerContents contents{.classes = pulled->planner.classes,
                                   .tasks = pulled->planner.tasks,
                                   .profile = pulled->planner.profile,
                                   .kept = rewrite_kept(std::move(kept), pulled->planner)};
  const storage::SyncSnapshot stored{.tables = pulled->snapshot.tables,
                                     .profile_hash = pulled->snapshot.profile_hash,
                                     .game_hash = pulled->snapshot.game_hash,
                                     .last_synced_at = now};
  auto applied = opened->db.apply_pulled(run.account, run.planner_version, contents, stored, now);
  if (!applied) return std::unexpected(message(applied.error().message()));
  SyncShared& shared = *run.shared;
  // When the result was not applied, the synced account, pull time, held ids and pushed_since_pull
  // stay as they were, so this run does not count as a pull. It still returns success, so end_run
  // records no failure over the LocalOnly status.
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
    // The merged planner still differs from the new snapshot. With the pull now recent and, say, 2
    // changes pending, decide_run answers Push.
    shared.set_status(sync::SyncStatus{sync::SyncStatus::Syncing{}});
  }
  return {};
}

}  // namespace

// The environment is read on each call, and a missing address is reported before a missing key.
std::expected<Client, SyncError> backend_client() {
  auto address = env_or_default("QUILLMARK_SUPABASE_URL", QUILLMARK_DEFAULT_SUPABASE_URL);
  if (!address) return std::unexpected(address.error());
  auto key = env_or_default("QUILLMARK_SUPABASE_ANON_KEY", QUILLMARK_DEFAULT_SUPABASE_ANON_KEY);
  if (!key) return std::unexpected(key.error());
  auto config = sync::client::Config::create(*address, *key);
  if (!config) return std::unexpected(message(config.error().display()));
  return Client(std::move(*config));
}

sync::engine::Snapshot engine_snapshot(const storage::SyncSnapshot& stored) {
  return sync::engine::Snapshot{
      .profile_hash = stored.profile_hash, .game_hash = stored.game_hash, .tables = stored.tables};
}

// A table acknowledgement passes on just the ids that were pushed. The other kinds save both
// hashes from the snapshot, so the caller must put the new hash there first; otherwise the old one
// is stored and the same row is sent again by a later run.
std::expected<void, SyncError> record_ack(storage::Database& db, std::string_view account,
                                          std::int64_t now, const Ack& ack,
                                          const sync::engine::Snapshot& snapshot) {
  const auto stored =
      ack.kind == Ack::Kind::Table
          ? db.sync().acknowledge_push(account, ack.table, ack.upserts, ack.purges)
          : db.sync().save_state(account, snapshot.profile_hash, snapshot.game_hash, now);
  if (!stored) {
    return std::unexpected(
        message("could not save the sync acknowledgement: " + stored.error().message()));
  }
  return {};
}

// The result refers either to run.hashes or to made, so the caller has to keep both alive while
// using it. made is filled only when the run's own hashes are absent or do not fit.
const sync::engine::PlannerHashes& run_hashes(const SyncRun& run,
                                              std::optional<sync::engine::PlannerHashes>& made) {
  if (run.hashes && sync::engine::hashes_fit(*run.hashes, run.planner, run.account)) {
    return *run.hashes;
  }
  return made.emplace(sync::engine::planner_hashes(run.planner, run.account));
}

// Sends the profile, then the tables, then the game state, skipping what the snapshot already
// matches. Each step is acknowledged in the database before the next begins, so a failure halfway
// keeps the finished steps. The result counts records: a profile, 3 upserts and 1 purge in a
// table, and the game state give 1 + 3 + 1 + 1 = 6.
std::expected<std::uint64_t, SyncError> push(const SyncRun& run, const Client& client,
                                             storage::Database& db, std::int64_t now,
                                             bool force_refresh, sync::engine::Snapshot& snapshot) {
  const auto token = run.token(force_refresh);
  if (!token) return std::unexpected(token.error());
  std::uint64_t sent = 0;
  std::optional<sync::engine::PlannerHashes> made;
  const sync::engine::PlannerHashes& hashes = run_hashes(run, made);

  const std::string& profile_hash = hashes.profile;
  if (snapshot.profile_hash != profile_hash) {
    // Repeated just before each write, because a reset can arrive while the token or an earlier
    // request is awaited.
    if (!same_generation(run)) return std::unexpected(cancelled());
    const sync::row::Row profile = sync::planner::profile_row(run.planner.profile, run.account);
    if (auto r = client.upsert("profiles", {profile}, *token); !r)
      return std::unexpected(r.error());
    snapshot.profile_hash = profile_hash;
    if (auto r = record_ack(db, run.account, now, Ack{.kind = Ack::Kind::Profile}, snapshot); !r) {
      return std::unexpected(r.error());
    }
    ++sent;
  }

  if (run.planner_in_scope) {
    const HeldIds held = run.shared->held();
    for (sync::engine::TablePush& table :
         sync::engine::push_plans(run.planner, hashes, snapshot, run.account)) {
      // Records the last pull kept as they were stay off the server until a pull resolves them.
      if (const auto h = held.find(table.table); h != held.end()) {
        std::erase_if(table.plan.upserts,
                      [&](const auto& upsert) { return h->second.contains(upsert.first); });
        std::erase_if(table.plan.purges, [&](const auto& id) { return h->second.contains(id); });
      }
      // A table whose changes were all held back causes no request and no acknowledgement.
      if (table.plan.upserts.empty() && table.plan.purges.empty()) continue;
      // The rows are narrowed to the ids left in the plan: with a, b and c planned and b held,
      // only the rows of a and c are sent.
      std::set<std::string> wanted;
      for (const auto& upsert : table.plan.upserts) wanted.insert(upsert.first);
      std::vector<sync::row::Row> rows;
      for (const auto& [id, row] : table.rows) {
        if (wanted.contains(id)) rows.push_back(row);
      }
      if (!same_generation(run)) return std::unexpected(cancelled());
      if (auto r = client.upsert(table.table, rows, *token); !r) return std::unexpected(r.error());
      if (!table.plan.purges.empty()) {
        if (!same_generation(run)) return std::unexpected(cancelled());
        if (auto r = client.purge(table.table, table.plan.purges, *token); !r) {
          return std::unexpected(r.error());
        }
      }
      // Reached only when both requests succeeded. If the purge fails, the upserts before it stay
      // unacknowledged too and are planned again next time.
      merge::acknowledge(snapshot.tables[table.table], table.plan);
      const Ack ack{.kind = Ack::Kind::Table,
                    .table = table.table,
                    .upserts = table.plan.upserts,
                    .purges = table.plan.purges};
      if (auto r = record_ack(db, run.account, now, ack, snapshot); !r) {
        return std::unexpected(r.error());
      }
      sent += table.plan.upserts.size() + table.plan.purges.size();
    }
  }

  // Like the profile, the game state is sent even when the planner is out of scope.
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

// The four arrays are replaced whole and keys not named here pass through. A game key the pulled
// state lacks is erased: if it holds only pet, then pet is set and an old xp goes.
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
  // Read once, so the pull time, the stored sync time and a recorded failure all carry the same
  // instant.
  const std::int64_t now = run.clock();
  // Hashed once for the whole run: its count, its plans and its merge.
  if (!run.hashes || !sync::engine::hashes_fit(*run.hashes, run.planner, run.account)) {
    run.hashes = sync::engine::planner_hashes(run.planner, run.account);
  }
  // A run that a reset overtook before it began must not cover the reset's status.
  if (same_generation(run)) run.shared->set_status(sync::SyncStatus{sync::SyncStatus::Syncing{}});
  std::uint64_t pending = 0;
  const auto outcome = run.pull_first ? pull_run(run, now, pending) : push_run(run, now, pending);
  end_run(run, outcome, now, pending);
}

}  // namespace quillmark::app::sync_driver
