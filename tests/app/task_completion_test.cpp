/*
 * Completes tasks against a real store and checks everything a completion writes besides the done
 * mark: a training example from focused minutes, skipped study blocks, and the next occurrence of
 * a repeating task. A test seeds the planner, adds a focus session and kept JSON values, then
 * completes either directly or through the delayed click path, which the fixture's timers drive.
 * Results are read back from the store, parsed where the content matters and as raw text where the
 * stored bytes must not move. Failed writes and unusable stored values are covered as well.
 */
#include <chrono>
#include <map>

#include <gtest/gtest.h>

#include "app/core/clock.hpp"
#include "app/features/shell/shell_handlers.hpp"
#include "app/features/tasks/planning_examples.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/task_test_support.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/recurrence.hpp"

namespace quillmark::app {
namespace task_completion_test {

using namespace std::chrono_literals;
using domain::Json;
using testing::task;

constexpr const char* kExamples = "planningTrainingExamples";
constexpr const char* kBlocks = "plannedStudyBlocks";

class Completion : public testing::TaskFixture {
 protected:
  // Goes through the store's own save, so the text must parse as JSON. Use keep_text for text that
  // does not.
  void keep(const char* key, const std::string& text) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.kept().save(key, Json::parse(text), 1).has_value());
  }
  // Puts exact bytes into the file over a second SQLite connection, past the parsing in keep. It
  // is an UPDATE, so the key must already have a row: without one it changes nothing and still
  // ends in SQLITE_DONE. That is why callers first keep "[]" under the same key.
  void keep_text(const char* key, const std::string& text) {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(cell->borrow()->store.path().c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* stmt = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(raw, "UPDATE kept SET data = ?2 WHERE key = ?1", -1, &stmt, nullptr),
        SQLITE_OK);
    // SQLITE_TRANSIENT makes SQLite take its own copy of the text, and -1 makes it read up to the
    // terminating zero.
    sqlite3_bind_text(stmt, 1, key, -1, SQLITE_TRANSIENT);
    sqlite3_bind_text(stmt, 2, text.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_DONE);
    sqlite3_finalize(stmt);
    sqlite3_close(raw);
  }
  // Returns nullopt when nothing was ever kept under the key, which differs from a kept empty
  // list, "[]".
  std::optional<std::string> kept_text(const char* key) {
    return *cell->borrow_mut()->store.kept().text(key);
  }
  Json kept_json(const char* key) { return *cell->borrow_mut()->store.kept().value(key); }
  // Writes the session straight to the store, then reloads the planner so that the state in memory
  // is read after that write. The minutes given here are what a later example reports as
  // actualFocusedMinutes.
  void focused(const char* session, const char* task_id, std::uint32_t minutes) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.study_sessions()
                    .add({session, task_id, std::nullopt, minutes, 1000})
                    .has_value());
    state->planner = *state->store.load_all();
  }
  // Completes at once, without the delay of on_complete_task_soon. The borrow ends with the call,
  // so the test can read the store straight afterwards.
  void complete(const std::string& id) {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(complete_task_and_learn(*state, id).has_value());
  }
  void reopen(const std::string& id) {
    auto state = cell->borrow_mut();
    on_toggle_task_done(*window, *state, id);
  }
};

// Only the id, task and status vary. The start, 5 ms after the epoch, is long past, and a pending
// block is still expected to be skipped on completion.
Json block(const char* id, const char* task_id, const char* status) {
  return Json{{"id", id},
              {"assignmentId", task_id},
              {"startAtEpochMillis", 5},
              {"expectedDurationMinutes", 30},
              {"status", status},
              {"source", "SUGGESTED"},
              {"estimateVersion", 1}};
}

