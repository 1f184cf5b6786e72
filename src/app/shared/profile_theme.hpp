#pragma once
// The window's look as the profile chooses it, set by every feature that changes or loads the
// profile.

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The window's light or dark look and accent.
void apply_theme(MainWindow& window, bool dark, bool accent);
// apply_theme with the loaded profile's flags.
void apply_profile_theme(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
