/*
 * Chooses the theme and accent to show and applies them to the window. While state.look_word is
 * set, its values win over the profile's.
 */
#include "app/shared/profile_theme.hpp"

#include "app/composition/main_window.hpp"

namespace quillmark::app {

void apply_theme(MainWindow& window, bool dark, bool accent) {
  // Without a theme object the call does nothing.
  if (Theme* theme = window.theme_global()) theme->apply(dark, accent);
}

domain::ProfileTheme shown_theme(const AppState& state) {
  return state.look_word ? state.look_word->theme : state.planner.profile.theme;
}

domain::ProfileAccent shown_accent(const AppState& state) {
  return state.look_word ? state.look_word->accent : state.planner.profile.accent;
}

void follow_chosen_look(AppState& state, domain::ProfileTheme theme) {
  // Otherwise the override would hide the new choice. With none set, shown_theme reads the
  // profile, which is not changed here.
  if (state.look_word) state.look_word->theme = theme;
}

void follow_chosen_look(AppState& state, domain::ProfileAccent accent) {
  if (state.look_word) state.look_word->accent = accent;
}

void apply_profile_theme(MainWindow& window, const AppState& state) {
  apply_theme(window, shown_theme(state) == domain::ProfileTheme::Dark,
              shown_accent(state) == domain::ProfileAccent::Ocean);
}

}  // namespace quillmark::app
