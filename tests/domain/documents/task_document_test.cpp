/*
 * Checks the reading of task JSON into a TaskItem, the writing back, and the round trip between
 * the two. Reading is lenient: a member of the wrong type or range leaves its field at a default
 * instead of failing the task. Members the reader does not know travel in the extra object, and
 * the writer merges them with the fields in sorted key order. Some known members that could not be
 * read, such as an impossible date, are still written back as they came. One test also covers
 * classes, because both writers add a switch that is on by default.
 */
#include <gtest/gtest.h>

#include <limits>

#include "domain/core/calendar.hpp"
#include "domain/documents/record_documents.hpp"

namespace task_document_test {

using namespace quillmark::domain;

// Json::parse throws on malformed text, so a typing slip in a test document fails the test instead
// of passing as an empty task.
TaskItem read(const char* json) { return task_from_json(Json::parse(json)); }

// Every field set, and extra members whose names sort around and between the known ones.
TaskItem full_task() {
  TaskItem t;
  t.id = "t1";
  t.title = "Essay";
  t.class_id = "c1";
  t.due = make_date(2026, 3, 5);
  t.due_time = TimeOfDay{9, 5};
  t.done = true;
  t.kind = TaskKind::Quiz;
  t.estimate_minutes = 45;
  t.deleted_at = 1789391100000;
  t.notes = "Bring notes";
  t.subtasks = {{"s1", "Outline", true}};
  // There is deliberately no "reminder" here: the write tests built on this task see the writer
  // add it. "Zed" sorts before the lower-case names, and the last name starts with a byte above
  // ASCII, so it sorts after them.
  t.extra = Json{{"remindLeads", {10}}, {"Zed", 1}, {"\xc3\xa9t\xc3\xa9", true}};
  return t;
}

TEST(TaskDocumentRead, DueDateAndTime) {
  struct Case {
    const char* members;  // the "due" and "dueTime" members
    std::optional<Date> due;
    std::optional<TimeOfDay> time;
  };
  const Date mar5 = make_date(2026, 3, 5);
  // Ten-character dates, after trimming, take their time from dueTime, which must start with a
  // two-digit hour and minute and is not trimmed itself; trailing seconds are ignored. Longer text
  // supplies its own time and dueTime is no fallback: "2026-03-05T25:00:00Z" beside "09:00" keeps
  // the date but has no time. Without a valid date there is no time at all.
  const Case cases[] = {
      {R"("due":"2026-03-05T14:30:00Z","dueTime":"09:00")", mar5, TimeOfDay{14, 30}},
      {R"("due":" 2026-03-05 ","dueTime":"09:30")", mar5, TimeOfDay{9, 30}},
      {R"("due":"\u00a02026-03-05\u3000","dueTime":"09:30")", mar5, TimeOfDay{9, 30}},
      {R"("due":"2026-03-05","dueTime":"9:30")", mar5, std::nullopt},
      {R"("due":"2026-03-05","dueTime":"09:30:45")", mar5, TimeOfDay{9, 30}},
      {R"("due":"2026-03-05","dueTime":"24:00")", mar5, std::nullopt},
      {R"("due":"2026-03-05","dueTime":" 09:30")", mar5, std::nullopt},
      {R"("due":"2026-03-05","dueTime":930)", mar5, std::nullopt},
      {R"("due":"2026-03-05")", mar5, std::nullopt},
      {R"("due":"2026-02-30","dueTime":"09:00")", std::nullopt, std::nullopt},
      {R"("due":20260305,"dueTime":"09:00")", std::nullopt, std::nullopt},
      {R"("due":null,"dueTime":"09:00")", std::nullopt, std::nullopt},
      {R"("due":"2026-3-5","dueTime":"09:00")", std::nullopt, std::nullopt},
      {R"("due":"2026-03-0","dueTime":"09:00")", std::nullopt, std::nullopt},
      // Longer text: the eleventh character is not looked at, the time comes from the text.
      {R"("due":"2026-03-05x07:15","dueTime":"09:00")", mar5, TimeOfDay{7, 15}},
      {R"("due":"2026-03-05\u00e907:15")", mar5, TimeOfDay{7, 15}},
      {R"("due":"2026-03-05 7:15","dueTime":"09:00")", mar5, std::nullopt},
      {R"("due":"2026-03-05T25:00:00Z","dueTime":"09:00")", mar5, std::nullopt},
      {R"("due":"2026-03-05T14","dueTime":"09:00")", mar5, std::nullopt},
      {R"("due":"2026-02-30T14:30:00Z")", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    const TaskItem t = read((std::string("{") + c.members + "}").c_str());
    EXPECT_EQ(t.due, c.due) << c.members;
    EXPECT_EQ(t.due_time, c.time) << c.members;
  }
}

TEST(TaskDocumentRead, EstimateRoundsHalfAwayAndMustFit) {
  struct Case {
    const char* value;
    std::optional<std::uint16_t> minutes;
  };
  // The rounded value must lie in 1 to 1440: 0.4 becomes 0 and is refused, 1440.4 becomes 1440 and
  // is kept, 1440.5 becomes 1441 and is refused. The huge values check that the range is tested
  // before the number is narrowed to 16 bits, where it could otherwise wrap into a plausible
  // estimate.
  const Case cases[] = {
      {"0.5", 1},
      {"0.4", std::nullopt},
      {"1440.4", 1440},
      {"1440.5", std::nullopt},
      {"30", 30},
      {"\"30\"", std::nullopt},
      {"-5", std::nullopt},
      {"0", std::nullopt},
      {"45.5", 46},
      {"1e3", 1000},
      {"1e300", std::nullopt},
      {"-1e300", std::nullopt},
      {"null", std::nullopt},
      {"true", std::nullopt},
      {"18446744073709551615", std::nullopt},
  };
  for (const auto& c : cases) {
    const TaskItem t = read((std::string(R"({"estimateMinutes":)") + c.value + "}").c_str());
    EXPECT_EQ(t.estimate_minutes, c.minutes) << c.value;
  }
}

TEST(TaskDocumentRead, DeletedAtIsAnyRoundedNumberSaturated) {
  struct Case {
    const char* value;
    std::optional<Instant> at;
  };
  constexpr auto kMax = std::numeric_limits<Instant>::max();
  constexpr auto kMin = std::numeric_limits<Instant>::min();
  // Unlike the estimate, any JSON number is accepted, negative and zero included. Halves round
  // away from zero, so 2.5 gives 3 and -2.5 gives -3, and a value beyond the range of Instant
  // stops at the nearest limit instead of overflowing. Text and null mean not deleted.
  const Case cases[] = {
      {"1789391100000", 1789391100000},
      {"2.5", 3},
      {"-2.5", -3},
      {"-7", -7},
      {"0", 0},
      {"1e300", kMax},
      {"-1e300", kMin},
      {"18446744073709551615", kMax},
      {"9223372036854775807", kMax},
      {"\"5\"", std::nullopt},
      {"null", std::nullopt},
  };
  for (const auto& c : cases) {
    const TaskItem t = read((std::string(R"({"deletedAt":)") + c.value + "}").c_str());
    EXPECT_EQ(t.deleted_at, c.at) << c.value;
  }
}

TEST(TaskDocumentRead, LenientFields) {
  // Every known member here is of the wrong type or has no usable value, and each one falls back
  // alone.
  TaskItem t = read(R"({"id":7,"title":["x"],"classId":null,"done":"yes","kind":"Exam",
                        "notes":" \n\t\u00a0 \n"})");
  EXPECT_EQ(t.id, "");
  EXPECT_EQ(t.title, "");
  EXPECT_EQ(t.class_id, "");
  EXPECT_FALSE(t.done);
  EXPECT_EQ(t.kind, TaskKind::Assignment);
  // Notes made up of whitespace alone, the no-break space included, count as no notes. Notes with
  // any other text keep their surrounding spaces and line breaks, as the second document shows.
  EXPECT_EQ(t.notes, std::nullopt);
  // Refused known members do not spill into extra, which is for names the reader does not know.
  EXPECT_EQ(t.extra, Json::object());

  t = read(R"({"id":"t1","title":"Essay","classId":"c1","done":true,"kind":"exam",
               "notes":"  read ch. 3\n"})");
  EXPECT_EQ(t.id, "t1");
  EXPECT_EQ(t.title, "Essay");
  EXPECT_EQ(t.class_id, "c1");
  EXPECT_TRUE(t.done);
  EXPECT_EQ(t.kind, TaskKind::Exam);
  EXPECT_EQ(t.notes, "  read ch. 3\n");

