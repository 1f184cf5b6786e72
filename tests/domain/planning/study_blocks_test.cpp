/*
 * Checks how stored study blocks are read, rewritten, filtered and purged. blocks_from is strict
 * and passes over elements it cannot read, so blocks_json also takes the earlier stored JSON and
 * carries those elements and unknown keys into the new text. without_blocks_of works on the stored
 * JSON itself, which leaves the remaining elements exactly as they were. Several expectations
 * therefore index into the stored array to show that an element came through unchanged.
 */
#include <gtest/gtest.h>

#include "domain/planning/study_blocks.hpp"

namespace study_blocks_test {

using namespace quillmark::domain;
using namespace quillmark::domain::study_scheduler;

// Sets the fields the tests vary and a fixed length of 40 minutes; the rest keep the defaults of
// StudyBlockPlan.
StudyBlockPlan block(std::string id, std::string task, std::int64_t start,
                     StudyBlockStatus status = StudyBlockStatus::PENDING) {
  StudyBlockPlan b;
  b.id = std::move(id);
  b.assignment_id = std::move(task);
  b.start_at_epoch_millis = start;
  b.expected_duration_minutes = 40;
  b.status = status;
  return b;
}

std::vector<std::string> ids(const std::vector<StudyBlockPlan>& blocks) {
  std::vector<std::string> out;
  for (const auto& b : blocks) out.push_back(b.id);
  return out;
}

TEST(StudyBlocks, ReadsDefaultsAndDropsOnlyTheBadElements) {
  // Numbers must be stored as integers: 1000.0, 1e1 and "1000" each drop their element, as does a
  // start one above the 64-bit maximum. A lower-case status or a null source is refused too, yet a
  // null actual duration, a negative start and an unknown key are accepted. An element may also be
  // an array of values in field order, provided it is long enough.
  const auto blocks = blocks_from(Json::parse(R"([
    {"id":"a","assignmentId":"t1","startAtEpochMillis":1000,"expectedDurationMinutes":40},
    {"id":"b","assignmentId":"t1","startAtEpochMillis":1000.0,"expectedDurationMinutes":40},
    {"id":"c","assignmentId":"t1","startAtEpochMillis":1000,"expectedDurationMinutes":40,"status":"pending"},
    {"id":"d","assignmentId":"t1","startAtEpochMillis":1000,"expectedDurationMinutes":40,"source":null},
    {"id":"e","assignmentId":"t1","startAtEpochMillis":9223372036854775808,"expectedDurationMinutes":40},
    {"id":"f","assignmentId":"t1","startAtEpochMillis":"1000","expectedDurationMinutes":40},
    {"id":"g","assignmentId":"t1","startAtEpochMillis":5,"expectedDurationMinutes":1e1},
    {"id":"h","assignmentId":"t2","startAtEpochMillis":-5,"expectedDurationMinutes":30,
     "actualDurationMinutes":null,"status":"SKIPPED","source":"MANUAL","estimateVersion":3,"note":"x"},
    ["i","t3",7,20,25,"COMPLETED"],
    ["j","t3",7],
    "k", 3, null
  ])"));
  ASSERT_EQ(ids(blocks), (std::vector<std::string>{"a", "h", "i"}));
  EXPECT_EQ(blocks[0].status, StudyBlockStatus::PENDING);
  EXPECT_EQ(blocks[0].source, "SUGGESTED");
  EXPECT_EQ(blocks[0].estimate_version, 1);
  EXPECT_EQ(blocks[0].actual_duration_minutes, std::nullopt);
  EXPECT_EQ(blocks[1].status, StudyBlockStatus::SKIPPED);
  EXPECT_EQ(blocks[1].source, "MANUAL");
  EXPECT_EQ(blocks[1].estimate_version, 3);
  EXPECT_EQ(blocks[1].actual_duration_minutes, std::nullopt);
  // In the array form the fifth value is the actual duration and the sixth the status.
  EXPECT_EQ(blocks[2].actual_duration_minutes, 25);
  EXPECT_EQ(blocks[2].status, StudyBlockStatus::COMPLETED);

  // A stored value that is not an array reads as no blocks at all.
  for (const char* stored : {"{}", "\"x\"", "null"}) {
    EXPECT_TRUE(blocks_from(Json::parse(stored)).empty()) << stored;
  }
}

TEST(StudyBlocks, RewritingKeepsUnknownElementsAndKeys) {
  const Json stored = Json::parse(R"([
    {"id":"a","assignmentId":"t1","startAtEpochMillis":1000,"expectedDurationMinutes":40,
     "actualDurationMinutes":null,"note":"from the phone","tags":["x"]},
    {"id":"b","assignmentId":"t1","startAtEpochMillis":1000,"expectedDurationMinutes":40,"status":"PAUSED"},
    "opaque"
  ])");
  // Only "a" is readable: PAUSED is not a known status, and "opaque" is no block.
  auto blocks = blocks_from(stored);
  ASSERT_EQ(blocks.size(), 1u);
  blocks[0].status = StudyBlockStatus::COMPLETED;
  blocks[0].actual_duration_minutes = 35;
  blocks.push_back(block("new", "t2", 2000));

