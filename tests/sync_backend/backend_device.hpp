#pragma once
// An account signed in through the sign-in stand-in, and devices of it: each a real SQLite
// planner of its own whose sync runs reach the REST front over HTTP, with session tokens from
// the real session-token code (cached, refreshed when due or refused).

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/sign_in/sign_in.hpp"
#include "app/sync/local_planner.hpp"
#include "app/sync/run.hpp"
#include "app/sync/tick_rules.hpp"
#include "domain/planner_fixture.hpp"
#include "integrations/secret_store.hpp"
#include "storage/database.hpp"
#include "storage/storage_test_support.hpp"
#include "sync/merge.hpp"
#include "sync_backend/backend_fixture.hpp"

namespace quillmark::testing {

using domain::Json;
using sync::client::SyncError;

inline std::int64_t wall_seconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

// A user id no other test of this run uses, so row-level security keeps the tests apart.
inline std::string fresh_user(const std::string& stem) {
  static int counter = 0;
  return stem + "-" + std::to_string(getpid()) + "-" + std::to_string(++counter);
}

class Account {
 public:
  Account(Backend& backend, std::string user_id)
      : backend_(backend),
        user_id_(std::move(user_id)),
        config_(sign_in::Config::from_frontend_api(backend.sign_in_url()).value()) {
    app::redeem_sign_in(backend.ticket(user_id_), config_, secrets_, shared_);
    std::lock_guard lock(shared_.mutex);
    if (!shared_.credential) throw std::runtime_error("sign-in failed: " + shared_.message.text);
  }

  const std::string& user_id() const { return user_id_; }

  std::expected<std::string, SyncError> token(bool force_refresh) {
    auto token = app::session_token(shared_, secrets_, config_, wall_seconds(), force_refresh);
    if (!token) return std::unexpected(token.error());
    return token->token;
  }

  app::sync_driver::TokenSource token_source() {
    return [this](bool force) { return token(force); };
  }

  sync::client::Client client() const {
    return sync::client::Client(
        *sync::client::Config::create(backend_.rest_url(), backend_.anon_key()));
  }

 private:
  Backend& backend_;
  std::string user_id_;
  app::SignInConfig config_;
  integrations::MemorySecretStore secrets_;
  app::SignInShared shared_;
};

// Tasks shaped like a busy student's, with ids under the prefix.
inline std::vector<domain::TaskItem> many_tasks(const std::string& prefix, int count) {
  std::vector<domain::TaskItem> out;
  for (int i = 0; i < count; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d", i);
    domain::TaskItem t =
        planner_fixture::task(prefix + number, "Problem set " + std::to_string(i),
                              domain::make_date(2026, 9, static_cast<unsigned>(1 + i % 28)));
    t.done = i % 4 == 0;
    if (i % 2 == 0) t.estimate_minutes = 90;
    if (i % 3 == 0) t.subtasks = {{"s1", "Read", true}, {"s2", "Draft", false}};
    if (i % 5 == 0) t.notes = "Chapters 3 and 4";
    out.push_back(std::move(t));
  }
  return out;
}

using storage::testing::TempDir;

// Every column of the stored row, each as its type and its bytes.
using StoredRow = std::map<std::string, std::string>;

inline StoredRow stored_row(storage::testing::RawDb& raw, const std::string& table,
                            const std::string& id) {
  StoredRow out;
  sqlite3_stmt* s = nullptr;
  const std::string sql = "SELECT * FROM " + table + " WHERE id = ?1";
  EXPECT_EQ(sqlite3_prepare_v2(raw.handle(), sql.c_str(), -1, &s, nullptr), SQLITE_OK);
  sqlite3_bind_text(s, 1, id.c_str(), -1, SQLITE_TRANSIENT);
  if (sqlite3_step(s) == SQLITE_ROW) {
    for (int i = 0; i < sqlite3_column_count(s); ++i) {
      const int type = sqlite3_column_type(s, i);
      const auto* bytes = sqlite3_column_text(s, i);
      out[sqlite3_column_name(s, i)] =
          std::to_string(type) + ":" +
          (bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes)) : "");
    }
  }
  sqlite3_finalize(s);
  return out;
}

class Device {
 public:
  explicit Device(Account& account, std::string name = "device")
      : account_(account), name_(std::move(name)), db_(*storage::Database::open(path())) {}

  storage::Database& db() { return db_; }
  const std::string& user() const { return account_.user_id(); }
  // The planner file, for another program's writes and for reading rows as stored.
  std::filesystem::path file() const { return path(); }

