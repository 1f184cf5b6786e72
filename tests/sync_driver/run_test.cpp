/*
 * Runs syncs of a device against the in-memory backend and checks what both ends hold afterwards.
 * A test typically seeds server rows, local records and the hashes last agreed on, starts a pull
 * (`true`) or a push (`false`), then looks at the records, the snapshot of agreements, the shared
 * status and the backend's log. Most outcomes turn on comparing three versions of a record: the
 * agreed one, the device's and the server's. The last tests leave the runs aside and check how
 * kept JSON is rewritten and read, and how the client's settings are validated.
 */
#include "app/sync/run.hpp"
#include "app/sync/local_planner.hpp"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "domain/planner_fixture.hpp"
#include "storage/database.hpp"
#include "storage/storage_test_support.hpp"
#include "sync/merge.hpp"
#include "sync/planner_rows.hpp"
#include "sync_driver/fake_backend.hpp"
#include "sync_driver/sync_device.hpp"

namespace quillmark::app::sync_driver {
namespace run_test {

using domain::Json;
using sync::SyncStatus;
using sync::client::SyncError;
using testing::Device;
using testing::FakeBackend;
using testing::hash_of;
using testing::kNow;
using testing::kUser;
using testing::row_json;

domain::TaskItem task(std::string id, std::string title) {
  return planner_fixture::task(std::move(id), std::move(title));
}

// Keeps the order in which the device lists its tasks, so comparing against a literal vector
// checks order as well as content.
std::vector<std::string> task_titles(Device& device) {
  std::vector<std::string> out;
  for (const auto& t : device.capture().tasks) out.push_back(t.id + ":" + t.title);
  return out;
}

TEST(SyncRun, FirstPullTakesEveryServerRecordAndAcknowledgesWhatTheServerHolds) {
  FakeBackend backend;
  // No agreement is seeded, so the row is neither an edit nor a deletion to the device, just new.
  backend.put("tasks", row_json(sync::merge::to_row(task("t1", "Essay"), kUser)));
  backend.put("game_state", Json{{"user_id", kUser}, {"data", {{"xp", 40}}}});
  Device device;

  sync_in_background(device.run(backend, true));

  EXPECT_EQ(task_titles(device), std::vector<std::string>{"t1:Essay"});
  EXPECT_EQ(device.capture().game, (Json{{"xp", 40}}));
  const auto snapshot = device.snapshot();
  // The expected hash is made from the record as the device now holds it, so this also shows that
  // storing the row did not alter it: a difference would look like a local edit at the next push.
  EXPECT_EQ(snapshot.tables.at("tasks").at("t1"),
            hash_of(sync::merge::to_row(device.capture().tasks[0], kUser)));
  EXPECT_TRUE(snapshot.game_hash.has_value());
  EXPECT_TRUE(device.shared->is_synced_for(kUser));
  EXPECT_EQ(device.shared->last_pull_ms.load(), kNow);
  EXPECT_TRUE(device.shared->reload_requested);
  EXPECT_FALSE(device.shared->in_flight);
  // No profile on the server: the device's still waits to be pushed.
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Syncing{}});
}

TEST(SyncRun, PushThenPullConvergesAndASecondPushSendsNothing) {
  FakeBackend backend;
  Device device;
  ASSERT_TRUE(device.db().tasks().save(task("t1", "Essay"), 1));
  ASSERT_TRUE(device.db().tasks().save(task("t2", "Lab"), 1));

  sync_in_background(device.run(backend, false));
  // A push that succeeds still leaves the status at Syncing; it is the pull further down that
  // turns it to Synced.
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Syncing{}});
  EXPECT_TRUE(device.shared->pushed_since_pull);
  EXPECT_EQ(backend.tables["tasks"].size(), 2U);
  // The profile and the game state go up even though the test saved neither, since the server has
  // no row for them yet.
  EXPECT_EQ(backend.tables["profiles"].size(), 1U);
  EXPECT_EQ(backend.tables["game_state"].size(), 1U);

  sync_in_background(device.run(backend, true));
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Synced{}});
  EXPECT_FALSE(device.shared->pushed_since_pull);

  // Emptied so that the counts below cover the last push alone and not the first, which did write.
  backend.log.clear();
  sync_in_background(device.run(backend, false));
  EXPECT_EQ(backend.count("POST tasks") + backend.count("POST profiles") +
                backend.count("POST game_state") + backend.count("DELETE tasks"),
            0U);
}

