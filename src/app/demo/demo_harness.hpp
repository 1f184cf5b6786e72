#pragma once
// The demo harness: environment variables that put the freshly built window into a chosen
// screen, sheet and state, so a script can take pictures of any screen without user input.

#include <string>

#include "app/core/handler_support.hpp"
#include "app/environment/environment.hpp"

namespace quillmark::app {

// Right after the window is built: QUILLMARK_SCREEN, QUILLMARK_SECTION's way to Settings,
// QUILLMARK_NOTE, QUILLMARK_SHEET (with QUILLMARK_TEXT), and in snapshot mode or with
// QUILLMARK_NO_NOTICES QUILLMARK_STATE, in that order: a later word's sheet or state stays.
void apply_demo_first_half(MainWindow& window, const AppCellRef& cell, const Environment& env);

// After the launch timers: QUILLMARK_IMPORT, QUILLMARK_SECTION, QUILLMARK_SIZE.
void apply_demo_second_half(MainWindow& window, const AppCellRef& cell, const Environment& env);

// The comma-separated state words of QUILLMARK_STATE; words not known are ignored.
void apply_demo_state(MainWindow& window, AppState& state, std::string_view words);

// A signed-in demonstration account, in memory only.
void demo_account(AppState& state);

}  // namespace quillmark::app
