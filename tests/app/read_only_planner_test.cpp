// A planner this user may only read: every change fails, and the window says so in the places
// that otherwise say the work is saved.

#include <gtest/gtest.h>

#include "app/app_fixture.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/window/main_window.hpp"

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

}  // namespace read_only_planner_test
}  // namespace quillmark::app
