// Two devices of one account on the real backend, run by the tick's own rules, in the schedules
// where a write used to go over a version the writing device had not seen: every edit made on
// either device must end on the server or as a conflicted copy. Then another device's write
// landing in the middle of a push, and sample planners of two accounts.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/features/shell/sample_planner.hpp"
#include "domain/planner_fixture.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace edit_keeping_backend_test {

class EditKeeping : public BackendTest {
 public:
  // A new account whose two devices both hold N and M as agreed.
  void begin() {
    device_b.reset();
    device_a.reset();
    account.emplace(*backend, fresh_user("keep"));
    device_a.emplace(*account, "a");
    device_b.emplace(*account, "b");
    n = account->user_id() + "-note-n";
    m = account->user_id() + "-note-m";
    write(*device_a, n, "N as agreed");
    write(*device_a, m, "M as agreed");
    device_a->pull();
    device_a->push();
    device_a->pull();
    device_b->pull();
    ASSERT_EQ(device_a->shared->failures(), 0U);
    ASSERT_EQ(device_b->shared->failures(), 0U);
  }
  void TearDown() override {
    if (backend != nullptr) backend->clear_faults();
  }

  // The device's note `id` with a new body, saved as an edit made on that device.
  void write(Device& d, const std::string& id, const std::string& body) {
    domain::Note note = planner_fixture::titled_note("Shared", body);
    note.id = id;
    note.date = "2026-03-01";
    const auto notes = *d.db().notes().all();
    for (const auto& held : notes) {
      if (held.id == id) note = held;
    }
    note.body = body;
    note.updated_at = d.now;
    ASSERT_TRUE(d.db().notes().save(note));
  }

  void settle_both() { settle({&*device_a, &*device_b}); }

  // Each text is in a note body on the server or on either device.
  void expect_kept(const std::vector<std::string>& texts) {
    std::vector<std::string> held;
    for (const Json& row : backend->rows_of("notes", account->user_id())) {
      if (row.at("body").is_string()) held.push_back(row.at("body").get<std::string>());
    }
    for (Device* d : {&*device_a, &*device_b}) {
      for (const auto& note : d->capture().notes) held.push_back(note.body);
    }
    for (const std::string& text : texts) {
      EXPECT_NE(std::find(held.begin(), held.end(), text), held.end()) << text;
    }
  }

  std::optional<Account> account;
  std::optional<Device> device_a;
  std::optional<Device> device_b;
  std::string n;
  std::string m;
};

struct Schedule {
  const char* name;
  // Runs the devices' edits and ticks; returns the texts that must survive.
  std::function<std::vector<std::string>(EditKeeping&, Device& a, Device& b)> run;
};

TEST_F(EditKeeping, EveryEditSurvivesEachSchedule) {
  // Each begins with both devices holding N and M as agreed, B having just pulled.
  const Schedule schedules[] = {
      {"an edit within the minute after a pull, over another device's newer push",
       [](EditKeeping& t, Device& a, Device& b) -> std::vector<std::string> {
         b.pull();
         t.write(a, t.n, "A's N");
         a.push();
         b.now += 10'000;
         t.write(b, t.n, "B's N");
         tick(b);  // a pull under a minute ago: a push
         return {"A's N", "B's N"};
       }},
      {"back from offline with a deletion waiting: deletions first",
       [](EditKeeping& t, Device& a, Device& b) -> std::vector<std::string> {
         t.write(b, t.n, "B's N, offline");
         EXPECT_TRUE(b.db().notes().purge(t.m));
         t.write(a, t.n, "A's N");
         t.write(a, t.m, "A's M");
         a.push();
         b.now += 3'600'000;
         tick(b);  // a purge waits: a push before any pull
         return {"A's N", "A's M", "B's N, offline"};
       }},
      {"a push landing between a pull and the push 0.8 s after it",
       [](EditKeeping& t, Device& a, Device& b) -> std::vector<std::string> {
         t.write(b, t.n, "B's N");
         b.now += 61'000;
         tick(b);  // a pull, which keeps B's edit
         t.write(a, t.n, "A's N");
         a.push();
         b.now += 800;
         tick(b);  // B's edit waits after a recent pull: a push
         return {"A's N", "B's N"};
       }},
      {"an edit not yet pushed, deleted by another device",
       [](EditKeeping& t, Device& a, Device& b) -> std::vector<std::string> {
         t.write(b, t.n, "B's N");
         EXPECT_TRUE(a.db().notes().purge(t.n));
         a.push();
         b.now += 61'000;
         tick(b);  // a pull
         return {"B's N"};
       }},
      {"offline without deletions, pulling first (control)",
       [](EditKeeping& t, Device& a, Device& b) -> std::vector<std::string> {
         t.write(b, t.n, "B's N");
         t.write(a, t.n, "A's N");
         a.push();
         b.now += 3'600'000;
         tick(b);  // a pull: the note becomes a conflict
         return {"A's N", "B's N"};
       }},
  };
  for (const Schedule& schedule : schedules) {
    SCOPED_TRACE(schedule.name);
    begin();
    const auto texts = schedule.run(*this, *device_a, *device_b);
    settle_both();
    expect_kept(texts);
    // Both devices end alike and idle.
    EXPECT_EQ(device_a->capture().notes.size(), device_b->capture().notes.size());
    EXPECT_EQ(device_a->shared->failures(), 0U);
    EXPECT_EQ(device_b->shared->failures(), 0U);
  }
}

