#pragma once
// The account section's handlers that work on this device: the pasted return link, where the
// signed-in planner is kept, and which planner a signed-in account opens with.

#include <functional>
#include <optional>
#include <string>

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// Keeps the return link as typed and clears the sign-in error.
void return_link_text(MainWindow& window, AppState& state, const std::string& text);
// Writes "sync.plannerOnDevice" into the base file, never the account's own.
void set_planner_on_device(MainWindow& window, AppState& state, bool on);
// Opens the signed-in account's own planner file, bringing this device's planner into it when
// asked; nothing without a saved sign-in.
void choose_account_planner(MainWindow& window, AppState& state, bool bring_device_planner);
// Opens the web application's sign-in page in the browser with a fresh state.
void open_sign_in_page(MainWindow& window, AppState& state);
// Checks the return link against the waiting sign-in; an accepted ticket is redeemed on a worker
// thread, which then posts `on_done` to the UI thread.
void finish_sign_in(MainWindow& window, AppState& state, std::function<void()> on_done);
// The signed-in account's user id; none when signed out.
std::optional<std::string> signed_in_user_id(const AppState& state);
// Forgets the settings sections' state that belongs to the open account.
void reset_account_state(AppState& state);
// Forgets the saved sign-in and goes back to this device's own planner.
void sign_out_of_account(MainWindow& window, AppState& state);

}  // namespace quillmark::app