  struct Kind {
    Json value;
    TaskKind want;
  };
  // Kind names match by exact case, so "QUIZ" falls back to Assignment just as a number does.
  const Kind kinds[] = {{"quiz", TaskKind::Quiz},         {"exam", TaskKind::Exam},
                        {"reminder", TaskKind::Reminder}, {"QUIZ", TaskKind::Assignment},
                        {"", TaskKind::Assignment},       {2, TaskKind::Assignment}};
  for (const auto& k : kinds)
    EXPECT_EQ(task_from_json(Json{{"kind", k.value}}).kind, k.want) << k.value;
  // A root that is not an object reads as a default task and does not throw.
  EXPECT_EQ(task_from_json(Json::array()), TaskItem{});
}

TEST(TaskDocumentRead, ChecklistDropsRefusedItems) {
  // A step needs a real boolean for done: s2 lacks it and s3 has text, so both go. The array form
  // is read by position as id, title and done, which is why s4 survives while the bare string does
  // not.
  const TaskItem t = read(R"({"subtasks":[
      {"id":"s1","title":"Outline","done":true},
      {"id":"s2","title":"Draft"},
      {"id":"s3","title":"Cite","done":"yes"},
      ["s4","Proofread",false],
      "s5",
      {"id":"s6","title":"Submit","done":false,"colour":"red"}]})");
  // An unknown member of a step goes to that step's own extra object, not to the task's.
  const std::vector<Subtask> want = {
      {"s1", "Outline", true}, {"s4", "Proofread", false}, {"s6", "Submit", false, Json{{"colour", "red"}}}};
  EXPECT_EQ(t.subtasks, want);
  EXPECT_TRUE(read(R"({"subtasks":{"id":"s1"}})").subtasks.empty());
}