  const Json written = blocks_json(blocks, stored);
  ASSERT_EQ(written.size(), 4u);
  // Unreadable elements are written first in their stored order, followed by the blocks in list
  // order, which makes 2 + 2 = 4 elements.
  EXPECT_EQ(written[0], stored[1]);
  EXPECT_EQ(written[1], stored[2]);
  // The changed status and duration replace the stored ones, absent fields are filled in with
  // their defaults, and note and tags survive.
  EXPECT_EQ(written[2], Json::parse(R"({"id":"a","assignmentId":"t1","startAtEpochMillis":1000,
    "expectedDurationMinutes":40,"actualDurationMinutes":35,"status":"COMPLETED",
    "source":"SUGGESTED","estimateVersion":1,"note":"from the phone","tags":["x"]})"));
  // An actual duration that is not set is left out, not written as null.
  EXPECT_EQ(written[3], Json::parse(R"({"id":"new","assignmentId":"t2","startAtEpochMillis":2000,
    "expectedDurationMinutes":40,"status":"PENDING","source":"SUGGESTED","estimateVersion":1})"));
  // Reading what was written gives the same blocks back.
  EXPECT_EQ(blocks_from(written), blocks);
}

TEST(StudyBlocks, PendingForOneTaskSortedByStartStably) {
  // The finished, skipped and moved blocks start earliest, so they would lead the result if the
  // status were ignored. "T1" checks that task ids are matched by case, and the two blocks at 2000
  // must keep their input order.
  const std::vector<StudyBlockPlan> blocks = {
      block("t1-late", "t1", 3000),
      block("t2-a", "t2", 1000),
      block("t1-same-1", "t1", 2000),
      block("t1-done", "t1", 500, StudyBlockStatus::COMPLETED),
      block("t1-same-2", "t1", 2000),
      block("t1-skip", "t1", 100, StudyBlockStatus::SKIPPED),
      block("t1-moved", "t1", 100, StudyBlockStatus::RESCHEDULED),
      block("T1", "T1", 0),
  };
  EXPECT_EQ(ids(pending_for(blocks, "t1")),
            (std::vector<std::string>{"t1-same-1", "t1-same-2", "t1-late"}));
}

// A purge takes the readable blocks of its tasks and leaves every other element as stored.
TEST(StudyBlocks, WithoutTheBlocksOfTasksKeepsEveryOtherElementAsStored) {
  // Elements a, c and e go, the array form included. Element d also names a purged task, but its
  // start is text, so it is not a readable block and stays.
  const Json stored = Json::parse(R"([
    {"id":"a","assignmentId":"gone","startAtEpochMillis":1000,"expectedDurationMinutes":40},
    {"id":"b","assignmentId":"kept","startAtEpochMillis":1000,"expectedDurationMinutes":40,
     "status":"SKIPPED","note":{"x":1}},
    ["c","gone",7,20,25,"COMPLETED"],
    {"id":"d","assignmentId":"gone","startAtEpochMillis":"soon","expectedDurationMinutes":40},
    {"id":"e","assignmentId":"also gone","startAtEpochMillis":1,"expectedDurationMinutes":5},
    "opaque", 3
  ])");
  const std::vector<std::string> gone = {"gone", "also gone"};
  EXPECT_EQ(without_blocks_of(stored, gone),
            Json::array({stored[1], stored[3], stored[5], stored[6]}));

  const std::vector<std::string> none_of_theirs = {"other"};
  // nullopt means nothing was removed, which a caller can tell apart from an array that became
  // empty. No ids, or a stored value that is not an array, give the same answer.
  EXPECT_EQ(without_blocks_of(stored, none_of_theirs), std::nullopt);
  EXPECT_EQ(without_blocks_of(stored, {}), std::nullopt);
  for (const char* other : {"{}", "null", "\"x\""}) {
    EXPECT_EQ(without_blocks_of(Json::parse(other), gone), std::nullopt) << other;
  }
}

}  // namespace study_blocks_test
