/*
 * Pins the JSON forms of notes, grades and study sessions, and the errors of the note reader. The
 * writers differ in how they treat absent values, so expected texts are compared whole. read_note
 * reports the first problem as a message, and read_notes applies it to a list that stands or falls
 * as a whole.
 */
#include <gtest/gtest.h>

#include <limits>

#include "domain/documents/collection_documents.hpp"

namespace collection_documents_test {

using namespace quillmark::domain;

TEST(CollectionDocuments, NoteForms) {
  // An empty class id is still written, while an unset task id or deletion time is left out.
  Note n{"n1", "", std::nullopt, "2026-03-01", "T", "B", 42, std::nullopt};
  EXPECT_EQ(
      note_to_json(n).dump(),
      R"({"body":"B","classId":"","date":"2026-03-01","id":"n1","title":"T","updatedAt":42})");
  n.task_id = "t";
  n.deleted_at = 7;
  const Json j = note_to_json(n);
  EXPECT_EQ(j["taskId"], "t");
  EXPECT_EQ(j["deletedAt"], 7);
  auto back = read_note(j);
  ASSERT_TRUE(back) << back.error();
  EXPECT_EQ(*back, n);
}

TEST(CollectionDocuments, GradeNumbersAndOptionalMembers) {
  // The scores are doubles, but whole values are written without a fraction: 17, not 17.0.
  GradeItem g{"g",  "c",          "Quiz",       17,           20,
              0.25, "2026-03-01", std::nullopt, std::nullopt, std::nullopt};
  EXPECT_EQ(
      grade_to_json(g).dump(),
      R"({"classId":"c","date":"2026-03-01","id":"g","max":20,"score":17,"title":"Quiz","weight":0.25})");
  g.score = 9007199254740992.0;  // 2^53: no longer written as an integer
  // JSON has no infinity, so the number is written as null.
  g.max = std::numeric_limits<double>::infinity();
  g.kind = GradeKind::Project;
  g.task_id = "t";
  g.deleted_at = 3;
  const Json j = grade_to_json(g);
  EXPECT_TRUE(j["score"].is_number_float());
  EXPECT_TRUE(j["max"].is_null());
  EXPECT_EQ(j["kind"], "project");
  EXPECT_EQ(j["taskId"], "t");
  EXPECT_EQ(j["deletedAt"], 3);
}

// Unlike a note, a session writes an unset id as null instead of leaving the member out.
TEST(CollectionDocuments, SessionHasNullIds) {
  const StudySession s{"s", std::nullopt, "c", 25, 99, StudyMode::Pomodoro};
  EXPECT_EQ(
      study_session_to_json(s).dump(),
      R"({"classId":"c","completedAt":99,"id":"s","minutes":25,"mode":"pomodoro","taskId":null})");
}

TEST(CollectionDocuments, NoteReaderErrors) {
  struct Case {
    const char* doc;
    const char* error;
  };
  // Title, body and classId may be missing, but a null title is still an error. taskId and
  // deletedAt accept null, as the document after the loop shows, and its unknown member x is
  // ignored.
  const Case cases[] = {
      {R"({"date":"d","updatedAt":1})", "missing field `id`"},
      {R"({"id":"n","updatedAt":1})", "missing field `date`"},
      {R"({"id":"n","date":"d"})", "missing field `updatedAt`"},
      {R"({"id":"n","date":"d","updatedAt":1.5})",
       "invalid type: floating point `1.5`, expected i64"},
      {R"({"id":"n","date":"d","updatedAt":1,"title":null})",
       "invalid type: null, expected a string"},
      {R"({"id":"n","date":"d","updatedAt":1,"classId":3})",
       "invalid type: integer `3`, expected a string"},
      {R"({"id":"n","date":"d","updatedAt":1,"deletedAt":"x"})",
       "invalid type: string \"x\", expected i64"},
      {R"(["n","d",1])", "invalid type: sequence, expected struct Note"},
  };
  for (const auto& c : cases) {
    auto r = read_note(Json::parse(c.doc));
    ASSERT_FALSE(r) << c.doc;
    EXPECT_EQ(r.error(), c.error) << c.doc;
  }
  auto ok = read_note(
      Json::parse(R"({"id":"n","date":"d","updatedAt":1,"taskId":null,"deletedAt":null,"x":[]})"));
  ASSERT_TRUE(ok) << ok.error();
  EXPECT_EQ(ok->task_id, std::nullopt);
  EXPECT_EQ(ok->deleted_at, std::nullopt);
  EXPECT_FALSE(read_notes(Json::object()));
  // The first note is valid, yet the second, without date and updatedAt, fails the whole list.
  EXPECT_FALSE(read_notes(Json::parse(R"([{"id":"a","date":"d","updatedAt":1},{"id":"b"}])")));
}

}  // namespace collection_documents_test
