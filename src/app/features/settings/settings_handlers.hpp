#pragma once
// The settings page's handlers.

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// Switches open at login, reporting a failure on the settings page, and sets the tray's check
// mark from what the login item then says.
void set_open_at_login(MainWindow& window, AppState& state, bool wanted);

}  // namespace quillmark::app
