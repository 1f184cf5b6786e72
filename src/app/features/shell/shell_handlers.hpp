#pragma once
// The program's own messages to the window ("show", "open {link}", "login", "quit"), closing
// the window, the tray's presence, quitting without losing work and navigation.

#include <cstdint>
#include <string>

#include <QString>

#include "app/core/after_change.hpp"
#include "app/core/handler_support.hpp"

namespace quillmark::app {

enum class DraftAction : std::uint8_t {
  GoToPage = 0,
  NewMenu = 1,
  QuickAdd = 2,
  TaskForm = 3,
  ClassForm = 4,
  GradeForm = 5,
  CloseSheet = 6
};
// Resets every editing draft, then moves to the page or opens the sheet the action names; a new
// task's form starts with `kind`. Closing the task form or a focus session goes back to the sheet
// it was opened from.
void reset_drafts(MainWindow& window, AppState& state, DraftAction action, PageId page,
                  domain::TaskKind kind = domain::TaskKind::Assignment);

// A key press no focused control took ("\x1b" for Escape); true when it was handled: Escape
// leaves a settings section or closes the sheet, Ctrl-, Settings, Ctrl-K quick add, Ctrl-N a
// new assignment, Ctrl-Shift-N a new class, Ctrl-1 to 4 the first four pages (the page keys only
// while no sheet is open). Meta counts as Ctrl.
bool on_shortcut_key(MainWindow& window, AppState& state, const std::string& text, bool control,
                     bool shift, bool alt, bool meta);

// A New menu entry by its key: "more" lists every entry and keeps the menu open; any other key
// of the full list opens its sheet; an unknown key does nothing.
void on_open_new_entry(MainWindow& window, AppState& state, const std::string& key);
// The grade form afresh, for the class the Grades page shows.
void on_new_grade(MainWindow& window, AppState& state);
// Opens the live task's sheet; without one, a blank assignment form for that class.
void on_open_or_create_task(MainWindow& window, AppState& state, const std::string& id,
                            const std::string& class_id);
// Flips the profile between light and dark, saves it and shows it. A failed save is reported and
// the new theme stays for this run.
void on_toggle_theme(MainWindow& window, AppState& state);
// Adds the sample classes and tasks beside whatever is there (their fixed ids make a second load
// overwrite the first), then shows Today.
void on_load_sample_planner(MainWindow& window, AppState& state);

// The handler of the window's handle_message callback.
void handle_message(const WeakWindow& window, const AppCellRef& cell, const QString& text);

// Finishes pending work (see finish_pending_work), then ends the event loop. While the state is
// in use, waits for it first, so nothing half-done is cut off. With the window given, a first
// quit that a feature's work holds (the open note's edits that cannot be stored, not shown yet)
// shows why and does not quit.
void request_quit(const AppCellRef& cell, const WeakWindow& window = {});

// The window's close request: with a tray the window hides to it; without one the program quits.
// The window itself is never destroyed by a close.
void on_close_requested(const WeakWindow& window, const AppCellRef& cell);

// Hides the window and leaves the program in the tray.
void hide_to_tray(MainWindow& window);

// Builds the tray icon and its menu, then applies "--hidden". A tray that cannot be built is
// reported once on standard error; the program then runs with the window alone.
void install_tray(const WeakWindow& window, const AppCellRef& cell);

// Posts a message from outside the UI thread (instance listener, desktop links) to the window's
// message handler; dropped when there is no event loop or no window any more.
void post_window_message(const WeakWindow& window, std::string text);

// Routes the window's close requests to on_close_requested.
void install_close_handler(MainWindow& window, const AppCellRef& cell);

}  // namespace quillmark::app
