/*
 * Runs merge_table over small hand-made sets of device and server records and checks the merged
 * list, the conflicts, the held ids and the new snapshot it fills in. The old snapshot stands for
 * the last agreement as a row hash per id, so a side counts as changed when its row hashes to
 * something else. Who wins depends on that comparison and on the conflict policy in the TableSpec.
 * Some tests carry the result one step further, into push_plans, plan_push or conflicted_copies,
 * because the snapshot a merge leaves decides what the next push sends. Others cover the repairs
 * made to merged records and the columns a partial write carries.
 */
#include "sync/merge.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "domain/planner_fixture.hpp"
#include "sync/planner_rows.hpp"

namespace quillmark::sync::merge {
namespace merge_test {

using domain::ClassItem;
using domain::GradeItem;
using domain::Note;
using domain::TaskItem;
using engine::Snapshot;

// The tests build their rows and hashes for the same user they hand to merge_table, so that a hash
// made here can equal the one the merge computes.
constexpr std::string_view kUser = "user-1";

// HoldDevice is what gives the Held outcome below: when both sides changed a task, the device
// keeps its record and the id is reported as held. The optional column may be absent from the row
// an older agreement was hashed from, and a null there must not read as an edit.
TableSpec<TaskItem> task_spec() {
  return {.table = "tasks",
          .row = [](const TaskItem& t, std::string_view user) { return to_row(t, user); },
          .id = [](const TaskItem& t) { return t.id; },
          .optional_columns = {"estimate_minutes"},
          .policy = ConflictPolicy::HoldDevice};
}

// With this policy the server's note goes into the merged list and the device's version is handed
// back through the conflicts, from which conflicted_copies makes a new note. Nothing is held.
TableSpec<Note> note_spec() {
  return {.table = "notes",
          .row = [](const Note& n, std::string_view user) { return to_row(n, user); },
          .id = [](const Note& n) { return n.id; },
          .optional_columns = {},
          .policy = ConflictPolicy::TakeServerKeepCopy};
}

// Goes through the row, so a field that no row carries, such as createdAt in a task's extra,
// leaves the hash unchanged.
std::string hash_of(const TaskItem& t) { return row_hash(to_row(t, kUser)); }

// The three versions of one task: the last agreement, this device's edit, the server's edit.
enum class Version { None, Base, DeviceEdit, ServerEdit };

// The id is "t1" for all versions, so they meet as one record in the merge. The same version made
// for both sides gives equal rows but unequal records, because of the extra field on the device's
// copy.
std::optional<TaskItem> version(Version v, bool on_device) {
  if (v == Version::None) return std::nullopt;
  TaskItem t = planner_fixture::task("t1", "Essay");
  if (v == Version::DeviceEdit) t.title = "Essay, device";
  if (v == Version::ServerEdit) t.title = "Essay, server";
  // A device-only field that never reaches a row shows which side's copy was taken.
  if (on_device) t.extra["createdAt"] = 1;
  return t;
}

// An outcome covers both the merged list and the new agreement. Nothing and DeleteOnServer both
// merge to an empty list and differ in the agreement alone: the first leaves none, the second
// keeps the base hash.
enum class Expect { Nothing, Server, Device, Held, DeleteOnServer };

// The two versions say what each side holds now. base says whether the old snapshot has a hash for
// the record, which is what tells a deletion from a record the other side has never seen: a server
// record missing here is deleted on the server with a base, and taken in without one.
struct Case {
  Version device;
  Version server;
  bool base;
  Expect expect;
};

// Every combination of device, server and base. A device holding the server's edit is the case
// of both sides making the same change. A record changed here that the server deleted stays, as
// a record never acknowledged, so the next push re-creates it. Where both sides hold the same row
// the device keeps its own record, with what no row carries.
const Case kCases[] = {
    {Version::None, Version::None, true, Expect::Nothing},
    {Version::None, Version::Base, true, Expect::DeleteOnServer},
    {Version::None, Version::ServerEdit, true, Expect::Server},
    {Version::Base, Version::None, true, Expect::Nothing},
    {Version::Base, Version::Base, true, Expect::Device},
    {Version::Base, Version::ServerEdit, true, Expect::Server},
    {Version::DeviceEdit, Version::None, true, Expect::Device},
    {Version::DeviceEdit, Version::Base, true, Expect::Device},
    {Version::DeviceEdit, Version::ServerEdit, true, Expect::Held},
    {Version::ServerEdit, Version::None, true, Expect::Device},
    {Version::ServerEdit, Version::Base, true, Expect::Device},
    {Version::ServerEdit, Version::ServerEdit, true, Expect::Device},
    {Version::None, Version::None, false, Expect::Nothing},
    {Version::None, Version::Base, false, Expect::Server},
    {Version::None, Version::ServerEdit, false, Expect::Server},
    {Version::Base, Version::None, false, Expect::Device},
    {Version::Base, Version::Base, false, Expect::Device},
    {Version::Base, Version::ServerEdit, false, Expect::Held},
    {Version::DeviceEdit, Version::None, false, Expect::Device},
    {Version::DeviceEdit, Version::Base, false, Expect::Held},
    {Version::DeviceEdit, Version::ServerEdit, false, Expect::Held},
    {Version::ServerEdit, Version::None, false, Expect::Device},
    {Version::ServerEdit, Version::Base, false, Expect::Held},
    {Version::ServerEdit, Version::ServerEdit, false, Expect::Device},
};

// Rebuilds both sides and the old snapshot from a case, merges them twice, and checks the first
// result against the expected outcome. For example, DeviceEdit against Base with a base gives
// Device, since the server still hashes to the agreement, while DeviceEdit against ServerEdit
// gives Held, since neither does.
TEST(MergeTable, EveryCombinationOfDeviceServerAndBase) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "device " << static_cast<int>(c.device) << ", server "
                                    << static_cast<int>(c.server) << ", base " << c.base);
    const auto d = version(c.device, true);
    const auto s = version(c.server, false);
    const std::string base_hash = hash_of(*version(Version::Base, false));
    Snapshot old_snapshot;
    // Without a base the old snapshot has no "tasks" table at all, so these cases also check that
    // a missing table is taken as no agreement.
    if (c.base) old_snapshot.tables["tasks"]["t1"] = base_hash;
    std::vector<TaskItem> device;
    if (d) device.push_back(*d);
    std::vector<TaskItem> server;
    if (s) server.push_back(*s);
    Snapshot fresh;
    const auto result = merge_table(device, server, old_snapshot, kUser, fresh, task_spec());
    // Looking the table up with at requires the merge to create it in the new snapshot even when
    // no record is left in it.
    const auto& entry = fresh.tables.at("tasks");
    // The device's hashes handed in (as a run hands the tick's) decide exactly the same.
    engine::RowHashes handed;
    for (const TaskItem& t : device) handed.emplace_back(t.id, hash_of(t));
    // The second run gets a snapshot of its own, so that nothing written by the first can make the
    // comparison below pass.
    Snapshot fresh_handed;
    const auto with_hashes =
        merge_table(device, server, old_snapshot, kUser, fresh_handed, task_spec(), {}, &handed);
    EXPECT_EQ(with_hashes.merged, result.merged);
    EXPECT_EQ(with_hashes.held, result.held);
    // Conflicts are compared by count here; the server record inside one is checked further down,
    // on the first result.
    EXPECT_EQ(with_hashes.conflicts.size(), result.conflicts.size());
    EXPECT_EQ(fresh_handed, fresh);

