#pragma once
// Quick add in the application: opening the entry, each edit of the line and of the panel's
// fields, and saving the entry as a task or a note.

#include <cstdint>
#include <string_view>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

// A fresh entry (any open one is dropped) and its panel.
void open_capture(MainWindow& window, AppState& state);
void read_capture_text(AppState& state, std::string_view text);
// Saves the entry; a failed task save keeps it open with the message.
void commit_capture(MainWindow& window, AppState& state);
// Return adds only an entry that has nothing left to ask or suggest.
void capture_return_pressed(MainWindow& window, AppState& state);

// Whether numeric dates read month first in this environment (LC_ALL, then LANG).
bool month_first_here();

}  // namespace quillmark::app