TEST(TaskDocumentRead, UnknownMembersGoToExtraUnchanged) {
  const TaskItem t = read(R"({"id":"t1","remindLeads":[10,60.0],"zeta":{"b":1,"a":[null]},
                              "reminder":false,"Due":"2026-01-01","n":1.0})");
  // "Due" differs from "due" in case, so it is an unknown member and sets no date.
  EXPECT_EQ(t.extra, Json::parse(R"({"remindLeads":[10,60.0],"zeta":{"b":1,"a":[null]},
                                     "reminder":false,"Due":"2026-01-01","n":1.0})"));
  // The JSON comparison treats 1 and 1.0 as equal, so the equality above would not notice a float
  // turned into an integer. These checks do.
  EXPECT_TRUE(t.extra["n"].is_number_float());
  EXPECT_TRUE(t.extra["remindLeads"][1].is_number_float());
}

TEST(TaskDocumentWrite, MembersAndOrder) {
  const TaskItem t = full_task();
  // The exact text is compared because key order matters here: names sort by byte, with fields and
  // extra members interleaved. "reminder":true comes from the writer. The last piece is an
  // ordinary literal because a raw one would not interpret the \x escapes.
  EXPECT_EQ(
      task_to_json(t).dump(),
      R"({"Zed":1,"classId":"c1","deletedAt":1789391100000,"done":true,"due":"2026-03-05",)"
      R"("dueTime":"09:05","estimateMinutes":45,"id":"t1","kind":"quiz","notes":"Bring notes",)"
      R"("remindLeads":[10],"reminder":true,)"
      R"("subtasks":[{"done":true,"id":"s1","title":"Outline"}],"title":"Essay",)"
      "\"\xc3\xa9t\xc3\xa9\":true}");
}

