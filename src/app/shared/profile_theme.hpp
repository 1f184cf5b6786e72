#pragma once
// The window's look as the profile chooses it, set by every feature that changes or loads the
// profile.

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The theme and accent the window shows: the run's look word where one was given, else the
// profile's.
domain::ProfileTheme shown_theme(const AppState& state);
domain::ProfileAccent shown_accent(const AppState& state);
// The student's own choice of either, taken: the run's look word follows it.
void follow_chosen_look(AppState& state, domain::ProfileTheme theme);
void follow_chosen_look(AppState& state, domain::ProfileAccent accent);
// The window's light or dark look and accent.
void apply_theme(MainWindow& window, bool dark, bool accent);
// apply_theme with the shown theme and accent.
void apply_profile_theme(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
