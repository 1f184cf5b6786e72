#pragma once
// The window's features (features.def): each installs the handlers of its own callbacks.

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

#define FEATURE(name) void wire_##name(MainWindow& window, const AppCellRef& cell);
#include "app/features/features.def"
#undef FEATURE

// Every feature's wire_ function, once at start-up before the event loop runs. A callback no
// feature answers yet stays unwired (MainWindow::unwired_callbacks lists it).
void wire_all_features(MainWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
