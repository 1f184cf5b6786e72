// Two or three devices with real SQLite planners share one account on the real backend. Seeded
// random edits (tasks created, edited, soft and hard deleted by the device that made them; notes
// edited and deleted for good on any device, whatever it has seen; each device's own field of the
// profile, and game changes)
// interleave with sync runs chosen as the tick chooses them, and adversarial ones: pushes with no
// pull before them, every device pushing at the same moment (threads released together), a note
// edited on one device and deleted for good on another pushed at the same moment, and devices
// offline for hours; and
// with faults (dropped connections, server errors, tokens running out). A second account syncs
// beside them. Once everything is idle:
//   - every device holds the rows the server holds, and a further cycle sends nothing;
//   - the server's rows hash to what each device acknowledged;
//   - every task and every field of the profile carries the last edit of the device that owns it,
//     and hard-deleted tasks are gone;
//   - every note text that no later edit or deletion saw is still there (a conflict keeps both
//     versions, an edit against a deletion keeps the edit), however the pushes overlapped;
//   - nothing of the other account appears.
// Seeds: QUILLMARK_SYNC_SEED=n runs that one seed; QUILLMARK_SYNC_SEEDS=n runs seeds 1..n (3 by
// default). A failing seed is printed and reproduces on its own.

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <latch>
#include <map>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "sync/columns.hpp"
#include "sync/engine.hpp"
#include "sync/planner_rows.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace convergence_backend_test {

using Hashes = std::map<std::string, std::string>;

constexpr const char* kTables[] = {"classes", "tasks",      "grades",
                                   "notes",   "task_plans", "study_sessions"};

std::vector<unsigned> seeds_to_run() {
  if (const char* one = std::getenv("QUILLMARK_SYNC_SEED"); one != nullptr && *one != '\0') {
    return {static_cast<unsigned>(std::strtoul(one, nullptr, 10))};
  }
  // "n" runs seeds 1 to n; "m-n" runs seeds m to n, so that a long run can be split.
  unsigned first = 1;
  unsigned last = 3;
  if (const char* many = std::getenv("QUILLMARK_SYNC_SEEDS"); many != nullptr && *many != '\0') {
    char* end = nullptr;
    last = static_cast<unsigned>(std::strtoul(many, &end, 10));
    if (*end == '-') {
      first = last;
      last = static_cast<unsigned>(std::strtoul(end + 1, nullptr, 10));
    }
  }
  std::vector<unsigned> out;
  for (unsigned s = first; s <= last; ++s) out.push_back(s);
  return out;
}

// Devices offline tick without reaching the server; their edits wait until they are back.
struct Schedule {
  std::set<const Device*> offline;

  void tick(Device& d) {
    if (!offline.contains(&d)) quillmark::testing::tick(d);
  }
};

// The hash of every row of a table that a device holds, as its rows for the account.
Hashes device_rows(Device& d, const std::string& table) {
  const auto planner = d.capture();
  for (const auto& push : sync::engine::push_plans(planner, {}, d.user())) {
    if (push.table != table) continue;
    Hashes out;
    for (const auto& [id, row] : push.rows) out[id] = sync::merge::row_hash(row);
    return out;
  }
  return {};
}

// The hash of every row the server holds for the user, built from the stored values alone in
// the table's column order.
Hashes server_rows(Backend& backend, const std::string& table, const std::string& user) {
  Hashes out;
  const auto columns = *sync::columns::table_columns(table);
  for (const Json& stored : backend.rows_of(table, user)) {
    sync::row::Row row;
    for (const std::string_view column : columns) {
      row.add(std::string(column), stored.at(std::string(column)));
    }
    out[stored.at("id").get<std::string>()] = sync::merge::row_hash(row);
  }
  return out;
}

struct Counts {
  int runs = 0;
  int edits = 0;
  int checked = 0;
  int conflicts = 0;
};

// The devices' pushes on threads of their own, released together once all are ready. Their
// first few writes of notes wait a little before they are made, so that each device's read of
// a note comes before another's write of it, however the threads were scheduled.
void push_together(Backend& backend, const std::vector<Device*>& devices) {
  for (const char* method : {"POST", "PATCH", "DELETE"}) {
    backend.rest_fault(
        {{"target", "notes"}, {"method", method}, {"delay_ms", 30}, {"times", devices.size()}});
  }
  std::latch ready(static_cast<std::ptrdiff_t>(devices.size()));
  std::vector<std::thread> pushes;
  for (Device* d : devices) {
    pushes.emplace_back([d, &ready] {
      ready.arrive_and_wait();
      d->push();
    });
  }
  for (std::thread& t : pushes) t.join();
  // Faults waiting for a later run go too; the ones taken by these pushes did their work.
  backend.clear_faults();
}

