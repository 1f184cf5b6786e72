/*
 * Pins down how feed records are named, compared, hashed and merged, using small tasks and classes
 * built by two helpers. Identity decides whether two records are the same entry, changes lists
 * what a user would see differ, and a fingerprint reduces a record to one hash. Applying an update
 * then copies the feed's fields onto the stored record while leaving the user's own in place. The
 * fingerprint tests call hash_row for their expected values, so only the literal hashes in the
 * first test fix the algorithm itself.
 */
#include <gtest/gtest.h>

#include "domain/core/calendar.hpp"
#include "domain/core/json_text.hpp"
#include "domain/imports/feed_records.hpp"
#include "domain/imports/row_hash.hpp"

namespace feed_records_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

TaskItem task(const char* title, std::optional<Date> due, std::optional<TimeOfDay> time = {},
              TaskKind kind = TaskKind::Assignment) {
  TaskItem t;
  t.id = "t";
  t.title = title;
  t.due = due;
  t.due_time = time;
  t.kind = kind;
  return t;
}

// Days are stored in the order given, which lets tests tell code that sorts them from code that
// does not. Times are minutes after midnight, so 540 is 09:00.
ClassItem klass(const char* name, std::vector<DayIndex> days, std::uint16_t start,
                std::uint16_t end, std::optional<std::string> room = {}) {
  ClassItem c;
  c.id = "c";
  c.name = name;
  c.days = std::move(days);
  c.start = start;
  c.end = end;
  c.room = std::move(room);
  return c;
}

const Date kDue = make_date(2026, 3, 5);

TEST(RowHash, PublishedValues) {
  EXPECT_EQ(hash::hash_row("abc"), "1dtlchkfkb1");
  EXPECT_EQ(hash::hash_row("{}"), "24xpth6jso7");
  EXPECT_EQ(hash::hash_row(""), "wvjl67o803");
  // a character outside the BMP is fed as its two surrogates
  EXPECT_NE(hash::hash_row("\xF0\x9F\x98\x80"), hash::hash_row("\xEF\xBF\xBD"));
}

// Identity trims and lower-cases the name, accented letters included. A task adds its due date but
// not its time, so moving the hour keeps it the same task. A class adds its days in sorted order
// and its start minute.
TEST(FeedRecords, Identities) {
  EXPECT_EQ(identity(task("  Lab Report ", kDue, TimeOfDay{9, 0})), "lab report|2026-03-05");
  EXPECT_EQ(identity(task("lab report", kDue)),
            identity(task(" LAB REPORT", kDue, TimeOfDay{1, 2})));
  EXPECT_EQ(identity(task("Lab", std::nullopt)), "lab|");
  EXPECT_EQ(identity(task("ÉTUDE", kDue)), "étude|2026-03-05");
  EXPECT_EQ(identity(klass(" Bio ", {4, 0, 2}, 540, 600)), "bio|0,2,4|540");
}

TEST(FeedRecords, TaskChanges) {
  const auto due = changes(task("Lab", kDue), task("Lab", kDue, TimeOfDay{9, 5}));
  ASSERT_EQ(due.size(), 1u);
  EXPECT_EQ(due[0], (FieldChange{"2026-03-05", "2026-03-05 09:05", "due", "Due"}));
  // The old task has a time but no date, and still reads as "No deadline": a time counts only
  // beside a date.
  const auto all =
      changes(task("Lab", std::nullopt, TimeOfDay{1, 0}), task("Lab 2", kDue, {}, TaskKind::Exam));
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0], (FieldChange{"Lab", "Lab 2", "title", "Title"}));
  EXPECT_EQ(all[1].before, "No deadline");
  EXPECT_EQ(all[2], (FieldChange{"assignment", "exam", "kind", "Type"}));
  // Notes, the done mark and the class link are not compared, so differing there reports nothing.
  TaskItem other = task("Lab", kDue);
  other.notes = "n";
  other.done = true;
  other.class_id = "c9";
  EXPECT_TRUE(changes(task("Lab", kDue), other).empty());
}

TEST(FeedRecords, ClassChanges) {
  // A missing room and an empty one count as equal.
  EXPECT_TRUE(changes(klass("Bio", {0}, 540, 600), klass("Bio", {0}, 540, 600, "")).empty());
  const auto all = changes(klass("Bio", {}, 540, 600), klass("Chem", {4, 0}, 545, 600, "R1"));
  ASSERT_EQ(all.size(), 4u);
  EXPECT_EQ(all[0], (FieldChange{"Bio", "Chem", "name", "Name"}));
  // Days are shown in stored order, {4, 0} giving "Fri Mon", whereas identity sorts them. An empty
  // list shows as a dash.
  EXPECT_EQ(all[1], (FieldChange{"-", "Fri Mon", "days", "Days"}));
  // The literals are split after the en dash because a hex escape takes in every hex digit after
  // it, and would swallow the "10".
  EXPECT_EQ(all[2], (FieldChange{"09:00\xE2\x80\x93"
                                 "10:00",
                                 "09:05\xE2\x80\x93"
                                 "10:00",
                                 "time", "Time"}));
  EXPECT_EQ(all[3], (FieldChange{"-", "R1", "room", "Room"}));
  const auto emptied = changes(klass("Bio", {0}, 540, 600, "R1"), klass("Bio", {0}, 540, 600, ""));
  ASSERT_EQ(emptied.size(), 1u);
  // A room emptied by the feed shows as empty text, not as the dash used for a missing one.
  EXPECT_EQ(emptied[0].after, "");
  ClassItem coloured = klass("Bio", {0}, 540, 600);
  coloured.color = SubjectColor::Teal;
  coloured.additional_meetings.push_back({"m1", {2}, 600, 660, {}, {}});
  EXPECT_TRUE(changes(klass("Bio", {0}, 540, 600), coloured).empty());
}