TEST_F(EditKeeping, AnotherDevicesWriteLandingAtAnyPointOfAPushIsKept) {
  // Another device's write lands while B's push reads the note's server row, or after that read
  // and before B's write of the note arrives: B's write must not go over it.
  struct Case {
    const char* name;
    // Notes requests of B's push let through before the other write lands: 0 lands it during
    // the read, 1 just before B's write.
    int skip;
    bool b_deletes;
    const char* sql;
    std::vector<std::string> kept;
  };
  const char* const edit = "UPDATE notes SET body = to_jsonb(%s::text) WHERE id = %s";
  const char* const purge = "DELETE FROM notes WHERE %s <> '' AND id = %s";
  const Case cases[] = {
      {"an edit during the read", 0, false, edit, {"landed meanwhile", "B's N"}},
      {"an edit before the write", 1, false, edit, {"landed meanwhile", "B's N"}},
      {"a deletion before the write", 1, false, purge, {"B's N"}},
      {"an edit before B's deletion", 1, true, edit, {"landed meanwhile"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    begin();
    if (c.b_deletes) {
      ASSERT_TRUE(device_b->db().notes().purge(n));
    } else {
      write(*device_b, n, "B's N");
    }
    backend->rest_fault({{"target", "notes"},
                         {"skip", c.skip},
                         {"sql", c.sql},
                         {"params", {"landed meanwhile", n}}});
    backend->clear_logs();
    device_b->now += 1'000;
    device_b->push();
    const Json log = backend->rest_log();
    const auto landed =
        std::find_if(log.begin(), log.end(), [](const Json& e) { return e.contains("fault"); });
    ASSERT_NE(landed, log.end());
    EXPECT_EQ(landed->at("method") == "GET", c.skip == 0);
    // Whatever B sent, the note on the server is the other device's version.
    const auto rows = backend->rows_of("notes", account->user_id());
    const auto row =
        std::find_if(rows.begin(), rows.end(), [&](const Json& r) { return r.at("id") == n; });
    if (c.sql == purge) {
      EXPECT_EQ(row, rows.end());
    } else {
      ASSERT_NE(row, rows.end());
      EXPECT_EQ(row->at("body"), "landed meanwhile");
    }
    settle_both();
    expect_kept(c.kept);
    EXPECT_EQ(device_a->shared->failures(), 0U);
    EXPECT_EQ(device_b->shared->failures(), 0U);
  }
}

TEST(SamplePlanners, TwoAccountsWithTheSampleBothSync) {
  Backend* backend = Backend::get();
  ASSERT_NE(backend, nullptr) << Backend::start_error();
  for (int i = 0; i < 2; ++i) {
    Account account(*backend, fresh_user("sample"));
    Device device(account, "laptop");
    const auto held = *device.db().load_all();
    const std::string key = app::sample_key(held.classes, held.tasks);
    ASSERT_TRUE(device.db().import(app::sample_classes(key),
                                   app::sample_tasks(domain::make_date(2026, 9, 1), key), 1));
    device.pull();
    device.push();
    device.pull();
    EXPECT_EQ(device.shared->failures(), 0U) << device.shared->status().label();
    EXPECT_EQ(backend->rows_of("classes", account.user_id()).size(), 4U);
    EXPECT_EQ(backend->rows_of("tasks", account.user_id()).size(), 6U);
  }
}

TEST(SamplePlanners, ASecondLoadKeepsThePlannersKey) {
  const auto classes = app::sample_classes("k1");
  const auto tasks = app::sample_tasks(domain::make_date(2026, 9, 1), "k1");
  EXPECT_EQ(app::sample_key(classes, {}), "k1");
  EXPECT_EQ(app::sample_key({}, tasks), "k1");
  const std::string fresh = app::sample_key({}, {});
  EXPECT_EQ(fresh.size(), 16U);
  EXPECT_NE(fresh, app::sample_key({}, {}));
  EXPECT_TRUE(classes[0].id.starts_with("sample-"));
}

TEST(TestBackend, ControlPathsRefuseRequestsWithoutTheLaunchersKey) {
  Backend* backend = Backend::get();
  ASSERT_NE(backend, nullptr) << Backend::start_error();
  for (const char* path : {"/_stand_in/log", "/_stand_in/rows/tasks"}) {
    EXPECT_EQ(backend->control_status_without_key(path, ""), 403) << path;
    EXPECT_EQ(backend->control_status_without_key(path, "0123456789abcdef"), 403) << path;
  }
}

}  // namespace edit_keeping_backend_test
}  // namespace quillmark::testing