void run_seed(Backend& backend, unsigned seed, Counts& counts) {
  std::mt19937 random(seed);
  Schedule schedule;
  const auto roll = [&](unsigned n) { return static_cast<unsigned>(random() % n); };

  Account account(backend, fresh_user("converge-" + std::to_string(seed)));
  const std::string user = account.user_id();
  const unsigned device_count = 2 + roll(2);
  std::vector<std::unique_ptr<Device>> devices;
  for (unsigned i = 0; i < device_count; ++i) {
    devices.push_back(std::make_unique<Device>(account, "d" + std::to_string(i)));
  }
  // The other account: a device of its own whose rows must never reach ours.
  Account stranger(backend, fresh_user("stranger-" + std::to_string(seed)));
  Device theirs(stranger, "theirs");
  std::set<std::string> their_ids;

  // Tasks: owner device, last title and deletion written by it, or purged.
  struct TaskState {
    unsigned owner = 0;
    std::string title;
    bool deleted = false;
    bool purged = false;
  };
  std::map<std::string, TaskState> tasks;
  // Note texts ever written, and those a later edit was made on top of.
  std::set<std::string> note_texts;
  std::set<std::string> superseded;
  const std::vector<std::string> note_ids = {user + "-note-a", user + "-note-b"};
  // The profile's fields, one owned by each device as the tasks are, and each one's last value.
  const auto profile_key = [](unsigned owner) { return owner == 1 ? "termName" : "avatarUrl"; };
  const auto set_profile_field = [&](unsigned owner, domain::Profile& p, const std::string& v) {
    if (owner == 0) {
      p.username = v;
    } else {
      p.extra[profile_key(owner)] = v;
    }
  };
  const auto profile_field = [&](unsigned owner, const domain::Profile& p) -> domain::Json {
    return owner == 0 ? domain::Json(p.username)
                      : p.extra.value(profile_key(owner), domain::Json());
  };
  std::map<unsigned, std::string> profile_fields;
  int serial = 0;
  const auto unique = [&](const std::string& what) {
    return what + " " + std::to_string(seed) + "." + std::to_string(++serial);
  };
  // A note edited on top of whatever this device holds of it.
  const auto edit_note = [&](Device& d, const std::string& id) {
    domain::Note note = planner_fixture::titled_note("Shared", "");
    note.id = id;
    note.date = "2026-03-01";
    const auto notes = *d.db().notes().all();
    for (const auto& held : notes) {
      if (held.id == id) {
        note = held;
        superseded.insert(held.body);
      }
    }
    note.body = unique("note text");
    note.updated_at = d.now;
    if (roll(6) == 0) note.deleted_at = d.now;
    EXPECT_TRUE(d.db().notes().save(note));
    note_texts.insert(note.body);
    ++counts.edits;
  };
  // A note deleted for good on top of whatever this device holds of it; false when it holds none.
  const auto purge_note = [&](Device& d, const std::string& id) {
    const auto notes = *d.db().notes().all();
    for (const auto& held : notes) {
      if (held.id == id) {
        superseded.insert(held.body);
        EXPECT_TRUE(d.db().notes().purge(id));
        ++counts.edits;
        return true;
      }
    }
    return false;
  };

  const int steps = 70;
  for (int step = 0; step < steps; ++step) {
    const unsigned who = roll(device_count);
    Device& d = *devices[who];
    d.now += static_cast<std::int64_t>(roll(40'000));
    std::vector<std::string> own;
    for (const auto& [id, t] : tasks) {
      if (t.owner == who && !t.purged) own.push_back(id);
    }
    const auto pick_own = [&]() { return own[roll(static_cast<unsigned>(own.size()))]; };
    switch (roll(17)) {
      case 0:
      case 1: {
        const std::string id = user + "-task-" + std::to_string(++serial);
        const std::string title = unique("new task");
        ASSERT_TRUE(d.db().tasks().save(planner_fixture::task(id, title), d.now));
        tasks[id] = {.owner = who, .title = title};
        ++counts.edits;
        break;
      }
      case 2:
        if (!own.empty()) {
          const std::string id = pick_own();
          auto held = *d.db().tasks().all();
          for (auto t : held) {
            if (t.id != id) continue;
            t.title = unique("edited task");
            ASSERT_TRUE(d.db().tasks().save(t, d.now));
            tasks[id].title = t.title;
            ++counts.edits;
          }
        }
        break;
      case 3:
        if (!own.empty()) {
          const std::string id = pick_own();
          if (!tasks[id].deleted) {
            ASSERT_TRUE(d.db().tasks().soft_delete(id, d.now));
            tasks[id].deleted = true;
            ++counts.edits;
          }
        }
        break;
      case 4:
        if (!own.empty()) {
          const std::string id = pick_own();
          ASSERT_TRUE(d.db().tasks().purge(id));
          tasks[id].purged = true;
          ++counts.edits;
        }
        break;
      case 5:
      case 10: edit_note(d, note_ids[roll(2)]); break;
      case 6: {
        // A device's first pull takes the server's profile as it is: a field is merged only
        // once the device has an agreement to merge it against.
        if (!d.snapshot().profile_hash) break;
        auto profile = *d.db().profile().get();
        profile_fields[who] = unique("profile field");
        set_profile_field(who, profile, profile_fields[who]);
        ASSERT_TRUE(d.db().profile().save(profile, d.now));
        ++counts.edits;
        break;
      }
      case 7:
        ASSERT_TRUE(d.db().kept().save("xp", Json{{"total", roll(1000)}}, d.now));
        ++counts.edits;
        break;
      case 8: {
        // A fault somewhere in the next few requests of the next run.
        Json rule = {{"skip", roll(4)}};
        switch (roll(4)) {
          case 0: rule["drop"] = "before"; break;
          case 1:
            rule["status"] = 500;
            rule["body"] = {{"message", "server error"}};
            break;
          case 2: rule["expire_tokens"] = true; break;
          default: rule["drop"] = "during"; break;
        }
        backend.rest_fault(rule);
        schedule.tick(d);
        ++counts.runs;
        break;
      }
      case 12: purge_note(d, note_ids[roll(2)]); break;
      case 13:
        // A push with no pull before it, whatever the tick would do.
        if (!schedule.offline.contains(&d)) {
          d.push();
          ++counts.runs;
        }
        break;
      case 14: {
        // Every device online pushes at the same moment (two or three of them).
        std::vector<Device*> pushing;
        for (auto& one : devices) {
          if (!schedule.offline.contains(one.get())) pushing.push_back(one.get());
        }
        if (pushing.size() < 2) break;
        push_together(backend, pushing);
        counts.runs += static_cast<int>(pushing.size());
        break;
      }
      case 11: {
        // Two devices that agree on a note: one edits it, the other deletes it for good or
        // edits it too, and both push at the same moment.
        Device& other = *devices[(who + 1) % device_count];
        if (schedule.offline.contains(&d) || schedule.offline.contains(&other)) break;
        for (Device* one : {&d, &other, &d, &other}) {
          one->now += 1'000;
          one->push();
          one->pull();
        }
        counts.runs += 8;
        const std::string id = note_ids[roll(2)];
        edit_note(d, id);
        if (roll(2) == 0 || !purge_note(other, id)) edit_note(other, id);
        push_together(backend, {&d, &other});
        counts.runs += 2;
        break;
      }
      case 15:
        // Offline for hours, or back.
        if (schedule.offline.contains(&d)) {
          schedule.offline.erase(&d);
          d.now += 3'600'000 * static_cast<std::int64_t>(1 + roll(8));
        } else {
          schedule.offline.insert(&d);
        }
        break;
      case 9: {
        const std::string id = stranger.user_id() + "-task-" + std::to_string(++serial);
        ASSERT_TRUE(theirs.db().tasks().save(planner_fixture::task(id, "theirs"), theirs.now));
        their_ids.insert(id);
        theirs.now += 30'000;
        schedule.tick(theirs);
        break;
      }
      default:
        schedule.tick(d);
        ++counts.runs;
        break;
    }
  }

  // Idle: no more faults, every device back online, and the devices sync until a whole round
  // sends nothing.
  backend.clear_faults();
  schedule.offline.clear();
  for (int round = 0; round < 4; ++round) {
    for (auto& d : devices) {
      // A pull, then a push of what waits, then the pull after it, ticks apart.
      d->now += 61'000;
      for (int i = 0; i < 3; ++i) {
        d->now += 1'000;
        schedule.tick(*d);
        ++counts.runs;
      }
    }
  }
  backend.clear_logs();
  for (auto& d : devices) {
    d->now += 61'000;
    d->pull();
    d->push();
    d->pull();
    counts.runs += 3;
  }
  // A further cycle sends nothing.
  for (const std::string& request : requests_of(backend.rest_log())) {
    EXPECT_TRUE(request.starts_with("GET ")) << request;
  }

  for (const char* table : kTables) {
    SCOPED_TRACE(table);
    const Hashes server = server_rows(backend, table, user);
    for (auto& d : devices) {
      EXPECT_EQ(device_rows(*d, table), server);
      EXPECT_EQ(d->snapshot().tables[table], server);
    }
  }
  for (auto& d : devices) {
    // The same profile as the server holds it; what no row carries stays each device's own.
    EXPECT_EQ(sync::planner::profile_row(d->capture().profile, user),
              sync::planner::profile_row(devices[0]->capture().profile, user));
    EXPECT_EQ(d->capture().game, devices[0]->capture().game);
    EXPECT_EQ(d->snapshot().profile_hash, devices[0]->snapshot().profile_hash);
    EXPECT_EQ(d->snapshot().game_hash, devices[0]->snapshot().game_hash);
    EXPECT_TRUE(std::holds_alternative<sync::SyncStatus::Synced>(d->shared->status().value))
        << d->shared->status().label();
  }

  // Every field of the profile carries its owner's last edit.
  for (const auto& [owner, value] : profile_fields) {
    EXPECT_EQ(profile_field(owner, devices[0]->capture().profile), value) << owner;

  }
  // Every task carries its owner's last edit.
  const auto final_tasks = devices[0]->capture().tasks;
  std::map<std::string, const domain::TaskItem*> by_id;
  for (const auto& t : final_tasks) by_id[t.id] = &t;
  for (const auto& [id, expected] : tasks) {
    SCOPED_TRACE(id);
    ++counts.checked;
    if (expected.purged) {
      EXPECT_FALSE(by_id.contains(id));
      continue;
    }
    ASSERT_TRUE(by_id.contains(id));
    EXPECT_EQ(by_id[id]->title, expected.title);
    EXPECT_EQ(by_id[id]->deleted_at.has_value(), expected.deleted);
  }
  // Every note text no later edit saw is still held, under its id or as a conflicted copy.
  std::multiset<std::string> held_texts;
  for (const auto& n : devices[0]->capture().notes) {
    held_texts.insert(n.body);
    if (n.title.starts_with("Conflicted copy")) ++counts.conflicts;
  }
  for (const std::string& text : note_texts) {
    ++counts.checked;
    if (!superseded.contains(text)) {
      EXPECT_TRUE(held_texts.contains(text)) << text;
    }
  }
  // Nothing of the other account, here or in what the server gives this account.
  for (auto& d : devices) {
    for (const auto& t : d->capture().tasks) EXPECT_FALSE(their_ids.contains(t.id)) << t.id;
  }
  const auto seen = account.client().select_all("tasks", *account.token(false));
  ASSERT_TRUE(seen);
  for (const Json& row : *seen) EXPECT_EQ(row.at("user_id"), user);
}

TEST(SyncConvergenceOnBackend, DevicesEditingAtRandomThroughFaultsEndHoldingTheSameRows) {
  Backend* backend = Backend::get();
  ASSERT_NE(backend, nullptr) << Backend::start_error();
  for (const unsigned seed : seeds_to_run()) {
    SCOPED_TRACE(::testing::Message()
                 << "seed " << seed << " (QUILLMARK_SYNC_SEED=" << seed << " reruns it)");
    Counts counts;
    run_seed(*backend, seed, counts);
    std::cout << "seed " << seed << ": " << counts.runs << " sync runs, " << counts.edits
              << " edits, " << counts.checked << " edits checked, " << counts.conflicts
              << " note conflicts kept as copies"
              << (::testing::Test::HasFailure() ? " - FAILED" : "") << "\n";
    if (::testing::Test::HasFailure()) break;
  }
}

}  // namespace convergence_backend_test
}  // namespace quillmark::testing
