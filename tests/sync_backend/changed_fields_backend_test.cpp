// Two devices of one account on the real backend, each sending only the fields it changed and
// taking every field the server changed: values of another writer, of any type, stay on the
// server through an edit of another field; a profile field cleared on one device is cleared on
// the other; a profile field changed on both sides alone is held, while the other changes go.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "sync/sync_status.hpp"
#include "sync_backend/backend_device.hpp"

namespace quillmark::testing {
namespace changed_fields_backend_test {

using ChangedFields = BackendTest;
using storage::testing::RawDb;

// The row as the server holds it, but for the stamp every write moves.
Json without_stamp(Json row) {
  row.erase("updated_at");
  return row;
}

void sync_alone(Device& d) {
  d.pull();
  d.push();
  d.pull();
  ASSERT_EQ(d.shared->failures(), 0U);
}

TEST_F(ChangedFields, AnEditOfOneFieldLeavesEveryOtherServerValueAsStored) {
  Account account(*backend, fresh_user("changed-fields"));
  const std::string user = account.user_id();
  const std::string class_id = user + "-class";
  const std::string task_id = user + "-task";
  const std::string grade_id = user + "-grade";
  Device a(account, "a");
  Device b(account, "b");
  save_class_task_grade(a, class_id, task_id, grade_id,
                        domain::Date{std::chrono::year{2027}, std::chrono::January,
                                     std::chrono::day{4}});
  sync_alone(a);

  // Another writer's values, of types and shapes this program does not read as they stand.
  struct Case {
    const char* table;
    const char* id_kind;
    const char* column;
    const char* value;
  };
  const Case cases[] = {
      {"tasks", "task", "notes", "42"},
      {"tasks", "task", "done", "\"true\""},
      {"tasks", "task", "estimate_minutes", "\"30\""},
      {"tasks", "task", "snoozed_until", "1800000000000"},
      {"tasks", "task", "repeat_rule", "7"},
      {"tasks", "task", "class_id", "5"},
      {"classes", "class", "name", "12"},
      {"classes", "class", "short", "3"},
      {"classes", "class", "additional_meetings", "{\"m\":1}"},
      {"classes", "class", "days", "[\"mon\",\"wed\"]"},
      {"grades", "grade", "date", "20261201"},
      {"grades", "grade", "title", "5"},
  };
  const auto id_of = [&](const std::string& kind) {
    return kind == "task" ? task_id : kind == "class" ? class_id : grade_id;
  };
  for (const Case& c : cases) {
    backend->owner_sql(std::string("UPDATE ") + c.table + " SET " + c.column +
                           " = %s::jsonb WHERE id = %s",
                       Json::array({c.value, id_of(c.id_kind)}));
  }
  // A second value of one column, on a task of its own.
  const std::string object_notes = user + "-task-2";
  ASSERT_TRUE(a.db().tasks().save(planner_fixture::task(object_notes, "Essay", std::nullopt),
                                  a.now + 1));
  a.push();
  ASSERT_EQ(a.shared->failures(), 0U);
  backend->owner_sql("UPDATE tasks SET notes = '{\"a\":1}'::jsonb WHERE id = %s",
                     Json::array({object_notes}));

  b.pull();
  ASSERT_EQ(b.shared->failures(), 0U);
  const Json class_before = backend->row_of("classes", user, class_id);
  const Json task_before = backend->row_of("tasks", user, task_id);
  const Json essay_before = backend->row_of("tasks", user, object_notes);
  const Json grade_before = backend->row_of("grades", user, grade_id);
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.table) + "." + c.column);
    EXPECT_EQ(backend->row_of(c.table, user, id_of(c.id_kind)).at(c.column), Json::parse(c.value));
  }

  // B, its window closed, edits one other field of each record, then syncs.
  b.now += 5'000;
  const auto tasks = *b.db().tasks().all();
  for (const domain::TaskItem& task : tasks) {
    domain::TaskItem renamed = task;
    renamed.title = task.title + ", final";
    ASSERT_TRUE(b.db().tasks().save_edit({.before = task, .after = renamed}, b.now));
  }
  const auto classes = *b.db().classes().all();
  for (const domain::ClassItem& item : classes) {
    domain::ClassItem moved = item;
    moved.room = "B12";
    ASSERT_TRUE(b.db().classes().save_edit({.before = item, .after = moved}, b.now));
  }
  const auto grades = *b.db().grades().all();
  for (const domain::GradeItem& grade : grades) {
    domain::GradeItem rescored = grade;
    rescored.score = 19;
    ASSERT_TRUE(b.db().grades().save_edit({.before = grade, .after = rescored}, b.now));
  }
  b.push();
  ASSERT_EQ(b.shared->failures(), 0U);

  // Each server row whole: the field edited changed, every other as the other writer left it.
  const auto expect_row = [&](const std::string& table, const std::string& id, Json expected,
                              const char* column, const Json& value) {
    SCOPED_TRACE(table + " " + id);
    expected[column] = value;
    EXPECT_EQ(without_stamp(backend->row_of(table, user, id)), without_stamp(expected));
  };
  expect_row("tasks", task_id, task_before, "title", "Lab report, final");
  expect_row("tasks", object_notes, essay_before, "title", "Essay, final");
  expect_row("classes", class_id, class_before, "room", "B12");
  expect_row("grades", grade_id, grade_before, "score", 19);
}

