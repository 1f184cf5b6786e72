#pragma once
// The notes page's builders.

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The open note and the notes page's filter.
void refresh_home_models(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
