/*
 * Stores profiles, kept JSON values, device settings and multi-step writes through db, then checks
 * the tables through raw, which runs SQL beside it. Text that a save would not produce, such as
 * cut-off JSON or repeated members, is planted with raw SQL and then read back through db. Reads
 * and saves hand back a result holding a value or a StorageError, and stored text that does not
 * parse or fit is expected as kind Json. The counts and defaults checked here rely on a test
 * starting with empty tables.
 */
#include "domain/core/calendar.hpp"
#include "storage_test_support.hpp"

namespace profile_kept_test {

using namespace quillmark::storage;
using namespace quillmark::storage::testing;
using quillmark::domain::Json;

using StoreFixture = DatabaseFixture;

TEST_F(StoreFixture, DefaultProfileAndItsStoredDocument) {
  // No row exists yet, so this read has to supply the default profile itself.
  VALUE_OR_FAIL(p, db.profile().get());
  EXPECT_EQ(p, Profile{});
  ASSERT_OK(db.profile().save(p, 1234));
  // The exact text pins the member order and shows unset dates written as null instead of being
  // left out.
  EXPECT_EQ(
      raw.text("SELECT data FROM profile WHERE id = 1"),
      R"({"username":"","theme":"light","accent":"pink","attention_days":3,"term_start":null,)"
      R"("term_end":null,"finals_date":null,"extra":{}})");
  EXPECT_EQ(raw.integer("SELECT updated_at FROM profile"), 1234);
  // One profile save moves the planner version to 1; the device settings test below makes two
  // saves and still finds 0.
  EXPECT_EQ(db.sync().planner_version(), 1);
}

TEST_F(StoreFixture, ProfileRoundTripAndReplaceWhole) {
  Profile p;
  p.username = "Ada \"A\"";
  p.theme = quillmark::domain::ProfileTheme::Dark;
  p.accent = quillmark::domain::ProfileAccent::Ocean;
  // 255 is the top of the accepted range; the stored documents below show 256 and -1 refused.
  p.attention_days = 255;
  p.term_start = quillmark::domain::make_date(2026, 9, 1);
  p.finals_date = quillmark::domain::make_date(2026, 12, 10);
  p.extra = Json::parse(
      R"({"quotes":["a"],"avatarUrl":null,"customScale":[{"letter":"A","min":93,"points":4}]})");
  ASSERT_OK(db.profile().save(p, 1));
  EXPECT_EQ(db.profile().get(), p);
  // Accent, dates and extra stay at their defaults here, so a save that merged with the earlier
  // row would leave Ocean or the 2026 dates behind and break the equality below.
  Profile q;
  q.username = "Bo";
  ASSERT_OK(db.profile().save(q, 2));
  EXPECT_EQ(db.profile().get(), q);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM profile"), 1);
}

TEST_F(StoreFixture, StoredProfileDocuments) {
  // The braces are left off so that a case can append members before closing the object. The dates
  // and extra are absent, which a read accepts.
  const std::string base = R"("username":"A","theme":"light","accent":"pink","attention_days":3)";
  struct Case {
    std::string doc;
    const char* error_part;
  };  // empty error_part: reads
  // The two date cases fail differently: 2026-02-30 has the right shape but is no calendar day,
  // while 20261210 is a number where a string is needed.
  const Case cases[] = {
      {"{" + base + R"(,"surplus":1})", ""},
      {"{" + base + R"(,"term_end":null,"extra":{"k":1}})", ""},
      {R"({"username":"A","theme":"sepia","accent":"pink","attention_days":3})",
       "unknown variant `sepia`"},
      {R"({"username":"A","theme":"light","accent":"red","attention_days":3})",
       "unknown variant `red`"},
      {R"({"username":"A","theme":"light","accent":"pink","attention_days":256})", "u8"},
      {R"({"username":"A","theme":"light","accent":"pink","attention_days":-1})", "u8"},
      {R"({"username":"A","theme":"light","accent":"pink"})", "missing field `attention_days`"},
      {R"({"theme":"light","accent":"pink","attention_days":3})", "missing field `username`"},
      {"{" + base + R"(,"username":"B"})", "duplicate field `username`"},
      {"{" + base + R"(,"term_start":"2026-02-30"})", "date"},
      {"{" + base + R"(,"finals_date":20261210})", "date"},
      {"{" + base + R"(,"extra":[]})", "expected a map"},
      {"[1]", "struct Profile"},
      {"{", "parse error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.doc);
    // The cases share one database and one row id, and the SELECT further down has no WHERE, so
    // the previous document must be gone first.
    raw.exec("DELETE FROM profile");
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(raw.handle(), "INSERT INTO profile (id, data, updated_at) VALUES (1, ?1, 0)",
                       -1, &s, nullptr);
    // Binding spares the document from SQL quoting, and SQLITE_TRANSIENT makes SQLite take its own
    // copy of the text.
    sqlite3_bind_text(s, 1, c.doc.c_str(), -1, SQLITE_TRANSIENT);
    sqlite3_step(s);
    sqlite3_finalize(s);
    auto p = db.profile().get();
    // This must come before the message check, because find with an empty string matches at
    // position 0 of any message.
    if (*c.error_part == '\0') {
      EXPECT_TRUE(p) << p.error().message();
      continue;
    }
    ASSERT_FALSE(p);
    EXPECT_EQ(p.error().kind(), StorageError::Kind::Json);
    EXPECT_NE(p.error().message().find(c.error_part), std::string::npos) << p.error().message();
    EXPECT_EQ(raw.text("SELECT data FROM profile"), c.doc);  // nothing repaired
  }
  // A surplus member is lost at the next save.
  raw.exec("DELETE FROM profile");
  // The document can sit inside an SQL literal because base holds no single quote.
  raw.exec("INSERT INTO profile (id, data, updated_at) VALUES (1, '{" + base +
           R"(,"surplus":1}', 0))");
  VALUE_OR_FAIL(p, db.profile().get());
  ASSERT_OK(db.profile().save(p, 1));
  EXPECT_EQ(raw.text("SELECT data FROM profile")->find("surplus"), std::string::npos);
}

TEST_F(StoreFixture, KeptValues) {
  // A key that was never saved reads as JSON null, the same as the stored null below, so value()
  // alone cannot tell the two apart.
  EXPECT_EQ(db.kept().value("never"), Json(nullptr));
  ASSERT_OK(db.kept().save("pet", Json(nullptr), 1));
  EXPECT_EQ(raw.text("SELECT data FROM kept WHERE key = 'pet'"), "null");
  EXPECT_EQ(db.kept().value("pet"), Json(nullptr));
  ASSERT_OK(
      db.kept().save("taskPlans", Json::parse(R"({"b":[1, 2],"a":{"z":1,"y":"\u00e9"}})"), 5));
  EXPECT_EQ(raw.text("SELECT data FROM kept WHERE key = 'taskPlans'"),
            R"({"a":{"y":"é","z":1},"b":[1,2]})");
  ASSERT_OK(db.kept().save("taskPlans", Json::array(), 6));
  EXPECT_EQ(db.kept().value("taskPlans"), Json::array());
  EXPECT_EQ(raw.integer("SELECT updated_at FROM kept WHERE key = 'taskPlans'"), 6);

  raw.exec("INSERT INTO kept (key, data, updated_at) VALUES ('broken', '{oops', 1)");
  auto bad = db.kept().value("broken");
  ASSERT_FALSE(bad);
  EXPECT_EQ(bad.error().kind(), StorageError::Kind::Json);
  // One unreadable row fails the whole map; it is not skipped, even though taskPlans and pet still
  // read.
  auto map = db.kept().all();
  ASSERT_FALSE(map);
  EXPECT_EQ(map.error().kind(), StorageError::Kind::Json);

  // The byte 0xFF never occurs in UTF-8, so this string has no JSON text, and the save must fail
  // without leaving a row.
  auto unwritable = db.kept().save("x", Json(std::string("\xff")), 1);
  ASSERT_FALSE(unwritable);
  EXPECT_EQ(unwritable.error().kind(), StorageError::Kind::Json);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept WHERE key = 'x'"), 0);
}

TEST_F(StoreFixture, KeptValuesWithARepeatedMemberAreRefused) {
  // Which of two equal keys wins is not something a stored value may leave open.
  struct Case {
    const char* data;
    bool readable;
  };
  // Repeats are refused at the top level, inside an array element and in a nested object, even
  // when both values are equal. The last case passes because its two "a" members belong to
  // different objects.
  for (const Case c :
       {Case{R"({"a":1,"a":2})", false}, Case{R"([{"id":"x","id":"y"}])", false},
        Case{R"({"a":{"b":1,"b":1}})", false}, Case{R"({"a":1,"b":{"a":2}})", true}}) {
    // With the table emptied, all() sees just this row, so its outcome must match that of value().
    raw.exec("DELETE FROM kept");
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(raw.handle(), "INSERT INTO kept (key, data, updated_at) VALUES ('k', ?1, 1)",
                       -1, &stmt, nullptr);
    sqlite3_bind_text(stmt, 1, c.data, -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    auto value = db.kept().value("k");
    EXPECT_EQ(value.has_value(), c.readable) << c.data;
    if (!value) {
      EXPECT_EQ(value.error().kind(), StorageError::Kind::Json) << c.data;
    }
    EXPECT_EQ(db.kept().all().has_value(), c.readable) << c.data;
  }
}

TEST_F(StoreFixture, KeptMapRebuildsTheThreeCollections) {
  VALUE_OR_FAIL(empty, db.kept().all());
  // The three collections appear as empty arrays even when nothing is stored.
  EXPECT_EQ(empty.dump(), R"({"grades":[],"notes":[],"studySessions":[]})");

  auto deleted = make_note("n1", "c1", 5);
  // A soft-deleted note stays in the map, carrying its deletedAt of 9.
  deleted.deleted_at = 9;
  ASSERT_OK(db.notes().save(deleted));
  auto g = make_grade("g1", "c1");
  g.weight = 0.25;
  ASSERT_OK(db.grades().save(g, 1));
  ASSERT_OK(db.study_sessions().add(
      {"s1", std::nullopt, "c1", 25, 7, quillmark::domain::StudyMode::Pomodoro}));
  ASSERT_OK(db.kept().save("xp", Json(120), 1));
  // A kept row named like a collection must not replace it: the map below shows the grade g1 and
  // no "stale".
  raw.exec(R"(INSERT INTO kept (key, data, updated_at) VALUES ('grades', '"stale"', 1))");
  VALUE_OR_FAIL(map, db.kept().all());
  EXPECT_EQ(
      map.dump(),
      R"({"grades":[{"classId":"c1","date":"2026-03-01","id":"g1","max":20,"score":17,"title":"Quiz","weight":0.25}],)"
      R"("notes":[{"body":"text","classId":"c1","date":"2026-03-01","deletedAt":9,"id":"n1","title":"Note","updatedAt":5}],)"
      R"("studySessions":[{"classId":"c1","completedAt":7,"id":"s1","minutes":25,"mode":"pomodoro","taskId":null}],)"
      R"("xp":120})");
}

TEST_F(StoreFixture, DeviceSettings) {
  // The star unwraps the result, leaving an empty optional for a setting that was never saved.
  EXPECT_EQ(*db.device_settings().get("notes.layout"), std::optional<std::string>{});
  ASSERT_OK(db.device_settings().save("notes.layout", "list"));
  ASSERT_OK(db.device_settings().save("notes.layout", "widgets"));
  EXPECT_EQ(*db.device_settings().get("notes.layout"), std::optional<std::string>("widgets"));
  EXPECT_EQ(raw.integer("SELECT count(*) FROM device_settings"), 1);
  EXPECT_EQ(db.sync().planner_version(), 0);
}

TEST_F(StoreFixture, KeptTextIsTheStoredTextUnread) {
  // Unlike value(), text() tells a missing key from a stored null by returning an empty optional.
  VALUE_OR_FAIL(never, db.kept().text("never"));
  EXPECT_EQ(never, std::nullopt);
  raw.exec(R"(INSERT INTO kept (key, data, updated_at) VALUES ('twice', '{"a":1,"a":2}', 1))");
  // value() refuses a repeated member, but text() does not parse, so the same kind of document
  // comes back unchanged.
  VALUE_OR_FAIL(twice, db.kept().text("twice"));
  EXPECT_EQ(twice, R"({"a":1,"a":2})");
}

TEST_F(StoreFixture, AWriteTransactionKeepsAllOrNothing) {
  quillmark::domain::TaskItem t;
  t.id = "t1";
  t.title = "Essay";
  ASSERT_OK(db.tasks().save(t, 1));
  const auto failing = db.write_transaction([&]() -> Result<void> {
    if (auto done = db.tasks().complete("t1", std::nullopt, 2); !done) {
      // The error is wrapped anew here, while the kept save below already returns Result<void> and
      // can be passed on as it is.
      return std::unexpected(done.error());
    }
    if (auto kept = db.kept().save("planningTrainingExamples", Json::array(), 2); !kept) {
      return kept;
    }
    // Both writes have succeeded by now, so the zeros checked below prove that they were undone,
    // not that they never ran.
    return std::unexpected(StorageError::json("later step failed"));
  });
  ASSERT_FALSE(failing);
  EXPECT_EQ(raw.integer("SELECT done FROM tasks WHERE id = 't1'"), 0);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept WHERE key = 'planningTrainingExamples'"), 0);

  // The same two steps, now ending in success, are committed; this also shows that the failed
  // transaction does not block the next one.
  ASSERT_OK(db.write_transaction([&]() -> Result<void> {
    if (auto done = db.tasks().complete("t1", std::nullopt, 3); !done) {
      return std::unexpected(done.error());
    }
    return db.kept().save("planningTrainingExamples", Json::array(), 3);
  }));
  EXPECT_EQ(raw.integer("SELECT done FROM tasks WHERE id = 't1'"), 1);
  EXPECT_EQ(raw.integer("SELECT count(*) FROM kept WHERE key = 'planningTrainingExamples'"), 1);
}

}  // namespace profile_kept_test