TEST(FeedRecords, JsonTextAndFingerprints) {
  // Only quotes, backslashes and control characters are escaped; the slash and the accented letter
  // pass through unchanged.
  EXPECT_EQ(json_text("a\"b\\c\td/é\x1b\x01\b\f\r\n"),
            "\"a\\\"b\\\\c\\td/é\\u001b\\u0001\\b\\f\\r\\n\"");
  // The hash is taken over exact JSON text, so key order, spacing and the written nulls are all
  // part of the fingerprint.
  EXPECT_EQ(task_fingerprint(task("Lab", kDue, TimeOfDay{9, 0})),
            hash::hash_row(
                R"({"title":"Lab","due":"2026-03-05","dueTime":"09:00","kind":"assignment"})"));
  EXPECT_EQ(task_fingerprint(task("Q \"1\"", std::nullopt, {}, TaskKind::Quiz)),
            hash::hash_row(R"({"title":"Q \"1\"","due":null,"dueTime":null,"kind":"quiz"})"));
  // Days keep their stored order here, and an empty room is left out altogether.
  EXPECT_EQ(class_fingerprint(klass("Bio", {4, 0, 2}, 540, 600, "")),
            hash::hash_row(R"({"name":"Bio","days":[4,0,2],"start":540,"end":600})"));
  ClassItem met = klass("Bio", {0}, 540, 600, "R1");
  // An additional meeting differs from its class: a missing room is written as empty text, while a
  // missing label is left out.
  met.additional_meetings.push_back({"m1", {2, 1}, 600, 660, std::nullopt, "Lab"});
  met.additional_meetings.push_back({"m2", {}, 700, 760, "R2", std::nullopt});
  EXPECT_EQ(class_fingerprint(met),
            hash::hash_row(R"({"name":"Bio","days":[0],"start":540,"end":600,"room":"R1",)"
                           R"("additionalMeetings":[{"id":"m1","days":[2,1],"start":600,"end":660,)"
                           R"("room":"","label":"Lab"},{"id":"m2","days":[],"start":700,"end":760,)"
                           R"("room":"R2"}]})"));
}

TEST(FeedRecords, ApplyingUpdatesKeepsWhatTheUserOwns) {
  TaskItem mine = task("Old", kDue);
  mine.id = "t1";
  mine.done = true;
  mine.notes = "keep";
  mine.extra = Json{{"reminder", true}, {"sourceUid", "u1"}, {"sourceFeed", "f"}};
  TaskItem feed = task("New", make_date(2026, 4, 1), TimeOfDay{8, 0}, TaskKind::Exam);
  feed.id = "server";
  feed.extra = Json{{"sourceFeed", "f2"}, {"sourceHash", "h"}, {"other", 1}};
  const TaskItem out = apply_task_update(mine, TaskUpdate{feed, "t1", "f2", ""});
  EXPECT_EQ(out.id, "t1");
  EXPECT_EQ(out.title, "New");
  EXPECT_EQ(out.due, make_date(2026, 4, 1));
  EXPECT_EQ(out.due_time, (TimeOfDay{8, 0}));
  EXPECT_EQ(out.kind, TaskKind::Exam);
  EXPECT_TRUE(out.done);
  EXPECT_EQ(out.notes, "keep");
  // The user's reminder stays, the source keys follow the feed, and sourceUid goes because the
  // feed record has none. The feed's unrelated "other" key is not copied.
  EXPECT_EQ(out.extra, (Json{{"reminder", true}, {"sourceFeed", "f2"}, {"sourceHash", "h"}}));

  ClassItem owned = klass("Bio", {0}, 540, 600, "R1");
  owned.color = SubjectColor::Teal;
  owned.additional_meetings.push_back({"m1", {2}, 600, 660, {}, {}});
  ClassItem incoming = klass("Biology", {1}, 600, 660);
  incoming.color = SubjectColor::Coral;
  const ClassItem updated = apply_class_update(owned, ClassUpdate{incoming, "c", "f", ""});
  EXPECT_EQ(updated.name, "Biology");
  EXPECT_EQ(updated.days, (std::vector<DayIndex>{1}));
  // The feed gives no room, so the old "R1" is cleared rather than kept.
  EXPECT_FALSE(updated.room);
  EXPECT_EQ(updated.color, SubjectColor::Teal);
  EXPECT_EQ(updated.additional_meetings, owned.additional_meetings);
}

}  // namespace feed_records_test