    switch (c.expect) {
      case Expect::Nothing:
        EXPECT_TRUE(result.merged.empty());
        EXPECT_TRUE(entry.empty());
        break;
      case Expect::Server:
        ASSERT_EQ(result.merged.size(), 1U);
        // The server's copy lacks createdAt, so equality with it also shows that the device's copy
        // was not the one taken.
        EXPECT_EQ(result.merged[0], *s);
        EXPECT_EQ(entry.at("t1"), hash_of(*s));
        break;
      case Expect::Device:
        ASSERT_EQ(result.merged.size(), 1U);
        EXPECT_EQ(result.merged[0], *d);
        if (s) {
          // When the device wins, the agreement still records the server's row, not the device's.
          // For DeviceEdit against Base the entry is the base hash, so the next push sees the
          // device's row differ from it and sends the edit. Storing the device's hash here would
          // make the edit look already sent.
          EXPECT_EQ(entry.at("t1"), hash_of(*s));
        } else {
          // With no server record there is nothing agreed, so the next push treats the device's
          // record as new.
          EXPECT_TRUE(entry.empty());
        }
        break;
      case Expect::Held:
        // Neither edit is lost: the device keeps its own, the server keeps its own, and the
        // agreement stays as it was so the conflict is found again.
        ASSERT_EQ(result.merged.size(), 1U);
        EXPECT_EQ(result.merged[0], *d);
        ASSERT_EQ(result.conflicts.size(), 1U);
        EXPECT_EQ(result.conflicts[0].server, s);
        EXPECT_EQ(result.held, std::vector<std::string>{"t1"});
        if (c.base) {
          EXPECT_EQ(entry.at("t1"), base_hash);
        } else {
          // There was no agreement before, and the merge must not invent one: an entry with either
          // side's hash would make the other side's edit look like the only change next time.
          EXPECT_FALSE(entry.contains("t1"));
        }
        break;
      case Expect::DeleteOnServer:
        EXPECT_TRUE(result.merged.empty());
        // The agreement stays while the device lacks the record, so the next push deletes it.
        EXPECT_EQ(entry.at("t1"), base_hash);
        break;
    }
    // Conflicts and held ids belong to the Held outcome alone, even where the device's record wins
    // over a different server row.
    if (c.expect != Expect::Held) {
      EXPECT_TRUE(result.conflicts.empty());
      EXPECT_TRUE(result.held.empty());
    }
  }
}

