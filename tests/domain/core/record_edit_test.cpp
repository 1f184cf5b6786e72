/*
 * Checks a three-way merge: apply_edit takes the record as it was read, the record after the edit,
 * and the record now stored, which another writer may have changed. What differs between the first
 * two is laid on the third, and the rest of the stored record stands. The tests start with plain
 * JSON, go through the record types field by field, and end with the cases where a field-by-field
 * merge is not enough: records deleted elsewhere and tasks whose parts must agree.
 */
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
  // A change is judged by before against after, never by after against stored. In "unchanged" the
  // stored 2 therefore survives, although the edited copy still says 1. Objects merge member by
  // member, so from becomes 5 while the stored 9 for to stays. Lists are replaced whole: [1,2]
  // wins over the stored [0], with no attempt to combine elements. Where the stored value is not
  // an object, there is nothing to merge into and the edited value is taken.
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
  // Without an edit the merge must return the stored record, including what the other writer
  // changed.
  EXPECT_EQ(apply_edit(read, read, stored), stored) << "no edit";
  for (const auto& [name, edit] : edits) {
    Record after = read;
    edit(after);
    // The same edit runs on the read copy and on the stored one. The second result is the
    // expectation, so each edit must set fixed values and not depend on what the record held
    // before.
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
  // The other writer changes a flag, a title and an extra member. The title edit below then meets
  // a conflict on the same field, and the edit's text has to win, while the other edits must leave
  // "PS7 (phone)" in place.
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
  // The name conflicts with an edit below, and the added extra member must still be there after
  // the merge, also when the edit adds a member of its own.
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
  // The score is 8 as read, 9 as stored and 7 in the edit, so the merge has to give 7. Edits to
  // other fields must keep the stored 9.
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
  // Wraps an edit so that it also moves the update time from 5 to 10, which the merged note must
  // then carry. The returned lambda captures edit by value, because the parameter is gone by the
  // time the lambda runs.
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
  // The quiet hours are an object nested inside extra, which lets the check at the end of this
  // test show that the merge goes below the first level.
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
  // Start changes here from 1320 to 1380 and end changes elsewhere from 420 to 400. Taking either
  // object whole would lose one of the two.
  after.extra["quietHours"]["start"] = 1380;
  const Profile merged = apply_edit(read, after, stored);
  EXPECT_EQ(merged.extra["quietHours"], (Json{{"start", 1380}, {"end", 400}}));
  EXPECT_EQ(merged.extra["fromPhone"], 1);
}

// Another writer deleted the record meanwhile: an edit that changed a field brings it back, one
// that changed nothing (a note left without a key pressed, its time moved on) leaves it deleted.
template <class Record>
void expect_edit_revives(const Record& read, const std::function<void(Record&)>& edit) {
  Record stored = read;
  stored.deleted_at = 9;
  Record after = read;
  edit(after);
  // The edit never touches deleted_at, so a plain field merge would keep the stored 9. Clearing it
  // is a rule of its own, triggered by a changed field.
  EXPECT_FALSE(apply_edit(read, after, stored).deleted_at);
  EXPECT_EQ(apply_edit(read, read, stored).deleted_at, 9);
}

TEST(RecordEdit, AnEditBringsBackARecordDeletedElsewhere) {
  TaskItem task;
  task.id = "t1";
  // The record type is written out because a lambda is not a std::function, so the compiler could
  // not deduce Record from it.
  expect_edit_revives<TaskItem>(task, [](TaskItem& t) { t.title = "PS7"; });
  ClassItem item;
  item.id = "c1";
  expect_edit_revives<ClassItem>(item, [](ClassItem& c) { c.room = "Hall 4"; });
  GradeItem grade;
  grade.id = "g1";
  expect_edit_revives<GradeItem>(grade, [](GradeItem& g) { g.score = 7; });
  Note note;
  note.id = "n1";
  note.updated_at = 5;
  expect_edit_revives<Note>(note, [](Note& n) {
    n.body = "typed";
    n.updated_at = 10;
  });
  // The update time alone goes from 5 to 10. That does not count as a changed field, so the note
  // stays deleted.
  Note stamped = note;
  stamped.updated_at = 10;
  Note stored = note;
  stored.deleted_at = 9;
  EXPECT_EQ(apply_edit(note, stamped, stored).deleted_at, 9);
}