// An agreement without a local record is what marks a deletion made here. The server's row still
// hashes to the agreed value, so nobody changed it since and the deletion stands. A record that is
// merely new, like t2, has no agreement and is taken.
TEST(SyncRun, RecordDeletedForGoodWhileOfflineIsDeletedOnTheServerNotRestored) {
  FakeBackend backend;
  const auto gone = sync::merge::to_row(task("t1", "Old essay"), kUser);
  backend.put("tasks", row_json(gone));
  backend.put("tasks", row_json(sync::merge::to_row(task("t2", "From the other device"), kUser)));
  Device device;
  // Acknowledged before, then purged here while offline; a fresh launch starts with a pull.
  ASSERT_TRUE(device.db().sync().acknowledge_push(kUser, "tasks", {{"t1", hash_of(gone)}}, {}));

  sync_in_background(device.run(backend, true));
  EXPECT_EQ(task_titles(device), std::vector<std::string>{"t2:From the other device"});

  sync_in_background(device.run(backend, false));
  // The log runs over both syncs, so this means one deletion in total.
  EXPECT_EQ(backend.count("DELETE tasks"), 1U);
  EXPECT_FALSE(backend.tables["tasks"].contains("t1"));
  EXPECT_TRUE(backend.tables["tasks"].contains("t2"));
  // The agreement goes with the row. Left in place, it would go on describing a deletion that is
  // already done.
  EXPECT_FALSE(device.snapshot().tables["tasks"].contains("t1"));
}

// A class deleted for good on one device while another added a task to it: the task's class id
// names a class no one holds, so it is the Inbox's, here and on the server.
TEST(SyncRun, ATaskWhoseClassNoOneHoldsSyncsAsAnInboxTask) {
  FakeBackend backend;
  const auto english = planner_fixture::named_class("eng", "English");
  backend.put("classes", row_json(sync::merge::to_row(english, kUser)));
  // Three tasks, three situations: t1 names a class found on neither side, t2 names one the server
  // has, and t3 names one that this pull removes from the device.
  auto stray = task("t1", "Lab report");
  stray.class_id = "gone";
  auto essay = task("t2", "Essay");
  essay.class_id = "eng";
  backend.put("tasks", row_json(sync::merge::to_row(stray, kUser)));
  backend.put("tasks", row_json(sync::merge::to_row(essay, kUser)));
  Device device;
  // Added here to a class the server once acknowledged and that was since deleted for good.
  const auto physics = planner_fixture::named_class("phys", "Physics");
  // Saved and acknowledged here but absent from the server: unchanged on this side and gone on the
  // other, so the pull drops the class. Without the acknowledgement it would count as new and be
  // pushed.
  ASSERT_TRUE(device.db().classes().save(physics, 1));
  ASSERT_TRUE(device.db().sync().acknowledge_push(
      kUser, "classes", {{"phys", hash_of(sync::merge::to_row(physics, kUser))}}, {}));
  auto late = task("t3", "Problem set");
  late.class_id = "phys";
  // Never acknowledged, so the pull has to keep the task itself and clear only its class.
  ASSERT_TRUE(device.db().tasks().save(late, 1));

  sync_in_background(device.run(backend, true));
  std::map<std::string, std::string> class_of;
  for (const auto& t : device.capture().tasks) class_of[t.id] = t.class_id;
  // The device marks an Inbox task with an empty class id; the server rows checked further down
  // hold null in that column.
  EXPECT_EQ(class_of, (std::map<std::string, std::string>{{"t1", ""}, {"t2", "eng"}, {"t3", ""}}));
  ASSERT_EQ(device.capture().classes.size(), 1U);

  sync_in_background(device.run(backend, false));
  EXPECT_EQ(backend.tables["tasks"].at("t1").at("class_id"), nullptr);
  EXPECT_EQ(backend.tables["tasks"].at("t2").at("class_id"), "eng");
  EXPECT_EQ(backend.tables["tasks"].at("t3").at("class_id"), nullptr);

  // Agreed from then on: another round sends no task again.
  sync_in_background(device.run(backend, true));
  backend.log.clear();
  sync_in_background(device.run(backend, false));
  EXPECT_EQ(backend.count("POST tasks"), 0U);
}

