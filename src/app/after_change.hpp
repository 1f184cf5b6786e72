#pragma once
// The one rule after a change: reload what was stored, then rebuild what shows it. Handlers say
// what changed; which builders that touches is decided here, not by each handler.

#include <cstdint>
#include <expected>

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

enum class Changed : std::uint8_t {
  Nothing = 0,
  Tasks = 1U << 0,     // stored: reloads the planner
  Classes = 1U << 1,   // stored
  Notes = 1U << 2,     // stored
  Profile = 1U << 3,   // stored
  Undo = 1U << 4,      // the undo toast
  Settings = 1U << 5,  // the settings page's texts (device and sign-in state)
  Page = 1U << 6,      // the page and the sheet
};

constexpr Changed operator|(Changed a, Changed b) {
  return static_cast<Changed>(static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b));
}
constexpr bool touches(Changed changed, Changed any_of) {
  return (static_cast<std::uint8_t>(changed) & static_cast<std::uint8_t>(any_of)) != 0;
}

// Loads classes, tasks, notes, grades, study sessions and the profile; rows whose stored bytes
// did not change keep their records, and nothing is read when nothing was committed since.
std::expected<void, storage::StorageError> reload_all(AppState& state);
// Reads the device's view settings; a read error is written to standard error.
void load_view_settings(AppState& state);

// Reloads the planner when stored data changed (a failed reload is reported and leaves the last
// loaded planner), then runs the builders of every view the change touches.
void after_change(MainWindow& window, AppState& state, Changed changed);

}  // namespace quillmark::app
