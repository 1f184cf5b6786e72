/*
 * Checks that one TickMemo, reused over many ticks, answers as if everything were counted and
 * hashed again each time. The first test changes lists, kept values, the stored snapshot and the
 * inputs, and compares each capture with a fresh count. The second covers profile fields that are
 * held back. The third hands the memo's hashes to sync runs against a fake backend and checks the
 * snapshot or status they leave. Steps in both tables build on the ones before, so their order
 * matters.
 */
#include "app/sync/tick_memo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/sync/run.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "sync_driver/fake_backend.hpp"
#include "sync_driver/sync_device.hpp"

namespace quillmark::app::sync_driver {
namespace tick_memo_test {

using domain::Json;
using testing::TempDir;

constexpr std::int64_t kNow = 1'800'000'000'000;

struct Lists {
  std::vector<domain::ClassItem> classes;
  std::vector<domain::TaskItem> tasks;
  std::vector<domain::GradeItem> grades;
  std::vector<domain::Note> notes;
  std::vector<domain::StudySession> sessions;
  domain::Profile profile;

  PlannerLists view() const { return {classes, tasks, grades, notes, sessions, profile}; }
};

// The lists live in memory only; the database here holds just sync state and kept values. account
// and inputs.account must be changed together, because the fresh count reads the first and the
// memo the second.
struct World {
  Lists lists;
  storage::Database& db;
  // A second connection to the same file, as a sync worker writes through.
  storage::Database& worker;
  TickMemo::Inputs inputs;
  std::string account;
};

domain::TaskItem task(std::string id, std::string title) {
  domain::TaskItem t;
  t.id = std::move(id);
  t.title = std::move(title);
  return t;
}

domain::Note note(std::string id, std::string body) {
  domain::Note n;
  n.id = std::move(id);
  n.title = "Lecture";
  n.body = std::move(body);
  return n;
}

// The server takes everything the device holds now, as a finished push records it.
void acknowledge_everything(World& w, storage::Database& through) {
  const Json kept = *w.db.kept().all();
  const sync::engine::LocalPlanner planner = local_planner(w.lists.view(), kept);
  const sync::engine::Snapshot base = engine_snapshot(*through.sync().snapshot(w.account));
  for (const sync::engine::TablePush& t : sync::engine::push_plans(planner, base, w.account)) {
    ASSERT_TRUE(through.sync().acknowledge_push(w.account, t.table, t.plan.upserts, t.plan.purges));
  }
  // push_plans covers the tables only. The profile and the game state are recorded apart, as one
  // hash each; without that, a changed profile would still count as waiting.
  const auto profile =
      sync::merge::row_hash(sync::planner::profile_row(planner.profile, w.account));
  const auto game = sync::merge::row_hash(sync::planner::game_state_row(planner.game, w.account));
  ASSERT_TRUE(through.sync().save_state(w.account, profile, game, kNow));
}

// What the tick counted before anything was kept between ticks.
WaitingChanges counted_afresh(World& w) {
  // Held ids are not passed on, so this matches the memo only while inputs.held is unset, as it is
  // throughout the table of steps.
  const Json kept = *w.db.kept().all();
  return waiting_changes(local_planner(w.lists.view(), kept),
                         engine_snapshot(*w.db.sync().snapshot(w.account)), w.account,
                         w.inputs.planner_in_scope, w.inputs.synced_for_account);
}

TEST(TickMemo, EveryChangeTheCountDependsOnDropsTheKeptAnswer) {
  TempDir dir;
  auto db = storage::Database::open(dir.file("planner.db"));
  ASSERT_TRUE(db);
  auto worker = storage::Database::open(dir.file("planner.db"));
  ASSERT_TRUE(worker);
  World w{.db = *db, .worker = *worker, .account = "user-1"};
  w.inputs = {.account = w.account, .planner_in_scope = true, .synced_for_account = true};
  w.lists.tasks = {task("t1", "Essay"), task("t2", "Lab report"), task("t3", "Reading")};
  w.lists.notes = {note("n1", "Entropy"), note("n2", "Carnot")};
  w.lists.profile.username = "Sam";

  // A false answer_moves does not claim that the count stayed the same, since the check runs only
  // for true. The first tick, for example, goes from zero to the waiting rows and is still marked
  // false.
  const struct {
    const char* what;
    std::function<void(World&)> change;
    // The fresh count differs from the one before: a memo that kept its answer would be wrong.
    bool answer_moves;
  } steps[] = {
      {"first tick", [](World&) {}, false},
      {"idle tick", [](World&) {}, false},
      {"the server takes everything, written on this connection",
       [](World& x) { acknowledge_everything(x, x.db); }, true},
      {"a task edited in memory only", [](World& x) { x.lists.tasks[1].title += " (draft)"; },
       true},
      {"the edit undone", [](World& x) { x.lists.tasks[1].title = "Lab report"; }, true},
      {"a task dropped from the list: its id waits as a deletion",
       [](World& x) { x.lists.tasks.erase(x.lists.tasks.begin()); }, true},
      {"the deletion acknowledged by a worker's connection",
       [](World& x) { acknowledge_everything(x, x.worker); }, true},
      {"rows reordered, none changed",
       [](World& x) { std::reverse(x.lists.tasks.begin(), x.lists.tasks.end()); }, false},
      {"a second row with a taken id and other content",
       [](World& x) { x.lists.tasks.push_back(task("t2", "Other")); }, true},
      {"the duplicate gone", [](World& x) { x.lists.tasks.pop_back(); }, true},
      {"a note's body edited", [](World& x) { x.lists.notes[0].body += "!"; }, true},
      {"the first and the last task edited at once",
       [](World& x) {
         // The first and last rows change in one step, so stopping at the first difference would
         // miss the second. The tasks are now t3 "Reading (1)" and t2 "Lab report (2)".
         x.lists.tasks.front().title += " (1)";
         x.lists.tasks.back().title += " (2)";
       },
       true},
      {"one of them back, another edited",
       [](World& x) {
         // Cuts the four characters of " (1)", so t3 matches its acknowledged title again, while
         // t2 now differs in both title and done flag. One waiting row fewer is what moves the
         // count.
         x.lists.tasks.front().title.resize(x.lists.tasks.front().title.size() - 4);
         x.lists.tasks[1].done = !x.lists.tasks[1].done;
       },
       true},
      {"a class, a grade and a session added",
       [](World& x) {
         // These three lists were empty until now, so a memo that watched only tasks and notes
         // would fail here.
         domain::ClassItem c;
         c.id = "c1";
         c.name = "Physics";
         x.lists.classes.push_back(c);
         domain::GradeItem g;
         g.id = "g1";
         g.title = "Quiz";
         x.lists.grades.push_back(g);
         domain::StudySession s;
         s.id = "s1";
         x.lists.sessions.push_back(s);
       },
       true},
      {"all acknowledged again", [](World& x) { acknowledge_everything(x, x.worker); }, true},
      {"the profile renamed in memory", [](World& x) { x.lists.profile.username = "Alex"; }, true},
      {"a task edited while a worker acknowledges everything",
       [](World& x) {
         // List and snapshot change in the same step. The new title is recorded as taken, and so
         // is the profile renamed in the step before, which is why the count moves.
         x.lists.tasks[0].title += " (final)";
         acknowledge_everything(x, x.worker);
       },
       true},
      {"a task plan kept",
       [](World& x) {
         ASSERT_TRUE(x.db.kept().save(
             "taskPlans", Json::parse(R"([{"id":"p1","taskId":"t2","steps":[]}])"), kNow));
       },
       true},
      {"a game-state value kept by a worker",
       [](World& x) { ASSERT_TRUE(x.worker.kept().save("xp", Json(120), kNow)); }, true},
      {"another kept value that is not synced",
       [](World& x) { ASSERT_TRUE(x.db.kept().save("other", Json(1), kNow)); }, false},
      {"the planner kept on the device only", [](World& x) { x.inputs.planner_in_scope = false; },
       true},
      {"the planner synced again", [](World& x) { x.inputs.planner_in_scope = true; }, true},
      {"a task dropped again", [](World& x) { x.lists.tasks.pop_back(); }, true},
      {"no pull applied for the account", [](World& x) { x.inputs.synced_for_account = false; },
       true},
      {"another account, whose rows carry its id",
       [](World& x) {
         // No step has acknowledged anything for user-2, so the rows are compared with a snapshot
         // that records none of them.
         x.account = "user-2";
         x.inputs.account = x.account;
       },
       true},
      {"back to the first account",
       [](World& x) {
         x.account = "user-1";
         x.inputs.account = x.account;
         x.inputs.synced_for_account = true;
       },
       true},
      {"the snapshot forgotten after a reset",
       [](World& x) {
         // With the snapshot gone, rows acknowledged earlier wait again. The generation is raised
         // along with it, as SyncShared::reset raises its own.
         ASSERT_TRUE(x.worker.sync().forget(x.account));
         ++x.inputs.generation;
       },
       true},
  };

  TickMemo memo;
  WaitingChanges before{};
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.change(w);
    const WaitingChanges fresh = counted_afresh(w);
    if (step.answer_moves) {
      // Guards the table itself: if the fresh count had not moved, an outdated answer would equal
      // the right one and the step would prove nothing.
      EXPECT_TRUE(fresh.pending != before.pending || fresh.purges != before.purges);
    }
    auto captured = memo.capture(w.db, w.lists.view(), w.inputs);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->waiting.pending, fresh.pending);
    EXPECT_EQ(captured->waiting.purges, fresh.purges);
    EXPECT_EQ(captured->kept, *w.db.kept().all());
    EXPECT_EQ(captured->planner_version, *w.db.sync().planner_version());
    EXPECT_EQ(captured->last_synced_at, w.db.sync().snapshot(w.account)->last_synced_at);
    // What a run started now takes instead of hashing again.
    const sync::engine::LocalPlanner planner = local_planner(w.lists.view(), captured->kept);
    const sync::engine::PlannerHashes handed = memo.hashes();
    EXPECT_EQ(handed, sync::engine::planner_hashes(planner, w.account));
    EXPECT_TRUE(sync::engine::hashes_fit(handed, planner, w.account));
    before = fresh;
  }
}