// Starts like a record purged here, with an agreement and no local row, but the server's hash no
// longer matches the agreed one. The edit made there outweighs the deletion, so no typed words are
// lost.
TEST(SyncRun, RecordDeletedHereButEditedOnTheServerComesBack) {
  FakeBackend backend;
  const auto base = sync::merge::to_row(task("t1", "Essay"), kUser);
  backend.put("tasks", row_json(sync::merge::to_row(task("t1", "Essay, edited"), kUser)));
  Device device;
  ASSERT_TRUE(device.db().sync().acknowledge_push(kUser, "tasks", {{"t1", hash_of(base)}}, {}));

  sync_in_background(device.run(backend, true));

  EXPECT_EQ(task_titles(device), std::vector<std::string>{"t1:Essay, edited"});
}

// All three versions of t1 differ: "Essay" agreed, "Essay, mine" here and "Essay, theirs" on the
// server. No side can be chosen without losing an edit, so t1 is held, while t2 comes down and t3
// goes up.
TEST(SyncRun, ConflictOutsideNotesHoldsThatRecordAndLetsEveryOtherRowSync) {
  FakeBackend backend;
  const auto base = sync::merge::to_row(task("t1", "Essay"), kUser);
  backend.put("tasks", row_json(sync::merge::to_row(task("t1", "Essay, theirs"), kUser)));
  backend.put("tasks", row_json(sync::merge::to_row(task("t2", "New elsewhere"), kUser)));
  Device device;
  ASSERT_TRUE(device.db().sync().acknowledge_push(kUser, "tasks", {{"t1", hash_of(base)}}, {}));
  ASSERT_TRUE(device.db().tasks().save(task("t1", "Essay, mine"), 1));
  ASSERT_TRUE(device.db().tasks().save(task("t3", "Made here"), 1));

  sync_in_background(device.run(backend, true));

  // The device's rows stay where they are stored; the server's new one comes after them.
  EXPECT_EQ(task_titles(device),
            (std::vector<std::string>{"t1:Essay, mine", "t3:Made here", "t2:New elsewhere"}));
  // The status carries the described error as text, so the expected value is built through the
  // same `describe()` and follows any change of wording.
  const SyncStatus held_status{
      SyncStatus::Failed{SyncError{SyncError::Conflicts{1, "tasks"}}.describe()}};
  EXPECT_EQ(device.shared->status(), held_status);
  // A held record does not undo the pull: the device still counts as synced for this user,
  // although the status reports a failure.
  EXPECT_TRUE(device.shared->is_synced_for(kUser));
  // The agreement must stay at the old base. Moved to the server's version, it would make "Essay,
  // mine" look like an edit on one side only, and the next push would overwrite the other device's
  // words.
  EXPECT_EQ(device.snapshot().tables["tasks"].at("t1"), hash_of(base));

  // The next push sends the new record but leaves the server's version of the held one alone.
  sync_in_background(device.run(backend, false));
  EXPECT_EQ(backend.tables["tasks"].at("t1").at("title"), "Essay, theirs");
  EXPECT_TRUE(backend.tables["tasks"].contains("t3"));
}

TEST(SyncRun, UnreadableAndForeignRowsAreLeftOutWhileEveryOtherRowSyncs) {
  FakeBackend backend;
  domain::Note mine = planner_fixture::titled_note("Lab 4", "kept here");
  mine.id = "n1";
  mine.date = "2026-03-01";
  const auto agreed = sync::merge::to_row(mine, kUser);
  // Begins as the row both sides agreed on; only the two spoilt columns make it unreadable. The
  // backend shows the odd `updated_at` as given, since a row put with a string there keeps it
  // until the next write.
  Json broken = row_json(agreed);
  broken["date"] = nullptr;
  broken["updated_at"] = "not a time";
  backend.put("notes", broken);
  // Sits in the same table under its own id but belongs to another user, so the device has to tell
  // it apart by its contents.
  backend.put("tasks", row_json(sync::merge::to_row(task("t9", "Someone else's"), "user-2")));
  backend.put("tasks", row_json(sync::merge::to_row(task("t1", "Essay"), kUser)));
  Device device;
  ASSERT_TRUE(device.db().notes().save(mine));
  // With this agreement in place, treating the unreadable row as absent would read as a deletion
  // on the server and remove the note here. The checks below show that the note and its agreement
  // both stay.
  ASSERT_TRUE(device.db().sync().acknowledge_push(kUser, "notes", {{"n1", hash_of(agreed)}}, {}));

  sync_in_background(device.run(backend, true));

  EXPECT_EQ(task_titles(device), std::vector<std::string>{"t1:Essay"});
  const auto notes = device.capture().notes;
  ASSERT_EQ(notes.size(), 1U);
  EXPECT_EQ(notes[0].body, "kept here");
  EXPECT_EQ(device.snapshot().tables["notes"].at("n1"), hash_of(agreed));
  EXPECT_FALSE(device.snapshot().tables["tasks"].contains("t9"));
  EXPECT_EQ(device.shared->status(),
            SyncStatus{SyncStatus::Failed{
                "Some cloud data could not be read. Your local work is still saved."}});
  EXPECT_TRUE(device.shared->is_synced_for(kUser));
}

