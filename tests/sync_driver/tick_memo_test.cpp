#include "app/sync_driver/tick_memo.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "app/sync_driver/run.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "sync_driver/fake_backend.hpp"

namespace quillmark::app::sync_driver {
namespace {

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
  const auto profile =
      sync::merge::row_hash(sync::planner::profile_row(planner.profile, w.account));
  const auto game = sync::merge::row_hash(sync::planner::game_state_row(planner.game, w.account));
  ASSERT_TRUE(through.sync().save_state(w.account, profile, game, kNow));
}

// What the tick counted before anything was kept between ticks.
WaitingChanges counted_afresh(World& w) {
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
      {"a class, a grade and a session added",
       [](World& x) {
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
      EXPECT_TRUE(fresh.pending != before.pending || fresh.purges != before.purges);
    }
    auto captured = memo.capture(w.db, w.lists.view(), w.inputs);
    ASSERT_TRUE(captured);
    EXPECT_EQ(captured->waiting.pending, fresh.pending);
    EXPECT_EQ(captured->waiting.purges, fresh.purges);
    EXPECT_EQ(captured->kept, *w.db.kept().all());
    EXPECT_EQ(captured->planner_version, *w.db.sync().planner_version());
    EXPECT_EQ(captured->last_synced_at, w.db.sync().snapshot(w.account)->last_synced_at);
    before = fresh;
  }
}

}  // namespace
}  // namespace quillmark::app::sync_driver
