#pragma once
// The Week page's record and its class card.

#include "app/core/handler_support.hpp"

namespace quillmark::app {

class ViewBuilders;

// Publishes the shown week, and the class card while one is open.
void refresh_week(MainWindow& window, const AppState& state);
// The Week page's builder.
void register_week_builders(ViewBuilders& builders);

}  // namespace quillmark::app