// Game progress is one document: it is taken or kept whole, never merged key by key. When both
// sides changed, xp 55 with the cat stays and the server's xp 90 is dropped.
TEST(SyncRun, GameProgressMadeOfflineSurvivesAPull) {
  const Json agreed{{"xp", 50}};
  const Json offline{{"xp", 55}, {"pet", "cat"}};
  const Json elsewhere{{"xp", 90}};
  const struct {
    const char* name;
    Json device;
    bool acknowledged;
    Json server_data;
    Json expected;
  } cases[] = {
      {"neither side changed", agreed, true, agreed, agreed},
      {"only the server changed", agreed, true, elsewhere, elsewhere},
      {"only this device changed", offline, true, agreed, offline},
      {"both changed: this device's progress is kept whole", offline, true, elsewhere, offline},
      {"changed here while the server's data was wiped", offline, true, nullptr, offline},
      // Without a last agreement nothing counts as changed here, as for the profile.
      {"never acknowledged", offline, false, elsewhere, elsewhere},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBackend backend;
    backend.put("game_state", Json{{"user_id", kUser}, {"data", c.server_data}});
    Device device;
    // Stored key by key, as the kept map holds them, whereas the server has the whole object in
    // one `data` column.
    for (const auto& [key, value] : c.device.items()) {
      ASSERT_TRUE(device.db().kept().save(key, value, 1));
    }
    if (c.acknowledged) {
      // Of the two hashes the first is the profile's, left unset here, and the second the game
      // state's. It is made from `agreed` in each acknowledged case, whatever the two sides hold
      // now.
      ASSERT_TRUE(device.db().sync().save_state(
          kUser, std::nullopt, hash_of(sync::planner::game_state_row(agreed, kUser)), 1));
    }

    sync_in_background(device.run(backend, true));

    EXPECT_EQ(device.capture().game, c.expected);
    // The agreement records what the server holds, so progress kept here is pushed next.
    const Json server_game = c.server_data.is_object() ? c.server_data : Json::object();
    // Recording the device's version instead would make kept progress look already sent, and the
    // push below would skip it.
    EXPECT_EQ(device.snapshot().game_hash,
              hash_of(sync::planner::game_state_row(server_game, kUser)));

    backend.log.clear();
    sync_in_background(device.run(backend, false));
    // A push is due only where the outcome differs from the server's data: with xp 50 there and xp
    // 55 kept here, one; where the server's xp 90 was taken, none. Wiped data counts as an empty
    // object, so that case pushes too.
    EXPECT_EQ(backend.count("POST game_state"), c.expected == server_game ? 0U : 1U);
    EXPECT_EQ(backend.tables["game_state"].at(std::string(kUser)).at("data"), c.expected);
  }
}

