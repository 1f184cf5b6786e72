#pragma once
// The shell's builders: the profile texts, the Tasks badge, the sync line, the undo toast, the
// page and sheet selectors. Each sets whole records; an equal one notifies nothing.

#include <QString>

#include "app/app_state.hpp"

namespace quillmark::app {

class MainWindow;

// The first letter of the name's first word (words split at ' ', '-', '.', '_'), upper-cased
// with full Unicode case mapping; empty when there is none.
QString first_initial(const QString& name);

// Profile texts, the Tasks badge, the sync line and the undo text.
void build_shell_models(MainWindow& window, const AppState& state);
// The page and the sheet.
void refresh_new_menu(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
