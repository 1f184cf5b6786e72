/*
 * Exercises a backup's path from records to text and back. build_backup assembles a document from
 * classes, tasks, profile and kept collections, serialize_backup turns it into text, and
 * validate_backup reads text into typed records, remaining collections and warnings, or returns
 * one message. A refusal rejects the whole file, while items without an identifier are skipped and
 * counted.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/documents/backup_file.hpp"

namespace backup_file_test {

using namespace quillmark::domain;

// Both arguments are pasted in as raw JSON members without outer braces. A non-empty top sits
// directly before the data member, so it has to end with its own comma.
std::string file_with(const std::string& data_members, const std::string& top = "") {
  return R"({"app":"QuillMark","schemaVersion":4,)" + top + R"("data":{)" + data_members + "}}";
}

ClassItem sample_class() {
  ClassItem c;
  c.id = "c1";
  c.name = "Physics";
  // Kept ascending and without duplicates because the class reader sorts and dedupes days, and the
  // round trip compares the whole record.
  c.days = {0, 2};
  c.start = 540;
  c.end = 600;
  c.additional_meetings.push_back({"lab", {4}, 780, 900, "B12", "Lab"});
  c.extra["instructor"] = "Dr. Rao";
  // The class writer adds alarm as true when extra lacks it. Setting it here lets the record read
  // back equal the one written.
  c.extra["alarm"] = true;
  return c;
}

TaskItem sample_task() {
  TaskItem t;
  t.id = "t1";
  t.class_id = "c1";
  t.title = "Problem set";
  t.due = make_date(2026, 3, 9);
  t.due_time = TimeOfDay{17, 0};
  t.subtasks.push_back({"s1", "Q1", true});
  t.extra["repeat"] = "weekly";
  t.extra["reminder"] = true;
  return t;
}

TEST(BuildBackup, DocumentShapeAndText) {
  // A null pet is still written, an empty plannedStudyBlocks is left out and the unknown member
  // other is dropped. Notes and taskPlans are absent here, yet must appear in the document as
  // empty arrays.
  Json kept =
      Json::parse(R"({"grades":[{"id":"g1"}],"pet":null,"plannedStudyBlocks":[],"other":1})");
  const Json doc = build_backup({sample_class()}, {sample_task()}, Profile{}, kept,
                                "2026-03-05T14:07:09.123Z", "0.2.3");
  EXPECT_EQ(doc["app"], "QuillMark");
  EXPECT_EQ(doc["schemaVersion"], 4);
  const Json& data = doc["data"];
  EXPECT_EQ(data["notes"], Json::array());
  EXPECT_EQ(data["taskPlans"], Json::array());
  EXPECT_TRUE(data.contains("pet"));
  EXPECT_TRUE(data["pet"].is_null());
  EXPECT_FALSE(data.contains("plannedStudyBlocks"));
  EXPECT_FALSE(data.contains("other"));
  const std::string text = serialize_backup(doc);
  // These 18 characters reach from the opening brace into the app value, which pins the two-space
  // indent and app as the first member.
  EXPECT_EQ(text.substr(0, 18), "{\n  \"app\": \"QuillM");
  EXPECT_EQ(text.back(), '\n');
  EXPECT_NE(text.find("\"notes\": [],"), std::string::npos);
}

TEST(BuildBackup, NamesAndInstants) {
  EXPECT_EQ(backup_filename(make_date(2026, 3, 5)), "quillmark-backup-2026-03-05.json");
  EXPECT_EQ(export_instant_text(1772719629123), "2026-03-05T14:07:09.123Z");
  // Five milliseconds must be padded to .005; unpadded, the text would read as half a second.
  EXPECT_EQ(export_instant_text(1772719629005), "2026-03-05T14:07:09.005Z");
}

TEST(ValidateBackup, RoundTripKeepsRecordsAndCollections) {
  // Identifier rules differ by collection. The grade with an empty id goes and is counted. A
  // planned block may have an empty id but not a numeric one, and the block dropped for that
  // leaves the warning count at 1.
  Json kept = Json::parse(R"({"grades":[{"id":"g1","score":9},{"id":""}],"notes":[{"id":"n1"}],
      "studySessions":[{"id":"s1"}],"taskPlans":[{"id":"p1"}],"trophies":null,"xp":40,
      "plannedStudyBlocks":[{"id":""},{"id":3}]})");
  const std::string text = serialize_backup(
      build_backup({sample_class()}, {sample_task()}, Profile{}, kept, "when", "0.2.3"));
  auto v = validate_backup(text);
  ASSERT_TRUE(v) << v.error();
  ASSERT_EQ(v->classes.size(), 1u);
  EXPECT_EQ(v->classes[0], sample_class());
  ASSERT_EQ(v->tasks.size(), 1u);
  EXPECT_EQ(v->tasks[0], sample_task());
  EXPECT_EQ(v->kept["grades"], Json::parse(R"([{"id":"g1","score":9}])"));
  EXPECT_EQ(v->kept["notes"].size(), 1u);
  EXPECT_FALSE(v->kept.contains("trophies"));  // null is written, not read back
  EXPECT_EQ(v->kept["xp"], 40);
  EXPECT_EQ(v->kept["plannedStudyBlocks"], Json::parse(R"([{"id":""}])"));
  EXPECT_EQ(v->exported_at, "when");
  // The grade with an empty id is dropped and counted.
  EXPECT_EQ(v->warnings, std::vector<std::string>{
                             "1 item in this file have no identifier and will be skipped."});
}

// Balanced brackets can still be refused, for their depth: one case puts 256 levels inside those
// of the document, data and tasks, 259 in all. The NUL strings are built with an explicit length,
// since a plain C string would end at the NUL.
TEST(ValidateBackup, Refusals) {
  struct Case {
    std::string text;
    const char* message;
  };
  // Only the whole part of a version counts: 5.0 is newer than 4, while 0.5 becomes 0 and is too
  // old. A version of the wrong type is too old as well, though a missing one means 1. A lone task
  // plan counts as an empty backup. In the last row the class has no id, yet its meeting day 9
  // refuses the file despite the valid task.
  const Case cases[] = {
      {"{\"app\":", "That file isn't valid JSON, it may be damaged."},
      {R"({"app":"QuillMark"} x)", "That file isn't valid JSON, it may be damaged."},
      {std::string(300, '[') + std::string(300, ']'),
       "That file isn't valid JSON, it may be damaged."},
      {file_with(R"("tasks":[)" + std::string(256, '[') + std::string(256, ']') + "]"),
       "That file isn't valid JSON, it may be damaged."},
      // The general parser takes a NUL for the end of the text; nothing may follow the value.
      {file_with(R"("tasks":[{"id":"t"}])") + std::string("\0garbage", 8),
       "That file isn't valid JSON, it may be damaged."},
      {file_with(R"("tasks":[{"id":"t"}])") + std::string(1, '\0'),
       "That file isn't valid JSON, it may be damaged."},
      {"[1]", "That file doesn't look like a QuillMark backup."},
      {R"({"app":"quillmark","data":{}})", "That file wasn't exported from QuillMark."},
      {R"({"data":{}})", "That file wasn't exported from QuillMark."},
      {R"({"app":"QuillMark","schemaVersion":5,"data":{}})",
       "That backup was made by a newer version of QuillMark. Update the app, then try again."},
      {R"({"app":"QuillMark","schemaVersion":5.0,"data":{}})",
       "That backup was made by a newer version of QuillMark. Update the app, then try again."},
      {R"({"app":"QuillMark","schemaVersion":1e300,"data":{}})",
       "That backup was made by a newer version of QuillMark. Update the app, then try again."},
      {R"({"app":"QuillMark","schemaVersion":0.5,"data":{}})",
       "That backup is too old for this version of QuillMark."},
      {R"({"app":"QuillMark","schemaVersion":-1,"data":{}})",
       "That backup is too old for this version of QuillMark."},
      {R"({"app":"QuillMark","schemaVersion":"4","data":{}})",
       "That backup is too old for this version of QuillMark."},
      {R"({"app":"QuillMark","schemaVersion":true,"data":{}})",
       "That backup is too old for this version of QuillMark."},
      {file_with(R"("classes":[],"tasks":[],"grades":[],"notes":[],"taskPlans":[{"id":"p"}])"),
       "That backup is empty, there's nothing to restore."},
      {file_with(R"("classes":[{"id":"c","additionalMeetings":null}])"),
       "This backup contains invalid class meeting times. Correct the file before restoring."},
      {file_with(
           R"("classes":[{"additionalMeetings":[{"id":"m","days":[9],"start":1,"end":2}]}],"tasks":[{"id":"t"}])"),
       "This backup contains invalid class meeting times. Correct the file before restoring."},
  };
  for (const auto& c : cases) {
    auto v = validate_backup(c.text);
    ASSERT_FALSE(v) << c.text;
    EXPECT_EQ(v.error(), c.message) << c.text;
  }
}

TEST(ValidateBackup, VersionsWarningsAndTopLevelCollections) {
  auto v =
      validate_backup(R"({"app":"QuillMark","schemaVersion":4.9,"data":{"tasks":[{"id":"t"}]}})");
  // 4.9 is read as 4, so it is neither newer than the supported version nor old enough for the
  // older-backup warning.
  ASSERT_TRUE(v) << v.error();
  EXPECT_TRUE(v->warnings.empty());

  // No data object: the top level is the planner; no version means version 1.
  v = validate_backup(R"({"app":"QuillMark","data":7,"classes":[1,"x",{"name":"No id"}],
      "grades":[{"id":""}],"tasks":[{"id":"t"}]})");
  ASSERT_TRUE(v) << v.error();
  // The second warning counts the class without an id and the grade with an empty one, giving 2.
  // The entries 1 and "x" are not objects and go uncounted.
  ASSERT_EQ(v->warnings.size(), 2u);
  EXPECT_EQ(v->warnings[0],
            "This is an older backup. It doesn't contain lecture notes or progress, those were "
            "added to backups later.");
  EXPECT_EQ(v->warnings[1], "2 items in this file have no identifier and will be skipped.");
  EXPECT_TRUE(v->classes.empty());
  EXPECT_EQ(v->kept["grades"], Json::array());

  v = validate_backup(file_with(R"("tasks":[{"title":"x"},{"id":"t"}])"));
  ASSERT_TRUE(v);
  EXPECT_EQ(v->warnings, std::vector<std::string>{
                             "1 item in this file have no identifier and will be skipped."});
  EXPECT_TRUE(validate_backup(
      file_with(R"("classes":[{"id":"c","name":"No meetings member","start":540,"end":600}])")));
}

}  // namespace backup_file_test