// Follows a deletion through to the push. The device lacks t1 and the server still holds it as
// agreed, so the merge keeps it out of the merged list but leaves its hash in the new snapshot.
// The push then finds an agreed id with no record behind it and plans a purge.
TEST(MergeTable, DeletedForGoodHereIsPurgedByTheNextPush) {
  const TaskItem gone = *version(Version::Base, false);
  Snapshot old_snapshot;
  old_snapshot.tables["tasks"]["t1"] = hash_of(gone);
  Snapshot fresh;
  const auto result = merge_table<TaskItem>({}, {gone}, old_snapshot, kUser, fresh, task_spec());
  // The planner passed to the push holds just what the merge returned, as the device would after
  // taking the result.
  engine::LocalPlanner after;
  after.tasks = result.merged;
  const auto plans = engine::push_plans(after, fresh, kUser);
  const auto tasks = std::find_if(plans.begin(), plans.end(),
                                  [](const engine::TablePush& p) { return p.table == "tasks"; });
  ASSERT_NE(tasks, plans.end());
  EXPECT_EQ(tasks->plan.purges, std::vector<std::string>{"t1"});
}

// The server sends b, a, b again and the device holds c, z, a. The result is b, a, c, z: b keeps
// the place of its first appearance but takes the content of its last, a is not repeated, and the
// device's own records follow in device order, not sorted.
TEST(MergeTable, ServerOrderFirstThenDeviceOnlyRecordsAndLaterDuplicatesCount) {
  TaskItem a = planner_fixture::task("a", "A");
  TaskItem b = planner_fixture::task("b", "B");
  TaskItem c = planner_fixture::task("c", "C");
  TaskItem z = planner_fixture::task("z", "Z");
  TaskItem b_later = b;
  b_later.title = "B again";
  Snapshot fresh;
  const auto result =
      merge_table<TaskItem>({c, z, a}, {b, a, b_later}, {}, kUser, fresh, task_spec());
  std::vector<std::string> ids;
  for (const TaskItem& t : result.merged) ids.push_back(t.id);
  EXPECT_EQ(ids, (std::vector<std::string>{"b", "a", "c", "z"}));
  EXPECT_EQ(result.merged[0].title, "B again");
  // The agreement must come from the same duplicate as the merged record, or the next run would
  // see a change that nobody made.
  EXPECT_EQ(fresh.tables.at("tasks").at("b"), hash_of(b_later));
}

