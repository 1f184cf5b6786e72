#include "app/sync/sync_tick.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <deque>
#include <functional>
#include <ostream>
#include <string>

#include "app/core/after_change.hpp"
#include "app/app_fixture.hpp"
#include "app/refuse_writes.hpp"
#include "app/store_faults.hpp"
#include "app/features/features.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/joined_workers.hpp"
#include "app/life/launch_timers.hpp"
#include "app/core/scheduler.hpp"
#include "integrations/secret_store.hpp"
#include "sync/planner_rows.hpp"
#include "sync_driver/fake_backend.hpp"

namespace quillmark::app {
namespace sync_tick_test {

using namespace std::chrono_literals;
using sync::SyncStatus;
using sync::client::SyncError;
using sync_driver::testing::FakeBackend;
using testing::AppFixture;
using testing::task;

constexpr std::int64_t kStart = 1'800'000'000'000;
constexpr const char* kUser = "user-1";
constexpr const char* kSecretToken = "token-that-must-stay-secret";

// The tick's workers are kept, not started, until the test runs them.
class HeldWorkers {
 public:
  HeldWorkers()
      : installed_([this](std::function<void()> work) { held_.push_back(std::move(work)); }) {}
  std::size_t size() const { return held_.size(); }
  void run_next() {
    auto work = std::move(held_.front());
    held_.pop_front();
    work();
  }

 private:
  std::deque<std::function<void()>> held_;
  ScopedWorkerLauncher installed_;
};

class SyncTick : public AppFixture {
 protected:
  void SetUp() override {
    AppFixture::SetUp();
    wire_all_features(*window, cell);
    // As start-up leaves the window before the first tick.
    show_everything(*window, *cell->borrow_mut());
    arm_sync_tick(repeating, WeakWindow(window.get()), cell);
  }

  void sign_in(const std::string& display_name = "") {
    auto state = cell->borrow_mut();
    state->account_id = kUser;
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->credential =
        SavedCredential{"dvc", "client", "sess", kUser, "a@b.c", display_name};
    state->sign_in->cached_token =
        sign_in::SessionToken{kSecretToken, kUser, "sess", kStart / 1000 + 3600};
  }

  std::shared_ptr<sync_driver::SyncShared> shared() { return cell->borrow()->sync; }
  std::string label() { return window->get_sync_label().toStdString(); }

  // One period of the timer; a run it started finishes and its status reaches the window.
  void tick() {
    timers.advance(kSyncPeriod);
    if (workers.join() > 0) {
      const auto driver = shared();
      ASSERT_TRUE(testing::spin_until([&] { return !driver->in_flight.load(); }, 60s));
    }
    testing::spin_for(5ms);
  }

  // Ticks until the window shows `wanted`, at most `limit` times.
  bool tick_until(const std::string& wanted, int limit = 6) {
    for (int i = 0; i < limit; ++i) {
      tick();
      if (label() == wanted) return true;
    }
    return false;
  }

  // Another writer leaves the synced task t2 unreadable, then the student ticks t1 off: the
  // reload after that reads the planner but for t2. What it reports on standard error from then
  // on is captured.
  void tick_essay_beside_an_unreadable_lab_report(const std::filesystem::path& file) {
    testing::run_sql(file, "UPDATE tasks SET title = CAST(x'ff' AS TEXT) WHERE id = 't2'");
    ::testing::internal::CaptureStderr();
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.tasks().set_done("t1", true, kStart).has_value());
    after_change(*window, *state, Changed::Tasks);
  }

  void expect_name_after_pull(const char* profile_name, const char* display_name,
                              const char* expected) {
    {
      auto state = cell->borrow_mut();
      domain::Profile profile = state->planner.profile;
      profile.username = profile_name;
      ASSERT_TRUE(state->store.profile().save(profile, 1).has_value());
      state->planner.profile = *state->store.profile().get();
    }
    sign_in(display_name);
    ASSERT_TRUE(tick_until("Synced")) << label();
    EXPECT_EQ(cell->borrow()->planner.profile.username, expected);
    EXPECT_EQ(cell->borrow_mut()->store.profile().get()->username, expected);
  }