// Runs started from the tick's capture, with its hashes, against a full plan made afresh for the
// same planner and the snapshot as the run finds it, also when the planner or the snapshot moved
// between the tick and the run.
// A profile field the last pull held (changed on both sides) is no change waiting: the push
// leaves it out, and a run started for it would only hand the status back and forth; the
// profile's other changes wait, as the push still sends them.
TEST(TickMemo, AProfileTheLastPullHeldWaitsOnlyForItsOtherChanges) {
  TempDir dir;
  auto db = storage::Database::open(dir.file("planner.db"));
  ASSERT_TRUE(db);
  World w{.db = *db, .worker = *db, .account = "user-1"};
  w.inputs = {.account = w.account, .planner_in_scope = true, .synced_for_account = true};
  w.lists.profile.username = "Sam";
  acknowledge_everything(w, w.db);
  // acknowledge_everything stores only a hash of the profile, and a hash cannot tell which field
  // changed. The row is saved as well, so that a held field can be told from the others.
  ASSERT_TRUE(w.db.sync().save_profile_row(
      w.account, sync::planner::profile_row(w.lists.profile, w.account).to_json()));
  w.lists.profile.username = "Ana";
  TickMemo memo;
  auto waiting = memo.capture(w.db, w.lists.view(), w.inputs);
  ASSERT_TRUE(waiting);
  EXPECT_EQ(waiting->waiting.pending, 1U);
  const HeldIds held{{std::string(kHeldProfile), {"username"}}};
  // inputs has only a pointer to the held ids, so they must outlive the captures below. Neither
  // the lists nor the database change here, so the count can fall from 1 to 0 only if the memo
  // also watches what is held.
  w.inputs.held = &held;
  auto held_back = memo.capture(w.db, w.lists.view(), w.inputs);
  ASSERT_TRUE(held_back);
  EXPECT_EQ(held_back->waiting.pending, 0U);
  w.lists.profile.theme = domain::ProfileTheme::Dark;
  auto other_change = memo.capture(w.db, w.lists.view(), w.inputs);
  ASSERT_TRUE(other_change);
  EXPECT_EQ(other_change->waiting.pending, 1U);
}

