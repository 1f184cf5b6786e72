#pragma once
// The shell's builders: the profile texts, the Tasks badge, the sync line, the undo toast, the
// page and sheet selectors. Each sets whole records; an equal one notifies nothing.

#include <string>
#include <vector>

#include <QString>

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;

// The shell's builders: the page, the sheet and the New menu; the texts around every page.
void register_shell_builders(ViewBuilders& builders);

// Profile texts, the Tasks badge, the sync line and the undo text.
void build_shell_models(MainWindow& window, const AppState& state);
// What one New menu entry opens: quick add, a task form of a kind, a class or a grade form.
enum class NewEntryOpens : std::uint8_t { QuickAdd, Task, Class, Grade };
struct NewMenuItem {
  std::string key;  // "capture", "task:<kind>", "class", "grade"
  std::string label;
  NewEntryOpens opens = NewEntryOpens::QuickAdd;
  domain::TaskKind kind = domain::TaskKind::Assignment;  // for a task entry
};
// The New menu's entries in order; the short list leaves out "Class" and "Grade".
std::vector<NewMenuItem> new_menu_entries(bool full);

// The page, the sheet and the New menu's entries (the short list ends with "More").
void build_navigation(MainWindow& window, const AppState& state);

}  // namespace quillmark::app
