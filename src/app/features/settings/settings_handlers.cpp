#include "app/features/settings/settings_handlers.hpp"

#include "app/after_change.hpp"

namespace quillmark::app {

void set_open_at_login(MainWindow& window, AppState& state, bool wanted) {
  auto& login = *state.adapters.login_item;
  if (auto changed = login.set_enabled(wanted); !changed) {
    state.settings_status = "Couldn't change Open at login: " + changed.error();
  } else {
    state.settings_status.clear();
  }
  const auto enabled = login.is_enabled();
  if (state.tray) state.tray->set_login_checked(enabled && *enabled);
  after_change(window, state, Changed::Settings);
}

}  // namespace quillmark::app
