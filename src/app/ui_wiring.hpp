#pragma once
// Installs the program's handler on each window callback it answers. Called once at start-up,
// before the event loop runs.

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

void wire_ui_callbacks(MainWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
