// Values another program stored in a device's planner that this program cannot read, through
// pushes and pulls of two devices on the real backend: each goes to the server as stored, a pull
// of what the device already holds writes nothing, and another device stores the server's value
// as it is and sends it back unchanged with an edit of another field.

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "storage/storage_test_support.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace unread_values_backend_test {

using storage::testing::RawDb;

class UnreadValues : public BackendTest {
 public:
  // The class, task and grade of A's planner, then the values another program wrote over them.
  void store_on_a(Device& a) {
    save_class_task_grade(a, ids.at("class"), ids.at("task"), ids.at("grade"),
                          domain::Date{std::chrono::year{2027}, std::chrono::January,
                                       std::chrono::day{4}});
    RawDb raw(a.file());
    raw.exec(
        "UPDATE classes SET color = 'magenta', extra = '{\"modality\":\"blended\"}', "
        "additional_meetings = '[{\"id\":\"m1\",\"days\":[3],\"start\":780,\"end\":840,"
        "\"xMeet\":\"keep-m\"}]' WHERE id = '" +
        ids.at("class") + "'");
    raw.exec(
        "UPDATE tasks SET due_time = '24:30', subtasks = '[{\"id\":\"s1\",\"title\":\"Step "
        "one\",\"done\":false,\"xMember\":\"keep-s\"}]' WHERE id = '" +
        ids.at("task") + "'");
    raw.exec("UPDATE grades SET kind = 'lab' WHERE id = '" + ids.at("grade") + "'");
  }

  std::map<std::string, StoredRow> rows_of(Device& d) {
    RawDb raw(d.file());
    return {{"classes", stored_row(raw, "classes", ids.at("class"))},
            {"tasks", stored_row(raw, "tasks", ids.at("task"))},
            {"grades", stored_row(raw, "grades", ids.at("grade"))}};
  }

  Json server_row(const std::string& table, const std::string& id, const std::string& user) {
    return backend->row_of(table, user, id);
  }

  // The values of the server's rows that the program cannot read, as the server holds them.
  void expect_server_holds_them(const std::string& user) {
    const Json c = server_row("classes", ids.at("class"), user);
    EXPECT_EQ(c.value("color", Json()), "magenta");
    EXPECT_EQ(c.value("modality", Json()), "blended");
    EXPECT_EQ(c.at("additional_meetings").at(0).value("xMeet", Json()), "keep-m");
    const Json t = server_row("tasks", ids.at("task"), user);
    EXPECT_EQ(t.value("due", Json()), "2027-01-04");
    EXPECT_EQ(t.value("due_time", Json()), "24:30");
    EXPECT_EQ(t.at("subtasks").at(0).value("xMember", Json()), "keep-s");
    EXPECT_EQ(server_row("grades", ids.at("grade"), user).value("kind", Json()), "lab");
  }

  std::map<std::string, std::string> ids;
};

