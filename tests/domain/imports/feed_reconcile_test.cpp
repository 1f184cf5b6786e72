/*
 * Checks how a refreshed feed is merged into the planner without overwriting what the user did.
 * reconcile_feed compares feed copies with stored records and gives each pair a status;
 * default_accepts picks the keys ticked at first, plan_writes turns the ticked entries into
 * writes, and the apply functions carry them out on a record. The link between refreshes lives in
 * a record's extra fields: sourceFeed, sourceUid and sourceHash, the fingerprint that tells a
 * user's edit from a feed's change. Several tests therefore run a second reconciliation on a
 * record that was just written.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>

#include "domain/core/calendar.hpp"
#include "domain/imports/feed_reconcile.hpp"

namespace feed_reconcile_test {

using namespace quillmark::domain;
using namespace quillmark::domain::imports;

// Shared by all tasks unless a test moves one, since a hand-made task is matched by title and date
// together.
const Date kDue = make_date(2026, 3, 5);

// Looks like an item fresh from the import: it may carry a uid but has no sourceFeed or
// fingerprint, so the same helper also serves for hand-made tasks once the id is changed.
TaskItem feed_task(const char* title, const char* uid = nullptr) {
  TaskItem t;
  t.id = std::string("srv-") + title;
  t.title = title;
  t.due = kDue;
  if (uid) t.extra["sourceUid"] = uid;
  return t;
}

// A task as an earlier refresh of feed "f" wrote it.
TaskItem written(const char* id, TaskItem from_feed) {
  from_feed = stamp_task_source(std::move(from_feed), "f",
                                from_feed.extra.value("sourceUid", std::string()));
  // Replaces the feed's srv- id, as a stored record has its own. Tests can then tell which record
  // an entry points at.
  from_feed.id = id;
  return from_feed;
}

ClassItem feed_class(const char* name, const char* uid = nullptr) {
  ClassItem c;
  c.id = std::string("srv-") + name;
  c.name = name;
  c.days = {0, 2};
  c.start = 540;
  c.end = 600;
  if (uid) c.extra["sourceUid"] = uid;
  return c;
}

// Both class lists stay empty, so the entries and counts come from tasks alone.
FeedReconciliation tasks_only(const std::vector<TaskItem>& feed,
                              const std::vector<TaskItem>& planner,
                              std::vector<std::string> cancelled = {}) {
  ImportResult r;
  r.tasks = feed;
  r.cancelled = std::move(cancelled);
  return reconcile_feed("f", r, {}, planner);
}

TEST(FeedReconcile, EmptyFeedEmptyPlanner) {
  const FeedReconciliation rec = reconcile_feed("f", {}, {}, {});
  EXPECT_TRUE(rec.classes.empty() && rec.tasks.empty());
  // There is one count for each of the seven statuses even when it is zero, which lets callers use
  // at without checking first.
  ASSERT_EQ(rec.counts.size(), 7u);
  for (const auto& [status, n] : rec.counts) EXPECT_EQ(n, 0u) << text(status);
  EXPECT_TRUE(default_accepts(rec).empty());
}

TEST(FeedReconcile, AddsAndAMissingClass) {
  ImportResult r;
  r.tasks = {feed_task("Lab 1", "u1"), feed_task("Lab 2", "u2")};
  // Linked to this feed, but the feed no longer lists it, so the class must be reported as
  // missing.
  ClassItem old = stamp_class_source(feed_class("Bio", "c-uid"), "f", "c-uid");
  old.id = "c1";
  const FeedReconciliation rec = reconcile_feed("f", r, {old}, {});
  ASSERT_EQ(rec.tasks.size(), 2u);
  EXPECT_EQ(rec.tasks[0].status, EntryStatus::add);
  EXPECT_EQ(rec.tasks[0].item, r.tasks[0]);
  ASSERT_EQ(rec.classes.size(), 1u);
  EXPECT_EQ(rec.classes[0].status, EntryStatus::missing);
  // A key is made of status, uid, planner id and label. For an add the planner id is empty, which
  // leaves two colons in a row, as in "add:u1::Lab 1".
  EXPECT_EQ(entry_key(rec.classes[0]), "missing:c-uid:c1:Bio");
  EXPECT_EQ(rec.counts.at(EntryStatus::add), 2u);
  EXPECT_EQ(rec.counts.at(EntryStatus::missing), 1u);
  // The missing class is not ticked: by default nothing is removed just because a feed stopped
  // listing it.
  EXPECT_EQ(default_accepts(rec), (AcceptedKeys{"add:u1::Lab 1", "add:u2::Lab 2"}));
}

TEST(FeedReconcile, HandMadeTasksAreAdoptedOrInConflict) {
  TaskItem mine = feed_task("  lab 1 ");
  mine.id = "t1";
  mine.title = "  LAB 1 ";
  // identical fields: adopt
  TaskItem exact = mine;
  // The task has no link yet but agrees in every compared field, so accepting it only ties it to
  // the feed.
  auto rec = tasks_only({feed_task("  LAB 1 ", "u1")}, {exact});
  ASSERT_EQ(rec.tasks.size(), 1u);
  EXPECT_EQ(rec.tasks[0].status, EntryStatus::adopt);
  EXPECT_TRUE(rec.tasks[0].accept);
  EXPECT_EQ(rec.tasks[0].existing, "t1");
  // another kind: conflict, since the user's task has no fingerprint
  TaskItem exam = feed_task("  LAB 1 ", "u1");
  exam.kind = TaskKind::Exam;
  rec = tasks_only({exam}, {exact});
  EXPECT_EQ(rec.tasks[0].status, EntryStatus::conflict);
  EXPECT_FALSE(rec.tasks[0].accept);
  // Only the kind differs, so this is the one change listed.
  EXPECT_EQ(rec.tasks[0].changes.size(), 1u);
}

TEST(FeedReconcile, UpdateUntilTheUserEdits) {
  // The stored fingerprint still fits the record, which proves the user left it alone; a moved
  // date can then be taken over without asking. Once the title is edited the fingerprint no longer
  // fits, and the same feed change becomes a conflict.
  const TaskItem stored = written("t1", feed_task("Lab", "u1"));
  TaskItem moved = feed_task("Lab", "u1");
  moved.due = make_date(2026, 3, 9);
  auto rec = tasks_only({moved}, {stored});
  EXPECT_EQ(rec.tasks.at(0).status, EntryStatus::update);
  EXPECT_TRUE(rec.tasks[0].accept);
  TaskItem edited = stored;
  edited.title = "Lab (mine)";
  rec = tasks_only({moved}, {edited});
  EXPECT_EQ(rec.tasks.at(0).status, EntryStatus::conflict);
  // unchanged by uid
  rec = tasks_only({feed_task("Lab", "u1")}, {stored});
  EXPECT_EQ(rec.tasks.at(0).status, EntryStatus::unchanged);
  // An unchanged entry has no feed copy, as there is nothing to write.
  EXPECT_FALSE(rec.tasks[0].item);
}

TEST(FeedReconcile, DeletedWithdrawnAndMissing) {
  // A deleted record stays in the comparison so the feed cannot bring it back as a new task. When
  // the feed drops it too, it gives no entry at all.
  TaskItem gone = written("t1", feed_task("Lab", "u1"));
  gone.deleted_at = 5;
  auto rec = tasks_only({feed_task("Lab", "u1")}, {gone});
  ASSERT_EQ(rec.tasks.size(), 1u);
  EXPECT_EQ(rec.tasks[0].status, EntryStatus::unchanged);
  EXPECT_FALSE(rec.tasks[0].item);
  EXPECT_TRUE(tasks_only({}, {gone}).tasks.empty());

  const TaskItem linked = written("t2", feed_task("Quiz", "u2"));
  // The cancelled uid is what separates withdrawn from missing: the feed said the event is off,
  // instead of merely not listing it. Neither is accepted without the user.
  rec = tasks_only({}, {linked}, {"u2"});
  EXPECT_EQ(rec.tasks.at(0).status, EntryStatus::withdrawn);
  EXPECT_FALSE(rec.tasks[0].accept);
  rec = tasks_only({}, {linked});
  EXPECT_EQ(rec.tasks.at(0).status, EntryStatus::missing);
}

TEST(FeedReconcile, LinksAndUidsThatDoNotCount) {
  // linked to another feed: never matched
  ClassItem other = stamp_class_source(feed_class("Bio", "u1"), "g", "u1");
  other.id = "c1";
  ImportResult r;
  r.classes = {feed_class("Bio", "u1")};
  auto rec = reconcile_feed("f", r, {other}, {});
  // The record of feed g is neither matched nor reported as missing, since this feed has no say
  // over it.
  ASSERT_EQ(rec.classes.size(), 1u);
  EXPECT_EQ(rec.classes[0].status, EntryStatus::add);

  // a feed copy without uid never matches a linked record that has one
  const TaskItem linked = written("t1", feed_task("Lab", "u1"));
  // Title and date agree, yet the uid on one side only keeps the two apart: the copy is added and
  // the stored record is reported as missing.
  auto trec = tasks_only({feed_task("Lab")}, {linked});
  ASSERT_EQ(trec.tasks.size(), 2u);
  EXPECT_EQ(trec.tasks[0].status, EntryStatus::add);
  EXPECT_EQ(trec.tasks[1].status, EntryStatus::missing);

  // an empty uid is no uid; a numeric sourceFeed is no link
  TaskItem numeric = feed_task("Lab");
  numeric.id = "t9";
  numeric.extra["sourceFeed"] = 3;
  TaskItem empty_uid = feed_task("Lab");
  empty_uid.extra["sourceUid"] = "";
  // With no text in sourceFeed the record counts as hand-made, and the empty uid leaves matching
  // to title and date. That makes this an adoption.
  trec = tasks_only({empty_uid}, {numeric});
  ASSERT_EQ(trec.tasks.size(), 1u);
  EXPECT_EQ(trec.tasks[0].status, EntryStatus::adopt);
  EXPECT_EQ(trec.tasks[0].uid, "");

  // two feed copies of one identity both match the same record
  TaskItem hand = feed_task("Lab");
  hand.id = "h";
  // A match does not use up the record, so both copies point at it.
  trec = tasks_only({feed_task("Lab"), feed_task("lab")}, {hand});
  ASSERT_EQ(trec.tasks.size(), 2u);
  EXPECT_EQ(trec.tasks[0].existing, "h");
  EXPECT_EQ(trec.tasks[1].existing, "h");
}

TEST(FeedReconcile, TwoLinkedRecordsWithOneUid) {
  const TaskItem first = written("t1", feed_task("Lab", "u1"));
  const TaskItem second = written("t2", feed_task("Lab", "u1"));
  auto rec = tasks_only({feed_task("Lab", "u1")}, {first, second});
  ASSERT_EQ(rec.tasks.size(), 1u);
  // The later record wins the match, and the earlier one is not reported as missing, because its
  // uid is present in the feed.
  EXPECT_EQ(rec.tasks[0].existing, "t2");
  rec = tasks_only({}, {first, second}, {"u1"});
  // When the uid is cancelled there is no match to choose, so each record gets its own entry.
  ASSERT_EQ(rec.tasks.size(), 2u);
  EXPECT_EQ(rec.tasks[0].status, EntryStatus::withdrawn);
  EXPECT_EQ(rec.tasks[1].status, EntryStatus::withdrawn);
}

TEST(FeedWritePlan, OnlyTickedEntriesAreWritten) {
  // The planner and feed below cover five outcomes at once: Lab is adopted, Quiz updated, Essay in
  // conflict, New added and Old missing.
  TaskItem hand = feed_task("Lab");
  hand.id = "h";
  hand.extra["reminder"] = true;
  const TaskItem stored = written("t1", feed_task("Quiz", "u1"));
  TaskItem quiz_moved = feed_task("Quiz", "u1");
  quiz_moved.due = make_date(2026, 3, 9);
  const TaskItem missing = written("t2", feed_task("Old", "u9"));
  TaskItem conflict_mine = feed_task("Essay");
  conflict_mine.id = "e";
  TaskItem conflict_feed = feed_task("Essay", "u5");
  conflict_feed.kind = TaskKind::Exam;
  TaskItem added = feed_task("New", "u3");
  added.extra["sourceUid"] = "u3";

  ImportResult r;
  r.tasks = {feed_task("Lab"), quiz_moved, conflict_feed, added};
  const FeedReconciliation rec = reconcile_feed("f", r, {}, {hand, stored, missing, conflict_mine});
  ASSERT_EQ(rec.tasks.size(), 5u);
  // Without ticked keys nothing is planned, whatever the statuses say.
  EXPECT_TRUE(plan_writes(rec, {}).new_tasks.empty());

  // The default plan has one new task and two updates, for Lab and Quiz. The Essay conflict and
  // the missing Old wait for the user.
  const FeedWrites defaults = plan_writes(rec, default_accepts(rec));
  ASSERT_EQ(defaults.new_tasks.size(), 1u);
  // A new task keeps the id it came with and receives the three link fields. The fingerprint is
  // taken from the feed's copy, so later edits can be measured against it.
  EXPECT_EQ(defaults.new_tasks[0].id, "srv-New");
  EXPECT_EQ(defaults.new_tasks[0].extra["sourceFeed"], "f");
  EXPECT_EQ(defaults.new_tasks[0].extra["sourceUid"], "u3");
  EXPECT_EQ(defaults.new_tasks[0].extra["sourceHash"], task_fingerprint(added));
  ASSERT_EQ(defaults.task_updates.size(), 2u);
  EXPECT_EQ(defaults.task_updates[0].id, "h");
  // The feed's Lab has no uid, so none is stamped; an empty one would have to be told apart from a
  // real one later.
  EXPECT_FALSE(defaults.task_updates[0].item.extra.contains("sourceUid"));
  // applying an adopt links the record and changes nothing the user sees
  const TaskItem adopted = apply_task_update(hand, defaults.task_updates[0]);
  EXPECT_TRUE(changes(hand, adopted).empty());
  // Extra fields of the user's own survive the update next to the link fields.
  EXPECT_EQ(adopted.extra["reminder"], true);
  EXPECT_EQ(adopted.extra["sourceFeed"], "f");
  EXPECT_EQ(defaults.task_updates[1].id, "t1");
  EXPECT_TRUE(defaults.removed_tasks.empty());

  AcceptedKeys all;
  for (const auto& e : rec.tasks) all.insert(entry_key(e));
  // A key that matches no entry is ignored, as can happen when a selection is older than the feed.
  all.insert("add:nobody::Nothing");
  const FeedWrites everything = plan_writes(rec, all);
  // Updates follow the order of the entries: Lab, Quiz, then Essay, which is why index 2 below is
  // the essay. A ticked missing entry turns into a removal by planner id.
  EXPECT_EQ(everything.task_updates.size(), 3u);
  EXPECT_EQ(everything.removed_tasks, (std::vector<std::string>{"t2"}));
  // the stamped copy carries the feed's fingerprint: the next refresh sees an update, not a
  // conflict
  TaskItem after = apply_task_update(conflict_mine, everything.task_updates[2]);
  TaskItem later = conflict_feed;
  later.due = make_date(2026, 4, 1);
  const auto next = tasks_only({later}, {after});
  EXPECT_EQ(next.tasks.at(0).status, EntryStatus::update);
}

TEST(FeedWritePlan, StampDropsAnEmptyOrOddUid) {
  // The old link fields are odd on purpose: the number must be removed, not kept, and the other
  // feed's name replaced. The task's own id is not touched.
  TaskItem t = feed_task("Lab");
  t.extra["sourceUid"] = 5;
  t.extra["sourceFeed"] = "old";
  const TaskItem stamped = stamp_task_source(t, "f", "");
  EXPECT_FALSE(stamped.extra.contains("sourceUid"));
  EXPECT_EQ(stamped.extra["sourceFeed"], "f");
  EXPECT_EQ(stamped.extra["sourceHash"], task_fingerprint(t));
  EXPECT_EQ(stamped.id, t.id);

  // a class's fingerprint covers meetings the update does not copy: a later feed change conflicts
  ClassItem mine = feed_class("Bio", "u1");
  mine.id = "c1";
  // A meeting the user added, which the feed does not know about.
  mine.additional_meetings.push_back({"m1", {4}, 600, 660, {}, {}});
  ClassItem incoming = feed_class("Bio", "u1");
  incoming.end = 610;
  ImportResult r;
  r.classes = {incoming};
  auto rec = reconcile_feed("f", r, {mine}, {});
  EXPECT_EQ(rec.classes.at(0).status, EntryStatus::conflict);
  // Accepts the conflict by its own key, as a user ticking it would. The record takes the feed's
  // fields but keeps m1, so its fingerprint does not fit even right after the write.
  const FeedWrites w = plan_writes(rec, {entry_key(rec.classes[0])});
  const ClassItem applied = apply_class_update(mine, w.class_updates.at(0));
  ClassItem again = incoming;
  again.end = 620;
  r.classes = {again};
  rec = reconcile_feed("f", r, {applied}, {});
  EXPECT_EQ(rec.classes.at(0).status, EntryStatus::conflict);
}

TEST(FeedReconcile, SameLabelAddsShareAKey) {
  // Two tasks with one title, no uid and different dates. The key holds no date, so both come out
  // with the same one.
  auto rec = tasks_only({feed_task("Lab"),
                         [] {
                           TaskItem t = feed_task("Lab");
                           t.due = make_date(2026, 5, 1);
                           return t;
                         }()},
                        {});
  ASSERT_EQ(rec.tasks.size(), 2u);
  EXPECT_EQ(entry_key(rec.tasks[0]), entry_key(rec.tasks[1]));
  // The two entries share one tick, and accepting that single key writes both tasks.
  EXPECT_EQ(default_accepts(rec).size(), 1u);
  EXPECT_TRUE(plan_writes(rec, {}).new_tasks.empty());
  EXPECT_EQ(plan_writes(rec, default_accepts(rec)).new_tasks.size(), 2u);
}

// One reconciliation whose first entry is the one under test.
template <typename T>
struct StatusCase {
  const char* label;
  // Feed copies, stored records and cancelled uids are the three inputs of one reconciliation.
  // Only the first resulting entry is checked, so a case should put its subject first.
  std::vector<T> feed;
  std::vector<T> planner;
  std::vector<std::string> cancelled;
  EntryStatus status;
  // The planner id the entry was matched to; unset when the feed copy is new to the planner.
  std::optional<std::string> existing;
  std::vector<std::string_view> changed;  // the fields of the entry's changes, in order
};

// Runs one table for tasks or classes. The type picks at compile time which half of the import
// result and the planner is filled, and the other half stays empty. Beyond the expected values,
// rules that hold for each status are checked as well, so a table entry needs no column for them.
template <typename T>
void check_status_cases(const std::vector<StatusCase<T>>& cases) {
  for (const StatusCase<T>& c : cases) {
    ImportResult r;
    if constexpr (std::is_same_v<T, TaskItem>) {
      r.tasks = c.feed;
    } else {
      r.classes = c.feed;
    }
    r.cancelled = c.cancelled;
    FeedReconciliation got;
    if constexpr (std::is_same_v<T, TaskItem>) {
      got = reconcile_feed("f", r, {}, c.planner);
    } else {
      got = reconcile_feed("f", r, c.planner, {});
    }
    // The two lists have different types, so the choice must be made at compile time for the
    // return type to be deduced. Returning a reference avoids copying the list.
    const auto& entries = [&]() -> const auto& {
      if constexpr (std::is_same_v<T, TaskItem>) {
        return got.tasks;
      } else {
        return got.classes;
      }
    }
    ();
    // Leaves the function at the first case without entries, since front on an empty list is
    // undefined; the cases after it are then not run.
    ASSERT_FALSE(entries.empty()) << c.label;
    const auto& entry = entries.front();
    // Compared as text so that a failure prints the status names.
    EXPECT_EQ(text(entry.status), text(c.status)) << c.label;
    EXPECT_EQ(entry.existing, c.existing) << c.label;
    std::vector<std::string_view> fields;
    for (const FieldChange& change : entry.changes) fields.push_back(change.field);
    EXPECT_EQ(fields, c.changed) << c.label;
    // Ticked by default exactly for what only brings the feed's own changes in.
    const bool ticked = c.status == EntryStatus::add || c.status == EntryStatus::adopt ||
                        c.status == EntryStatus::update;
    // The entry's own flag and the set of default keys have to agree, as the one is shown and the
    // other decides what is written.
    EXPECT_EQ(entry.accept, ticked) << c.label;
    EXPECT_EQ(default_accepts(got).contains(entry_key(entry)), ticked) << c.label;
    // A feed copy travels with the entry only when applying it would write it.
    const bool carries = ticked || c.status == EntryStatus::conflict;
    EXPECT_EQ(entry.item.has_value(), carries) << c.label;
    EXPECT_EQ(got.counts.at(c.status) >= 1, true) << c.label;
  }
}

// Works on a copy, so a case can vary a shared record in place and leave it intact for the others.
// The first argument selects the overload for tasks or classes.
TaskItem with(TaskItem t, const std::function<void(TaskItem&)>& change) {
  change(t);
  return t;
}
ClassItem with(ClassItem c, const std::function<void(ClassItem&)>& change) {
  change(c);
  return c;
}

// The counterpart of written for classes: stamped as feed "f" would stamp it, then given its
// planner id.
ClassItem written_class(const char* id, ClassItem from_feed) {
  from_feed = stamp_class_source(std::move(from_feed), "f",
                                 from_feed.extra.value("sourceUid", std::string()));
  from_feed.id = id;
  return from_feed;
}

TEST(FeedReconcile, EveryTaskStatusFromTheCasesThatLeadToIt) {
  using S = EntryStatus;
  // All cases vary these few records: the feed's task, the same task as stored by an earlier
  // refresh, and a hand-made twin without a link. The twin's title differs in case and leading
  // space, which does not prevent the match but can show up as a title change.
  const TaskItem lab = feed_task("Lab", "u1");
  const TaskItem stored = written("t1", lab);
  const auto moved = [](TaskItem& t) { t.due = make_date(2026, 3, 9); };
  const TaskItem hand = with(feed_task(" lab"), [](TaskItem& t) { t.id = "h1"; });
  // Matching comes first and decides between add and the rest; then deletion, differences and the
  // fingerprint settle the status. A fingerprint that is not text proves nothing about edits, so
  // it leads to a conflict. A deleted record stays unchanged with no changes listed, even when the
  // feed has moved the task.
  const std::vector<StatusCase<TaskItem>> cases = {
      {"new to the planner", {lab}, {}, {}, S::add, std::nullopt, {}},
      {"the same task written by another feed",
       {lab},
       {with(stored, [](TaskItem& t) { t.extra["sourceFeed"] = "g"; })},
       {},
       S::add,
       std::nullopt,
       {}},
      {"a hand-made task on another date",
       {lab},
       {with(hand, moved)},
       {},
       S::add,
       std::nullopt,
       {}},
      {"a hand-made twin, case and spaces aside",
       {feed_task("  LAB ", "u1")},
       {with(hand, [](TaskItem& t) { t.title = "  LAB "; })},
       {},
       S::adopt,
       "h1",
       {}},
      {"written without a uid, found by identity",
       {feed_task("Lab")},
       {written("t1", feed_task("Lab"))},
       {},
       S::adopt,
       "t1",
       {}},
      {"the feed moved it, the user did not",
       {with(lab, moved)},
       {stored},
       {},
       S::update,
       "t1",
       {"due"}},
      {"the feed made it an exam",
       {with(lab, [](TaskItem& t) { t.kind = TaskKind::Exam; })},
       {stored},
       {},
       S::update,
       "t1",
       {"kind"}},
      {"the feed gave it a time",
       {with(lab,
             [](TaskItem& t) {
               // Only the clock time is new here, and it is reported under the same field name as
               // a change of date.
               t.due_time = TimeOfDay{9, 0};
             })},
       {stored},
       {},
       S::update,
       "t1",
       {"due"}},
      {"the user renamed it and the feed moved it",
       {with(lab, moved)},
       {with(stored, [](TaskItem& t) { t.title = "Lab (mine)"; })},
       {},
       S::conflict,
       "t1",
       {"title", "due"}},
      {"a hand-made twin of another kind",
       {with(lab, [](TaskItem& t) { t.kind = TaskKind::Quiz; })},
       {hand},
       {},
       S::conflict,
       "h1",
       {"title", "kind"}},
      {"a fingerprint that is not text",
       {with(lab, moved)},
       {with(stored, [](TaskItem& t) { t.extra["sourceHash"] = 7; })},
       {},
       S::conflict,
       "t1",
       {"due"}},
      {"the same uid and nothing different", {lab}, {stored}, {}, S::unchanged, "t1", {}},
      {"the user deleted what the feed wrote",
       {with(lab, moved)},
       {with(stored, [](TaskItem& t) { t.deleted_at = 5; })},
       {},
       S::unchanged,
       "t1",
       {}},
      {"the user deleted a hand-made twin",
       {lab},
       {with(hand, [](TaskItem& t) { t.deleted_at = 5; })},
       {},
       S::unchanged,
       "h1",
       {}},
      {"gone from the feed, its uid cancelled", {}, {stored}, {"u1"}, S::withdrawn, "t1", {}},
      {"gone from the feed", {}, {stored}, {}, S::missing, "t1", {}},
      {"gone, another uid cancelled", {}, {stored}, {"u9"}, S::missing, "t1", {}},
      {"gone, written without a uid",
       {},
       {written("t2", feed_task("Old"))},
       {"u1"},
       S::missing,
       "t2",
       {}},
  };
  check_status_cases(cases);
}

TEST(FeedReconcile, EveryClassStatusFromTheCasesThatLeadToIt) {
  using S = EntryStatus;
  // Meets from 9:00 to 10:00 with a room, so time, days and room can each be changed on either
  // side.
  const ClassItem bio = with(feed_class("Bio", "u1"), [](ClassItem& c) { c.room = "A"; });
  const ClassItem stored = written_class("c1", bio);
  // Moves the end from 10:00 to 10:15 and leaves the start alone, because a different start makes
  // a hand-made class count as another one.
  const auto later_end = [](ClassItem& c) { c.end = 615; };
  const ClassItem hand = with(feed_class(" bio"), [](ClassItem& c) { c.id = "h1"; });
  // A missing room and an empty one count as equal, so such a twin is adopted without changes.
  // Linked classes are found by uid, which lets the feed move their days and still reach the same
  // record.
  const std::vector<StatusCase<ClassItem>> cases = {
      {"new to the planner", {bio}, {}, {}, S::add, std::nullopt, {}},
      {"a hand-made class at another time",
       {bio},
       {with(hand, [](ClassItem& c) { c.start = 600; })},
       {},
       S::add,
       std::nullopt,
       {}},
      {"a hand-made twin without a room where the feed's is empty",
       {with(feed_class("Bio", "u1"), [](ClassItem& c) { c.room = ""; })},
       {with(feed_class("Bio"), [](ClassItem& c) { c.id = "h1"; })},
       {},
       S::adopt,
       "h1",
       {}},
      {"the feed moved the end, the user did not",
       {with(bio, later_end)},
       {stored},
       {},
       S::update,
       "c1",
       {"time"}},
      {"the feed changed room and days",
       {with(bio,
             [](ClassItem& c) {
               // The changes come out as days before room although room is set first: the order is
               // fixed by the comparison.
               c.room = "B";
               c.days = {1};
             })},
       {stored},
       {},
       S::update,
       "c1",
       {"days", "room"}},
      {"the user changed the room, the feed the end",
       {with(bio, later_end)},
       {with(stored, [](ClassItem& c) { c.room = "Mine"; })},
       {},
       S::conflict,
       "c1",
       {"time", "room"}},
      {"the user added a meeting, the feed moved the end",
       {with(bio, later_end)},
       {with(stored,
             [](ClassItem& c) {
               // The added meeting is not listed among the changes, only the time is. It still
               // breaks the fingerprint, and that alone turns the feed's new end from an update
               // into a conflict.
               c.additional_meetings.push_back({"m1", {4}, 600, 660, {}, {}});
             })},
       {},
       S::conflict,
       "c1",
       {"time"}},
      {"the same uid and nothing different", {bio}, {stored}, {}, S::unchanged, "c1", {}},
      {"the user deleted what the feed wrote",
       {bio},
       {with(stored, [](ClassItem& c) { c.deleted_at = 5; })},
       {},
       S::unchanged,
       "c1",
       {}},
      {"gone from the feed, its uid cancelled", {}, {stored}, {"u1"}, S::withdrawn, "c1", {}},
      {"gone from the feed", {}, {stored}, {}, S::missing, "c1", {}},
  };
  check_status_cases(cases);
}

}  // namespace feed_reconcile_test
