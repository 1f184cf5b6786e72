/*
 * Checks how training examples are read from a stored JSON list and appended to it. Reading is
 * strict about each element and skips those that don't fit, without failing the list. Appending
 * never goes through the typed form, so the skipped elements stay stored. Both take a pointer that
 * may be null when nothing is stored.
 */
#include <gtest/gtest.h>

#include "domain/planning/training_examples.hpp"

namespace training_examples_test {

using namespace quillmark::domain;
using namespace quillmark::domain::planning;

// A complete features object, spliced as text into the larger list below.
const char* kFeatures =
    R"({"subtaskCount":2,"titleWordCount":3,"daysAvailable":7,"baselineMinutes":60,"kind":"exam","featureSchemaVersion":1})";

std::vector<std::string> ids(const std::vector<TrainingExample>& examples) {
  std::vector<std::string> out;
  for (const auto& e : examples) out.push_back(e.assignment_id);
  return out;
}

// b is refused because 42.0 is not an integer, d for its missing kind, e for a numeric courseId,
// and g because it is one value short. An example may also be a positional array, as f is, and its
// features too, with the kind fifth and the schema version last and optional. A null courseId is
// fine, and a kind may be written as an object with a null value, as in c.
TEST(TrainingExamples, ReadsTheElementsThatReadAndSkipsTheRest) {
  const std::string f = kFeatures;
  const Json stored = Json::parse(
      std::string("[") + R"({"assignmentId":"a","courseId":"c1","features":)" + f +
      R"(,"actualFocusedMinutes":42,"completedAtEpochMillis":1000,"extra":true},)" +
      R"({"assignmentId":"b","features":)" + f +
      R"(,"actualFocusedMinutes":42.0,"completedAtEpochMillis":1},)" +
      R"({"assignmentId":"c","courseId":null,"features":{"subtaskCount":0,"titleWordCount":1,"daysAvailable":0,"baselineMinutes":30,"kind":{"quiz":null}},"actualFocusedMinutes":5,"completedAtEpochMillis":2},)" +
      R"({"assignmentId":"d","features":{"subtaskCount":0,"titleWordCount":1,"daysAvailable":0,"baselineMinutes":30},"actualFocusedMinutes":5,"completedAtEpochMillis":2},)" +
      R"({"assignmentId":"e","courseId":5,"features":)" + f +
      R"(,"actualFocusedMinutes":5,"completedAtEpochMillis":2},)" +
      R"(["f","c2",[1,1,1,1,"reminder"],9,10],)" + R"(["g","c2",[1,1,1,1,"reminder"],9],)" +
      R"({"assignmentId":"a","features":[1,1,1,1,"assignment",2],"actualFocusedMinutes":7,"completedAtEpochMillis":18446744073709551615},)" +
      R"({"assignmentId":"a","features":[1,1,1,1,"homework"],"actualFocusedMinutes":7,"completedAtEpochMillis":3},)" +
      R"("junk"])");
  const auto examples = read_training_examples(&stored);
  ASSERT_EQ(ids(examples), (std::vector<std::string>{"a", "c", "f"}));
  EXPECT_EQ(examples[0], (TrainingExample{"a", "c1", {2, 3, 7, 60, TaskKind::Exam, 1}, 42, 1000}));
  EXPECT_EQ(examples[1].course_id, std::nullopt);
  EXPECT_EQ(examples[1].features.kind, TaskKind::Quiz);
  // c names no schema version, so it reads as 1.
  EXPECT_EQ(examples[1].features.feature_schema_version, 1);
  EXPECT_EQ(examples[2], (TrainingExample{"f", "c2", {1, 1, 1, 1, TaskKind::Reminder, 1}, 9, 10}));

  const Json object = Json::object();
  EXPECT_TRUE(read_training_examples(&object).empty());
  EXPECT_TRUE(read_training_examples(nullptr).empty());
}

TEST(TrainingExamples, AppendingKeepsEveryStoredElement) {
  const TrainingExample e{"t1", std::nullopt, {0, 2, 3, 45, TaskKind::Assignment, 1}, 50, 99};
  const Json stored = Json::parse(R"(["junk", {"assignmentId":"x"}])");
  const Json appended = append_training_example(&stored, e);
  ASSERT_EQ(appended.size(), 3u);
  EXPECT_EQ(appended[0], stored[0]);
  EXPECT_EQ(appended[1], stored[1]);
  // The text can be compared exactly because the JSON library keeps object keys sorted. A missing
  // course is written as an explicit null.
  EXPECT_EQ(
      appended[2].dump(),
      R"({"actualFocusedMinutes":50,"assignmentId":"t1","completedAtEpochMillis":99,"courseId":null,)"
      R"("features":{"baselineMinutes":45,"daysAvailable":3,"featureSchemaVersion":1,"kind":"assignment","subtaskCount":0,"titleWordCount":2}})");
  // Reading back skips the two stored elements, which leaves just the new example, unchanged by
  // the round trip.
  EXPECT_EQ(read_training_examples(&appended), (std::vector<TrainingExample>{e}));

  // A stored value that isn't an array is replaced by a new list, just as if nothing were stored.
  const Json object = Json::object();
  EXPECT_EQ(append_training_example(&object, e).size(), 1u);
  EXPECT_EQ(append_training_example(nullptr, e).size(), 1u);
}

}  // namespace training_examples_test