  FakeBackend backend;
  // The time the tick and its runs read, moved by hand apart from the timers' periods.
  ManualScheduler sync_time{kStart};
  ScopedClock sync_clock{sync_time};
  ScopedSyncClientFactory client_factory{
      [this]() -> std::expected<sync::client::Client, SyncError> {
        auto config = sync::client::Config::create("http://127.0.0.1:9", "anon-key");
        if (!config) return std::unexpected(config.error());
        return sync::client::Client(
            *config, [this](const net::HttpRequest& request) { return backend.handle(request); });
      }};
  testing::JoinedWorkers workers;
  ScopedScheduler scheduled{timers};
  RepeatingTimers repeating;
};

TEST_F(SyncTick, ASignedOutDeviceNeverTalksToTheBackend) {
  seed({}, {task("t1", "Essay")});
  tick();
  tick();
  EXPECT_EQ(workers.started(), 0U);
  EXPECT_TRUE(backend.log.empty());
  EXPECT_EQ(label(), "Saved on this device");
}

struct Gate {
  const char* name;
  std::function<void(AppState&)> close;
};

class SyncTickGate : public SyncTick, public ::testing::WithParamInterface<Gate> {};

TEST_P(SyncTickGate, KeepsTheTickFromStartingARun) {
  seed({}, {task("t1", "Essay")});
  sign_in();
  GetParam().close(*cell->borrow_mut());
  tick();
  tick();
  EXPECT_EQ(workers.started(), 0U);
  EXPECT_TRUE(backend.log.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Closed, SyncTickGate,
    ::testing::Values(
        Gate{"PlannerChoiceOpen",
             [](AppState& s) {
               std::lock_guard lock(s.sign_in->mutex);
               s.sign_in->awaiting_planner_choice = true;
             }},
        Gate{"AccountDeletionInFlight", [](AppState& s) { s.settings.deleting = true; }},
        Gate{"OpenPlannerOfAnotherAccount", [](AppState& s) { s.account_id = "anonymous"; }},
        Gate{"BackOffWaiting",
             [](AppState& s) {
               s.sync->record_failure(SyncError{SyncError::Network{"down"}}, kStart, 0);
             }},
        Gate{"RunAlreadyInFlight", [](AppState& s) { s.sync->in_flight.store(true); }}),
    [](const auto& test) { return std::string(test.param.name); });

TEST_F(SyncTick, ASignedInDeviceSendsItsWorkSettlesAndPullsAgainAfterAMinute) {
  seed({}, {task("t1", "Essay")});
  sign_in();
  tick();
  ASSERT_FALSE(backend.log.empty());
  // A fresh sign-in begins with a pull, never a push.
  EXPECT_TRUE(backend.log.front().starts_with("GET ")) << backend.log.front();

  ASSERT_TRUE(tick_until("Synced")) << label();
  EXPECT_TRUE(backend.tables["tasks"].contains("t1"));
  EXPECT_EQ(window->get_sync_tone().toStdString(), "good");

  // Nothing waits and the pull is recent: the tick only says so.
  const std::size_t runs = workers.started();
  const std::size_t requests = backend.log.size();
  tick();
  EXPECT_EQ(workers.started(), runs);
  EXPECT_EQ(backend.log.size(), requests);
  EXPECT_EQ(label(), "Synced");

  sync_time.advance(60s);
  tick();
  EXPECT_EQ(workers.started(), runs + 1);
  EXPECT_GT(backend.count("GET tasks"), 1U);
}

TEST_F(SyncTick, AnEditAfterARecentPullIsPushedAtTheNextTick) {
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();
  {
    auto state = cell->borrow_mut();
    ASSERT_TRUE(state->store.import({}, {task("t2", "Lab report")}, 1).has_value());
    state->planner = *state->store.load_all();
  }
  tick();
  EXPECT_TRUE(backend.tables["tasks"].contains("t2"));
  EXPECT_EQ(backend.log.back().rfind("POST ", 0), 0U) << backend.log.back();
  ASSERT_TRUE(tick_until("Synced")) << label();
}

TEST_F(SyncTick, SigningOutDuringARunStopsItAndRecordsNothing) {
  seed({}, {task("t1", "Essay")});
  sign_in();
  HeldWorkers held;
  timers.advance(kSyncPeriod);
  ASSERT_EQ(held.size(), 1U);
  EXPECT_EQ(label(), "Syncing…");

  window->invoke_sign_out();
  EXPECT_FALSE(shared()->in_flight.load());
  held.run_next();
  testing::spin_for(5ms);

  EXPECT_TRUE(backend.log.empty());
  EXPECT_EQ(shared()->status(), SyncStatus{SyncStatus::LocalOnly{0}});
  EXPECT_EQ(shared()->failures(), 0U);
  EXPECT_EQ(shared()->next_attempt_ms(), 0);
  EXPECT_EQ(label(), "Saved on this device");
  timers.advance(kSyncPeriod);
  EXPECT_EQ(held.size(), 0U);
}

TEST_F(SyncTick, SigningOutResetsTheDriverAndTheSidebar) {
  sign_in();
  const auto driver = shared();
  const std::uint64_t generation = driver->generation.load();
  driver->set_synced_for(kUser);
  driver->last_pull_ms.store(kStart);
  driver->pushed_since_pull.store(true);
  driver->in_flight.store(true);
  driver->record_failure(SyncError{SyncError::Http{500, "boom"}}, kStart, 2);
  window->invoke_sign_out();

  EXPECT_EQ(driver->generation.load(), generation + 1);
  EXPECT_FALSE(driver->in_flight.load());
  EXPECT_FALSE(driver->is_synced_for(kUser));
  EXPECT_EQ(driver->last_pull_ms.load(), 0);
  EXPECT_FALSE(driver->pushed_since_pull.load());
  EXPECT_EQ(driver->failures(), 0U);
  EXPECT_EQ(driver->next_attempt_ms(), 0);
  EXPECT_EQ(label(), "Saved on this device");
  EXPECT_EQ(window->get_sync_tone().toStdString(), "good");
  // The same object: running workers and the tick still share it.
  EXPECT_EQ(shared(), driver);
}

TEST_F(SyncTick, TheOtherAccountChangesResetTheDriverToo) {
  sign_in();
  const auto driver = shared();
  const std::uint64_t generation = driver->generation.load();
  window->invoke_set_planner_on_device(true);
  EXPECT_EQ(driver->generation.load(), generation + 1);
  {
    auto state = cell->borrow();
    std::lock_guard lock(state->sign_in->mutex);
    state->sign_in->awaiting_planner_choice = true;
  }
  window->invoke_open_account_planner(false);
  EXPECT_EQ(driver->generation.load(), generation + 2);
}

TEST_F(SyncTick, AnUnreachableBackendBacksOffAndShowsOfflineWithoutTheToken) {
  seed({}, {task("t1", "Essay")});
  sign_in();
  backend.fault =
      [](const net::HttpRequest&,
         const std::string&) -> std::optional<std::expected<net::HttpResponse, std::string>> {
    return std::unexpected(std::string("Couldn't connect to server"));
  };
  tick();
  EXPECT_EQ(workers.started(), 1U);
  EXPECT_TRUE(label().starts_with("Offline")) << label();
  EXPECT_EQ(window->get_sync_tone().toStdString(), "warn");

  // Within the first second of back-off nothing starts; after it the tick tries again.
  tick();
  EXPECT_EQ(workers.started(), 1U);
  sync_time.advance(1s);
  tick();
  EXPECT_EQ(workers.started(), 2U);

  for (const auto& token : backend.tokens) EXPECT_EQ(token, std::string("Bearer ") + kSecretToken);
  EXPECT_EQ(label().find(kSecretToken), std::string::npos);
  EXPECT_EQ(window->get_sign_in_state().sync_detail.toStdString().find(kSecretToken),
            std::string::npos);
}

// Another writer leaves a synced task unreadable; the student ticks another off. The loaded
// planner then lacks that task, so no run starts from it: none pushes the task as removed, and
// no pull writes the planner back over the tick. Once the task reads, the tick is sent.
TEST_F(SyncTick, APlannerThatDidNotReadWholeStartsNoRun) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab report")});
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();
  after_change(*window, *cell->borrow_mut(), kStored);
  ASSERT_TRUE(backend.tables["tasks"].contains("t2"));
  const auto server_task = backend.tables["tasks"]["t2"];
  const std::filesystem::path file = cell->borrow()->store.path();
  tick_essay_beside_an_unreadable_lab_report(file);
  const std::size_t runs = workers.started();
  sync_time.advance(60s);
  tick();
  tick();
  EXPECT_NE(::testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(workers.started(), runs);
  EXPECT_EQ(backend.tables["tasks"]["t2"], server_task);
  EXPECT_NE(label(), "Synced");
  const auto stored_tick = [&] {
    return testing::query_int(file, "SELECT done FROM tasks WHERE id = 't1'");
  };
  EXPECT_EQ(stored_tick(), 1);

  testing::run_sql(file, "UPDATE tasks SET title = 'Lab report' WHERE id = 't2'");
  after_change(*window, *cell->borrow_mut(), kStored);
  ASSERT_TRUE(tick_until("Synced")) << label();
  EXPECT_EQ(backend.tables["tasks"]["t1"].value("done", false), true);
  EXPECT_EQ(stored_tick(), 1);
}

// A tick that cannot start a run, its planner not read whole, says so wherever the sync status
// shows, in the words and tone of a sync failure: the side bar and Settings, told once however
// many ticks go by. Once the planner reads again, both say "Synced".
TEST_F(SyncTick, ASyncThatCannotStartSaysSoOnceInTheSideBarAndInSettings) {
  seed({}, {task("t1", "Essay"), task("t2", "Lab report")});
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();
  window->invoke_go_to_page(static_cast<int>(PageId::Settings));
  const auto settings = [&] { return window->get_sign_in_state(); };
  ASSERT_EQ(settings().sync_label.toStdString(), "Synced");
  const std::filesystem::path file = cell->borrow()->store.path();
  tick_essay_beside_an_unreadable_lab_report(file);
  sync_time.advance(60s);
  int side_bar_told = 0;
  int tone_told = 0;
  QObject::connect(window.get(), &MainWindow::syncLabelChanged, [&] { ++side_bar_told; });
  QObject::connect(window.get(), &MainWindow::syncToneChanged, [&] { ++tone_told; });
  std::vector<std::string> settings_labels;
  for (int i = 0; i < 4; ++i) {
    tick();
    const std::string shown = settings().sync_label.toStdString();
    if (settings_labels.empty() || settings_labels.back() != shown) settings_labels.push_back(shown);
  }
  ::testing::internal::GetCapturedStderr();
  const std::string failed = "Couldn't save your latest changes to the cloud.";
  EXPECT_EQ(label(), failed);
  EXPECT_EQ(window->get_sync_tone().toStdString(), "danger");
  EXPECT_EQ(settings_labels, std::vector<std::string>{failed});
  EXPECT_EQ(settings().sync_detail.toStdString(), failed + " Your work is still saved on this device.");
  EXPECT_FALSE(settings().sync_ok);
  EXPECT_EQ(side_bar_told, 1);
  EXPECT_EQ(tone_told, 1);

  testing::run_sql(file, "UPDATE tasks SET title = 'Lab report' WHERE id = 't2'");
  after_change(*window, *cell->borrow_mut(), kStored);
  ASSERT_TRUE(tick_until("Synced")) << label();
  tick();
  EXPECT_EQ(settings().sync_label.toStdString(), "Synced");
  EXPECT_TRUE(settings().sync_ok);
}

// A write that did not go through is shown as changes not saved, and the ticks after it, with
// nothing to send, leave that showing rather than "Synced".
TEST_F(SyncTick, AWriteThatFailedIsNotShownAsSyncedByTheTicksAfterIt) {
  seed({}, {task("t1", "Essay")});
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();
  const std::filesystem::path file = cell->borrow()->store.path();
  testing::refuse_writes(file, "tasks");
  {
    auto state = cell->borrow_mut();
    ASSERT_FALSE(state->store.tasks().set_done("t1", true, kStart).has_value());
    after_change(*window, *state, Changed::Tasks);
  }
  ASSERT_EQ(label(), "Changes not saved");
  for (int i = 0; i < 3; ++i) {
    tick();
    EXPECT_EQ(label(), "Changes not saved");
    EXPECT_EQ(window->get_sync_tone().toStdString(), "danger");
  }
}

TEST_F(SyncTick, AnAppliedPullNamesAnUnnamedProfileAfterTheAccount) {
  expect_name_after_pull("", "Ada   Lovelace", "Ada Lovelace");
}

TEST_F(SyncTick, AnAppliedPullKeepsAProfileName) { expect_name_after_pull("Kim", "Ada", "Kim"); }

}  // namespace sync_tick_test
}  // namespace quillmark::app

