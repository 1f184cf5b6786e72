#pragma once
// The program's own messages to the window ("show", "open {link}", "login", "quit"), closing
// the window, the tray's presence, and quitting without losing work.

#include <QString>

#include "app/handler_support.hpp"

namespace quillmark::app {

// The handler of the window's handle_message callback.
void handle_message(const WeakWindow& window, const AppCellRef& cell, const QString& text);

// Finishes pending work (see finish_pending_work), then ends the event loop. While the state is
// in use, waits for it first, so nothing half-done is cut off.
void request_quit(const AppCellRef& cell);

// The window's close request: with a tray the window hides to it; without one the program quits.
// The window itself is never destroyed by a close.
void on_close_requested(const WeakWindow& window, const AppCellRef& cell);

// Hides the window and leaves the program in the tray.
void hide_to_menu_bar(MainWindow& window);

// Builds the tray icon and its menu, then applies "--hidden". A tray that cannot be built is
// reported once on standard error; the program then runs with the window alone.
void install_tray(const WeakWindow& window, const AppCellRef& cell);

// Switches open at login, reporting a failure on the settings page, and sets the tray's check
// mark from what the login item then says.
void set_open_at_login(MainWindow& window, AppState& state, bool wanted);

// Posts a message from outside the UI thread (instance listener, desktop links) to the window's
// message handler; dropped when there is no event loop or no window any more.
void post_window_message(const WeakWindow& window, std::string text);

// Routes the window's close requests to on_close_requested.
void install_close_handler(MainWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