  sync::engine::LocalPlanner capture() {
    const auto data = db_.load_all();
    if (!data) throw std::runtime_error("the planner did not load");
    const Json kept = *db_.kept().all();
    return app::sync_driver::local_planner({data->classes, data->tasks, data->grades, data->notes,
                                            data->study_sessions, data->profile},
                                           kept);
  }

  app::sync_driver::SyncRun run(bool pull_first) {
    app::sync_driver::SyncRun r;
    r.account = account_.user_id();
    r.database_path = path();
    r.planner = capture();
    r.kept = *db_.kept().all();
    r.planner_version = *db_.sync().planner_version();
    r.generation = shared->generation.load();
    r.pull_first = pull_first;
    r.shared = shared;
    r.token = account_.token_source();
    r.make_client = [this]() -> std::expected<sync::client::Client, SyncError> {
      return account_.client();
    };
    r.clock = [this] { return now; };
    // Random ids in the program; unique across accounts here too, as the server insists.
    r.new_id = [this] {
      return account_.user_id() + "-" + name_ + "-copy-" + std::to_string(++copies);
    };
    shared->in_flight = true;
    return r;
  }

  // One run to its end on this thread, as the worker would run it.
  void pull() {
    now += 1'000;
    app::sync_driver::sync_in_background(run(true));
  }
  void push() {
    now += 1'000;
    app::sync_driver::sync_in_background(run(false));
  }

  sync::engine::Snapshot snapshot() {
    return app::sync_driver::engine_snapshot(*db_.sync().snapshot(account_.user_id()));
  }

  std::shared_ptr<app::sync_driver::SyncShared> shared =
      std::make_shared<app::sync_driver::SyncShared>();
  std::int64_t now = 1'800'000'000'000;
  int copies = 0;

 private:
  std::filesystem::path path() const { return dir_.file(name_ + ".db"); }

  Account& account_;
  std::string name_;
  TempDir dir_;
  storage::Database db_;
};

// A class "Cell Biology" on Mondays, a task "Lab report" of it due on `due` and a grade of it,
// saved on the device under the given ids.
inline void save_class_task_grade(Device& d, const std::string& class_id,
                                  const std::string& task_id, const std::string& grade_id,
                                  std::optional<domain::Date> due) {
  ASSERT_TRUE(d.db().classes().save(
      planner_fixture::course(class_id, "Cell Biology", {domain::DayIndex{1}},
                              planner_fixture::hm(9), planner_fixture::hm(10)),
      d.now));
  domain::TaskItem t = planner_fixture::task(task_id, "Lab report", due);
  t.class_id = class_id;
  ASSERT_TRUE(d.db().tasks().save(t, d.now));
  domain::GradeItem g;
  g.id = grade_id;
  g.class_id = class_id;
  g.title = "Practical";
  g.score = 17;
  g.max = 20;
  g.weight = 10;
  g.date = "2027-01-02";
  ASSERT_TRUE(d.db().grades().save(g, d.now));
}

// Runs what the sync tick would start now, if anything, with the tick's own rules: a pull when
// none was applied in the last minute (a push first when deletions wait), a push as soon as
// changes wait after a recent pull.
inline void tick(Device& d) {
  const auto planner = d.capture();
  const auto snapshot = d.snapshot();
  const bool synced_for = d.shared->is_synced_for(d.user());
  const auto waiting =
      app::sync_driver::waiting_changes(planner, snapshot, d.user(), true, synced_for);
  const bool pushed = d.shared->pushed_since_pull;
  const bool recent =
      app::sync_driver::pull_is_recent(synced_for, pushed, d.now, d.shared->last_pull_ms);
  switch (app::sync_driver::decide_run(recent, waiting.pending, waiting.purges, pushed)) {
    case app::sync_driver::TickAction::Push: d.push(); break;
    case app::sync_driver::TickAction::Pull: d.pull(); break;
    case app::sync_driver::TickAction::Idle: break;
  }
}

// Ticks every device, a minute apart, until everything is sent and pulled everywhere.
inline void settle(const std::vector<Device*>& devices) {
  for (int round = 0; round < 3; ++round) {
    for (Device* d : devices) {
      d->now += 61'000;
      for (int i = 0; i < 3; ++i) {
        d->now += 1'000;
        tick(*d);
      }
    }
  }
}

}  // namespace quillmark::testing