// An empty server list is read record by record against the agreement. "new" has no hash and
// stays, "old" still matches its hash and is dropped as deleted on the server, and "edited" no
// longer matches and stays.
TEST(MergeTable, EmptyServerKeepsNewAndEditedRecordsAndDropsUnchangedAcknowledgedOnes) {
  TaskItem kept = planner_fixture::task("new", "Made here");
  TaskItem acked = planner_fixture::task("old", "Acknowledged");
  TaskItem acked_edited = planner_fixture::task("edited", "Acknowledged");
  Snapshot old_snapshot;
  old_snapshot.tables["tasks"]["old"] = hash_of(acked);
  old_snapshot.tables["tasks"]["edited"] = hash_of(acked_edited);
  // The title changes after the hash was stored. Changed before that, the record would match its
  // own agreement and be dropped as unchanged.
  acked_edited.title = "Acknowledged, edited here";
  Snapshot fresh;
  const auto result = merge_table<TaskItem>({kept, acked, acked_edited}, {}, old_snapshot, kUser,
                                            fresh, task_spec());
  EXPECT_EQ(result.merged, (std::vector<TaskItem>{kept, acked_edited}));
  EXPECT_TRUE(result.conflicts.empty());
  EXPECT_TRUE(result.held.empty());
  EXPECT_TRUE(fresh.tables.at("tasks").empty());
}

// The agreement was hashed from a row without estimate_minutes, while the device's row now carries
// the column as null. The two must still count as the same, so that the device is unchanged and
// the server's new title wins. Compared by plain hash, both sides would look edited and the task
// would be held as a conflict.
TEST(MergeTable, NullOptionalColumnMatchesABaseHashedWithoutIt) {
  TaskItem device = planner_fixture::task("t1", "Essay");
  const row::Row full_row = to_row(device, kUser);
  row::Row old_row;
  for (const auto& [column, value] : full_row.entries()) {
    if (column != "estimate_minutes") old_row.add(column, value);
  }
  Snapshot old_snapshot;
  old_snapshot.tables["tasks"]["t1"] = row_hash(old_row);
  TaskItem server = device;
  server.title = "Essay, server";
  Snapshot fresh;
  // The handed hash is that of the full row and does not equal the stored one, so the merge has to
  // find the match even when it is given hashes instead of computing them.
  const engine::RowHashes handed{{"t1", row_hash(full_row)}};
  // One pass lets the merge hash the device's records itself, the other hands the hashes in. The
  // cast gives both list elements one pointer type; with a bare nullptr the list's type could not
  // be deduced.
  for (const engine::RowHashes* hashes :
       {static_cast<const engine::RowHashes*>(nullptr), &handed}) {
    const auto result = merge_table<TaskItem>({device}, {server}, old_snapshot, kUser, fresh,
                                              task_spec(), {}, hashes);
    EXPECT_TRUE(result.conflicts.empty());
    EXPECT_EQ(result.merged, std::vector<TaskItem>{server});
  }
}

// The server list is empty, but both ids are named as unreadable, so their absence must not be
// taken as deletion. Without the names, t1 would match its agreement and be dropped, and t2,
// missing on both sides, would lose its entry. Both are reported as held, though t2 has no record
// here.
TEST(MergeTable, UnreadableServerRowLeavesTheDeviceRecordAndItsAgreementAlone) {
  TaskItem device = planner_fixture::task("t1", "Essay");
  TaskItem only_known = planner_fixture::task("t2", "Acknowledged, not on this device");
  Snapshot old_snapshot;
  old_snapshot.tables["tasks"]["t1"] = hash_of(device);
  old_snapshot.tables["tasks"]["t2"] = hash_of(only_known);
  Snapshot fresh;
  const auto result =
      merge_table<TaskItem>({device}, {}, old_snapshot, kUser, fresh, task_spec(), {"t1", "t2"});
  EXPECT_EQ(result.merged, std::vector<TaskItem>{device});
  EXPECT_EQ(fresh.tables.at("tasks"), old_snapshot.tables.at("tasks"));
  EXPECT_EQ(result.held, (std::vector<std::string>{"t1", "t2"}));
}

