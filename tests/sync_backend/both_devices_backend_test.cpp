// Two devices of one account on the real backend, each changing what it shows while the other
// changes something else: the profile's fields changed on each device all end on both and on the
// server, and a field changed on both is held and told; a value of a type the program cannot
// read, stored on the server by another writer, goes back as the server held it with an edit of
// another field, and the other device stores it so.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "sync/planner_rows.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace both_devices_backend_test {

using sync::SyncStatus;

class BothDevices : public BackendTest {
 public:

  // The last sync of each device: a pull, the push of what waits, and a pull after it.
  static void sync(Device& d) {
    d.now += 61'000;
    for (int i = 0; i < 3; ++i) {
      d.now += 1'000;
      tick(d);
    }
  }

  // A change saved as the window's Save stores it: onto the record as this device read it.
  template <class Store, class Record>
  static void save(Device& d, Store& store, const Record& before,
                   const std::function<void(Record&)>& change) {
    Record after = before;
    change(after);
    d.now += 1'000;
    ASSERT_TRUE(store.save_edit({.before = before, .after = after}, d.now));
  }

  // The server's row of that id, without the version the server gives it.
  Json server_row(const std::string& table, const std::string& id, const std::string& user) {
    Json row = backend->row_of(table, user, id);
    row.erase("updated_at");
    return row;
  }

};

TEST_F(BothDevices, TheProfilesFieldsChangedOnEachDeviceAllStay) {
  using Change = std::function<void(domain::Profile&)>;
  const Change ana = [](domain::Profile& p) { p.username = "Ana"; };
  const Change bea = [](domain::Profile& p) { p.username = "Bea"; };
  const Change dark = [](domain::Profile& p) { p.theme = domain::ProfileTheme::Dark; };
  struct Case {
    const char* name;
    Change on_a;
    Change on_b;
    // What the server and B end with; A ends with the same unless it holds a field.
    std::string username;
    std::string theme;
    bool a_holds;
  };
  const Case cases[] = {
      {"the name on A, the theme on B", ana, dark, "Ana", "dark", false},
      {"the name on both, apart", ana, [&](domain::Profile& p) { bea(p), dark(p); }, "Bea", "dark",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Account account(*backend, fresh_user("both-profile"));
    Device a(account, "a");
    Device b(account, "b");
    domain::Profile agreed;
    agreed.username = "Sam";
    ASSERT_TRUE(a.db().profile().save(agreed, a.now));
    a.pull();
    a.push();
    a.pull();
    b.pull();
    ASSERT_EQ(a.shared->failures() + b.shared->failures(), 0U);

    save(a, a.db().profile(), *a.db().profile().get(), c.on_a);
    save(b, b.db().profile(), *b.db().profile().get(), c.on_b);
    sync(b);
    sync(a);
    sync(b);

    const auto rows = backend->rows_of("profiles", account.user_id());
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].value("username", Json()), c.username);
    EXPECT_EQ(rows[0].value("theme", Json()), c.theme);
    const domain::Profile on_b = *b.db().profile().get();
    EXPECT_EQ(on_b.username, c.username);
    EXPECT_EQ(on_b.theme, domain::ProfileTheme::Dark);
    EXPECT_EQ(b.shared->status(), SyncStatus{SyncStatus::Synced{}});
    const domain::Profile on_a = *a.db().profile().get();
    if (c.a_holds) {
      domain::Profile held = agreed;
      c.on_a(held);
      EXPECT_EQ(on_a.username, held.username);
      EXPECT_EQ(on_a.theme, domain::ProfileTheme::Dark);
      const SyncError conflict{SyncError::Conflicts{1, "profiles"}};
      EXPECT_EQ(a.shared->status(), SyncStatus{SyncStatus::Failed{conflict.describe()}});
    } else {
      EXPECT_EQ(sync::planner::profile_row(on_a, account.user_id()),
                sync::planner::profile_row(on_b, account.user_id()));
      EXPECT_EQ(a.shared->status(), SyncStatus{SyncStatus::Synced{}});
    }
  }
}

