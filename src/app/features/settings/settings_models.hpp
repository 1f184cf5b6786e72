#pragma once
// The settings page's builders.

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The settings and account texts.
void refresh_settings_models(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
