#include "domain/core/record_edit.hpp"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"

namespace record_edit_test {

using namespace quillmark::domain;

TEST(RecordEditMembers, EachMemberTheEditChangedTakesItsValueAndTheRestKeepWhatIsStored) {
  struct Case {
    const char* name;
    const char* before;
    const char* after;
    const char* stored;
    const char* merged;
  };
  const Case cases[] = {
      {"unchanged", R"({"a":1})", R"({"a":1})", R"({"a":2,"b":3})", R"({"a":2,"b":3})"},
      {"changed", R"({"a":1})", R"({"a":5})", R"({"a":2,"b":3})", R"({"a":5,"b":3})"},
      {"added", R"({})", R"({"n":1})", R"({"b":3})", R"({"b":3,"n":1})"},
      {"removed", R"({"a":1})", R"({})", R"({"a":2,"b":3})", R"({"b":3})"},
      {"removed elsewhere, untouched here", R"({"a":1,"b":2})", R"({"a":1,"b":3})", R"({})",
       R"({"b":3})"},
      {"an object member by member", R"({"q":{"from":1,"to":2}})", R"({"q":{"from":5,"to":2}})",
       R"({"q":{"from":1,"to":9}})", R"({"q":{"from":5,"to":9}})"},
      {"a list whole", R"({"l":[1]})", R"({"l":[1,2]})", R"({"l":[0],"b":1})",
       R"({"l":[1,2],"b":1})"},
      {"stored no longer an object", R"({"a":1})", R"({"a":2})", R"(7)", R"({"a":2})"},
      {"not objects", "1", "2", "3", "2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(apply_edit(Json::parse(c.before), Json::parse(c.after), Json::parse(c.stored)),
              Json::parse(c.merged))
        << c.name;
  }
}

// For each field edit: the edit laid on a record another writer changed (`stored`) gives that
// record with the edit's field, and an edit of nothing gives the stored record as it is.
template <class Record>
void expect_each_field_carried(const Record& read, const Record& stored,
                               const std::vector<std::pair<const char*, std::function<void(Record&)>>>& edits) {
  EXPECT_EQ(apply_edit(read, read, stored), stored) << "no edit";
  for (const auto& [name, edit] : edits) {
    Record after = read;
    edit(after);
    Record expected = stored;
    edit(expected);
    EXPECT_EQ(apply_edit(read, after, stored), expected) << name;
  }
}

TEST(RecordEdit, ATaskTakesEachFieldTheEditChanged) {
  TaskItem read;
  read.id = "t1";
  read.class_id = "c1";
  read.title = "Problem set 7";
  read.notes = "Chapter 4";
  read.extra = Json{{"reminder", true}};
  TaskItem stored = read;
  stored.done = true;
  stored.title = "PS7 (phone)";
  stored.extra["fromPhone"] = 1;
  expect_each_field_carried<TaskItem>(
      read, stored,
      {{"class", [](TaskItem& t) { t.class_id = "c2"; }},
       {"title", [](TaskItem& t) { t.title = "PS7 typed"; }},
       {"due", [](TaskItem& t) { t.due = make_date(2026, 3, 12); }},
       {"time", [](TaskItem& t) { t.due_time = TimeOfDay{17, 0}; }},
       {"done", [](TaskItem& t) { t.done = true; }},
       {"kind", [](TaskItem& t) { t.kind = TaskKind::Exam; }},
       {"estimate", [](TaskItem& t) { t.estimate_minutes = 45; }},
       {"deleted", [](TaskItem& t) { t.deleted_at = 9; }},
       {"notes", [](TaskItem& t) { t.notes.reset(); }},
       {"steps", [](TaskItem& t) { t.subtasks = {{"s1", "Read", true}}; }},
       {"extra member", [](TaskItem& t) { t.extra["repeat"] = "weekly"; }},
       {"extra member removed", [](TaskItem& t) { t.extra.erase("reminder"); }}});
}

TEST(RecordEdit, AClassTakesEachFieldTheEditChanged) {
  ClassItem read;
  read.id = "c1";
  read.name = "Calculus II";
  read.room = "Hall 1";
  ClassItem stored = read;
  stored.archived = true;
  stored.name = "Calculus Two";
  stored.extra["fromPhone"] = 1;
  expect_each_field_carried<ClassItem>(
      read, stored,
      {{"name", [](ClassItem& c) { c.name = "Calc"; }},
       {"short", [](ClassItem& c) { c.short_name = "CA"; }},
       {"color", [](ClassItem& c) { c.color = SubjectColor::Mint; }},
       {"days", [](ClassItem& c) { c.days = {1, 3}; }},
       {"meetings", [](ClassItem& c) { c.additional_meetings = {{"m1", {2}, 60, 120, {}, {}}}; }},
       {"start", [](ClassItem& c) { c.start = 480; }},
       {"end", [](ClassItem& c) { c.end = 540; }},
       {"reminder", [](ClassItem& c) { c.remind_before = 5; }},
       {"room", [](ClassItem& c) { c.room = "Hall 4"; }},
       {"archived", [](ClassItem& c) { c.archived = true; }},
       {"link", [](ClassItem& c) { c.meeting_url = "https://example.edu/m"; }},
       {"online", [](ClassItem& c) { c.async_online = true; }},
       {"deleted", [](ClassItem& c) { c.deleted_at = 9; }},
       {"extra member", [](ClassItem& c) { c.extra["modality"] = "online"; }}});
}

TEST(RecordEdit, AGradeTakesEachFieldTheEditChanged) {
  GradeItem read;
  read.id = "g1";
  read.class_id = "c1";
  read.title = "Quiz 1";
  read.score = 8;
  read.max = 10;
  GradeItem stored = read;
  stored.task_id = "t1";
  stored.score = 9;
  expect_each_field_carried<GradeItem>(
      read, stored,
      {{"class", [](GradeItem& g) { g.class_id = "c2"; }},
       {"title", [](GradeItem& g) { g.title = "Quiz 1 redo"; }},
       {"score", [](GradeItem& g) { g.score = 7; }},
       {"max", [](GradeItem& g) { g.max = 20; }},
       {"weight", [](GradeItem& g) { g.weight = 15; }},
       {"date", [](GradeItem& g) { g.date = "2026-03-01"; }},
       {"kind", [](GradeItem& g) { g.kind = GradeKind::Quiz; }},
       {"deleted", [](GradeItem& g) { g.deleted_at = 9; }},
       {"task", [](GradeItem& g) { g.task_id = "t2"; }}});
}

TEST(RecordEdit, ANoteTakesEachFieldTheEditChangedAndTheEditsUpdateTime) {
  Note read;
  read.id = "n1";
  read.title = "Lecture 1";
  read.body = "first";
  read.date = "2026-03-10";
  read.updated_at = 5;
  Note stored = read;
  stored.task_id = "t1";
  stored.title = "Lecture 1 (phone)";
  const auto stamped = [](std::function<void(Note&)> edit) {
    return [edit](Note& n) {
      edit(n);
      n.updated_at = 10;
    };
  };
  expect_each_field_carried<Note>(
      read, stored,
      {{"class", stamped([](Note& n) { n.class_id = "c1"; })},
       {"task", stamped([](Note& n) { n.task_id = "t2"; })},
       {"date", stamped([](Note& n) { n.date = "2026-03-11"; })},
       {"title", stamped([](Note& n) { n.title = "Typed"; })},
       {"body", stamped([](Note& n) { n.body = "typed body"; })},
       {"deleted", stamped([](Note& n) { n.deleted_at = 9; })},
       {"nothing but the time", stamped([](Note&) {})}});
}

TEST(RecordEdit, AProfileTakesEachFieldTheEditChanged) {
  Profile read;
  read.username = "Ada";
  read.extra = Json{{"quietHours", {{"start", 1320}, {"end", 420}}}};
  Profile stored = read;
  stored.finals_date = make_date(2026, 5, 1);
  stored.extra["fromPhone"] = 1;
  stored.extra["quietHours"]["end"] = 400;
  expect_each_field_carried<Profile>(
      read, stored,
      {{"name", [](Profile& p) { p.username = "Sam"; }},
       {"theme", [](Profile& p) { p.theme = ProfileTheme::Dark; }},
       {"accent", [](Profile& p) { p.accent = ProfileAccent::Ocean; }},
       {"attention", [](Profile& p) { p.attention_days = 4; }},
       {"term start", [](Profile& p) { p.term_start = make_date(2026, 1, 12); }},
       {"term end", [](Profile& p) { p.term_end = make_date(2026, 5, 8); }},
       {"finals", [](Profile& p) { p.finals_date = make_date(2026, 5, 15); }},
       {"extra member", [](Profile& p) { p.extra["pingsReadAt"] = 3; }}});
  // One end of the quiet hours typed here, the other changed elsewhere: both stand.
  Profile after = read;
  after.extra["quietHours"]["start"] = 1380;
  const Profile merged = apply_edit(read, after, stored);
  EXPECT_EQ(merged.extra["quietHours"], (Json{{"start", 1380}, {"end", 400}}));
  EXPECT_EQ(merged.extra["fromPhone"], 1);
}

}  // namespace record_edit_test
