/*
 * Checks how the model's enums and records are read from and written to JSON. Readers return
 * either a value or an error with an exact message, and the tests assert success before they look
 * inside. Members a reader does not know are kept in extra and written back, so a read followed by
 * a write loses nothing from them.
 */
#include <gtest/gtest.h>

#include "domain/core/model.hpp"
#include "domain/core/strict_json.hpp"

namespace model_test {

using namespace quillmark::domain;

// Matching is exact in case and spacing, but unknown text is handled by type: colour, task kind
// and study mode fall back to a default, while grade kind gives no value, so its callers must deal
// with an empty result.
TEST(EnumTexts, ParseIsExactAndFallsBack) {
  EXPECT_EQ(parse_subject_color("teal"), SubjectColor::Teal);
  for (const char* s : {"Teal", " teal", "teal ", ""}) {
    EXPECT_EQ(parse_subject_color(s), SubjectColor::Indigo) << s;
  }
  EXPECT_EQ(parse_grade_kind("project"), GradeKind::Project);
  EXPECT_EQ(parse_grade_kind("Project"), std::nullopt);
  EXPECT_EQ(parse_grade_kind("homework"), std::nullopt);
  EXPECT_EQ(parse_task_kind("Exam"), TaskKind::Assignment);
  EXPECT_EQ(parse_task_kind("exam"), TaskKind::Exam);
  EXPECT_EQ(parse_study_mode("Pomodoro"), StudyMode::Timer);
  EXPECT_EQ(parse_study_mode("pomodoro"), StudyMode::Pomodoro);
}

TEST(EnumTexts, RoundTripEveryValue) {
  // Unknown text turns into Indigo, so a colour whose text and parser disagree shows up here as a
  // mismatch.
  for (SubjectColor c : kSubjectColors) EXPECT_EQ(parse_subject_color(text(c)), c);
  for (GradeKind k : kGradeKinds) EXPECT_EQ(parse_grade_kind(text(k)), k);
  for (TaskKind k : kTaskKinds) EXPECT_EQ(parse_task_kind(text(k)), k);
}

TEST(EnumTexts, StrictTaskKindNamesTheVariants) {
  auto r = parse_task_kind_strict("homework");
  ASSERT_FALSE(r);
  EXPECT_EQ(r.error(),
            "unknown variant `homework`, expected one of `assignment`, `quiz`, `exam`, `reminder`");
}

// A missing room and a null room both read as unset. The writer puts out null for either, so the
// difference does not survive a rewrite.
TEST(MeetingReader, ObjectWithOptionalMembers) {
  auto r = read_meetings(Json::parse(R"([{"id":"m1","days":[0,4],"start":600,"end":650}])"));
  ASSERT_TRUE(r) << r.error();
  ASSERT_EQ(r->size(), 1u);
  EXPECT_EQ((*r)[0].days, (std::vector<DayIndex>{0, 4}));
  EXPECT_FALSE((*r)[0].room);
  EXPECT_FALSE((*r)[0].label);

  r = read_meetings(
      Json::parse(R"([{"id":"m1","days":[1],"start":1,"end":2,"room":null,"colour":"red"}])"));
  ASSERT_TRUE(r) << r.error();
  EXPECT_FALSE((*r)[0].room);
  // What it does not read goes back out after what it writes.
  EXPECT_EQ((*r)[0].extra, (Json{{"colour", "red"}}));
  EXPECT_EQ(meeting_to_json((*r)[0]).dump(),
            R"({"id":"m1","days":[1],"start":1,"end":2,"room":null,"colour":"red"})");

  // The array form is read by position: id, days, start, end, room, label.
  r = read_meetings(Json::parse(R"([["m2",[2,3],540,600,"B12","Lab"]])"));
  ASSERT_TRUE(r) << r.error();
  EXPECT_EQ((*r)[0].room, "B12");
  EXPECT_EQ((*r)[0].label, "Lab");
}

TEST(MeetingReader, Errors) {
  struct Case {
    const char* json;
    const char* message;
  };
  // The first missing field is the one reported: with both id and days absent, the message names
  // id. Times must be whole numbers from 0 to 65535, so -1, 1.5 and 70000 each fail, with a
  // separate wording for the fraction.
  const Case cases[] = {
      {R"([{"id":"m","days":[0,7],"start":1,"end":2}])", "day index 7 is outside 0..=6"},
      {R"([{"id":"m","days":[0],"end":2}])", "missing field `start`"},
      {R"([{"start":1,"end":2}])", "missing field `id`"},
      {R"(["m"])", "invalid type: string \"m\", expected struct ClassMeeting"},
      {R"([["m",[0],1]])", "invalid length 3, expected struct ClassMeeting with 6 elements"},
      {R"([{"id":"m","days":[0],"start":-1,"end":2}])",
       "invalid value: integer `-1`, expected u16"},
      {R"([{"id":"m","days":[0],"start":1.5,"end":2}])",
       "invalid type: floating point `1.5`, expected u16"},
      {R"([{"id":"m","days":[0],"start":70000,"end":2}])",
       "invalid value: integer `70000`, expected u16"},
      {R"({"id":"m"})", "invalid type: map, expected a sequence"},
  };
  for (const auto& c : cases) {
    auto r = read_meetings(Json::parse(c.json));
    ASSERT_FALSE(r) << c.json;
    EXPECT_EQ(r.error(), c.message) << c.json;
  }
}

TEST(MeetingReader, DuplicateMemberInTextIsRefused) {
  // The duplicate is caught while the text is parsed, before a record reader is involved.
  auto parsed = strict::parse_strict(R"([{"id":"a","id":"b","days":[0],"start":1,"end":2}])");
  ASSERT_FALSE(parsed);
  EXPECT_EQ(parsed.error(), "duplicate field `id`");
  // The same name in sibling objects is fine.
  EXPECT_TRUE(strict::parse_strict(R"([{"id":"a"},{"id":"b"}])"));
}

TEST(SubtaskReader, AcceptsObjectOrTripleOnly) {
  auto r = read_subtask(Json::parse(R"({"id":"s","title":"Read","done":true,"x":1})"));
  ASSERT_TRUE(r);
  // A member this program does not read is kept for the next write.
  EXPECT_EQ(*r, (Subtask{"s", "Read", true, Json{{"x", 1}}}));
  EXPECT_EQ(subtask_to_json(*r).dump(), R"({"id":"s","title":"Read","done":true,"x":1})");
  r = read_subtask(Json::parse(R"(["s","Read",false])"));
  ASSERT_TRUE(r);
  EXPECT_FALSE(r->done);
  // The text "yes" is not converted to a boolean; the whole subtask is refused.
  EXPECT_FALSE(read_subtask(Json::parse(R"({"id":"s","title":"Read","done":"yes"})")));
  EXPECT_EQ(read_subtask(Json::parse(R"({"id":"s","done":true})")).error(),
            "missing field `title`");
  EXPECT_EQ(read_subtask(Json::parse(R"(["s","Read"])")).error(),
            "invalid length 2, expected struct Subtask with 3 elements");
}

TEST(MeetingWriter, FieldOrderAndLabelOnlyWhenSet) {
  // An unset room is still written as null, while an unset label is left out. Reading the written
  // text back must give an equal record.
  ClassMeeting m{"m1", {0, 2}, 600, 650, std::nullopt, std::nullopt};
  EXPECT_EQ(meeting_to_json(m).dump(),
            R"({"id":"m1","days":[0,2],"start":600,"end":650,"room":null})");
  m.label = "Lab";
  m.room = "B1";
  EXPECT_EQ(meeting_to_json(m).dump(),
            R"({"id":"m1","days":[0,2],"start":600,"end":650,"room":"B1","label":"Lab"})");
  EXPECT_EQ(read_meeting(Json::parse(meeting_to_json(m).dump())).value(), m);
}

TEST(TaskCopy, IsIndependent) {
  TaskItem t;
  t.subtasks.push_back({"s", "Read", false});
  t.extra["nested"] = Json::parse(R"({"a":[1,2]})");
  // The copy must be deep: changing a list nested inside the copy's extra may not reach the
  // original.
  TaskItem copy = t;
  copy.subtasks[0].done = true;
  copy.extra["nested"]["a"][0] = 9;
  EXPECT_FALSE(t.subtasks[0].done);
  EXPECT_EQ(t.extra["nested"]["a"][0], 1);
}

TEST(ExtraMap, KeepsByteOrderAndNumberKinds) {
  // Members come out sorted by byte, so B (0x42) precedes a (0x61) and é, whose first byte is
  // 0xC3, comes last. 2.0 keeps its fraction and does not turn into the integer 2.
  Json extra = Json::parse(R"({"b":1,"a":2.0,"B":3,"é":4})");
  EXPECT_EQ(extra.dump(), R"({"B":3,"a":2.0,"b":1,"é":4})");
}

}  // namespace model_test