TEST_F(UnreadValues, EveryStoredValueGoesToTheServerAndBackAsStored) {
  Account account(*backend, fresh_user("unread"));
  for (const char* kind : {"class", "task", "grade"}) {
    ids[kind] = account.user_id() + "-" + kind;
  }
  Device a(account, "a");
  Device b(account, "b");
  store_on_a(a);
  const auto stored_on_a = rows_of(a);

  // A's own sync: its push sends each value as stored, its pulls write nothing.
  a.pull();
  a.push();
  a.pull();
  ASSERT_EQ(a.shared->failures(), 0U);
  expect_server_holds_them(account.user_id());
  for (const auto& [table, row] : rows_of(a)) {
    EXPECT_EQ(row, stored_on_a.at(table)) << table;
  }

  // Another writer gives the task a kind the planner's kind column cannot hold.
  backend->owner_sql("UPDATE tasks SET kind = '\"lab\"' WHERE id = %s",
                     Json::array({ids.at("task")}));

  // B stores what the server holds as the server holds it.
  b.pull();
  ASSERT_EQ(b.shared->failures(), 0U);
  {
    RawDb raw(b.file());
    const std::string where = " WHERE id = '" + ids.at("class") + "'";
    EXPECT_EQ(raw.text("SELECT color FROM classes" + where), "magenta");
    EXPECT_EQ(raw.text("SELECT json_extract(extra, '$.modality') FROM classes" + where), "blended");
    const std::string task = " WHERE id = '" + ids.at("task") + "'";
    EXPECT_EQ(raw.text("SELECT due_time FROM tasks" + task), "24:30");
    EXPECT_EQ(raw.text("SELECT json_extract(subtasks, '$[0].xMember') FROM tasks" + task),
              "keep-s");
    EXPECT_EQ(raw.text("SELECT kind FROM grades WHERE id = '" + ids.at("grade") + "'"), "lab");
    EXPECT_EQ(raw.text("SELECT kind || ' ' || json_extract(extra, '$.keptUnread.kind') FROM tasks" +
                       task),
              "assignment lab");
  }

  // B's edit of the title alone sends every other value back unchanged.
  const auto tasks = *b.db().tasks().all();
  ASSERT_EQ(tasks.size(), 1U);
  domain::TaskItem renamed = tasks.front();
  renamed.title = "Lab report, final";
  b.now += 5'000;
  ASSERT_TRUE(b.db().tasks().save_edit({.before = tasks.front(), .after = renamed}, b.now));
  b.push();
  ASSERT_EQ(b.shared->failures(), 0U);
  expect_server_holds_them(account.user_id());
  const Json edited = server_row("tasks", ids.at("task"), account.user_id());
  EXPECT_EQ(edited.value("title", Json()), "Lab report, final");
  EXPECT_EQ(edited.value("kind", Json()), "lab");

  // A takes the new title and kind onto its stored row, and nothing else.
  a.now += 61'000;
  a.pull();
  ASSERT_EQ(a.shared->failures(), 0U);
  auto after = rows_of(a);
  auto expected = stored_on_a;
  expected.at("tasks").at("extra") = "3:{\"keptUnread\":{\"kind\":\"lab\"}}";
  EXPECT_EQ(after.at("tasks").at("title"), "3:Lab report, final");
  for (auto* row : {&after.at("tasks"), &expected.at("tasks")}) {
    row->erase("title");
    row->erase("updated_at");
  }
  EXPECT_EQ(after, expected);
}

// The profile's grading scale and quiet hours, each with a member no field reads, written by
// another program: each change is sent at A's next sync, the band's member with it, and A's
// stored profile stays as it was through every pull.
TEST_F(UnreadValues, AProfileStoredByAnotherProgramIsSentAndKept) {
  Account account(*backend, fresh_user("unread-profile"));
  Device a(account, "a");
  domain::Profile profile;
  profile.username = "Sam";
  ASSERT_TRUE(a.db().profile().save(profile, a.now));
  a.pull();
  a.push();
  ASSERT_EQ(a.shared->failures(), 0U);
  RawDb raw(a.file());
  const auto server_profile = [&] {
    const auto rows = backend->rows_of("profiles", account.user_id());
    EXPECT_EQ(rows.size(), 1U);
    return rows.empty() ? Json::object() : rows[0];
  };
  // A pull (which keeps what A stored), then the push of what waits.
  const auto next_sync = [&] {
    const auto stored = raw.text("SELECT data FROM profile");
    a.now += 61'000;
    tick(a);
    EXPECT_EQ(raw.text("SELECT data FROM profile"), stored);
    tick(a);
    ASSERT_EQ(a.shared->failures(), 0U);
    a.now += 61'000;
    tick(a);
    EXPECT_EQ(raw.text("SELECT data FROM profile"), stored);
  };

  raw.exec(R"(UPDATE profile SET data = json_set(data, '$.extra.gradeScale', 'custom',
      '$.extra.customScale', json('[{"letter":"A","min":90,"points":4,"xBand":"keep-b"},
                                    {"letter":"B","min":80,"points":3}]')))");
  next_sync();
  EXPECT_EQ(server_profile().value("grade_scale", Json()), "custom");
  EXPECT_EQ(server_profile().at("custom_scale"),
            Json::parse(R"([{"letter":"A","min":90,"points":4,"xBand":"keep-b"},
                            {"letter":"B","min":80,"points":3}])"));

  raw.exec(R"(UPDATE profile SET data = json_set(data, '$.extra.quietHours',
      json('{"start":1320,"end":420,"weekdaysOnly":true}')))");
  next_sync();
  EXPECT_EQ(server_profile().value("quiet_start", Json()), 1320);
  EXPECT_EQ(server_profile().value("quiet_end", Json()), 420);
}

}  // namespace unread_values_backend_test
}  // namespace quillmark::testing