// Values this device stores that its rows send cleaned (a due time without a due date, a meeting
// link that is none, a grade's date with a time), in fields the server did not change: a pull of
// another field's change writes that field alone onto the stored row, a value of another type the
// server changed among them.
TEST_F(ChangedFields, APullWritesOnlyTheFieldsTheServerChanged) {
  Account account(*backend, fresh_user("pulled-fields"));
  const std::string user = account.user_id();
  const std::string class_id = user + "-class";
  const std::string task_id = user + "-task";
  const std::string grade_id = user + "-grade";
  Device a(account, "a");
  save_class_task_grade(a, class_id, task_id, grade_id, std::nullopt);
  sync_alone(a);
  // Another writer's first change, which A takes whole: the agreement A keeps from then on.
  backend->owner_sql(
      "UPDATE tasks SET notes = '\"Read chapter 2\"'::jsonb, kind = '\"lab\"'::jsonb WHERE id = %s",
      Json::array({task_id}));
  backend->owner_sql("UPDATE classes SET room = '\"A1\"'::jsonb WHERE id = %s",
                     Json::array({class_id}));
  backend->owner_sql("UPDATE grades SET weight = '15'::jsonb WHERE id = %s",
                     Json::array({grade_id}));
  a.now += 61'000;
  a.pull();
  ASSERT_EQ(a.shared->failures(), 0U);

  // A's window closed, another program stores values the rows send cleaned, so that A's records
  // still match the agreement.
  struct Case {
    const char* table;
    const char* id_kind;
    const char* set;
  };
  const Case local[] = {
      {"tasks", "task", "due_time = '10:00'"},
      {"classes", "class", "meeting_url = 'zoom at noon'"},
      {"grades", "grade", "date = '2027-01-02T09:00'"},
  };
  const auto id_of = [&](const std::string& kind) {
    return kind == "task" ? task_id : kind == "class" ? class_id : grade_id;
  };
  {
    RawDb raw(a.file());
    for (const Case& c : local) {
      raw.exec(std::string("UPDATE ") + c.table + " SET " + c.set + " WHERE id = '" +
               id_of(c.id_kind) + "'");
    }
  }
  const auto stored = [&](const std::string& table, const std::string& id) {
    RawDb raw(a.file());
    return stored_row(raw, table, id);
  };
  const StoredRow task_before = stored("tasks", task_id);
  const StoredRow class_before = stored("classes", class_id);
  const StoredRow grade_before = stored("grades", grade_id);

  // The server changes one other field of each record, and the task's kind from one text the
  // kind column cannot hold to another.
  backend->owner_sql(
      "UPDATE tasks SET title = '\"Lab report, final\"'::jsonb, kind = '\"seminar\"'::jsonb "
      "WHERE id = %s",
      Json::array({task_id}));
  backend->owner_sql("UPDATE classes SET room = '\"B12\"'::jsonb WHERE id = %s",
                     Json::array({class_id}));
  backend->owner_sql("UPDATE grades SET score = '19'::jsonb WHERE id = %s",
                     Json::array({grade_id}));
  a.now += 61'000;
  a.pull();
  ASSERT_EQ(a.shared->failures(), 0U);
  EXPECT_EQ(a.shared->status(), sync::SyncStatus{sync::SyncStatus::Synced{}})
      << a.shared->status().label();

  // Each stored row whole: the field the server changed, and every other as it was.
  const auto expect_row = [&](const std::string& table, const std::string& id, StoredRow expected,
                              const StoredRow& changed) {
    SCOPED_TRACE(table + " " + id);
    StoredRow after = stored(table, id);
    for (const auto& [column, value] : changed) expected[column] = value;
    after.erase("updated_at");
    expected.erase("updated_at");
    EXPECT_EQ(after, expected);
  };
  EXPECT_EQ(task_before.at("extra"), "3:{\"keptUnread\":{\"kind\":\"lab\"}}");
  expect_row(
      "tasks", task_id, task_before,
      {{"title", "3:Lab report, final"}, {"extra", "3:{\"keptUnread\":{\"kind\":\"seminar\"}}"}});
  expect_row("classes", class_id, class_before, {{"room", "3:B12"}});
  expect_row("grades", grade_id, grade_before, {{"score", "2:19.0"}});
}