TEST_F(Completion, LearnsSkipsBlocksAndMakesTheNextOccurrenceOnce) {
  auto weekly = task("t1", "Lab report two");
  weekly.class_id = "c1";
  weekly.due = domain::Date{std::chrono::year{2031}, std::chrono::March, std::chrono::day{3}};
  weekly.subtasks = {{"s1", "Read", false}};
  // The repeat rule lives in the task's extra fields. Weekly moves the due date by seven days, so
  // March 3 gives March 10 below.
  weekly.extra["repeat"] = "weekly";
  domain::ClassItem chem;
  chem.id = "c1";
  chem.name = "Chemistry";
  seed({chem}, {weekly, task("t2", "Other")});
  focused("f1", "t1", 25);
  // One block for each outcome: b1 is pending for the completed task and gets skipped, b2 belongs
  // to another task, and b3 is already completed and must keep that status.
  keep(kBlocks, Json::array({block("b1", "t1", "PENDING"), block("b2", "t2", "PENDING"),
                             block("b3", "t1", "COMPLETED")})
                    .dump());
  complete("t1");

  const auto examples = kept_json(kExamples);
  ASSERT_TRUE(examples.is_array());
  ASSERT_EQ(examples.size(), 1u);
  EXPECT_EQ(examples[0]["assignmentId"], "t1");
  EXPECT_EQ(examples[0]["courseId"], "c1");
  EXPECT_EQ(examples[0]["actualFocusedMinutes"], 25);
  EXPECT_EQ(examples[0]["features"]["kind"], "assignment");
  EXPECT_EQ(examples[0]["features"]["subtaskCount"], 1);
  EXPECT_EQ(examples[0]["features"]["titleWordCount"], 3);
  EXPECT_EQ(examples[0]["features"]["featureSchemaVersion"], 1);

  // Keyed by id, so the comparison does not depend on the order in which the blocks are stored.
  std::map<std::string, std::string> statuses;
  for (const auto& b : kept_json(kBlocks)) {
    statuses[b["id"].get<std::string>()] = b["status"].get<std::string>();
  }
  EXPECT_EQ(statuses, (std::map<std::string, std::string>{
                          {"b1", "SKIPPED"}, {"b2", "PENDING"}, {"b3", "COMPLETED"}}));

  const auto planner = stored();
  ASSERT_EQ(planner.tasks.size(), 3u);
  const domain::TaskItem* next = nullptr;
  for (const auto& t : planner.tasks) {
    // The new occurrence gets an id the test cannot know, so it is found as the one task that was
    // not seeded. The pointer leads into planner, which has to outlive it.
    if (t.id != "t1" && t.id != "t2") next = &t;
  }
  ASSERT_NE(next, nullptr);
  EXPECT_FALSE(next->done);
  EXPECT_EQ(next->due,
            (domain::Date{std::chrono::year{2031}, std::chrono::March, std::chrono::day{10}}));
  EXPECT_TRUE(find(planner, "t1")->done);

  // Reopened and completed again: no second example, no second occurrence.
  reopen("t1");
  EXPECT_FALSE(find(stored(), "t1")->done);
  complete("t1");
  EXPECT_EQ(kept_json(kExamples).size(), 1u);
  EXPECT_EQ(stored().tasks.size(), 3u);
}

TEST_F(Completion, AnInboxTaskIsLearnedWithoutAClassAndUnfocusedWorkTeachesNothing) {
  seed({}, {task("t1", "Inbox errand"), task("t2", "Never studied")});
  focused("f1", "t1", 10);
  complete("t2");
  // With no focused minutes the key is not even created: nullopt, not an empty list.
  EXPECT_EQ(kept_text(kExamples), std::nullopt);
  EXPECT_TRUE(find(stored(), "t2")->done);
  complete("t1");
  const auto examples = kept_json(kExamples);
  ASSERT_EQ(examples.size(), 1u);
  EXPECT_TRUE(examples[0]["courseId"].is_null());
}

TEST_F(Completion, AFailedCompletionLearnsNothingAndSaysNothingIsDone) {
  auto weekly = task("t1", "Essay");
  weekly.due = domain::Date{std::chrono::year{2031}, std::chrono::March, std::chrono::day{3}};
  weekly.extra["repeat"] = "weekly";
  seed({}, {weekly});
  focused("f1", "t1", 30);
  keep(kExamples, "[]");
  keep(kBlocks, Json::array({block("b1", "t1", "PENDING")}).dump());
  const auto blocks_before = kept_text(kBlocks);
  // Set after the seeding and the keeps, so that only the completion's own update of the task
  // fails.
  fail_task_writes("UPDATE");
  {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
  }
  // Long enough for the delayed completion to run. The borrow above has ended by then, because the
  // timer's work needs the cell itself.
  timers.advance(650ms);
  EXPECT_EQ(kept_text(kExamples), "[]");
  EXPECT_EQ(kept_text(kBlocks), blocks_before);
  const auto tasks = stored().tasks;
  ASSERT_EQ(tasks.size(), 1u);  // no next occurrence either
  EXPECT_FALSE(tasks[0].done);
  EXPECT_FALSE(window->get_undo_text().contains("done"));
  EXPECT_TRUE(window->get_undo_failed());
}