// The fixed date keeps two notes made here from differing in anything but the id, title and body
// they were asked for, apart from what the fixture itself sets.
Note note(std::string id, std::string title, std::string body) {
  Note n = planner_fixture::titled_note(std::move(title), std::move(body));
  n.id = std::move(id);
  n.date = "2026-03-01";
  return n;
}

// The device's note was edited and also marked deleted. In both passes the merged list is what the
// server has, one note or none, and the device's version survives as a conflict. Compare the
// deletion tests below, where an edited note that is still live stays under its own id instead.
TEST(MergeTable, NoteEditedHereAndEditedOrDeletedOnTheServerComesBackAsACopy) {
  const Note base = note("n1", "Lab 4", "base");
  Note device = note("n1", "  Lab 4 ", "device body");
  // A copy made from a deleted note has to stay deleted, so this value is looked for again on the
  // copy at the end of the loop.
  device.deleted_at = 50;
  const Note server = note("n1", "Lab 4", "server body");
  for (const bool server_deleted : {false, true}) {
    SCOPED_TRACE(server_deleted ? "deleted on the server" : "edited on the server");
    Snapshot old_snapshot;
    old_snapshot.tables["notes"]["n1"] = row_hash(to_row(base, kUser));
    std::vector<Note> on_server;
    if (!server_deleted) on_server.push_back(server);
    Snapshot fresh;
    const auto result =
        merge_table<Note>({device}, on_server, old_snapshot, kUser, fresh, note_spec());
    EXPECT_EQ(result.merged, on_server);
    EXPECT_TRUE(result.held.empty());
    if (server_deleted) {
      // The server no longer has the note, so its agreement goes too. If it stayed, the next push
      // would plan a purge for a row that is already gone.
      EXPECT_TRUE(fresh.tables.at("notes").empty());
    } else {
      EXPECT_EQ(fresh.tables.at("notes").at("n1"), row_hash(to_row(server, kUser)));
    }

    // The time and the id source are passed in, which lets the test expect exact values: 777 as
    // updated_at and "new" as the id. The title "  Lab 4 " is trimmed before the prefix is put in
    // front of it.
    const auto copies = conflicted_copies(result.conflicts, 777, [] { return std::string("new"); });
    ASSERT_EQ(copies.size(), 1U);
    EXPECT_EQ(copies[0].id, "new");
    EXPECT_EQ(copies[0].title, "Conflicted copy, Lab 4");
    EXPECT_EQ(copies[0].body, "device body");
    EXPECT_EQ(copies[0].updated_at, 777);
    EXPECT_EQ(copies[0].deleted_at, std::optional<domain::Instant>(50));
  }
}

// One table's record as last agreed and as edited on this device since.
template <class Record>
struct EditedHere {
  // Names the table in the spec and is the key for both snapshots, so it has to be the same string
  // throughout.
  const char* table;
  ConflictPolicy policy;
  Record base;
  Record edited;
  // The other device's edit of the record before it deleted it.
  std::function<void(Record&)> edit_elsewhere;
};

// What the other device did to the record meanwhile.
enum class Elsewhere { Deleted, EditedAndDeleted, SameEditAndDeleted, Removed };