// Where the two writers' fields make a task the form would not save, the edit's whole deadline,
// or its kind with what hangs on it, wins; fields that make such a task are taken one by one, and
// a part the edit left alone stands as the other writer stored it.
TEST(RecordEdit, AMergedTaskIsOneTheFormWouldSave) {
  TaskItem read;
  read.id = "t1";
  read.due = make_date(2026, 3, 12);
  read.due_time = TimeOfDay{17, 0};
  // Both elsewhere and here start from the record as read and give the stored and the edited
  // version. merged is applied on top of the stored one, so it lists only what the merge should
  // change there.
  struct Case {
    const char* name;
    std::function<void(TaskItem&)> elsewhere;
    std::function<void(TaskItem&)> here;
    std::function<void(TaskItem&)> merged;  // from the stored record
  };
  const auto weekly = [](TaskItem& t) { t.extra["repeat"] = "weekly"; };
  // The task starts out due March 12 at 17:00. If the other writer clears the deadline and the
  // edit sets 9:00, a time would stand without a date, so the edit's full deadline, March 12 at
  // 9:00, is taken. If the other writer only moves the date to March 13, the two changes fit
  // together and give March 13 at 9:00.
  const Case cases[] = {
      {"time beside a cleared deadline", [](TaskItem& t) { t.due.reset(), t.due_time.reset(); },
       [](TaskItem& t) { t.due_time = TimeOfDay{9, 0}; },
       [](TaskItem& t) { t.due = make_date(2026, 3, 12), t.due_time = TimeOfDay{9, 0}; }},
      {"time beside a moved date", [](TaskItem& t) { t.due = make_date(2026, 3, 13); },
       [](TaskItem& t) { t.due_time = TimeOfDay{9, 0}; },
       [](TaskItem& t) { t.due_time = TimeOfDay{9, 0}; }},
      {"cleared deadline beside a repeat", weekly,
       [](TaskItem& t) { t.due.reset(), t.due_time.reset(); },
       [](TaskItem& t) { t.due.reset(), t.due_time.reset(), t.extra.erase("repeat"); }},
      {"repeat beside a cleared deadline", [](TaskItem& t) { t.due.reset(), t.due_time.reset(); },
       weekly,
       [&](TaskItem& t) { t.due = read.due, t.due_time = read.due_time, weekly(t); }},
      {"repeat end beside a later date", [](TaskItem& t) { t.due = make_date(2026, 4, 1); },
       [&](TaskItem& t) { weekly(t), t.extra["repeatUntil"] = "2026-03-20"; },
       [&](TaskItem& t) {
         // The stored date of April 1 lies after the repeat's end of March 20. The edit's own
         // date, March 12, comes back so that the repeat does not end before the task is due.
         t.due = read.due, weekly(t), t.extra["repeatUntil"] = "2026-03-20";
       }},
      {"estimate beside a reminder", [](TaskItem& t) { t.kind = TaskKind::Reminder; },
       [](TaskItem& t) { t.estimate_minutes = 45; },
       [](TaskItem& t) { t.kind = TaskKind::Assignment, t.estimate_minutes = 45; }},
      {"reminder beside an estimate", [](TaskItem& t) { t.estimate_minutes = 30; },
       [](TaskItem& t) { t.kind = TaskKind::Reminder; },
       [](TaskItem& t) { t.kind = TaskKind::Reminder, t.estimate_minutes.reset(); }},
      {"repeat beside a reminder, the date cleared", [](TaskItem& t) {
         // Two conflicts at once: the repeat added here fits neither a reminder nor a task without
         // a date.
         t.kind = TaskKind::Reminder, t.due.reset(), t.due_time.reset();
       },
       weekly,
       [&](TaskItem& t) {
         // Both groups therefore return from the edit's side: the kind becomes an assignment again
         // and the deadline March 12 at 17:00, before the repeat is set.
         t.kind = TaskKind::Assignment, t.due = read.due, t.due_time = read.due_time, weekly(t);
       }},
      {"a title beside a reminder stored with an estimate",
       [](TaskItem& t) { t.kind = TaskKind::Reminder, t.estimate_minutes = 30; },
       [](TaskItem& t) { t.title = "PS7"; }, [](TaskItem& t) { t.title = "PS7"; }},
  };
  // In the last case the stored task already pairs a reminder with an estimate. The edit changes
  // just the title, so the merge must leave that pair as stored and not repair it.
  for (const Case& c : cases) {
    TaskItem stored = read;
    c.elsewhere(stored);
    TaskItem after = read;
    c.here(after);
    TaskItem expected = stored;
    c.merged(expected);
    EXPECT_EQ(apply_edit(read, after, stored), expected) << c.name;
  }
}

}  // namespace record_edit_test