namespace quillmark::app {
namespace sync_tick_test {

constexpr const char* kReview =
    "Changes on this device and another device need review. Your local work is still saved.";

// A task edited here and on another device between two pulls is held: this device keeps its
// version, the server keeps the other's, and the sidebar says they need review. It settles when
// a pull finds either side back at the last agreement, or both sides alike; editing it again
// here keeps it held.
struct HeldEnding {
  const char* name;
  // The change that may end it, as ("here" or "server", the title it is given).
  const char* side;
  const char* title;
  const char* label_after;
  const char* here_after;
  const char* server_after;
};

void PrintTo(const HeldEnding& ending, std::ostream* out) { *out << ending.name; }

class SyncTickHeld : public SyncTick, public ::testing::WithParamInterface<HeldEnding> {
 protected:
  void edit_here(const std::string& title) {
    auto state = cell->borrow_mut();
    domain::TaskItem t = state->planner.tasks.at(0);
    t.title = title;
    ASSERT_TRUE(state->store.tasks().save(t, sync_time.now_ms()).has_value());
    state->planner = *state->store.load_all();
  }
  std::string here_title() { return cell->borrow()->planner.tasks.at(0).title; }
  std::string server_title() { return backend.tables["tasks"]["t1"].at("title"); }
};

TEST_P(SyncTickHeld, AConflictOutsideNotesIsHeldUntilItSettles) {
  const HeldEnding& c = GetParam();
  seed({}, {task("t1", "Essay")});
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();

  sync_time.advance(61s);
  edit_here("Essay (laptop)");
  backend.tables["tasks"]["t1"]["title"] = "Essay (phone)";
  tick();
  ASSERT_EQ(label(), kReview);
  EXPECT_EQ(window->get_sync_tone().toStdString(), "danger");
  EXPECT_EQ(here_title(), "Essay (laptop)");

  // While the pull is recent nothing else waits: no run, and the status stays.
  const std::size_t requests = backend.log.size();
  tick();
  tick();
  EXPECT_EQ(backend.log.size(), requests) << backend.log.back();
  EXPECT_EQ(label(), kReview);

  if (std::string(c.side) == "here") {
    edit_here(c.title);
  } else {
    backend.tables["tasks"]["t1"]["title"] = c.title;
  }
  sync_time.advance(61s);
  tick();
  EXPECT_GT(backend.log.size(), requests);
  ASSERT_TRUE(tick_until(c.label_after)) << label();
  EXPECT_EQ(here_title(), c.here_after);
  EXPECT_EQ(server_title(), c.server_after);
}

INSTANTIATE_TEST_SUITE_P(
    Endings, SyncTickHeld,
    ::testing::Values(HeldEnding{"the other device goes back", "server", "Essay", "Synced",
                                 "Essay (laptop)", "Essay (laptop)"},
                      HeldEnding{"this device goes back", "here", "Essay", "Synced",
                                 "Essay (phone)", "Essay (phone)"},
                      HeldEnding{"both sides alike", "here", "Essay (phone)", "Synced",
                                 "Essay (phone)", "Essay (phone)"},
                      HeldEnding{"this device edits again", "here", "Essay (laptop 2)", kReview,
                                 "Essay (laptop 2)", "Essay (phone)"}),
    [](const auto& param_info) {
      std::string name = param_info.param.name;
      for (char& ch : name) {
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

}  // namespace sync_tick_test
}  // namespace quillmark::app

namespace quillmark::app {
namespace sync_tick_test {

// A task ticked done on the phone, and its notes changed there, pulled while the task form is
// open here: the form's save keeps both and adds the title typed, and the next push sends that.
TEST_F(SyncTick, WhatAPullBroughtWhileTheTaskFormWasOpenIsKeptByItsSave) {
  auto t1 = task("t1", "Problem set 7");
  t1.notes = "Chapter 4";
  seed({}, {t1});
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();
  {
    auto state = cell->borrow_mut();
    on_edit_task(*window, *state, "t1");
    on_task_text_field(*state, "title", "PS7 typed");
  }
  auto& on_server = backend.tables["tasks"]["t1"];
  on_server["done"] = true;
  on_server["notes"] = "Phone notes";
  sync_time.advance(61s);
  const auto pulled = [&] { return cell->borrow()->planner.find_task("t1")->done; };
  for (int i = 0; i < 6 && !pulled(); ++i) tick();
  {
    auto state = cell->borrow_mut();
    ASSERT_EQ(state->sheet, SheetId::TaskFormSheet);
    ASSERT_TRUE(state->planner.find_task("t1")->done)
        << "the pull has not landed: " << window->get_sync_label().toStdString() << " "
        << backend.log.size();
    on_save_task(*window, *state);
  }
  const auto data = stored();
  const auto* saved = data.find_task("t1");
  ASSERT_NE(saved, nullptr);
  EXPECT_EQ(saved->title, "PS7 typed");
  EXPECT_TRUE(saved->done);
  EXPECT_EQ(saved->notes, "Phone notes");

  ASSERT_TRUE(tick_until("Synced")) << label();
  EXPECT_EQ(on_server.at("title"), "PS7 typed");
  EXPECT_EQ(on_server.at("done"), true);
  EXPECT_EQ(on_server.at("notes"), "Phone notes");
}

// The student types in a note while another device deletes its class; this device's periodic
// pull lands between two autosaves of the open note. The note stays one, live, with all that was
// typed, here and on the server, and its class comes back with it; the version the other device
// deleted is kept among the deleted.
TEST_F(SyncTick, ANoteTypedWhileAnotherDeviceDeletesItsClassStaysOneNoteWithEveryWord) {
  domain::ClassItem course;
  course.id = "c1";
  course.name = "Cell Biology";
  auto links = testing::note("n1", "Links note", "Links:");
  links.class_id = "c1";
  seed({course}, {}, {links});
  sign_in();
  ASSERT_TRUE(tick_until("Synced")) << label();

  const auto type = [&](const char* body) {
    auto state = cell->borrow_mut();
    note_field_edited(WeakWindow(window.get()), cell, *state, QStringLiteral("body"),
                      QString::fromUtf8(body));
  };
  {
    auto state = cell->borrow_mut();
    open_note(*state, 0, false);
  }
  type("Links: one");
  timers.advance(500ms);
  ASSERT_EQ(stored().find_note("n1")->body, "Links: one");

  // The other device's deletion of the class, with the note it held, reaches the server.
  const auto deleted = [](auto record) {
    record.deleted_at = kStart + 5'000;
    return domain::Json::parse(sync::merge::to_row(record, kUser).to_json());
  };
  backend.put("classes", deleted(*stored().find_class("c1")));
  backend.put("notes", deleted(links));

  const std::int64_t pulled_before = shared()->last_pull_ms.load();
  sync_time.advance(61s);
  for (int i = 0; i < 6 && shared()->last_pull_ms.load() == pulled_before; ++i) tick();
  ASSERT_NE(shared()->last_pull_ms.load(), pulled_before) << label();
  type("Links: one, two");
  timers.advance(500ms);
  ASSERT_TRUE(tick_until("Synced")) << label();

  const auto data = stored();
  std::vector<const domain::Note*> live;
  std::vector<const domain::Note*> deleted_notes;
  for (const auto& n : data.notes) (n.deleted_at ? deleted_notes : live).push_back(&n);
  ASSERT_EQ(live.size(), 1U);
  EXPECT_EQ(live[0]->id, "n1");
  EXPECT_EQ(live[0]->body, "Links: one, two");
  ASSERT_EQ(deleted_notes.size(), 1U);
  EXPECT_EQ(deleted_notes[0]->title, "Conflicted copy, Links note");
  EXPECT_EQ(deleted_notes[0]->body, "Links:");
  EXPECT_FALSE(data.find_class("c1")->deleted_at.has_value());
  ASSERT_EQ(backend.tables["notes"].size(), 2U);
  const auto& on_server = backend.tables["notes"]["n1"];
  EXPECT_EQ(on_server.at("body"), "Links: one, two");
  EXPECT_TRUE(on_server.at("deleted_at").is_null());
  EXPECT_TRUE(backend.tables["classes"]["c1"].at("deleted_at").is_null());
}

}  // namespace sync_tick_test
}  // namespace quillmark::app