// The profile changed on both sides since the agreement: fields changed on one side each are
// merged and pushed; a field changed on both apart keeps this device's value and holds the
// profile off the server, the server's other changes taken.
TEST(SyncRun, AProfileChangedOnBothSidesIsMergedByFieldOrHeld) {
  domain::Profile agreed;
  agreed.username = "Sam";
  const struct {
    const char* name;
    std::string here;
    std::string there;
    bool held;
  } cases[] = {
      {"the name here, the theme there", "Ana", "Sam", false},
      {"the name on both sides apart", "Ana", "Bea", true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    FakeBackend backend;
    domain::Profile server = agreed;
    server.username = c.there;
    // Set in both cases, so each of them has a change of the server's that must arrive even when
    // the name is in dispute.
    server.theme = domain::ProfileTheme::Dark;
    backend.put("profiles", row_json(sync::planner::profile_row(server, kUser)));
    Device device;
    const auto agreed_row = sync::planner::profile_row(agreed, kUser);
    ASSERT_TRUE(device.db().sync().save_state(kUser, hash_of(agreed_row), std::nullopt, 1));
    // The hash saved above can only tell that something changed. Finding out which field changed
    // on which side takes the agreed values themselves, so the row is stored as well.
    ASSERT_TRUE(device.db().sync().save_profile_row(kUser, agreed_row.to_json()));
    domain::Profile mine = agreed;
    mine.username = c.here;
    ASSERT_TRUE(device.db().profile().save(mine, 1));

    sync_in_background(device.run(backend, true));
    const SyncStatus held_status{
        SyncStatus::Failed{SyncError{SyncError::Conflicts{1, "profiles"}}.describe()}};
    // Compares two booleans, so it also fails if the case that merges cleanly reports a conflict.
    EXPECT_EQ(device.shared->status() == held_status, c.held);
    backend.log.clear();
    sync_in_background(device.run(backend, false));

    const domain::Profile now_here = device.capture().profile;
    EXPECT_EQ(now_here.username, "Ana");
    EXPECT_EQ(now_here.theme, domain::ProfileTheme::Dark);
    const Json& on_server = backend.tables["profiles"].at(std::string(kUser));
    // While held, the server keeps "Bea" although the device shows "Ana"; merged, both end at
    // "Ana" with the dark theme.
    EXPECT_EQ(on_server.at("username"), c.held ? "Bea" : "Ana");
    EXPECT_EQ(on_server.at("theme"), "dark");
    EXPECT_EQ(backend.count("POST profiles"), c.held ? 0U : 1U);
  }
}

// Notes are not held on conflict as tasks are. The server's version keeps the id n1, and the
// device's text moves to a new note whose title says so, so both bodies survive.
TEST(SyncRun, NoteEditedOnBothSidesKeepsBothVersions) {
  FakeBackend backend;
  domain::Note base = planner_fixture::titled_note("Lab 4", "base");
  base.id = "n1";
  base.date = "2026-03-01";
  domain::Note theirs = base;
  theirs.body = "theirs";
  backend.put("notes", row_json(sync::merge::to_row(theirs, kUser)));
  Device device;
  ASSERT_TRUE(device.db().sync().acknowledge_push(
      kUser, "notes", {{"n1", hash_of(sync::merge::to_row(base, kUser))}}, {}));
  domain::Note mine = base;
  mine.body = "mine";
  ASSERT_TRUE(device.db().notes().save(mine));

  sync_in_background(device.run(backend, true));

  std::vector<std::string> notes;
  for (const auto& n : device.capture().notes) notes.push_back(n.id + ":" + n.title + ":" + n.body);
  // Sorted because the test is about which notes exist, not the order in which they are listed.
  std::sort(notes.begin(), notes.end());
  EXPECT_EQ(notes,
            (std::vector<std::string>{"copy-1:Conflicted copy, Lab 4:mine", "n1:Lab 4:theirs"}));
}

TEST(SyncRun, RefusedTokenIsRetriedOnceWithAFreshOne) {
  const struct {
    int refusals;
    bool succeeds;
  } cases[] = {{1, true}, {2, false}};
  for (const auto& c : cases) {
    FakeBackend backend;
    int refused = 0;
    backend.fault = [&](const net::HttpRequest&, const std::string& what)
        -> std::optional<std::expected<net::HttpResponse, std::string>> {
      // Counts refusals and not requests, so the store answers again once the case's number is
      // used up. Refused posts never reach the tables.
      if (what != "POST profiles" || refused >= c.refusals) return std::nullopt;
      ++refused;
      return net::HttpResponse{.status = 401, .body = R"({"message":"JWT expired"})"};
    };
    Device device;
    sync_in_background(device.run(backend, false));
    // The run first asks for a token without forcing a refresh, then once with it. The list is the
    // same for two refusals, which shows that the second one ends the run instead of starting
    // another round.
    EXPECT_EQ(device.refreshes, (std::vector<bool>{false, true})) << c.refusals;
    EXPECT_EQ(device.shared->failures(), c.succeeds ? 0U : 1U) << c.refusals;
    EXPECT_EQ(backend.tables["profiles"].size(), c.succeeds ? 1U : 0U) << c.refusals;
    // Holds for the failed case too: its last request is the retry, already sent with the new
    // token.
    EXPECT_EQ(backend.tokens.back(), "Bearer fresh-token");
  }
}

TEST(SyncRun, FailedTableKeepsEarlierAcknowledgementsAndTheNextPushResumes) {
  FakeBackend backend;
  bool fail_tasks = true;
  backend.fault =
      [&](const net::HttpRequest&,
          const std::string& what) -> std::optional<std::expected<net::HttpResponse, std::string>> {
    // An unexpected value stands for a connection that broke, with no HTTP reply at all, unlike
    // the 401 above.
    if (what == "POST tasks" && fail_tasks) return std::unexpected(std::string("connection reset"));
    return std::nullopt;
  };
  Device device;
  ASSERT_TRUE(device.db().classes().save(
      planner_fixture::course("c1", "Biology", {1}, planner_fixture::hm(9),
                              planner_fixture::hm(10)),
      1));
  ASSERT_TRUE(device.db().tasks().save(task("t1", "Essay"), 1));

  sync_in_background(device.run(backend, false));
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Offline{4}});
  // The retry is put off by 1,000 milliseconds from the device's clock after this first failure.
  EXPECT_EQ(device.shared->next_attempt_ms(), kNow + 1'000);
  EXPECT_TRUE(device.snapshot().profile_hash.has_value());
  // Tables are acknowledged as they succeed and not at the end of the push, so the failure at
  // tasks takes nothing back from the profile and the classes sent before it.
  EXPECT_TRUE(device.snapshot().tables["classes"].contains("c1"));
  EXPECT_FALSE(device.snapshot().tables["tasks"].contains("t1"));

  fail_tasks = false;
  backend.log.clear();
  sync_in_background(device.run(backend, false));
  // Compares the whole log, order included: the second push starts at the table that failed, goes
  // on to the game state behind it and sends nothing already acknowledged.
  EXPECT_EQ(backend.log, (std::vector<std::string>{"POST tasks", "POST game_state"}));
}