// Merges a live edit on this device against four forms of deletion elsewhere: the agreed record
// marked deleted, one edited and then marked, one carrying the same edit and marked, and a row
// that is gone. In each the edit must win without a conflict or a held id, whatever the policy,
// and the next push must send it. Record needs id, deleted_at, equality and a to_row overload.
template <class Record>
void expect_edit_against_deletion_kept(const EditedHere<Record>& c) {
  const TableSpec<Record> spec{
      .table = c.table,
      .row = [](const Record& r, std::string_view user) { return to_row(r, user); },
      .id = [](const Record& r) { return r.id; },
      .optional_columns = {},
      .policy = c.policy};
  const auto hash = [](const Record& r) { return row_hash(to_row(r, kUser)); };
  for (const Elsewhere elsewhere : {Elsewhere::Deleted, Elsewhere::EditedAndDeleted,
                                    Elsewhere::SameEditAndDeleted, Elsewhere::Removed}) {
    SCOPED_TRACE(::testing::Message() << c.table << ", elsewhere " << static_cast<int>(elsewhere));
    Record deleted = elsewhere == Elsewhere::SameEditAndDeleted ? c.edited : c.base;
    deleted.deleted_at = 900;
    if (elsewhere == Elsewhere::EditedAndDeleted) c.edit_elsewhere(deleted);
    std::vector<Record> server;
    // A removed record leaves the server list empty, while the other three forms are still rows,
    // with deleted_at set. The expectations below tell them apart by whether this list is empty.
    if (elsewhere != Elsewhere::Removed) server.push_back(deleted);
    Snapshot old_snapshot;
    old_snapshot.tables[c.table][c.base.id] = hash(c.base);

    Snapshot fresh;
    const auto result = merge_table<Record>({c.edited}, server, old_snapshot, kUser, fresh, spec);
    EXPECT_EQ(result.merged, std::vector<Record>{c.edited});
    EXPECT_TRUE(result.conflicts.empty());
    EXPECT_TRUE(result.held.empty());
    // Where the table keeps copies, the other device's deleted version stays among the deleted
    // while it holds words the edit does not.
    const bool set_aside = c.policy == ConflictPolicy::TakeServerKeepCopy &&
                           (elsewhere == Elsewhere::Deleted ||
                            elsewhere == Elsewhere::EditedAndDeleted);
    // The list of outlived records holds the server's deleted version for notes in the first two
    // forms. It is empty when that version carries the same edit, when there is no row, and for
    // tables with HoldDevice.
    EXPECT_EQ(result.outlived, set_aside ? server : std::vector<Record>{});
    const engine::HashMap entry = fresh.table(c.table);
    if (server.empty()) {
      EXPECT_TRUE(entry.empty());
    } else {
      // The agreement is the hash of the deleted row. It differs from that of the live edit, and
      // this difference is what makes plan_push choose the record for an upsert.
      EXPECT_EQ(entry.at(c.base.id), hash(deleted));
    }
    // The next push sends the edit, over the deletion.
    const PushPlan plan = plan_push(entry, {{c.edited.id, to_row(c.edited, kUser)}});
    EXPECT_EQ(plan.upserts, (std::vector<std::pair<std::string, std::string>>{
                                {c.edited.id, hash(c.edited)}}));

    // Left as agreed here, the record takes the other device's deletion.
    Snapshot untouched;
    // The control case, with the same server state but no edit here. The merged list then equals
    // the server's: the record marked deleted, or nothing when the row is gone.
    const auto taken = merge_table<Record>({c.base}, server, old_snapshot, kUser, untouched, spec);
    EXPECT_EQ(taken.merged, server);
    EXPECT_TRUE(taken.conflicts.empty());
    EXPECT_TRUE(taken.outlived.empty());
  }
}

