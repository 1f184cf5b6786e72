#pragma once
// The Today page's builders.

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// Today and the shell around it: class lists, profile texts, the Tasks badge, the sync line,
// the undo text.
void build_today_models(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