TEST(TaskDocumentWrite, StaleExtraCopiesNeverSurvive) {
  TaskItem t;
  t.id = "t1";
  t.due_time = TimeOfDay{9, 0};  // no date: no time either
  // Names that belong to a field are owned by the field, even when it is empty: the old notes,
  // estimate, subtasks and deletedAt vanish, and "stale" gives way to "t1". "reminder" has no
  // field of its own, so its extra value is what gets written.
  t.extra = Json{{"dueTime", "10:00"}, {"estimateMinutes", 30},
                 {"notes", "old"},     {"subtasks", Json::array({1})},
                 {"deletedAt", 5},     {"reminder", false},
                 {"id", "stale"},      {"kind", "exam"}};
  EXPECT_EQ(task_to_json(t).dump(),
            R"({"classId":"","done":false,"due":null,"id":"t1","kind":"assignment",)"
            R"("reminder":false,"title":""})");
}

// Each writer adds its record's switch on where the record holds none: "reminder" for a task,
// "alarm" for a class. One the record holds is written as it is, whatever it is, and reads back
// into the extra fields.
TEST(RecordDocumentWrite, SwitchOnWhereTheRecordHoldsNone) {
  struct Case {
    const char* name;
    bool task;
    Json extra;
    Json written;
  };
  // A default-constructed Json is null, not an empty object, so the writers must cope with both.
  // The cases holding the other record's switch show that it does not stand in for the record's
  // own.
  const Case cases[] = {
      {"task, no switch", true, Json::object(), true},
      {"task, no extra object at all", true, Json(), true},
      {"task, off", true, Json{{"reminder", false}}, false},
      {"task, on", true, Json{{"reminder", true}}, true},
      {"task, a text", true, Json{{"reminder", "sometimes"}}, "sometimes"},
      {"task, null", true, Json{{"reminder", nullptr}}, nullptr},
      {"task, beside other members", true, Json{{"remindLeads", {60}}, {"zeta", 1}}, true},
      {"task, the class's switch only", true, Json{{"alarm", false}}, true},
      {"class, no switch", false, Json::object(), true},
      {"class, no extra object at all", false, Json(), true},
      {"class, off", false, Json{{"alarm", false}}, false},
      {"class, on", false, Json{{"alarm", true}}, true},
      {"class, a number", false, Json{{"alarm", 0}}, 0},
      {"class, the task's switch only", false, Json{{"reminder", false}}, true},
  };
  for (const Case& c : cases) {
    Json doc;
    Json read_back;
    const char* key = c.task ? "reminder" : "alarm";
    if (c.task) {
      TaskItem t;
      t.id = "t1";
      t.extra = c.extra;
      doc = task_to_json(t);
      read_back = task_from_json(doc).extra;
    } else {
      ClassItem item;
      item.id = "c1";
      item.extra = c.extra;
      doc = class_to_json(item);
      auto read = class_from_json(doc);
      // Reading a class can yield no result, so this stops the test before read is dereferenced
      // below.
      ASSERT_TRUE(read) << c.name;
      read_back = read->extra;
    }
    // A missing member is reported as the text "absent", since null is itself an expected value in
    // one case and could not tell the two apart.
    const auto held = [&](const Json& object) {
      const auto it = object.find(key);
      return it != object.end() ? *it : Json("absent");
    };
    EXPECT_EQ(held(doc), c.written) << c.name;
    EXPECT_EQ(held(read_back), c.written) << c.name;
  }
}

