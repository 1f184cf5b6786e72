/*
 * Checks how planner records become pushes: rows are rendered, hashed and compared with a
 * snapshot's hashes, giving the ids to upsert and to purge per table. The shared pattern is to
 * build one planner, let agreed() turn it into a snapshot with nothing waiting, edit a copy and
 * inspect the plan. Profile and game state are single hashes beside the tables, so they appear in
 * the pending counts but not in the plans. Hashes made ahead can replace hashing again, and both
 * routes must agree. The last test compares a single row with its agreed hash.
 */
#include "sync/engine.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "sync/planner_rows.hpp"

namespace quillmark::sync {
namespace engine_test {

using domain::Json;
using engine::HashMap;
using engine::LocalPlanner;
using engine::Snapshot;

constexpr std::string_view kUser = "user-1";

// The hash covers the row's JSON text, so an extra column changes it even when its value is null;
// the MergeCheck cases depend on that.
std::string hash_of(const row::Row& r) { return hash::hash_row(r.to_json()); }

// Holds seven table records: two tasks and one of each other kind. The tasks stand as t2, then t1,
// so planner order differs from id order, and later cases rely on tasks[0] being t2 and tasks[1]
// being t1.
LocalPlanner planner_with_one_of_each() {
  LocalPlanner p;
  p.classes.push_back(planner_fixture::course("c1", "Biology", {1}, planner_fixture::hm(9),
                                              planner_fixture::hm(10)));
  p.tasks.push_back(planner_fixture::task("t2", "Lab report"));
  p.tasks.push_back(planner_fixture::task("t1", "Essay"));
  domain::GradeItem g;
  g.id = "g1";
  g.date = "2026-01-01";
  p.grades.push_back(g);
  domain::Note n = planner_fixture::titled_note("T", "B");
  n.id = "n1";
  n.date = "2026-01-01";
  p.notes.push_back(n);
  p.task_plans.emplace_back("p1", Json{{"id", "p1"}, {"taskId", "t1"}, {"date", "2026-01-02"}});
  p.study_sessions.push_back(domain::StudySession{.id = "s1", .minutes = 25, .completed_at = 9});
  p.game = {{"xp", 3}};
  return p;
}

// The snapshot a fully acknowledged push of the planner leaves behind.
Snapshot agreed(const LocalPlanner& p) {
  Snapshot s;
  // push_plans runs once, before the first pass, so all the plans are made against the empty
  // snapshot even though the loop body fills s.tables.
  for (const engine::TablePush& push : engine::push_plans(p, s, kUser)) {
    merge::acknowledge(s.tables[push.table], push.plan);
  }
  // These two hashes are not part of any table plan, so acknowledging the plans does not set them;
  // left out, the snapshot would still count two changes as pending.
  s.profile_hash = hash_of(planner::profile_row(p.profile, kUser));
  s.game_hash = hash_of(planner::game_state_row(p.game, kUser));
  return s;
}

std::vector<std::string> upsert_ids(const merge::PushPlan& plan) {
  std::vector<std::string> ids;
  for (const auto& [id, h] : plan.upserts) ids.push_back(id);
  return ids;
}

// The result refers into plans, so the caller must keep that vector alive while using it. An
// absent table throws, which fails the test instead of comparing against an empty plan.
const engine::TablePush& table(const std::vector<engine::TablePush>& plans, std::string_view name) {
  for (const auto& p : plans) {
    if (p.table == name) return p;
  }
  throw std::runtime_error("no plan for table");
}

TEST(PushPlanning, NeverSyncedAccountSendsEverything) {
  const LocalPlanner p = planner_with_one_of_each();
  const auto plans = engine::push_plans(p, Snapshot{}, kUser);
  std::vector<std::string> order;
  for (const auto& push : plans) {
    order.push_back(push.table);
    EXPECT_EQ(push.plan.upserts.size(), push.rows.size()) << push.table;
    EXPECT_TRUE(push.plan.purges.empty()) << push.table;
  }
  // The sequence of tables is part of the contract, not just the set: classes come first and
  // study_sessions last.
  EXPECT_EQ(order, (std::vector<std::string>{"classes", "tasks", "grades", "notes", "task_plans",
                                             "study_sessions"}));
  EXPECT_EQ(upsert_ids(table(plans, "tasks").plan), (std::vector<std::string>{"t2", "t1"}));
  EXPECT_EQ(table(plans, "tasks").plan.upserts[0].second,
            hash_of(merge::to_row(p.tasks[0], kUser)));
  // Seven table records plus the profile and the game state are waiting. With the last argument
  // false the tables are left out, and only those two remain.
  EXPECT_EQ(engine::pending_count_scoped(p, Snapshot{}, kUser, true), 7U + 2U);
  EXPECT_EQ(engine::pending_count_scoped(p, Snapshot{}, kUser, false), 2U);
  EXPECT_FALSE(engine::has_purges(p, Snapshot{}, kUser));
}

TEST(PushPlanning, AgreedPlannerHasNothingWaiting) {
  const LocalPlanner p = planner_with_one_of_each();
  const Snapshot s = agreed(p);
  for (const auto& push : engine::push_plans(p, s, kUser)) {
    // Equality with a default plan demands that upserts and purges are both empty.
    EXPECT_EQ(push.plan, merge::PushPlan{}) << push.table;
  }
  EXPECT_FALSE(engine::has_purges(p, s, kUser));
  EXPECT_EQ(engine::pending_count_scoped(p, s, kUser, true), 0U);
}

TEST(PushPlanning, EachKindOfLocalChangeIsFound) {
  struct Case {
    const char* name;
    void (*change)(LocalPlanner&);
    std::vector<std::string> task_upserts;
    std::vector<std::string> task_purges;
    std::uint64_t pending_with_tables;
    std::uint64_t pending_without;
  };
  // A purge arises only when an id in the snapshot has no record left in the planner. A soft
  // delete keeps the record and merely changes its hash, so t2 is upserted; erasing it puts t2
  // among the purges instead. Either way it is one pending change, and none when tables are not
  // counted.
  const Case cases[] = {
      {"edited task", [](LocalPlanner& p) { p.tasks[1].title = "Essay draft"; }, {"t1"}, {}, 1, 0},
      {"soft-deleted task is written, not purged",
       [](LocalPlanner& p) { p.tasks[0].deleted_at = 1'700'000'000'000; },
       {"t2"},
       {},
       1,
       0},
      {"task gone for good is purged",
       [](LocalPlanner& p) { p.tasks.erase(p.tasks.begin()); },
       {},
       {"t2"},
       1,
       0},
      {"new task",
       [](LocalPlanner& p) { p.tasks.push_back(planner_fixture::task("t0", "New")); },
       {"t0"},
       {},
       1,
       0},
      {"profile changed", [](LocalPlanner& p) { p.profile.username = "sam"; }, {}, {}, 1, 1},
      {"game changed", [](LocalPlanner& p) { p.game["xp"] = 4; }, {}, {}, 1, 1},
  };
  const LocalPlanner base = planner_with_one_of_each();
  const Snapshot s = agreed(base);
  for (const Case& c : cases) {
    // Each case edits its own copy, so changes do not pile up and the expected counts stay at one.
    LocalPlanner p = base;
    c.change(p);
    const auto plans = engine::push_plans(p, s, kUser);
    EXPECT_EQ(upsert_ids(table(plans, "tasks").plan), c.task_upserts) << c.name;
    EXPECT_EQ(table(plans, "tasks").plan.purges, c.task_purges) << c.name;
    EXPECT_EQ(engine::has_purges(p, s, kUser), !c.task_purges.empty()) << c.name;
    EXPECT_EQ(engine::pending_count_scoped(p, s, kUser, true), c.pending_with_tables) << c.name;
    EXPECT_EQ(engine::pending_count_scoped(p, s, kUser, false), c.pending_without) << c.name;
  }
}

TEST(PushPlanning, UpsertsFollowLocalOrderAndPurgesByteOrder) {
  const row::Row a{{"id", "a"}};
  // "h" is not the hash of any row here, so "a" counts as edited and is upserted along with the
  // unknown q and c. The other four ids have no row and are purged, sorted by bytes: capital Z
  // precedes lowercase letters, and é, whose first UTF-8 byte is above ASCII, comes last.
  const HashMap base = {{"Z", "h"}, {"b", "h"}, {"a", "h"}, {"a2", "h"}, {"é", "h"}};
  const std::vector<std::pair<std::string, row::Row>> rows = {
      {"q", row::Row{{"id", "q"}}}, {"a", a}, {"c", row::Row{{"id", "c"}}}};
  const merge::PushPlan plan = merge::plan_push(base, rows);
  EXPECT_EQ(upsert_ids(plan), (std::vector<std::string>{"q", "a", "c"}));
  EXPECT_EQ(plan.purges, (std::vector<std::string>{"Z", "a2", "b", "é"}));
}

TEST(PushPlanning, RowsSharingAnIdAreJudgedOneByOne) {
  const row::Row same{{"id", "x"}, {"v", 1}};
  const row::Row other{{"id", "x"}, {"v", 2}};
  // The base agrees with the first row only. That row is skipped, the second is upserted under the
  // same id, and x is not purged because a row still carries it.
  const HashMap base = {{"x", hash_of(same)}};
  const merge::PushPlan plan = merge::plan_push(base, {{"x", same}, {"x", other}});
  ASSERT_EQ(plan.upserts.size(), 1U);
  EXPECT_EQ(plan.upserts[0].second, hash_of(other));
  EXPECT_TRUE(plan.purges.empty());
}

TEST(PushPlanning, AcknowledgeWritesUpsertsThenDropsPurges) {
  HashMap map = {{"keep", "k"}, {"old", "o"}, {"gone", "g"}};
  // "new" appears twice and the later hash n2 stays, "keep" is untouched because the plan does not
  // mention it, and purging an id the map never held does nothing.
  merge::acknowledge(map, merge::PushPlan{.upserts = {{"old", "o1"}, {"new", "n"}, {"new", "n2"}},
                                          .purges = {"gone", "never-held"}});
  EXPECT_EQ(map, (HashMap{{"keep", "k"}, {"new", "n2"}, {"old", "o1"}}));
}

// Hashes made once and handed on must plan and count exactly as hashing the planner afresh,
// and must not be taken for a planner whose records they do not name.
TEST(PushPlanning, HandedOnHashesPlanAsHashingAfresh) {
  const LocalPlanner before = planner_with_one_of_each();
  const engine::PlannerHashes hashes = engine::planner_hashes(before, kUser);
  const struct {
    const char* what;
    std::function<void(LocalPlanner&)> edit;
    // Whether the hashes of `before` still name the records of the edited planner.
    bool fits;
  } cases[] = {
      {"nothing changed", [](LocalPlanner&) {}, true},
      {"a task retitled", [](LocalPlanner& p) { p.tasks[1].title = "Essay v2"; }, true},
      {"a note and a plan edited",
       [](LocalPlanner& p) {
         p.notes[0].body = "Changed";
         p.task_plans[0].second["date"] = "2026-01-03";
       },
       true},
      {"the profile and the game state changed",
       [](LocalPlanner& p) {
         p.profile.username = "Kim";
         p.game["xp"] = 4;
       },
       true},
      {"tasks reordered", [](LocalPlanner& p) { std::swap(p.tasks[0], p.tasks[1]); }, false},
      {"a task added",
       [](LocalPlanner& p) { p.tasks.push_back(planner_fixture::task("t3", "Quiz")); }, false},
      {"a session removed", [](LocalPlanner& p) { p.study_sessions.clear(); }, false},
  };
  const Snapshot base = agreed(before);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalPlanner after = before;
    c.edit(after);
    const engine::PlannerHashes fresh = engine::planner_hashes(after, kUser);
    // Fitting concerns which records the hashes name and in what order, not whether their contents
    // are current. A retitled task still fits although its hash is stale, while a swap, an
    // addition or a removal does not.
    EXPECT_EQ(engine::hashes_fit(hashes, after, kUser), c.fits);
    // Whether or not the old hashes fit, updating them from before to after must equal hashing
    // everything again.
    EXPECT_EQ(engine::rehash_changed(after, before, hashes), fresh);
    // The agreed snapshot leaves only the edit to plan, while the empty one makes every record an
    // upsert.
    for (const Snapshot& s : {base, Snapshot{}}) {
      const auto from_hashes = engine::push_plans(after, fresh, s, kUser);
      const auto afresh = engine::push_plans(after, s, kUser);
      // Must stop the test on a mismatch, since the loop below indexes both vectors with one
      // counter.
      ASSERT_EQ(from_hashes.size(), afresh.size());
      for (std::size_t i = 0; i < afresh.size(); ++i) {
        EXPECT_EQ(from_hashes[i].table, afresh[i].table);
        EXPECT_EQ(from_hashes[i].plan, afresh[i].plan);
        // Exactly the rows the plan upserts are rendered, for sending.
        std::vector<std::string> sent;
        for (const auto& [id, r] : from_hashes[i].rows) sent.push_back(id);
        EXPECT_EQ(sent, upsert_ids(afresh[i].plan)) << afresh[i].table;
      }
      // The overload taking hashes needs no user, because the hashes were already made for one.
      EXPECT_EQ(engine::pending_count_scoped(fresh, s, true),
                engine::pending_count_scoped(after, s, kUser, true));
    }
  }
  // Same planner, other user: the hashes belong to the user they were made for and must not be
  // reused.
  EXPECT_FALSE(engine::hashes_fit(hashes, before, "user-2"));
}

// The rows sent are picked by their place in the planner: every record of an id the plan upserts,
// a record that shares its id with an edited one too, and never a record the hashes do not name.
TEST(PushPlanning, RowsSentAreTheRecordsOfEveryUpsertedId) {
  const LocalPlanner before = planner_with_one_of_each();
  const Snapshot base = agreed(before);
  const auto retitle = [](LocalPlanner& p) { p.tasks[1].title = "Essay v2"; };
  const struct {
    const char* what;
    std::function<void(LocalPlanner&)> edit;
    // Made into the planner the hashes are made of, after `edit`; none: the same planner.
    std::function<void(LocalPlanner&)> hashed;
    // The task ids sent, in the planner's order.
    std::vector<std::string> sent;
  } cases[] = {
      {"one task edited", retitle, {}, {"t1"}},
      {"an unchanged record shares its id with an edited one",
       [](LocalPlanner& p) {
         // Copied by value before the insert, which may move the vector's storage. Afterwards the
         // tasks read t1 (copy), t2, t1; only the copy differs from the base, yet both t1 records
         // are sent.
         domain::TaskItem copy = p.tasks[1];
         copy.title = "Essay, the other copy";
         p.tasks.insert(p.tasks.begin(), copy);
       },
       {},
       {"t1", "t1"}},
      {"hashes of a planner holding an edited task that this one lacks",
       [](LocalPlanner& p) { p.tasks.pop_back(); },
       [](LocalPlanner& p) { p.tasks.push_back(planner_fixture::task("t1", "Essay v2")); },
       {}},
      {"hashes of the tasks in another order",
       retitle,
       [](LocalPlanner& p) { std::swap(p.tasks[0], p.tasks[1]); },
       {"t1"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LocalPlanner after = before;
    c.edit(after);
    // Starts from the edited planner, so a hashed step adds to the edit. An empty std::function
    // tests false and is skipped, as calling it would throw.
    LocalPlanner hashed = after;
    if (c.hashed) c.hashed(hashed);
    const auto plans =
        engine::push_plans(after, engine::planner_hashes(hashed, kUser), base, kUser);
    const engine::TablePush& tasks = table(plans, "tasks");
    std::vector<std::string> sent;
    for (const auto& [id, r] : tasks.rows) {
      sent.push_back(id);
      // Compares whole rows with the records of after, so a row with the right id but contents
      // from the hashed planner would fail.
      EXPECT_TRUE(std::any_of(after.tasks.begin(), after.tasks.end(), [&](const auto& t) {
        return t.id == id && merge::to_row(t, kUser) == r;
      })) << id;
    }
    EXPECT_EQ(sent, c.sent);
    // The reverse direction: an upsert without a sent row may not stay in the plan, because
    // acknowledge would then record a hash for something that was never sent. In the case where
    // this planner lacks t1, the plan must therefore hold no task upsert at all.
    for (const auto& [id, h] : tasks.plan.upserts) {
      EXPECT_TRUE(std::find(sent.begin(), sent.end(), id) != sent.end()) << id;
    }
  }
}

// A row matches when its hash equals the base, or when it would do so without those listed columns
// that are null. For example, a base hashed from id and title still matches once estimate_minutes
// is added as null, but not once it is 30.
TEST(MergeCheck, OptionalColumnsMatchOnlyWhileNull) {
  const row::Row task_base{{"id", "t"}, {"title", "x"}};
  const row::Row class_base{{"id", "c"}, {"name", "Bio"}};
  const std::vector<std::string> task_optional = {"estimate_minutes"};
  const std::vector<std::string> class_optional = {"meeting_url",        "async_online",
                                                   "checkin_every_days", "checkin_time",
                                                   "checkin_anchor",     "modality"};
  struct Case {
    const char* name;
    row::Row row;
    std::optional<std::string> base;
    std::vector<std::string> optional;
    bool matches;
  };
  // Tolerance needs both the list and a null: an unlisted null column breaks the match, as does
  // modality set to "online" beside a null meeting_url. A changed title is not excused by a null
  // optional column, and without a base nothing matches, not even an empty row.
  const Case cases[] = {
      {"no base, empty row", row::Row{}, std::nullopt, {}, false},
      {"same row", task_base, hash_of(task_base), {}, true},
      {"new column null", row::Row{{"id", "t"}, {"title", "x"}, {"estimate_minutes", nullptr}},
       hash_of(task_base), task_optional, true},
      {"new column set", row::Row{{"id", "t"}, {"title", "x"}, {"estimate_minutes", 30}},
       hash_of(task_base), task_optional, false},
      {"no tolerance without the list",
       row::Row{{"id", "t"}, {"title", "x"}, {"estimate_minutes", nullptr}},
       hash_of(task_base),
       {},
       false},
      {"all class columns null",
       row::Row{{"id", "c"},
                {"name", "Bio"},
                {"meeting_url", nullptr},
                {"async_online", nullptr},
                {"checkin_every_days", nullptr},
                {"checkin_time", nullptr},
                {"checkin_anchor", nullptr},
                {"modality", nullptr}},
       hash_of(class_base), class_optional, true},
      {"modality set stops the walk",
       row::Row{{"id", "c"}, {"name", "Bio"}, {"meeting_url", nullptr}, {"modality", "online"}},
       hash_of(class_base), class_optional, false},
      {"other edit", row::Row{{"id", "t"}, {"title", "y"}, {"estimate_minutes", nullptr}},
       hash_of(task_base), task_optional, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(merge::matches_base(c.row, c.base, c.optional), c.matches) << c.name;
  }
}

}  // namespace engine_test
}  // namespace quillmark::sync
