// Two devices of one account, A and B, hold a class and its note, task and grade. A edits one
// of them and saves; B (having typed in it or not) deletes the class, or deletes it for good,
// and syncs; A's periodic pull lands; A saves again, as an editor goes on saving the record it
// holds open; then both sync. The schedule is fixed here, where two windows leave it to where
// the pull falls.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "sync/planner_rows.hpp"
#include "sync_driver/sync_device.hpp"

namespace quillmark::app::sync_driver {
namespace edit_against_deletion_test {

using domain::RecordEdit;
using sync::engine::LocalPlanner;
using testing::Device;
using testing::FakeBackend;
using testing::kUser;
using testing::sync_device;

using Hashes = std::map<std::string, std::string>;

template <class Record>
Hashes hashes_of(const std::vector<Record>& records) {
  Hashes out;
  for (const Record& r : records) out[r.id] = sync::merge::row_hash(sync::merge::to_row(r, kUser));
  return out;
}

// The server's rows of a table, read as a pull reads them.
template <class Record, class Read>
std::vector<Record> server_records(FakeBackend& backend, const std::string& table, Read read) {
  std::vector<Record> out;
  for (const auto& [id, row] : backend.tables[table]) out.push_back(read(row));
  return out;
}

// One kind of record under the class, and the text field the student types in.
template <class Record>
struct Kind {
  std::string id;
  std::function<std::vector<Record>(const LocalPlanner&)> of;
  std::function<storage::Result<Record>(storage::Database&, const RecordEdit<Record>&,
                                        domain::Instant)>
      save_edit;
  std::function<void(Record&, const std::string&)> type;
  std::function<std::string(const Record&)> typed;
  std::function<std::vector<Record>(FakeBackend&)> on_server;
};

struct Expected {
  bool for_good = false;
  // What B typed in the record before deleting its class; empty: nothing.
  std::string b_typed;
  // The words of the deleted copies every device holds afterwards.
  std::vector<std::string> deleted_copies;
  // The record's class afterwards: its id, and whether that class stands live.
  std::string class_id;
  bool class_live = false;
};

template <class Record>
const Record* find(const std::vector<Record>& records, const std::string& id) {
  for (const Record& r : records) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

template <class Record>
void edit_against_deletion(const Kind<Record>& kind, const Expected& expected) {
  FakeBackend backend;
  Device a;
  Device b;
  a.name = "a-";
  b.name = "b-";
  const domain::Instant start = a.now;
  ASSERT_TRUE(a.db().classes().save(planner_fixture::named_class("c1", "Cell Biology"), start));
  domain::Note note = planner_fixture::titled_note("Links note", "Links:");
  note.id = "n1";
  note.class_id = "c1";
  note.date = "2026-03-01";
  note.updated_at = start;
  ASSERT_TRUE(a.db().notes().save(note));
  domain::TaskItem task = planner_fixture::task("t1", "Essay");
  task.class_id = "c1";
  task.notes = "Links:";
  ASSERT_TRUE(a.db().tasks().save(task, start));
  ASSERT_TRUE(a.db().grades().save(
      domain::GradeItem{.id = "g1", .class_id = "c1", .title = "Links:", .score = 7, .max = 10},
      start));
  sync_device(a, backend);
  sync_device(b, backend);
  sync_device(a, backend);
  ASSERT_NE(find(kind.of(b.capture()), kind.id), nullptr);

  // A's first save of what the student typed.
  const auto save = [&](const Record& before, const std::string& text) {
    Record after = before;
    kind.type(after, text);
    a.now += 100;
    auto saved = kind.save_edit(a.db(), {before, after}, a.now);
    EXPECT_TRUE(saved.has_value());
    return saved.value_or(before);
  };
  const Record first = save(*find(kind.of(a.capture()), kind.id), "Links: one");

  b.now = a.now + 100;
  if (!expected.b_typed.empty()) {
    const Record held = *find(kind.of(b.capture()), kind.id);
    Record typed = held;
    kind.type(typed, expected.b_typed);
    ASSERT_TRUE(kind.save_edit(b.db(), {held, typed}, b.now));
  }
  ASSERT_TRUE(b.db().classes().soft_delete("c1", b.now));
  if (expected.for_good) {
    ASSERT_TRUE(b.db().classes().purge("c1", b.now));
  }
  sync_in_background(b.run(backend, false));

  // A's periodic pull comes between two saves of the open record.
  a.now = b.now + 100;
  sync_in_background(a.run(backend, true));
  save(first, "Links: one, two");

  for (int round = 0; round < 2; ++round) {
    sync_device(a, backend);
    sync_device(b, backend);
  }
  for (Device* d : {&a, &b}) {
    d->now += 1'000;
    sync_in_background(d->run(backend, true));
  }

  const std::vector<Record> server = kind.on_server(backend);
  for (Device* d : {&a, &b}) {
    SCOPED_TRACE(d->name);
    const LocalPlanner planner = d->capture();
    const std::vector<Record> records = kind.of(planner);
    std::vector<Record> live;
    std::vector<std::string> deleted_words;
    for (const Record& r : records) {
      if (r.deleted_at) deleted_words.push_back(kind.typed(r));
      else live.push_back(r);
    }
    // One record, live, with every word typed here: no copy beside it. Where the table keeps
    // copies, the version B deleted is found among the deleted (the merge cannot tell whether B
    // typed in it first).
    ASSERT_EQ(live.size(), 1U);
    EXPECT_EQ(live[0].id, kind.id);
    EXPECT_EQ(kind.typed(live[0]), "Links: one, two");
    EXPECT_EQ(live[0].class_id, expected.class_id);
    EXPECT_EQ(deleted_words, expected.deleted_copies);
    const domain::ClassItem* course = find(planner.classes, std::string("c1"));
    if (expected.for_good) {
      EXPECT_EQ(course, nullptr);
    } else {
      ASSERT_NE(course, nullptr);
      EXPECT_EQ(!course->deleted_at.has_value(), expected.class_live);
    }
    EXPECT_EQ(hashes_of(records), hashes_of(server));
    EXPECT_EQ(hashes_of(planner.classes),
              hashes_of(server_records<domain::ClassItem>(backend, "classes", [](const auto& row) {
                return *sync::planner::class_from_row(row);
              })));
    EXPECT_EQ(d->shared->status(), sync::SyncStatus{sync::SyncStatus::Synced{}});
  }
}

Kind<domain::Note> note_kind() {
  return {.id = "n1",
          .of = [](const LocalPlanner& p) { return p.notes; },
          .save_edit = [](storage::Database& db, const RecordEdit<domain::Note>& edit,
                          domain::Instant now) {
            RecordEdit<domain::Note> timed = edit;
            timed.after.updated_at = now;
            return db.notes().save_edit(timed);
          },
          .type = [](domain::Note& n, const std::string& text) { n.body = text; },
          .typed = [](const domain::Note& n) { return n.body; },
          .on_server = [](FakeBackend& backend) {
            return server_records<domain::Note>(
                backend, "notes", [](const auto& row) { return *sync::planner::note_from_row(row); });
          }};
}

Kind<domain::TaskItem> task_kind() {
  return {.id = "t1",
          .of = [](const LocalPlanner& p) { return p.tasks; },
          .save_edit = [](storage::Database& db, const RecordEdit<domain::TaskItem>& edit,
                          domain::Instant now) { return db.tasks().save_edit(edit, now); },
          .type = [](domain::TaskItem& t, const std::string& text) { t.notes = text; },
          .typed = [](const domain::TaskItem& t) { return t.notes.value_or(""); },
          .on_server = [](FakeBackend& backend) {
            return server_records<domain::TaskItem>(
                backend, "tasks", [](const auto& row) { return sync::planner::task_from_row(row); });
          }};
}

Kind<domain::GradeItem> grade_kind() {
  return {.id = "g1",
          .of = [](const LocalPlanner& p) { return p.grades; },
          .save_edit = [](storage::Database& db, const RecordEdit<domain::GradeItem>& edit,
                          domain::Instant now) { return db.grades().save_edit(edit, now); },
          .type = [](domain::GradeItem& g, const std::string& text) { g.title = text; },
          .typed = [](const domain::GradeItem& g) { return g.title; },
          .on_server = [](FakeBackend& backend) {
            return server_records<domain::GradeItem>(
                backend, "grades", [](const auto& row) { return *sync::planner::grade_from_row(row); });
          }};
}

// A note or grade kept live brings its class back, as its save does; a task stays live under
// the deleted class, shown in the Inbox. With the class gone for good, the record is the Inbox's.
TEST(SyncEditAgainstDeletion, EndsAsOneLiveRecordWithEveryWordTypedOnEveryDevice) {
  {
    SCOPED_TRACE("note, class deleted");
    edit_against_deletion(note_kind(),
                          {.deleted_copies = {"Links:"}, .class_id = "c1", .class_live = true});
  }
  {
    SCOPED_TRACE("note typed in on B, class deleted");
    edit_against_deletion(note_kind(), {.b_typed = "Links: B's line",
                                        .deleted_copies = {"Links: B's line"},
                                        .class_id = "c1",
                                        .class_live = true});
  }
  {
    SCOPED_TRACE("note, class deleted for good");
    edit_against_deletion(note_kind(), {.for_good = true, .class_id = ""});
  }
  {
    SCOPED_TRACE("task, class deleted");
    edit_against_deletion(task_kind(), {.class_id = "c1", .class_live = false});
  }
  {
    SCOPED_TRACE("task, class deleted for good");
    edit_against_deletion(task_kind(), {.for_good = true, .class_id = ""});
  }
  {
    SCOPED_TRACE("grade, class deleted");
    edit_against_deletion(grade_kind(), {.class_id = "c1", .class_live = true});
  }
}

}  // namespace edit_against_deletion_test
}  // namespace quillmark::app::sync_driver
