#pragma once
// One device of the sync tests: its own database file, captured the way the tick captures it,
// and sync runs against a FakeBackend reached through the client's injectable HTTP call.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/sync/local_planner.hpp"
#include "app/sync/run.hpp"
#include "storage/database.hpp"
#include "sync/merge.hpp"
#include "sync_driver/fake_backend.hpp"

namespace quillmark::app::sync_driver::testing {

using domain::Json;
using sync::client::SyncError;

inline constexpr std::string_view kUser = "user-1";
inline constexpr std::int64_t kNow = 1'800'000'000'000;

inline Json row_json(const sync::row::Row& row) { return Json::parse(row.to_json()); }
inline std::string hash_of(const sync::row::Row& row) { return sync::merge::row_hash(row); }

class Device {
 public:
  Device() : db_(*storage::Database::open(dir_.file("planner.db"))) {}

  storage::Database& db() { return db_; }

  sync::engine::LocalPlanner capture() {
    const auto data = db_.load_all();
    EXPECT_TRUE(data.has_value());
    const Json kept = *db_.kept().all();
    return local_planner({data->classes, data->tasks, data->grades, data->notes,
                          data->study_sessions, data->profile},
                         kept);
  }

  SyncRun run(FakeBackend& backend, bool pull_first) {
    SyncRun r;
    r.account = std::string(kUser);
    r.database_path = dir_.file("planner.db");
    r.planner = capture();
    r.kept = *db_.kept().all();
    r.planner_version = *db_.sync().planner_version();
    r.generation = shared->generation.load();
    r.pull_first = pull_first;
    r.shared = shared;
    r.token = [this](bool force) -> std::expected<std::string, SyncError> {
      refreshes.push_back(force);
      return force ? "fresh-token" : "cached-token";
    };
    r.make_client = [&backend]() -> std::expected<sync::client::Client, SyncError> {
      auto config = sync::client::Config::create("http://127.0.0.1:9", "anon-key");
      if (!config) return std::unexpected(config.error());
      return sync::client::Client(
          *config, [&backend](const net::HttpRequest& request) { return backend.handle(request); });
    };
    r.clock = [this] { return now; };
    r.new_id = [this] { return name + "copy-" + std::to_string(++copies); };
    shared->in_flight = true;
    return r;
  }

  sync::engine::Snapshot snapshot() { return engine_snapshot(*db_.sync().snapshot(kUser)); }

  std::shared_ptr<SyncShared> shared = std::make_shared<SyncShared>();
  std::vector<bool> refreshes;
  std::int64_t now = kNow;
  // Prefix of the ids of this device's conflicted copies.
  std::string name;
  int copies = 0;

 private:
  TempDir dir_;
  storage::Database db_;
};

// A pull, then a push of what waits, a second apart, as the tick runs them.
inline void sync_device(Device& d, FakeBackend& backend) {
  d.now += 1'000;
  sync_in_background(d.run(backend, true));
  d.now += 1'000;
  sync_in_background(d.run(backend, false));
}

}  // namespace quillmark::app::sync_driver::testing
