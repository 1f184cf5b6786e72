// Two devices of one account edit at random, interleaved with sync runs and injected faults;
// once all is idle every device and the server must hold the same rows. A failing seed is
// printed and reproduces on its own.

#include <gtest/gtest.h>

#include <iostream>
#include <map>
#include <random>
#include <string>

#include "domain/planner_fixture.hpp"
#include "sync/planner_rows.hpp"
#include "sync_driver/sync_device.hpp"

namespace quillmark::app::sync_driver {
namespace convergence_test {

using testing::Device;
using testing::FakeBackend;
using testing::kUser;
using testing::sync_device;

using Hashes = std::map<std::string, std::string>;

// Each task is turned into a server row for kUser and hashed, so the result can be compared
// directly with the server's hashes and with the device's snapshot table.
Hashes device_tasks(Device& d) {
  Hashes out;
  for (const auto& t : d.capture().tasks)
    out[t.id] = sync::merge::row_hash(sync::merge::to_row(t, kUser));
  return out;
}
Hashes device_notes(Device& d) {
  Hashes out;
  for (const auto& n : d.capture().notes)
    out[n.id] = sync::merge::row_hash(sync::merge::to_row(n, kUser));
  return out;
}
// Each row is read into a task and written back as a row before hashing, so both sides are hashed
// in the same form. The rewrite also names kUser as owner whatever the row says, so another
// account's row is included here and the caller has to take it out.
Hashes server_tasks(FakeBackend& b) {
  Hashes out;
  for (const auto& [id, row] : b.tables["tasks"]) {
    out[id] = sync::merge::row_hash(sync::merge::to_row(sync::planner::task_from_row(row), kUser));
  }
  return out;
}
// A row that cannot be read as a note has no value to dereference here, so each stored note must
// be readable.
Hashes server_notes(FakeBackend& b) {
  Hashes out;
  for (const auto& [id, row] : b.tables["notes"]) {
    out[id] = sync::merge::row_hash(sync::merge::to_row(*sync::planner::note_from_row(row), kUser));
  }
  return out;
}

TEST(SyncConvergence, RandomEditsFaultsAndSyncsEndWithEveryoneHoldingTheSameRows) {
  for (const unsigned seed : {1U, 2U, 3U, 4U, 5U}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    // The remainder is taken straight from the engine, whose sequence the standard fixes; the
    // library's distributions may differ between implementations, and a seed would then not
    // reproduce. n must not be 0, hence the checks for an empty list below.
    const auto roll = [&](unsigned n) { return static_cast<unsigned>(random() % n); };
    FakeBackend backend;
    // Another account's row that the server wrongly lets through.
    backend.put("tasks", testing::row_json(sync::merge::to_row(
                             planner_fixture::task("foreign", "Not ours"), "user-2")));
    Device devices[2];
    devices[0].name = "a-";
    devices[1].name = "b-";
    // Each device edits only its own tasks, so every task edit is unrivalled; the shared note
    // is edited by both and may conflict.
    std::map<std::string, std::string> last_title;
    std::map<std::string, bool> purged;
    // Counts for both devices together and never goes back, giving ids such as a1, b2, a3, so a
    // purged id is not made again.
    int made = 0;
    bool fail_next = false;
    backend.fault =
        [&](const net::HttpRequest&,
            const std::string&) -> std::optional<std::expected<net::HttpResponse, std::string>> {
      // A fault strikes one request: the flag is cleared before the kind is drawn, so later
      // requests of the same sync get through. If a sync sends nothing, the flag waits for the
      // next request.
      if (!fail_next) return std::nullopt;
      fail_next = false;
      if (roll(2) == 0) return std::unexpected(std::string("connection dropped"));
      return net::HttpResponse{.status = 500, .body = R"({"message":"server error"})"};
    };

    for (int step = 0; step < 60; ++step) {
      const unsigned who = roll(2);
      Device& d = devices[who];
      const std::string prefix = who == 0 ? "a" : "b";
      std::vector<std::string> own;
      for (const auto& [id, title] : last_title) {
        if (id.starts_with(prefix) && !purged[id]) own.push_back(id);
      }
      // Of the seven draws, 0 to 3 edit, 4 syncs with a fault and 5 and 6 sync without one.
      switch (roll(7)) {
        case 0: {
          const std::string id = prefix + std::to_string(++made);
          const std::string title = "new " + std::to_string(step);
          ASSERT_TRUE(d.db().tasks().save(planner_fixture::task(id, title), d.now));
          last_title[id] = title;
          break;
        }
        case 1:
          if (!own.empty()) {
            const std::string id = own[roll(static_cast<unsigned>(own.size()))];
            const std::string title = "edit " + std::to_string(step);
            ASSERT_TRUE(d.db().tasks().save(planner_fixture::task(id, title), d.now));
            last_title[id] = title;
          }
          break;
        case 2:
          if (!own.empty()) {
            const std::string id = own[roll(static_cast<unsigned>(own.size()))];
            ASSERT_TRUE(d.db().tasks().purge(id));
            purged[id] = true;
          }
          break;
        case 3: {
          // Both devices save under one id and date, with text such as a12 or b13 telling their
          // versions apart.
          domain::Note n = planner_fixture::titled_note("Shared", prefix + std::to_string(step));
          n.id = "shared-note";
          n.date = "2026-03-01";
          n.updated_at = d.now;
          ASSERT_TRUE(d.db().notes().save(n));
          break;
        }
        case 4:
          fail_next = true;
          sync_device(d, backend);
          break;
        default: sync_device(d, backend); break;
      }
    }

    // A fault still waiting from the random steps must not strike the settling runs.
    fail_next = false;
    // Device a syncs first in a round, so what b sends reaches a in the following round at the
    // earliest.
    for (int round = 0; round < 3; ++round) {
      for (Device& d : devices) sync_device(d, backend);
    }
    for (Device& d : devices) {
      d.now += 1'000;
      sync_in_background(d.run(backend, true));
    }

    Hashes expected_server = server_tasks(backend);
    expected_server.erase("foreign");
    for (Device& d : devices) {
      EXPECT_EQ(device_tasks(d), expected_server);
      EXPECT_EQ(device_notes(d), server_notes(backend));
      // The other account's row is refused on every pull, and the user is told.
      EXPECT_EQ(d.shared->status(),
                sync::SyncStatus{sync::SyncStatus::Failed{
                    "Some cloud data could not be read. Your local work is still saved."}});
      EXPECT_EQ(d.snapshot().tables["tasks"], expected_server);
    }
    // Equal hashes alone would also pass if an edit were lost everywhere, so the server is checked
    // against the record of what was saved last.
    for (const auto& [id, title] : last_title) {
      if (purged[id]) {
        EXPECT_FALSE(backend.tables["tasks"].contains(id)) << id;
      } else {
        ASSERT_TRUE(backend.tables["tasks"].contains(id)) << id;
        EXPECT_EQ(backend.tables["tasks"].at(id).at("title"), title) << id;
      }
    }
    std::cout << "seed " << seed << ": " << backend.log.size() << " requests, " << last_title.size()
              << " tasks checked\n";
    // Only requests of the runs that follow count: with everything settled, they must send no POST
    // or DELETE.
    backend.log.clear();
    for (Device& d : devices) sync_in_background(d.run(backend, false));
    for (const std::string& request : backend.log) {
      EXPECT_FALSE(request.starts_with("POST") || request.starts_with("DELETE")) << request;
    }
  }
}

}  // namespace convergence_test
}  // namespace quillmark::app::sync_driver