// Repeats the check for notes, tasks, grades and classes, since each has its own to_row and its
// own fields. Notes are the one table here whose policy keeps copies, so they alone expect
// outlived records.
TEST(MergeTable, AnEditHereAgainstADeletionElsewhereStaysLiveAndWholeUnderItsOwnId) {
  Note note_base = note("n1", "Links note", "First half");
  Note note_edited = note_base;
  note_edited.body = "First half and the rest";
  // Generic over the record type, so that one lambda serves the three records with a title. A
  // class has a name instead and gets its own below.
  const auto retitled = [](auto& record) { record.title += " (other device)"; };
  expect_edit_against_deletion_kept<Note>(
      {"notes", ConflictPolicy::TakeServerKeepCopy, note_base, note_edited, retitled});

  TaskItem task_base = planner_fixture::task("t1", "Essay");
  task_base.class_id = "c1";
  TaskItem task_edited = task_base;
  task_edited.notes = "Outline done";
  expect_edit_against_deletion_kept<TaskItem>(
      {"tasks", ConflictPolicy::HoldDevice, task_base, task_edited, retitled});

  const GradeItem grade_base{.id = "g1", .class_id = "c1", .title = "Quiz", .score = 7, .max = 10};
  GradeItem grade_edited = grade_base;
  grade_edited.score = 9;
  expect_edit_against_deletion_kept<GradeItem>(
      {"grades", ConflictPolicy::HoldDevice, grade_base, grade_edited, retitled});

  const ClassItem class_base = planner_fixture::named_class("c1", "Cell Biology");
  ClassItem class_edited = class_base;
  class_edited.room = "Lab 2";
  expect_edit_against_deletion_kept<ClassItem>(
      {"classes", ConflictPolicy::HoldDevice, class_base, class_edited,
       [](ClassItem& c) { c.name += " (other device)"; }});
}

// A title that is empty after trimming gives the bare prefix, with no comma and nothing behind it.
// Bytes inside a title must come through unchanged, as the last case shows.
TEST(ConflictedCopies, TitleIsTrimmedOfUnicodeSpaceAndByteOrderMarks) {
  const struct {
    std::string title;
    std::string expected;
  } cases[] = {
      {"", "Conflicted copy"},
      {" \t\n", "Conflicted copy"},
      {"\xEF\xBB\xBF\xE3\x80\x80", "Conflicted copy"},
      {"\xC2\xA0Lab 4\xE2\x80\x83", "Conflicted copy, Lab 4"},
      {"Caf\xC3\xA9 notes", "Conflicted copy, Caf\xC3\xA9 notes"},
  };
  for (const auto& c : cases) {
    // The device's note comes first, then the server's, then the id. The copy takes its title from
    // the first, so the "x" of the second must not show up.
    Conflict<Note> conflict{note("n", c.title, "b"), note("n", "x", "y"), "n"};
    EXPECT_EQ(conflicted_copies({conflict}, 1, random_uuid)[0].title, c.expected) << c.title;
  }
}

// Checks the textual form: 32 lowercase hex digits and 4 hyphens make 36 characters. The two calls
// must also give different values, since the copies use them as ids.
TEST(ConflictedCopies, IdsAreFreshVersionFourUuids) {
  const std::string a = random_uuid();
  const std::string b = random_uuid();
  EXPECT_NE(a, b);
  ASSERT_EQ(a.size(), 36U);
  EXPECT_EQ(a[14], '4');
  // Position 19 holds the variant digit, whose two top bits are 1 and 0, which leaves 8, 9, a and
  // b.
  EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
  for (std::size_t i : {8U, 13U, 18U, 23U}) EXPECT_EQ(a[i], '-');
  EXPECT_EQ(a.find_first_not_of("0123456789abcdef-"), std::string::npos);
}

// The four named fields are put back from the device even when the server's copy won: completedAt
// is 6 again, not 99. A key the device does not have, such as "other", stays, and a task unknown
// to the device is left untouched.
TEST(MergeRepairs, DeviceOnlyTaskFieldsComeBackWhicheverSideWon) {
  TaskItem device = planner_fixture::task("t1", "Essay");
  device.extra = {{"createdAt", 5},
                  {"completedAt", 6},
                  {"planningOverrideMinutes", 30},
                  {"gradeFollowUpSkippedAt", 7}};
  TaskItem server = planner_fixture::task("t1", "Essay");
  server.extra = {{"completedAt", 99}, {"other", true}};
  TaskItem stranger = planner_fixture::task("t9", "Only on the server");
  std::vector<TaskItem> merged{server, stranger};
  keep_device_task_fields(merged, {device});
  EXPECT_EQ(merged[0].extra, (domain::Json{{"createdAt", 5},
                                           {"completedAt", 6},
                                           {"planningOverrideMinutes", 30},
                                           {"gradeFollowUpSkippedAt", 7},
                                           {"other", true}}));
  EXPECT_EQ(merged[1], stranger);
}

