/*
 * Pins how raw stored JSON turns into grades. The conversion of one value to a number is checked
 * first, then the pass over the array that keeps elements with a usable id, then the fallback of
 * each field. The inputs go through Json::parse, so number, text, null and absent members stay
 * distinct on the way in. A value that converts to NaN on its own ends up as a score of 0 in a
 * normalized grade.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "domain/grades/grade_collection.hpp"

namespace grade_collection_test {

using namespace quillmark::domain;

TEST(DocumentNumber, EachJsonKind) {
  struct Case {
    const char* json;
    double expected;
  };
  // Text is trimmed before conversion, hex is understood and empty text counts as 0, so " 0x10 "
  // gives 16. The last input is 2^64 - 1, which a double can't hold, so it rounds up to 2^64.
  const Case cases[] = {
      {"null", 0},        {"true", 1},    {"false", 0},
      {"17", 17},         {"-2.5", -2.5}, {"\"17.5\"", 17.5},
      {"\" 0x10 \"", 16}, {"\"\"", 0},    {"18446744073709551615", 18446744073709551616.0},
  };
  for (const auto& c : cases) {
    const Json v = Json::parse(c.json);
    EXPECT_EQ(document_number(&v), c.expected) << c.json;
  }
  for (const char* nan_json : {"[]", "{}", "\"abc\""}) {
    const Json v = Json::parse(nan_json);
    EXPECT_TRUE(std::isnan(document_number(&v))) << nan_json;
  }
  // A null pointer gives NaN although JSON null gives 0.
  EXPECT_TRUE(std::isnan(document_number(nullptr)));
}

TEST(NormalizeGrades, SkipsElementsWithoutATextId) {
  const auto grades = normalize_grades(Json::parse(R"([
    {"id":"a"}, {"title":"no id"}, {"id":""}, {"id":7}, "text", null, {"id":"b"}
  ])"));
  ASSERT_EQ(grades.size(), 2u);
  EXPECT_EQ(grades[0].id, "a");
  EXPECT_EQ(grades[1].id, "b");
}

TEST(NormalizeGrades, FieldRules) {
  struct Case {
    const char* member;
    double score;
  };
  const Case scores[] = {
      {R"("score":"17.5")", 17.5},
      {R"("score":"lots")", 0},
      {R"("score":null)", 0},
      {R"("score":true)", 1},
      {R"("score":[1])", 0},
      {R"("score":"1e400")", 0},
      {"", 0},
  };
  // The member is spliced in after the id. The empty one adds no comma either, so the last case is
  // an object with an id and no score at all.
  for (const auto& c : scores) {
    const auto g = normalize_grades(
        Json::parse(std::string("[{\"id\":\"g\"") + (*c.member ? "," : "") + c.member + "}]"));
    ASSERT_EQ(g.size(), 1u) << c.member;
    EXPECT_EQ(g[0].score, c.score) << c.member;
  }

  // max takes a number written as text, but deletedAt takes a JSON number above zero: 0, -5 and
  // quoted digits leave it unset, and 1e300 is clamped to the largest Instant.
  const auto g = normalize_grades(Json::parse(R"([
    {"id":"g1","classId":"c","title":"Quiz 1","score":17,"max":"20","weight":0.25,
     "date":"2026-03-01","kind":"quiz","deletedAt":1700000000000,"taskId":"t","extra":1},
    {"id":"g2","classId":5,"title":null,"kind":"Exam","deletedAt":0,"taskId":""},
    {"id":"g3","deletedAt":"1700000000000"},
    {"id":"g4","deletedAt":1e300},
    {"id":"g5","deletedAt":-5}
  ])"));
  ASSERT_EQ(g.size(), 5u);
  EXPECT_EQ(g[0].class_id, "c");
  EXPECT_EQ(g[0].title, "Quiz 1");
  EXPECT_EQ(g[0].max, 20);
  EXPECT_EQ(g[0].weight, 0.25);
  EXPECT_EQ(g[0].date, "2026-03-01");
  EXPECT_EQ(g[0].kind, GradeKind::Quiz);
  EXPECT_EQ(g[0].deleted_at, 1700000000000);
  EXPECT_EQ(g[0].task_id, "t");
  EXPECT_EQ(g[1].class_id, "");
  EXPECT_EQ(g[1].title, "");
  // Kind names match case-sensitively, so "Exam" is no kind.
  EXPECT_EQ(g[1].kind, std::nullopt);
  EXPECT_EQ(g[1].deleted_at, std::nullopt);
  EXPECT_EQ(g[1].task_id, std::nullopt);
  EXPECT_EQ(g[2].deleted_at, std::nullopt);
  EXPECT_EQ(g[3].deleted_at, std::numeric_limits<Instant>::max());
  EXPECT_EQ(g[4].deleted_at, std::nullopt);
}

// An object at the top is not read as a list of one, even when it has a valid id.
TEST(NormalizeGrades, NonArrayGivesNothing) {
  EXPECT_TRUE(normalize_grades(Json::parse(R"({"id":"a"})")).empty());
  EXPECT_TRUE(normalize_grades(Json()).empty());
}

}  // namespace grade_collection_test
