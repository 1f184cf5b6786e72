#pragma once
// The Week page (moving between weeks, the class card of a block, its notices) and the recent
// pings sheet.

#include <string>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

// Moves by `weeks`, held within the weeks the page can show.
void on_shift_week_page(MainWindow& window, AppState& state, int weeks);
// A negative weekday counts as Monday; one past Sunday opens nothing.
void on_open_week_class(MainWindow& window, AppState& state, std::string key, int weekday);
// Closes the class card of a block; the sheet closes with it when it is the one open.
void on_close_week_class(MainWindow& window, AppState& state);
void on_dismiss_week_notices(MainWindow& window, AppState& state);
void on_open_pings(MainWindow& window, AppState& state);
void on_mark_pings_read(MainWindow& window, AppState& state);

}  // namespace quillmark::app