TEST_F(Completion, TwoQuickClicksCompleteOnce) {
  seed({}, {task("t1", "Quiz prep")});
  focused("f1", "t1", 15);
  for (int click = 0; click < 2; ++click) {
    auto state = cell->borrow_mut();
    on_complete_task_soon(*window, cell, *state, "t1");
    timers.advance(100ms);
  }
  // The second click, 100 ms after the first, leaves one timer waiting, not two. After the next
  // advance 650 ms have passed since the first click and 550 ms since the second.
  EXPECT_EQ(timers.pending(), 1u);
  timers.advance(450ms);
  EXPECT_TRUE(find(stored(), "t1")->done);
  EXPECT_EQ(window->get_undo_text(), "Quiz prep done");
  EXPECT_EQ(kept_json(kExamples).size(), 1u);
  timers.advance(8100ms);
  EXPECT_EQ(window->get_undo_text(), "");
  EXPECT_EQ(timers.pending(), 0u);
}

// A stored list that reads only element by element keeps every stored byte: the new example is
// written after its last element. Text that is no JSON at all is left as it is.
TEST_F(Completion, StoredExamplesThatDoNotReadWholeAreNeverWrittenOver) {
  const std::string repeated_key =
      R"([{"assignmentId":"a","assignmentId":"b","features":{}},)"
      R"({"actualFocusedMinutes":5,"assignmentId":"old","completedAtEpochMillis":1,"courseId":null,)"
      R"("features":{"baselineMinutes":60,"daysAvailable":2,"kind":"quiz","subtaskCount":0,"titleWordCount":1}} )";
  // The closing bracket and the whitespace after it are stored bytes too, and must come through
  // unchanged.
  const std::string tail = "]\n ";
  seed({}, {task("t1", "Reading")});
  focused("f1", "t1", 20);
  keep(kExamples, "[]");
  keep_text(kExamples, repeated_key + tail);

  // The element with a name given twice is skipped; the others still read.
  {
    auto state = cell->borrow_mut();
    const auto examples = load_training_examples(state->store);
    ASSERT_EQ(examples.size(), 1u);
    EXPECT_EQ(examples[0].assignment_id, "old");
  }
  complete("t1");
  EXPECT_TRUE(find(stored(), "t1")->done);
  const std::string text = kept_text(kExamples).value_or("");
  ASSERT_TRUE(text.starts_with(repeated_key + ",")) << text;
  ASSERT_TRUE(text.ends_with(tail)) << text;
  // Cuts out just the added element: it starts one past the old text, to skip the new comma, and
  // its length leaves out the old text, that comma and the tail.
  const auto added = Json::parse(text.substr(repeated_key.size() + 1,
                                             text.size() - repeated_key.size() - 1 - tail.size()));
  EXPECT_EQ(added["assignmentId"], "t1");
  auto state = cell->borrow_mut();
  const auto examples = load_training_examples(state->store);
  ASSERT_EQ(examples.size(), 2u);
  EXPECT_EQ(examples[1].assignment_id, "t1");
}

TEST_F(Completion, StoredExamplesThatAreNoJsonAreLeftAsTheyAre) {
  const std::string cut = R"([{"assignmentId":"a","features":)";
  seed({}, {task("t1", "Reading")});
  focused("f1", "t1", 20);
  keep(kExamples, "[]");
  keep_text(kExamples, cut);
  complete("t1");
  // An example that cannot be stored does not hold up the completion itself.
  EXPECT_TRUE(find(stored(), "t1")->done);
  EXPECT_EQ(kept_text(kExamples), cut);
}

// A stored value that is no list, as text that is no JSON, is another writer's to keep: the
// completion learns nothing from it and writes nothing over it, nor over planned blocks kept so.
TEST_F(Completion, StoredValuesThatAreNoListAreLeftAsTheyAre) {
  seed({}, {task("t1", "Reading")});
  focused("f1", "t1", 20);
  keep(kExamples, R"({"not":"a list"})");
  // The inner value looks like a pending block of t1, but it sits in an object instead of an
  // array, so it must not be marked as skipped.
  keep(kBlocks, R"({"b1":{"assignmentId":"t1","status":"PENDING"}})");
  complete("t1");
  EXPECT_TRUE(find(stored(), "t1")->done);
  EXPECT_EQ(kept_text(kExamples), R"({"not":"a list"})");
  EXPECT_EQ(kept_text(kBlocks), R"({"b1":{"assignmentId":"t1","status":"PENDING"}})");
}

}  // namespace task_completion_test
}  // namespace quillmark::app