// Here the merged value comes first and the device just fills gaps. g1 has no task id and gets
// "t-device", g2 keeps "t-new" over the device's "t-old", and g3 has no device record to take one
// from.
TEST(MergeRepairs, GradeTaskIdComesBackOnlyWhenMissing) {
  GradeItem device{.id = "g1", .task_id = "t-device"};
  GradeItem other_device{.id = "g2", .task_id = "t-old"};
  std::vector<GradeItem> merged{GradeItem{.id = "g1"}, GradeItem{.id = "g2", .task_id = "t-new"},
                                GradeItem{.id = "g3"}};
  keep_grade_task_ids(merged, {device, other_device});
  EXPECT_EQ(merged[0].task_id, std::optional<std::string>("t-device"));
  EXPECT_EQ(merged[1].task_id, std::optional<std::string>("t-new"));
  EXPECT_EQ(merged[2].task_id, std::nullopt);
}

}  // namespace merge_test
}  // namespace quillmark::sync::merge

namespace quillmark::sync::merge {
namespace merge_test {

// The new agreement keeps each row the server's row stands for beside its hash, so that a push
// can send only what changed since; a held conflict keeps its old agreement, and no row for it.
TEST(MergeTable, TheAgreedRowsStandBesideTheirHashes) {
  // Both sides move away from this version, so "held" becomes a conflict, while "fresh" is known
  // to the server alone and is simply taken.
  const TaskItem agreed = planner_fixture::task("held", "Essay");
  TaskItem here = agreed;
  here.title = "Essay, mine";
  TaskItem there = agreed;
  there.title = "Essay, theirs";
  const TaskItem fresh = planner_fixture::task("fresh", "Lab");
  Snapshot old_snapshot;
  old_snapshot.tables["tasks"]["held"] = hash_of(agreed);
  Snapshot new_snapshot;
  merge_table<TaskItem>({here}, {there, fresh}, old_snapshot, kUser, new_snapshot, task_spec());
  EXPECT_EQ(new_snapshot.tables.at("tasks").at("held"), hash_of(agreed));
  const auto& rows = new_snapshot.rows.at("tasks");
  EXPECT_FALSE(rows.contains("held"));
  ASSERT_TRUE(rows.contains("fresh"));
  EXPECT_EQ(rows.at("fresh"), to_row(fresh, kUser).to_json());
  // The stored text must hash to the stored hash. agreed_row_of compares the two before it lets a
  // row be used, so a row serialized in another way would be ignored.
  EXPECT_EQ(hash::hash_row(rows.at("fresh")), new_snapshot.tables.at("tasks").at("fresh"));
}

// An edit over a row still as agreed writes its key and the columns it changed, a column the
// agreed row lacks among them; an agreed row counts only while it is the agreed hash's.
TEST(ChangedColumns, AnEditWritesItsKeyAndWhatItChanged) {
  // Against the agreed row, title differs and kind is missing there, so both are written. notes
  // and done are equal and left out, and a null on both sides counts as equal. id and user_id go
  // along though they did not change.
  const row::Row edited{{"id", "t"}, {"user_id", "u"}, {"title", "New"}, {"notes", nullptr},
                        {"done", false},  {"kind", "lab"}};
  const domain::Json agreed = {
      {"id", "t"}, {"user_id", "u"}, {"title", "Old"}, {"notes", nullptr}, {"done", false}};
  EXPECT_EQ(changed_columns(edited, agreed),
            (row::Row{{"id", "t"}, {"user_id", "u"}, {"title", "New"}, {"kind", "lab"}}));
  const std::string text = agreed.dump();
  EXPECT_EQ(agreed_row_of(&text, hash::hash_row(text)), agreed);
  // The text is readable but belongs to another hash, so no row comes back. The same happens with
  // a null pointer, when no row was stored for the hash.
  EXPECT_EQ(agreed_row_of(&text, hash::hash_row("{}")), std::nullopt);
  EXPECT_EQ(agreed_row_of(nullptr, hash::hash_row(text)), std::nullopt);
}

}  // namespace merge_test
}  // namespace quillmark::sync::merge
