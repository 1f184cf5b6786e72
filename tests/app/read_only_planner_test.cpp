// A planner this user may only read, or one whose last write failed (a full disk): changes are
// not kept, and the window says so in the places that otherwise say the work is saved.

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/store_faults.hpp"

namespace quillmark::app {
namespace read_only_planner_test {

using testing::note;

struct Shown {
  std::string sidebar;
  std::string tone;
  std::string account;
  std::string detail;
};

Shown shown(MainWindow& window, const AppState& state) {
  build_shell_models(window, state);
  refresh_settings_models(window, state);
  return {window.get_sync_label().toStdString(), window.get_sync_tone().toStdString(),
          window.get_sign_in_state().sync_label.toStdString(),
          window.get_sign_in_state().sync_detail.toStdString()};
}

TEST(ReadOnlyPlanner, TheStatusSaysChangesAreNotSaved) {
  testing::qt_app();
  const auto path = testing::fresh_database_path();
  {
    const auto writable = testing::make_state(path);
    auto state = writable->borrow_mut();
    ASSERT_TRUE(state->store.notes().save(note("n1", "Lecture", "before")));
    MainWindow window;
    const Shown saved = shown(window, *state);
    EXPECT_EQ(saved.sidebar, "Saved on this device");
    EXPECT_EQ(saved.tone, "good");
  }
  // What SQLite does with a file the system lets this user only read, as root too.
  const auto cell = testing::make_state("file:" + path.string() + "?mode=ro");
  MainWindow window;
  auto state = cell->borrow_mut();
  state->planner = *state->store.load_all();
  open_note(*state, 0, false);
  state->note_draft->body = "after";
  EXPECT_FALSE(save_note(*state));
  EXPECT_NE(state->note_error.find("Could not save this note: "), std::string::npos);

  const Shown refused = shown(window, *state);
  EXPECT_EQ(refused.sidebar, "Changes not saved");
  EXPECT_EQ(refused.tone, "danger");
  EXPECT_EQ(refused.account, "Changes not saved");
  EXPECT_EQ(refused.detail,
            "Could not save on this device: the planner file can only be read here, so changes "
            "you make are not kept.");
  // Nothing a sync run reports makes it look saved again.
  state->sync->set_status(sync::SyncStatus{sync::SyncStatus::Synced{}});
  EXPECT_EQ(shown(window, *state).sidebar, "Changes not saved");
}

// The note being edited cannot be stored (the disk is full): from the autosave that fails until
// one that goes through, the sidebar says changes are not saved.
TEST(ReadOnlyPlanner, AFailedSaveIsShownUntilASaveGoesThrough) {
  testing::qt_app();
  const auto cell = testing::make_state();
  auto state = cell->borrow_mut();
  ASSERT_TRUE(state->store.notes().save(note("n1", "Lecture", "before")));
  state->planner = *state->store.load_all();
  MainWindow window;
  show_everything(window, *state);
  EXPECT_EQ(window.get_sync_label().toStdString(), "Saved on this device");

  // As the autosave runs: the save, then the one helper that shows what changed.
  const auto autosave = [&](const char* body) {
    state->note_draft->body = body;
    (void)save_open_note(*state);
    after_change(window, *state, Changed::Notes | Changed::NotesPage);
  };
  open_note(*state, 0, false);
  for (const char* op : {"INSERT", "UPDATE"}) {
    testing::fail_writes(state->base_db_path, "notes", op, "database or disk is full");
  }
  autosave("typed while the disk was full");
  EXPECT_NE(state->note_error.find("database or disk is full"), std::string::npos);
  EXPECT_EQ(window.get_sync_label().toStdString(), "Changes not saved");
  EXPECT_EQ(window.get_sync_tone().toStdString(), "danger");
  const Shown failing = shown(window, *state);
  EXPECT_EQ(failing.account, "Changes not saved");
  EXPECT_EQ(failing.detail,
            "Could not save on this device: database error: database or disk is full. Changes "
            "you make are not being saved until a save goes through.");
  // A sync run's report does not cover it.
  state->sync->set_status(sync::SyncStatus{sync::SyncStatus::Synced{}});
  EXPECT_EQ(shown(window, *state).sidebar, "Changes not saved");
  state->sync->set_status(sync::SyncStatus{});

  for (const char* op : {"INSERT", "UPDATE"})
    testing::allow_writes(state->base_db_path, "notes", op);
  autosave("typed once there was room again");
  EXPECT_EQ(state->note_error, "");
  EXPECT_EQ(window.get_sync_label().toStdString(), "Saved on this device");
  EXPECT_EQ(window.get_sync_tone().toStdString(), "good");
}

}  // namespace read_only_planner_test
}  // namespace quillmark::app
