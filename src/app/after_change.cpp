/*
 * Brings the window back in step with the planner after a change: the stored data is read again
 * first, then the models that the change flags touch are rebuilt from the state. Storage failures
 * on the way are reported, not thrown.
 */
#include "app/after_change.hpp"

#include "app/features/imports/import_handlers.hpp"
#include "app/features/notes/notes_models.hpp"
#include "app/features/settings/settings_models.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/today/today_models.hpp"
#include "app/handler_support.hpp"

namespace quillmark::app {

std::expected<void, storage::StorageError> reload_all(AppState& state) {
  // Reads only what changed since the last reload; a failure leaves the planner as it was.
  auto reloaded = state.store.reload(state.planner);
  if (!reloaded) return std::unexpected(reloaded.error());
  return {};
}

void load_view_settings(AppState& state) {
  const auto read = [&](std::string_view key, std::optional<std::string>& into) {
    auto value = state.store.device_settings().get(key);
    if (!value) return report_storage_error(value.error());
    // Reached only when the read succeeded; after a failure the setting keeps the value it had.
    into = std::move(*value);
  };
  read("notes.layout", state.notes_layout);
  read("tasks.view", state.tasks_view);
  // Parsing the saved choices takes the planner's classes, so the planner has to be loaded before
  // this runs.
  state.list_choices =
      state.tasks_view ? domain::ListChoices::from_json(*state.tasks_view, state.planner.classes)
                       : domain::ListChoices{};
}

void after_change(MainWindow& window, AppState& state, Changed changed) {
  using enum Changed;
  if (touches(changed, Tasks | Classes | Notes | Profile)) {
    // A failed reload doesn't end the refresh: the models below are still built, from the planner
    // already in memory.
    if (auto loaded = reload_all(state); !loaded) report_storage_error(loaded.error());
  }
  if (touches(changed, Page)) refresh_new_menu(window, state);
  if (touches(changed, Tasks | Classes | Profile | Undo)) build_today_models(window, state);
  if (touches(changed, Notes | Classes)) refresh_home_models(window, state);
  if (touches(changed, Settings | Profile)) {
    refresh_settings_models(window, state);
    refresh_import_models(window, state);  // the saved calendar feeds live in the profile
  }
}

}  // namespace quillmark::app
