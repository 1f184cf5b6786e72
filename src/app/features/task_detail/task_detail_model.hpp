#pragma once
// The task sheet's record: one task in full, rebuilt from the loaded planner and the planning
// values kept on the device.

#include <string>
#include <string_view>

#include <QString>

#include "app/state/app_state.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;

// The loaded task with the id that is not deleted; none otherwise.
const domain::TaskItem* live_task(const AppState& state, std::string_view id);
// The open task of the sheet, when it is still loaded and not deleted.
const domain::TaskItem* open_task_item(const AppState& state);

// Opens the sheet on the task, with the work-day field on its planned day (or today) and every
// transient of the sheet reset. False, with nothing changed, when no live task has the id.
bool open_task_sheet(MainWindow& window, AppState& state, const std::string& id);
// The same without showing it: for a handler whose after_change shows it with its other changes.
bool start_task_sheet(AppState& state, const std::string& id);
// Closes the sheet and forgets what was typed or proposed in it.
void clear_task_sheet(AppState& state);
// Rebuilds the sheet's record; nothing when no live task is open.
void build_task_detail(MainWindow& window, const AppState& state);
// The task sheet's builder, which builds while the sheet is open.
void register_task_detail_builders(ViewBuilders& builders);

// "Tue, Mar 4 · 9:05 AM" for a block's local start.
std::string block_when_text(const domain::LocalDateTime& start);

}  // namespace quillmark::app