TEST_F(BothDevices, ValuesOfAnotherTypeGoBackAsTheServerHeldThem) {
  Account account(*backend, fresh_user("both-types"));
  const std::string user = account.user_id();
  const std::string class_id = user + "-class";
  const std::string retitled = user + "-retitled";
  const std::string redated = user + "-redated";
  const std::string grade_id = user + "-grade";
  Device a(account, "a");
  Device b(account, "b");
  ASSERT_TRUE(a.db().classes().save(
      planner_fixture::course(class_id, "Biology", {domain::DayIndex{1}}, planner_fixture::hm(9),
                              planner_fixture::hm(10)),
      a.now));
  for (const std::string& id : {retitled, redated}) {
    domain::TaskItem t = planner_fixture::task(id, "Lab report", domain::make_date(2027, 1, 4));
    t.class_id = class_id;
    ASSERT_TRUE(a.db().tasks().save(t, a.now));
  }
  const domain::GradeItem g = storage::testing::make_grade(grade_id, class_id);
  ASSERT_TRUE(a.db().grades().save(g, a.now));
  a.pull();
  a.push();
  a.pull();
  ASSERT_EQ(a.shared->failures(), 0U);

  // Another writer's values, of types the program cannot hold in these fields.
  backend->owner_sql(
      "UPDATE tasks SET due = '20261201', due_time = '930', "
      "subtasks = '{\"s1\":{\"title\":\"x\"}}' WHERE id = %s",
      Json::array({retitled}));
  backend->owner_sql("UPDATE tasks SET title = '42' WHERE id = %s", Json::array({redated}));
  backend->owner_sql("UPDATE classes SET days = '{\"mon\":true}' WHERE id = %s",
                     Json::array({class_id}));
  backend->owner_sql("UPDATE grades SET date = '\"Dec 1, 2026\"' WHERE id = %s",
                     Json::array({grade_id}));
  struct Row {
    std::string table;
    std::string id;
    Json changed;  // what B's edit changes
  };
  const std::vector<Row> rows = {
      {"tasks", retitled, {{"title", "Lab report, final"}}},
      {"tasks", redated, {{"due", "2027-02-01"}}},
      {"classes", class_id, {{"name", "Cell Biology"}}},
      {"grades", grade_id, {{"score", 18}}},
  };
  std::vector<Json> expected;
  for (const Row& r : rows) {
    expected.push_back(server_row(r.table, r.id, user));
    expected.back().update(r.changed);
  }

  // B edits only another field of each record, then pushes.
  b.pull();
  ASSERT_EQ(b.shared->failures(), 0U);
  const auto tasks = *b.db().tasks().all();
  for (const auto& t : tasks) {
    save<storage::TaskStore, domain::TaskItem>(b, b.db().tasks(), t, [&](domain::TaskItem& x) {
      if (x.id == retitled) x.title = "Lab report, final";
      if (x.id == redated) x.due = domain::make_date(2027, 2, 1);
    });
  }
  const auto classes = *b.db().classes().all();
  for (const auto& c : classes) {
    save<storage::ClassStore, domain::ClassItem>(
        b, b.db().classes(), c, [](domain::ClassItem& x) { x.name = "Cell Biology"; });
  }
  const auto grades = *b.db().grades().all();
  for (const auto& x : grades) {
    save<storage::GradeStore, domain::GradeItem>(b, b.db().grades(), x,
                                                 [](domain::GradeItem& y) { y.score = 18; });
  }
  b.push();
  ASSERT_EQ(b.shared->failures(), 0U);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(server_row(rows[i].table, rows[i].id, user), expected[i]) << rows[i].id;
  }

  // Each device holds the rows as the server holds them: what it would send is that row.
  a.now += 61'000;
  a.pull();
  ASSERT_EQ(a.shared->failures(), 0U);
  for (Device* d : {&a, &b}) {
    const sync::engine::LocalPlanner planner = d->capture();
    std::vector<Json> held;
    const auto hold = [&](const auto& records) {
      for (const auto& r : records)
        held.push_back(Json::parse(sync::merge::to_row(r, user).to_json()));
    };
    hold(planner.tasks);
    hold(planner.classes);
    hold(planner.grades);
    for (std::size_t i = 0; i < rows.size(); ++i) {
      const auto found = std::find_if(
          held.begin(), held.end(), [&](const Json& r) { return r.value("id", "") == rows[i].id; });
      ASSERT_NE(found, held.end()) << rows[i].id;
      for (const auto& [column, value] : found->items()) {
        EXPECT_EQ(value, expected[i].value(column, Json())) << rows[i].id << " " << column;
      }
    }
  }
}

}  // namespace both_devices_backend_test
}  // namespace quillmark::testing