TEST(TaskDocumentRoundTrip, DocumentKeepsEveryMember) {
  // The document already holds "reminder" and only readable known members, so the round trip has
  // nothing to add or drop.
  const Json doc = Json::parse(R"({
      "id":"t1","title":"Lab report","classId":"c9","due":"2026-03-05","dueTime":"14:30",
      "done":false,"kind":"reminder","estimateMinutes":90,"notes":" Bring goggles ",
      "subtasks":[{"done":false,"id":"a","title":"Data"}],"deletedAt":-12,
      "reminder":false,"remindLeads":[{"minutes":15}],"snoozedUntil":"2026-03-05T10:00:00Z",
      "repeat":"weekly","createdAt":1.5e12,"future":{"nested":[1,2.0,"x",null,true]}})");
  EXPECT_EQ(task_to_json(task_from_json(doc)), doc);
  // Equality alone would accept 2 for 2.0, so the text is compared as well.
  EXPECT_EQ(task_to_json(task_from_json(doc)).dump(), doc.dump());
}

// A backup writes a step's members as it writes a meeting's, and a time past the day's end as it
// came: a restore of the file keeps them.
TEST(TaskDocumentRoundTrip, StepMembersAndATimePastTheDayComeBack) {
  const Json doc = Json::parse(R"({"classId":"","done":false,"due":"2027-01-04",
      "dueTime":"24:30","id":"t1","kind":"assignment","reminder":true,
      "subtasks":[{"done":false,"dueDate":"2027-01-03","id":"s1","title":"Step one"}],
      "title":"Lab report"})");
  const TaskItem t = task_from_json(doc);
  EXPECT_EQ(t.subtasks.at(0).extra, (Json{{"dueDate", "2027-01-03"}}));
  // The hour 24 does not read as a time, so the field is empty, yet the comparison below expects
  // "24:30" in the output. An empty field therefore does not prove that the record had no dueTime.
  EXPECT_EQ(t.due_time, std::nullopt);
  EXPECT_EQ(task_to_json(t).dump(), doc.dump());
}

TEST(TaskDocumentRoundTrip, MembersThatDidNotReadComeBackFromTheRecord) {
  // Not everything unreadable returns: the blank notes, the step without title and done, and the
  // zero estimate are missing from the expected text, while the due date, its time and the kind
  // are kept.
  const Json doc = Json::parse(R"({"id":"t1","title":"x","classId":"","due":"2026-02-30",
      "dueTime":"09:00","done":false,"kind":"Exam","notes":"  ","subtasks":[{"id":"s"}],
      "estimateMinutes":0})");
  // A date that does not exist, the time beside it and a kind of another spelling are written
  // back as they came.
  EXPECT_EQ(task_to_json(task_from_json(doc)).dump(),
            R"({"classId":"","done":false,"due":"2026-02-30","dueTime":"09:00","id":"t1",)"
            R"("kind":"Exam","reminder":true,"title":"x"})");
}

TEST(TaskDocumentRoundTrip, RecordKeepsEveryField) {
  // Pushes the fields to their edges: the last four-digit year, the last minute of a day, the
  // largest estimate and the smallest Instant.
  TaskItem extreme = full_task();
  extreme.class_id = "";
  extreme.title = "";
  extreme.due = make_date(9999, 12, 31);
  extreme.due_time = TimeOfDay{23, 59};
  extreme.kind = TaskKind::Reminder;
  extreme.estimate_minutes = 1440;
  extreme.deleted_at = std::numeric_limits<Instant>::min();
  extreme.subtasks = {{"a", "", false}, {"b", "B", true}};
  extreme.extra = Json{{"reminder", true}, {"x", 2.0}};
  // A task without the switch comes back holding it on.
  for (const TaskItem& t : {full_task(), extreme}) {
    const TaskItem with_reminder = [&] {
      TaskItem w = t;
      // emplace inserts only when the key is absent, so a switch the task already holds is left
      // alone.
      w.extra.emplace("reminder", true);
      return w;
    }();
    EXPECT_EQ(task_from_json(task_to_json(t)), with_reminder) << t.title;
    // Going through text as well checks that the values survive being printed and parsed, not just
    // copied between objects.
    EXPECT_EQ(task_from_json(Json::parse(task_to_json(t).dump())), with_reminder) << t.title;
  }
}

}  // namespace task_document_test
