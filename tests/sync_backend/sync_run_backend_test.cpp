// Sync runs of real SQLite planners against PostgreSQL behind the REST front: the requests of a
// first sync of 10,000 tasks counted exactly from the front's log, a token that runs out in the
// middle of a push, and pushes cut off part-way.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace sync_run_backend_test {

using sync::SyncStatus;

std::vector<std::string> repeat(const std::string& request, std::size_t times) {
  return std::vector<std::string>(times, request);
}

std::vector<std::string> joined(std::initializer_list<std::vector<std::string>> parts) {
  std::vector<std::string> out;
  for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The GETs of one pull: each table read until an empty page, in the pull's order.
std::vector<std::string> pull_requests(std::size_t profile_rows, std::size_t game_rows,
                                       std::size_t task_rows) {
  const auto pages = [](std::size_t rows) { return (rows + 499) / 500 + 1; };
  return joined(
      {repeat("GET profiles", pages(profile_rows)), repeat("GET game_state", pages(game_rows)),
       repeat("GET classes", 1), repeat("GET tasks", pages(task_rows)), repeat("GET grades", 1),
       repeat("GET notes", 1), repeat("GET task_plans", 1), repeat("GET study_sessions", 1)});
}

class SyncRunBackend : public BackendTest {
 protected:
  void TearDown() override {
    if (backend != nullptr) backend->clear_faults();
  }
  std::vector<std::string> requests() {
    auto out = requests_of(backend->rest_log());
    backend->clear_logs();
    return out;
  }

};

TEST_F(SyncRunBackend, FirstSyncOfTenThousandTasksMakesExactlyTheExpectedRequests) {
  // The stand-in's minute-long tokens can run out during a push this size on a slow machine,
  // and the refresh and resend that follow are right but would change the count asked for here.
  backend->set_token_lifetime(3600);
  struct LifetimeBack {
    Backend* b;
    ~LifetimeBack() { b->set_token_lifetime(60); }
  } lifetime_back{backend};
  Account account(*backend, fresh_user("first-sync"));
  Device device(account, "laptop");
  const std::string prefix = account.user_id() + "-task-";
  ASSERT_TRUE(device.db().import({}, many_tasks(prefix, 10'000), 1));
  backend->clear_logs();

  // As the tick runs them: a pull first (no pull applied yet), then a push, then a pull.
  device.pull();
  EXPECT_EQ(requests(), pull_requests(0, 0, 0));
  device.push();
  const Json pushed = backend->rest_log();
  EXPECT_EQ(requests(),
            (std::vector<std::string>{"POST profiles", "POST tasks", "POST game_state"}));
  ASSERT_EQ(pushed.size(), 3U);
  EXPECT_EQ(pushed[1].at("rows"), 10'000);
  device.pull();
  EXPECT_EQ(requests(), pull_requests(1, 1, 10'000));
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Synced{}});
  EXPECT_EQ(backend->rows_of("tasks", account.user_id()).size(), 10'000U);
  EXPECT_EQ(device.snapshot().tables["tasks"].size(), 10'000U);

  // 250 tasks deleted for good: read in batches of 100, then deleted 50 to a request, each on
  // condition that it is still the version read.
  for (int i = 0; i < 250; ++i) {
    char number[16];
    std::snprintf(number, sizeof number, "%05d", i * 7);
    ASSERT_TRUE(device.db().tasks().purge(prefix + number));
  }
  device.push();
  const Json deletes = backend->rest_log();
  // Nothing else changed, so nothing else is sent.
  EXPECT_EQ(
      requests(),
      joined({{"GET tasks", "GET tasks", "GET tasks"},
              {"DELETE tasks", "DELETE tasks", "DELETE tasks", "DELETE tasks", "DELETE tasks"}}));
  std::map<std::string, std::vector<std::size_t>> batches;
  std::map<std::string, std::set<std::string>> named;
  for (const Json& e : deletes) {
    const std::string method = e.at("method");
    batches[method].push_back(e.at("ids").size());
    for (const Json& id : e.at("ids")) named[method].insert(id.get<std::string>());
  }
  std::sort(batches["GET"].begin(), batches["GET"].end());
  EXPECT_EQ(batches["GET"], (std::vector<std::size_t>{50, 100, 100}));
  EXPECT_EQ(batches["DELETE"], (std::vector<std::size_t>{50, 50, 50, 50, 50}));
  EXPECT_EQ(named["GET"].size(), 250U);
  EXPECT_EQ(named["DELETE"], named["GET"]);
  EXPECT_EQ(backend->rows_of("tasks", account.user_id()).size(), 9'750U);
}

TEST_F(SyncRunBackend, ATokenThatRunsOutMidPushIsRefreshedOnceAndThePushResumes) {
  Account account(*backend, fresh_user("expiry"));
  Device device(account);
  const std::string u = account.user_id();
  ASSERT_TRUE(device.db().import({planner_fixture::named_class(u + "-c", "Biology")},
                                 many_tasks(u + "-t", 3), 1));
  device.pull();
  backend->clear_logs();
  backend->rest_fault({{"target", "tasks"}, {"method", "POST"}, {"expire_tokens", true}});

  device.push();

  const Json log = backend->rest_log();
  EXPECT_EQ(requests(), (std::vector<std::string>{"POST profiles", "POST classes", "POST tasks",
                                                  "POST tasks", "POST game_state"}));
  ASSERT_EQ(log.size(), 5U);
  EXPECT_EQ(log[2].at("status"), 401);
  EXPECT_NE(log[2].at("headers").at("authorization"), log[3].at("headers").at("authorization"));
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Syncing{}});
  EXPECT_EQ(device.shared->failures(), 0U);
  EXPECT_EQ(backend->rows_of("tasks", u).size(), 3U);
  device.pull();
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Synced{}});
}

TEST_F(SyncRunBackend, APushCutOffPartWayKeepsWhatWasAcknowledgedAndResumesFromThere) {
  struct Case {
    const char* what;
    Json fault;
    bool offline;
  };
  const Case cases[] = {
      // A kept-alive connection that closes unanswered is tried once more on a new one, as a
      // connection the server let go idle would be; a second drop fails the request.
      {"a dropped connection", {{"drop", "before"}, {"times", 2}}, true},
      {"a server error", {{"status", 500}, {"body", {{"message", "boom"}}}}, false},
      {"a refused token twice",
       {{"status", 401}, {"body", {{"message", "JWT expired"}}}, {"times", 2}},
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Account account(*backend, fresh_user("cut"));
    Device device(account);
    const std::string u = account.user_id();
    ASSERT_TRUE(device.db().import({planner_fixture::named_class(u + "-c", "Biology")},
                                   many_tasks(u + "-t", 3), 1));
    device.pull();
    backend->clear_logs();
    Json fault = c.fault;
    fault["target"] = "tasks";
    fault["method"] = "POST";
    backend->rest_fault(fault);

    device.push();
    const auto status = device.shared->status();
    EXPECT_EQ(std::holds_alternative<SyncStatus::Offline>(status.value), c.offline);
    EXPECT_EQ(std::holds_alternative<SyncStatus::Failed>(status.value), !c.offline);
    EXPECT_EQ(device.shared->failures(), 1U);
    EXPECT_EQ(backend->rows_of("classes", u).size(), 1U);
    requests();

    device.push();
    EXPECT_EQ(requests(), (std::vector<std::string>{"POST tasks", "POST game_state"}));
    device.pull();
    EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Synced{}});
    requests();
  }
}

// Edits written on condition, cut off part-way by a server error: every write the server
// answered is acknowledged on the device although a later one failed, nothing is sent after the
// failure but what was on its way already, and the next push writes exactly the rest. Every write
// after the first twelve fails: the client may read the answers of its lanes in any order, and
// only an answered write frees a lane for another.
TEST_F(SyncRunBackend, EditsCutOffPartWayKeepEveryAnsweredWriteAcknowledged) {
  constexpr int kTasks = 60;
  constexpr int kEdited = 40;
  constexpr int kAnsweredFirst = 12;
  Account account(*backend, fresh_user("cut-edits"));
  Device device(account);
  const std::string u = account.user_id();
  auto tasks = many_tasks(u + "-t", kTasks);
  ASSERT_TRUE(device.db().import({}, tasks, 1));
  device.pull();
  device.push();
  device.pull();
  ASSERT_EQ(device.shared->status(), SyncStatus{SyncStatus::Synced{}});
  const auto agreed = device.snapshot().table("tasks");
  for (int i = 0; i < kEdited; ++i) {
    tasks[static_cast<std::size_t>(i)].title += " (edited)";
    ASSERT_TRUE(device.db().tasks().save(tasks[static_cast<std::size_t>(i)], 2));
  }
  backend->clear_logs();
  backend->rest_fault({{"target", "tasks"},
                       {"method", "PATCH"},
                       {"skip", kAnsweredFirst},
                       {"times", kEdited},
                       {"status", 500},
                       {"body", {{"message", "boom"}}}});

  device.push();
  EXPECT_EQ(device.shared->failures(), 1U);
  std::set<std::string> written;
  std::size_t patches = 0;
  for (const Json& entry : backend->rest_log()) {
    if (entry.at("method") != "PATCH") continue;
    ++patches;
    const std::string query = entry.at("query").get<std::string>();
    ASSERT_TRUE(query.starts_with("id=eq.")) << query;
    if (entry.at("status") == 200) written.insert(query.substr(6, query.find('&') - 6));
  }
  EXPECT_GE(written.size(), static_cast<std::size_t>(kAnsweredFirst));
  // Only the writes already on their way when the failure came follow it.
  EXPECT_LE(patches, static_cast<std::size_t>(kAnsweredFirst) + sync::client::kLanes);
  const auto cut = device.snapshot().table("tasks");
  requests();

  backend->clear_faults();
  device.push();
  std::size_t rest = 0;
  for (const std::string& r : requests()) rest += r == "PATCH tasks" ? 1U : 0U;
  EXPECT_EQ(rest, kEdited - written.size());
  device.pull();
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Synced{}});
  const auto after = device.snapshot().table("tasks");
  for (int i = 0; i < kEdited; ++i) {
    const std::string& id = tasks[static_cast<std::size_t>(i)].id;
    SCOPED_TRACE(id);
    EXPECT_EQ(cut.at(id), written.contains(id) ? after.at(id) : agreed.at(id));
    EXPECT_NE(after.at(id), agreed.at(id));
  }
  requests();
}

// Another device empties Recently Deleted while this one pulls: the row gone between two pages
// moves every later row up by one, and a pull must still read each of them.
TEST_F(SyncRunBackend, ARowDeletedForGoodBetweenTwoPagesOfAPullHidesNoOther) {
  Account account(*backend, fresh_user("paged-pull"));
  Device a(account, "a");
  Device b(account, "b");
  const std::string prefix = account.user_id() + "-task-";
  ASSERT_TRUE(a.db().import({}, many_tasks(prefix, 1'200), 1));
  a.pull();
  a.push();
  b.pull();
  ASSERT_EQ(b.capture().tasks.size(), 1'200U);

  const std::string gone = prefix + "00003";
  const std::string edited_id = prefix + "00500";
  auto edited = *b.db().load_all()->find_task(edited_id);
  edited.title = "Problem set 500, second draft";
  ASSERT_TRUE(b.db().tasks().save(edited, b.now));
  ASSERT_TRUE(a.db().tasks().purge(gone));
  // Device A's purge lands between B's first and second page of tasks.
  backend->rest_fault({{"target", "tasks"},
                       {"method", "GET"},
                       {"skip", 1},
                       {"sql", "DELETE FROM tasks WHERE id = %s"},
                       {"params", {gone}}});
  b.pull();
  backend->clear_faults();
  // The edit waits for the push that follows.
  EXPECT_EQ(b.shared->status(), SyncStatus{SyncStatus::Syncing{}}) << b.shared->status().label();
  const auto after_pull = *b.db().load_all();
  // The first page held task 3 before it went; the next pull drops it.
  EXPECT_EQ(after_pull.tasks.size(), 1'200U);
  ASSERT_NE(after_pull.find_task(edited_id), nullptr);
  EXPECT_EQ(after_pull.find_task(edited_id)->title, edited.title);

  a.push();
  settle({&a, &b});
  std::map<std::string, std::string> server;
  for (const Json& row : backend->rows_of("tasks", account.user_id())) {
    server[row.at("id")] = row.at("title");
  }
  EXPECT_EQ(server.size(), 1'199U);
  EXPECT_FALSE(server.contains(gone));
  EXPECT_EQ(server[edited_id], edited.title);
  const auto on_a = *a.db().load_all();
  ASSERT_NE(on_a.find_task(edited_id), nullptr);
  EXPECT_EQ(on_a.find_task(edited_id)->title, edited.title);
  EXPECT_EQ(b.db().load_all()->find_task(gone), nullptr);
  EXPECT_EQ(b.shared->status(), SyncStatus{SyncStatus::Synced{}}) << b.shared->status().label();
}

}  // namespace sync_run_backend_test
}  // namespace quillmark::testing

namespace quillmark::testing {
namespace sync_run_backend_test {

TEST_F(SyncRunBackend, AnEditOnOneDeviceReachesTheOther) {
  Account account(*backend, fresh_user("two"));
  Device laptop(account, "laptop");
  Device phone(account, "phone");
  const std::string id = account.user_id() + "-t";
  ASSERT_TRUE(laptop.db().tasks().save(planner_fixture::task(id, "Essay"), 1));
  laptop.pull();
  laptop.push();
  laptop.pull();
  phone.pull();
  ASSERT_EQ(phone.capture().tasks.size(), 1U);

  auto edited = laptop.capture().tasks.at(0);
  edited.title = "Essay v2";
  ASSERT_TRUE(laptop.db().tasks().save(edited, 2));
  laptop.push();
  laptop.pull();
  phone.pull();

  EXPECT_EQ(phone.capture().tasks.at(0).title, "Essay v2") << phone.shared->status().label();
  EXPECT_EQ(phone.snapshot().tables["tasks"], laptop.snapshot().tables["tasks"]);
}

// One device deletes a class for good while the other adds a task to it: the task is left
// naming a class no one holds, and both devices and the server end up with it in the Inbox.
TEST_F(SyncRunBackend, ATaskAddedToAClassDeletedElsewhereEndsInTheInboxEverywhere) {
  Account account(*backend, fresh_user("orphan"));
  Device laptop(account, "laptop");
  Device phone(account, "phone");
  const std::string class_id = account.user_id() + "-bio";
  const std::string task_id = account.user_id() + "-lab";
  ASSERT_TRUE(laptop.db().classes().save(planner_fixture::named_class(class_id, "Biology"), 1));
  laptop.pull();
  laptop.push();
  phone.pull();
  ASSERT_EQ(phone.capture().classes.size(), 1U);

  // Deleted, then deleted for good from Recently Deleted.
  ASSERT_TRUE(laptop.db().classes().soft_delete(class_id, 2));
  ASSERT_TRUE(laptop.db().classes().purge(class_id, 3));
  laptop.pull();
  laptop.push();
  ASSERT_TRUE(backend->rows_of("classes", account.user_id()).empty());
  auto lab = planner_fixture::task(task_id, "Lab report");
  lab.class_id = class_id;
  ASSERT_TRUE(phone.db().tasks().save(lab, 2));
  phone.pull();
  phone.push();
  laptop.pull();

  EXPECT_TRUE(backend->rows_of("classes", account.user_id()).empty());
  const json server_tasks = backend->rows_of("tasks", account.user_id());
  ASSERT_EQ(server_tasks.size(), 1U);
  EXPECT_EQ(server_tasks[0].at("class_id"), nullptr);
  for (Device* device : {&phone, &laptop}) {
    const auto tasks = device->capture().tasks;
    ASSERT_EQ(tasks.size(), 1U);
    EXPECT_EQ(tasks[0].class_id, "");
    EXPECT_TRUE(device->capture().classes.empty());
  }
  EXPECT_EQ(phone.snapshot().tables["tasks"], laptop.snapshot().tables["tasks"]);
}

}  // namespace sync_run_backend_test
}  // namespace quillmark::testing

namespace quillmark::testing {
namespace sync_run_backend_test {

TEST_F(SyncRunBackend, ARefreshTheSignInServiceRefusesFailsTheRunAndWritesNothing) {
  Account account(*backend, fresh_user("refused"));
  Device device(account);
  ASSERT_TRUE(
      device.db().tasks().save(planner_fixture::task(account.user_id() + "-t", "Essay"), 1));
  device.pull();
  backend->clear_logs();
  backend->rest_fault({{"method", "POST"}, {"expire_tokens", true}});
  backend->sign_in_fault(
      {{"method", "POST"}, {"status", 401}, {"body", {{"errors", {{{"message", "Signed out"}}}}}}});

  device.push();

  const Json refreshes = backend->sign_in_log();
  EXPECT_EQ(requests(), std::vector<std::string>{"POST profiles"});
  ASSERT_EQ(refreshes.size(), 1U);
  EXPECT_EQ(refreshes[0].at("status"), 401);
  EXPECT_EQ(device.shared->failures(), 1U);
  EXPECT_TRUE(backend->rows_of("tasks", account.user_id()).empty());
  EXPECT_FALSE(device.snapshot().profile_hash.has_value());
}

}  // namespace sync_run_backend_test
}  // namespace quillmark::testing

namespace quillmark::testing {
namespace sync_run_backend_test {

// Each run's requests travel over one kept-alive connection; a run does not reuse another's.
TEST_F(SyncRunBackend, ARunsRequestsShareOneConnectionOfItsOwn) {
  Account account(*backend, fresh_user("keep-alive"));
  Device device(account);
  const std::string u = account.user_id();
  ASSERT_TRUE(device.db().import({planner_fixture::named_class(u + "-c", "Biology")},
                                 many_tasks(u + "-t", 600), 1));
  backend->clear_logs();

  std::vector<std::set<int>> peers_of_runs;
  for (const bool pull : {true, false, true}) {
    if (pull) {
      device.pull();
    } else {
      device.push();
    }
    std::set<int> peers;
    const Json log = backend->rest_log();
    backend->clear_logs();
    ASSERT_GT(log.size(), 2U);
    for (const Json& entry : log) peers.insert(entry.at("peer").get<int>());
    EXPECT_EQ(peers.size(), 1U) << log.size() << " requests";
    peers_of_runs.push_back(std::move(peers));
  }
  EXPECT_EQ(device.shared->status(), sync::SyncStatus{sync::SyncStatus::Synced{}});
  EXPECT_NE(peers_of_runs[0], peers_of_runs[1]);
  EXPECT_NE(peers_of_runs[1], peers_of_runs[2]);

  // A push of one edit reads and writes it over one connection too: the run's other
  // connections open only when more requests wait than the open ones can take.
  auto task = many_tasks(u + "-t", 1).front();
  task.title += " (edited)";
  ASSERT_TRUE(device.db().tasks().save(task, 2));
  device.push();
  const Json log = backend->rest_log();
  backend->clear_logs();
  EXPECT_EQ(requests_of(log), (std::vector<std::string>{"GET tasks", "PATCH tasks"}));
  std::set<int> peers;
  for (const Json& entry : log) peers.insert(entry.at("peer").get<int>());
  EXPECT_EQ(peers.size(), 1U);
}

}  // namespace sync_run_backend_test
}  // namespace quillmark::testing
