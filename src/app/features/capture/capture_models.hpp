#pragma once
// Quick add's panel record.

#include "app/core/handler_support.hpp"

namespace quillmark::app {

class ViewBuilders;

void refresh_capture_panel(MainWindow& window, const AppState& state);
// Quick add's builder: the entry as typed and the classes it recognizes.
void register_capture_builders(ViewBuilders& builders);

}  // namespace quillmark::app