TEST_F(ChangedFields, AProfileFieldClearedOnOneDeviceIsClearedOnTheOther) {
  Account account(*backend, fresh_user("cleared-profile"));
  Device a(account, "a");
  Device b(account, "b");
  domain::Profile profile;
  profile.username = "Sam";
  profile.extra = {{"termName", "Fall Term"},
                   {"gradeScale", "custom"},
                   {"customScale", Json::parse(R"([{"letter":"A","min":90,"points":4}])")}};
  ASSERT_TRUE(a.db().profile().save(profile, a.now));
  sync_alone(a);
  b.pull();
  ASSERT_EQ(b.db().profile().get()->extra.value("termName", Json()), "Fall Term");

  // A empties the term name and the grading scales, as the forms store them, and syncs.
  domain::Profile cleared = *a.db().profile().get();
  for (const char* key : {"termName", "gradeScale", "customScale"}) cleared.extra.erase(key);
  a.now += 5'000;
  ASSERT_TRUE(a.db().profile().save(cleared, a.now));
  a.push();
  ASSERT_EQ(a.shared->failures(), 0U);
  const auto server = [&] { return backend->rows_of("profiles", account.user_id()).at(0); };
  EXPECT_EQ(server().at("term_name"), nullptr);

  b.now += 61'000;
  b.pull();
  ASSERT_EQ(b.shared->failures(), 0U);
  const domain::Profile on_b = *b.db().profile().get();
  for (const char* key : {"termName", "gradeScale", "customScale"}) {
    EXPECT_FALSE(on_b.extra.contains(key)) << key << " " << on_b.extra.dump();
  }
  EXPECT_EQ(b.shared->status(), sync::SyncStatus{sync::SyncStatus::Synced{}}) << b.shared->status().label();

  // B's next change goes alone, and the clearing stays.
  domain::Profile dark = on_b;
  dark.theme = domain::ProfileTheme::Dark;
  b.now += 5'000;
  ASSERT_TRUE(b.db().profile().save(dark, b.now));
  b.push();
  ASSERT_EQ(b.shared->failures(), 0U);
  EXPECT_EQ(server().at("theme"), "dark");
  EXPECT_EQ(server().at("term_name"), nullptr);
  EXPECT_EQ(server().at("grade_scale"), nullptr);
  EXPECT_EQ(server().at("custom_scale"), Json::array());
}

TEST_F(ChangedFields, AProfileFieldChangedOnBothSidesAloneIsHeld) {
  Account account(*backend, fresh_user("held-profile"));
  Device a(account, "a");
  Device b(account, "b");
  domain::Profile profile;
  profile.username = "Sam";
  ASSERT_TRUE(a.db().profile().save(profile, a.now));
  sync_alone(a);
  b.pull();

  domain::Profile on_a = *a.db().profile().get();
  on_a.username = "Ana";
  a.now += 5'000;
  ASSERT_TRUE(a.db().profile().save(on_a, a.now));
  a.push();
  ASSERT_EQ(a.shared->failures(), 0U);

  domain::Profile on_b = *b.db().profile().get();
  on_b.username = "Bea";
  on_b.theme = domain::ProfileTheme::Dark;
  on_b.extra["termName"] = "Spring";
  b.now += 5'000;
  ASSERT_TRUE(b.db().profile().save(on_b, b.now));
  b.now += 61'000;
  b.pull();
  const sync::SyncStatus status = b.shared->status();
  const auto* failed = std::get_if<sync::SyncStatus::Failed>(&status.value);
  ASSERT_NE(failed, nullptr) << b.shared->status().label();
  EXPECT_TRUE(failed->message
                  .starts_with("Changes on this device and another device need review"))
      << failed->message;
  b.push();
  const Json server = backend->rows_of("profiles", account.user_id()).at(0);
  EXPECT_EQ(server.at("username"), "Ana");
  EXPECT_EQ(server.at("theme"), "dark");
  EXPECT_EQ(server.at("term_name"), "Spring");
  EXPECT_EQ(b.db().profile().get()->username, "Bea");

  // A takes B's other changes, and keeps its own name.
  a.now += 61'000;
  a.pull();
  const domain::Profile a_after = *a.db().profile().get();
  EXPECT_EQ(a_after.username, "Ana");
  EXPECT_EQ(a_after.theme, domain::ProfileTheme::Dark);
  EXPECT_EQ(a_after.extra.value("termName", Json()), "Spring");
}

}  // namespace changed_fields_backend_test
}  // namespace quillmark::testing
