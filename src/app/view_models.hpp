#pragma once
// The builders that turn the loaded planner into what the window shows. Each sets whole records
// on the window; an equal record notifies nothing, so they may run after every change.

#include <QString>

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The first letter of the name's first word (words split at ' ', '-', '.', '_'), upper-cased
// with full Unicode case mapping; empty when there is none.
QString first_initial(const QString& name);

// The current classes: neither archived nor deleted, in the loaded order.
std::vector<const domain::ClassItem*> current_classes(const storage::PlannerData& planner);
// Tasks neither deleted nor done, in the loaded order.
std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner);

// Today and the shell: class lists, profile texts, the Tasks badge, the sync line, the undo text.
void build_today_models(MainWindow& window, const AppState& state);
// The page and the sheet.
void refresh_new_menu(MainWindow& window, const AppState& state);
// The settings and account texts.
void refresh_settings_models(MainWindow& window, const AppState& state);
// The open note and the notes page's filter.
void refresh_home_models(MainWindow& window, const AppState& state);
// The theme's two switches, and the toolkit's own palette to match.
void apply_theme(MainWindow& window, bool dark, bool ocean);

}  // namespace quillmark::app