// Acknowledgements are saved beside the writes: a push whose saving fails is reported as failed,
// and the next one finds the edits the server took and acknowledges them without writing any
// twice; none is lost.
TEST(SyncRun, AcknowledgementsThatCannotBeSavedFailThePushAndTheNextCatchesUp) {
  FakeBackend backend;
  Device device;
  constexpr int kTasks = 20;
  for (int i = 0; i < kTasks; ++i) {
    ASSERT_TRUE(device.db().tasks().save(task("t" + std::to_string(i), "Essay"), 1));
  }
  sync_in_background(device.run(backend, false));
  ASSERT_EQ(device.shared->failures(), 0U);
  // The tasks are on the server and acknowledged by now, so these edits go out as updates
  // conditional on a version, one PATCH for each task.
  for (int i = 0; i < kTasks; ++i) {
    ASSERT_TRUE(device.db().tasks().save(task("t" + std::to_string(i), "Essay, edited"), 2));
  }
  {
    storage::testing::RawDb raw(device.db().path());
    // Makes SQLite refuse new acknowledgements for tasks only. The tasks themselves and the other
    // tables' agreements can still be saved, so the server takes edits that the device cannot note
    // down.
    raw.exec(
        "CREATE TRIGGER refuse_tasks BEFORE INSERT ON sync_snapshot WHEN NEW.tbl = 'tasks' "
        "BEGIN SELECT RAISE(ABORT, 'disk full'); END");
  }
  backend.log.clear();
  sync_in_background(device.run(backend, false));
  EXPECT_EQ(device.shared->failures(), 1U);
  EXPECT_NE(device.shared->status(), SyncStatus{SyncStatus::Syncing{}});
  const std::size_t written_first = backend.count("PATCH tasks");
  // How many updates go out before the failed save is noticed is not fixed, so the test asks for
  // at least one and keeps the number for the sum below.
  EXPECT_GE(written_first, 1U);

  storage::testing::RawDb(device.db().path()).exec("DROP TRIGGER refuse_tasks");
  backend.log.clear();
  sync_in_background(device.run(backend, false));
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::Syncing{}});
  // Each PATCH names one task, so the sum proves that none was sent twice: if 8 went out before
  // the failure, the second push must send the other 12. Resending an accepted edit would take the
  // total above 20.
  EXPECT_EQ(written_first + backend.count("PATCH tasks"), static_cast<std::size_t>(kTasks));
  const auto acked = device.snapshot().tables["tasks"];
  // Includes the edits accepted during the failed push: their agreements must have caught up
  // without another write.
  for (const domain::TaskItem& t : device.capture().tasks) {
    EXPECT_EQ(acked.at(t.id), hash_of(sync::merge::to_row(t, kUser))) << t.id;
  }
  for (const auto& [id, row] : backend.tables["tasks"]) {
    EXPECT_EQ(row.at("title"), "Essay, edited") << id;
  }
  backend.log.clear();
  sync_in_background(device.run(backend, false));
  EXPECT_EQ(backend.count("PATCH tasks") + backend.count("POST tasks"), 0U);
}

