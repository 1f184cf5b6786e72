#include "app/shared/profile_theme.hpp"

#include "app/composition/main_window.hpp"

namespace quillmark::app {

void apply_theme(MainWindow& window, bool dark, bool accent) {
  if (Theme* theme = window.theme_global()) theme->apply(dark, accent);
}

void apply_profile_theme(MainWindow& window, const AppState& state) {
  const auto& profile = state.planner.profile;
  apply_theme(window, profile.theme == domain::ProfileTheme::Dark,
              profile.accent == domain::ProfileAccent::Ocean);
}

}  // namespace quillmark::app