// Each step captures through the memo, builds a run from that capture, may then change the device
// again, and only after that lets the run work. A push is checked against a snapshot predicted
// beforehand, a pull by its final status.
TEST(TickMemo, ARunFromTheTicksHashesDoesWhatAFreshPlanWould) {
  using testing::Device;
  using testing::kUser;
  Device d;
  testing::FakeBackend backend;
  TickMemo memo;
  const auto save = [](Device& x, domain::TaskItem t) {
    ASSERT_TRUE(x.db().tasks().save(t, kNow));
  };
  const auto retitle = [save](const char* id, const char* title) {
    // Copies save and both pointers, since the returned function outlives this call; the pointers
    // stay valid because callers pass string literals. An id that is not found changes nothing.
    return [=](Device& x) {
      for (domain::TaskItem t : x.capture().tasks) {
        if (t.id != id) continue;
        t.title = title;
        save(x, t);
      }
    };
  };
  const auto nothing = [](Device&) {};
  const struct {
    const char* what;
    std::function<void(Device&)> before_tick;
    std::function<void(Device&)> between;
    bool pull;
  } steps[] = {
      {"first pull",
       [&](Device& x) {
         save(x, task("t1", "Essay"));
         save(x, task("t2", "Lab report"));
       },
       nothing, true},
      {"push everything", nothing, nothing, false},
      {"pull settles", nothing, nothing, true},
      {"an edit pushed", retitle("t1", "Essay v2"), nothing, false},
      {"an edit, and more edits between tick and push", retitle("t2", "Lab v2"),
       [&](Device& x) {
         // Both edits come after the capture, so this push may record only "Lab v2" for t2; t1 and
         // t3 are left for a later push.
         retitle("t1", "Essay v3")(x);
         save(x, task("t3", "Reading"));
       },
       false},
      {"a pull that the edits between make wait", nothing, retitle("t2", "Lab v3"), true},
      {"a pull that finds them waiting", nothing, nothing, true},
      {"the rest pushed", nothing, nothing, false},
      {"another device's edit pulled",
       [&](Device&) { backend.tables["tasks"]["t2"]["title"] = "Lab (phone)"; }, nothing, true},
      {"a task deleted for good", [](Device& x) { ASSERT_TRUE(x.db().tasks().purge("t3")); },
       nothing, false},
      {"everything acknowledged by another connection between tick and push",
       retitle("t1", "Essay v4"),
       [](Device& x) {
         // The second connection records t1's new title as taken before the run starts. The run's
         // planner is unchanged, but the snapshot has moved, and a plan made against it has no row
         // left to push.
         auto worker = storage::Database::open(x.db().path());
         ASSERT_TRUE(worker);
         const auto planner = x.capture();
         for (const auto& t : sync::engine::push_plans(planner, x.snapshot(), std::string(kUser))) {
           ASSERT_TRUE(
               worker->sync().acknowledge_push(kUser, t.table, t.plan.upserts, t.plan.purges));
         }
       },
       false},
  };

  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    step.before_tick(d);
    // The tick: capture, count, and the run made from what it captured.
    const auto data = d.db().load_all();
    ASSERT_TRUE(data);
    const PlannerLists lists{data->classes, data->tasks,          data->grades,
                             data->notes,   data->study_sessions, data->profile};
    auto captured = memo.capture(d.db(), lists,
                                 {.account = kUser,
                                  .planner_in_scope = true,
                                  .synced_for_account = d.shared->is_synced_for(kUser)});
    ASSERT_TRUE(captured);
    SyncRun run = d.run(backend, step.pull);
    // run() has captured for itself. Its planner and version are replaced with the memo's, because
    // the hashes belong to that capture and must travel with the same planner.
    run.planner = local_planner(lists, captured->kept);
    run.planner_version = captured->planner_version;
    run.hashes = memo.hashes();
    const sync::engine::LocalPlanner ticked = run.planner;

    const std::int64_t version = *d.db().sync().planner_version();
    step.between(d);
    const bool moved = *d.db().sync().planner_version() != version;
    // A fresh plan of the tick's planner against the snapshot the run will find.
    sync::engine::Snapshot expected = d.snapshot();
    const auto fresh = sync::engine::push_plans(ticked, expected, std::string(kUser));
    // Applies the plan in memory the way a finished push should leave the stored snapshot. The
    // copy was taken after step.between, so what another connection acknowledged is already in it.
    for (const auto& t : fresh) sync::merge::acknowledge(expected.tables[t.table], t.plan);
    const auto profile_row = sync::planner::profile_row(ticked.profile, std::string(kUser));
    expected.profile_hash = sync::merge::row_hash(profile_row);
    expected.profile_row = profile_row.to_json();
    expected.game_hash =
        sync::merge::row_hash(sync::planner::game_state_row(ticked.game, std::string(kUser)));
    // The operator[] above adds an entry for a table even when its plan is empty, so empty tables
    // are dropped here, and from the stored snapshot below, before the two are compared.
    std::erase_if(expected.tables, [](const auto& t) { return t.second.empty(); });

    d.now += 1'000;
    sync_in_background(std::move(run));
    const sync::SyncStatus status = d.shared->status();
    if (!step.pull) {
      EXPECT_EQ(status, sync::SyncStatus{sync::SyncStatus::Syncing{}});
      sync::engine::Snapshot stored = d.snapshot();
      std::erase_if(stored.tables, [](const auto& t) { return t.second.empty(); });
      EXPECT_EQ(stored, expected);
    } else if (moved) {
      // The run still holds the planner from the tick, now out of date: t2 became "Lab v3" after
      // the capture. The next pull step is the one that finds this edit waiting.
      EXPECT_TRUE(std::holds_alternative<sync::SyncStatus::LocalOnly>(status.value));
    } else {
      // Settled exactly when a fresh count of what the pull left finds nothing waiting.
      const bool settled =
          sync::engine::pending_count_scoped(d.capture(), d.snapshot(), kUser, true) == 0;
      EXPECT_EQ(status, settled ? sync::SyncStatus{sync::SyncStatus::Synced{}}
                                : sync::SyncStatus{sync::SyncStatus::Syncing{}});
    }
  }
  // t1 and t2 remain. The phone's title survives the later pushes because t2 is not edited again
  // on this device, and the purge of t3 has reached the backend.
  EXPECT_EQ(d.capture().tasks.size(), 2U);
  EXPECT_EQ(backend.tables["tasks"]["t2"].at("title"), "Lab (phone)");
  EXPECT_FALSE(backend.tables["tasks"].contains("t3"));
}

}  // namespace tick_memo_test
}  // namespace quillmark::app::sync_driver