TEST(SyncRun, PullIsNotAppliedOverAnEditMadeDuringIt) {
  FakeBackend backend;
  backend.put("tasks", row_json(sync::merge::to_row(task("t1", "Essay"), kUser)));
  Device device;
  // The run is made before the save below and started after it, which fixes the order: the edit
  // falls between the two without any threads or waiting.
  auto run = device.run(backend, true);
  ASSERT_TRUE(device.db().tasks().save(task("t2", "Typed during the pull"), 1));

  sync_in_background(std::move(run));

  // The whole pull is dropped, so even the unrelated t1 has not arrived; the device is not counted
  // as synced and a later pull has to bring it.
  EXPECT_EQ(task_titles(device), std::vector<std::string>{"t2:Typed during the pull"});
  EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::LocalOnly{2}});
  EXPECT_TRUE(device.shared->reload_requested);
  EXPECT_FALSE(device.shared->is_synced_for(kUser));
  EXPECT_FALSE(device.shared->in_flight);
}

TEST(SyncRun, ResetDuringARunStopsItAndRecordsNothing) {
  // `reset_at` names the request during which the reset happens and `never_sent` one that must not
  // follow it. The tasks are acknowledged only in the case where the push got past them before the
  // reset.
  const struct {
    bool pull_first;
    std::string reset_at;
    std::string never_sent;
    bool tasks_acknowledged;
  } cases[] = {
      {true, "GET grades", "GET notes", false},
      // The classes were accepted before the reset was seen, so their acknowledgement stays.
      {false, "POST classes", "POST tasks", false},
      // The push's last request succeeds after the reset: it is kept, but the signed-out
      // state keeps its status and no pull is asked for.
      {false, "POST game_state", "GET tasks", true},
      // Overtaken before its first request: it must not show "Syncing…" over the reset.
      {true, "before", "GET profiles", false},
  };
  for (const auto& c : cases) {
    FakeBackend backend;
    Device device;
    ASSERT_TRUE(device.db().classes().save(
        planner_fixture::course("c1", "Bio", {1}, planner_fixture::hm(9), planner_fixture::hm(10)),
        1));
    ASSERT_TRUE(device.db().tasks().save(task("t1", "Essay"), 1));
    backend.fault = [&](const net::HttpRequest&, const std::string& what)
        -> std::optional<std::expected<net::HttpResponse, std::string>> {
      // Returns no answer of its own, so the request that triggers the reset still succeeds. The
      // run has to notice the reset by itself, not through an error.
      if (what == c.reset_at) device.shared->reset();
      return std::nullopt;
    };
    SyncRun run = device.run(backend, c.pull_first);
    // No request is called "before", so the hook stays silent in this case and the reset falls
    // between making the run and starting it.
    if (c.reset_at == "before") device.shared->reset();
    sync_in_background(std::move(run));
    EXPECT_EQ(backend.count(c.never_sent), 0U) << c.reset_at;
    EXPECT_EQ(device.shared->status(), SyncStatus{SyncStatus::LocalOnly{0}}) << c.reset_at;
    // Being stopped is not a failure: it must not add to the count of failed runs.
    EXPECT_EQ(device.shared->failures(), 0U);
    EXPECT_FALSE(device.shared->is_synced_for(kUser));
    EXPECT_FALSE(device.shared->pushed_since_pull) << c.reset_at;
    EXPECT_FALSE(device.shared->in_flight) << c.reset_at;
    EXPECT_EQ(device.snapshot().tables["tasks"].contains("t1"), c.tasks_acknowledged) << c.reset_at;
  }
}

TEST(SyncRun, PulledCollectionsAreWrittenIntoTheKeptMap) {
  domain::GradeItem whole{.id = "g1",
                          .class_id = "c1",
                          .title = "A",
                          .score = 17,
                          .max = 20,
                          .weight = 1,
                          .date = "2026-01-05"};
  domain::GradeItem half = whole;
  half.id = "g2";
  // Paired with the whole score of 17 to show both forms a score takes in the kept JSON.
  half.score = 17.5;
  const domain::StudySession session{.id = "s1", .minutes = 25, .completed_at = 9};
  Json kept{{"pet", "dog"}, {"other", 1}};
  sync::engine::LocalPlanner pulled;
  pulled.grades = {whole, half};
  pulled.study_sessions = {session};
  pulled.game = Json{{"xp", 3}};
  const Json out = rewrite_kept(kept, pulled);
  // Compares the text, because the JSON library treats 17 and 17.0 as equal: only the dump shows
  // that a whole score is written without a fraction.
  EXPECT_EQ(out.at("grades").at(0).at("score").dump(), "17");
  EXPECT_EQ(out.at("grades").at(1).at("score").dump(), "17.5");
  EXPECT_TRUE(out.at("studySessions").at(0).at("classId").is_null());
  EXPECT_EQ(out.at("xp"), 3);
  // The pulled game state replaces the old one, so "pet", a game key missing from the pull, goes.
  // "other" is no game key and passes through untouched.
  EXPECT_FALSE(out.contains("pet"));
  EXPECT_EQ(out.at("other"), 1);
}

