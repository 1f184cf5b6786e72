#pragma once
// The account section's handlers that work on this device: the pasted return link, where the
// signed-in planner is kept, and which planner a signed-in account opens with.

#include <string>

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// Keeps the return link as typed and clears the sign-in error.
void return_link_text(MainWindow& window, AppState& state, const std::string& text);
// Writes "sync.plannerOnDevice" into the base file, never the account's own.
void set_planner_on_device(MainWindow& window, AppState& state, bool on);
// Opens the signed-in account's own planner file, bringing this device's planner into it when
// asked; nothing without a saved sign-in.
void choose_account_planner(MainWindow& window, AppState& state, bool bring_device_planner);

}  // namespace quillmark::app