TEST(LocalPlanner, TakesTaskPlansWithAnIdAndOnlyTheGameStateKeys) {
  const std::vector<domain::ClassItem> classes;
  const std::vector<domain::TaskItem> tasks{task("t1", "Essay")};
  const std::vector<domain::GradeItem> grades;
  const std::vector<domain::Note> notes;
  const std::vector<domain::StudySession> sessions;
  const domain::Profile profile;
  const PlannerLists lists{classes, tasks, grades, notes, sessions, profile};
  const struct {
    Json kept;
    std::vector<std::string> plan_ids;
    Json game;
  } cases[] = {
      {Json{{"taskPlans", Json::array({Json{{"id", "p1"}}, Json{{"taskId", "t1"}}, Json{{"id", 4}},
                                       Json{{"id", "p2"}}})},
            {"xp", 7},
            {"boss", nullptr},
            {"streak", 3}},
       {"p1", "p2"},
       Json{{"xp", 7}, {"boss", nullptr}}},
      {Json{{"taskPlans", Json{{"id", "p1"}}}}, {}, Json::object()},
      {Json::array(), {}, Json::object()},
  };
  // The last two cases have the wrong shape, an object where the plans' array belongs and an array
  // in place of the whole map. Both must give empty results, not an error, with the tasks passed
  // on regardless.
  for (const auto& c : cases) {
    const auto p = local_planner(lists, c.kept);
    std::vector<std::string> ids;
    for (const auto& [id, doc] : p.task_plans) ids.push_back(id);
    EXPECT_EQ(ids, c.plan_ids) << c.kept.dump();
    EXPECT_EQ(p.game, c.game) << c.kept.dump();
    EXPECT_EQ(p.tasks, tasks);
  }
}

TEST(BackendClient, BlankSettingsAreRefusedByName) {
  ::setenv("QUILLMARK_SUPABASE_URL", "   ", 1);
  ::unsetenv("QUILLMARK_SUPABASE_ANON_KEY");
  // Both settings are unusable here, and the error names the address. The environment belongs to
  // the whole process, so the test clears what it set before checking anything.
  const auto client = backend_client();
  ::unsetenv("QUILLMARK_SUPABASE_URL");
  ASSERT_FALSE(client.has_value());
  EXPECT_EQ(client.error().display(), "QUILLMARK_SUPABASE_URL isn't configured in this build");
}

// An address that is white space of any kind, or bytes that are no text, is no address: the
// build has none of its own, so the variable is named as missing.
TEST(BackendClient, AnAddressOfWhiteSpaceOrNoTextCountsAsUnset) {
  const struct {
    const char* label;
    std::optional<std::string> address;
    bool used;
  } cases[] = {
      {"unset", std::nullopt, false},
      {"empty", "", false},
      {"spaces", "   ", false},
      {"tab and newline", "\t\n", false},
      {"no-break space", "\u00a0", false},
      {"ideographic space", "\u3000 ", false},
      {"line separator", "\u2028", false},
      {"invalid bytes", "https://example.supabase.co/\xff", false},
      {"an address", "https://example.supabase.co", true},
  };
  ::setenv("QUILLMARK_SUPABASE_ANON_KEY", "anon-key", 1);
  // The key is set for all cases, so the address alone decides the outcome. The invalid bytes
  // follow an otherwise usable address, which shows that the value is refused as a whole and not
  // cut at the bad byte.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.address) {
      ::setenv("QUILLMARK_SUPABASE_URL", c.address->c_str(), 1);
    } else {
      ::unsetenv("QUILLMARK_SUPABASE_URL");
    }
    const auto client = backend_client();
    EXPECT_EQ(client.has_value(), c.used);
    if (!client) {
      EXPECT_EQ(client.error().display(), "QUILLMARK_SUPABASE_URL isn't configured in this build");
    }
  }
  ::unsetenv("QUILLMARK_SUPABASE_URL");
  ::unsetenv("QUILLMARK_SUPABASE_ANON_KEY");
}

}  // namespace run_test
}  // namespace quillmark::app::sync_driver
