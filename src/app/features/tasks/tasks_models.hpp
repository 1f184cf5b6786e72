#pragma once
// What the task views are built from, and the Tasks page's model.

#include <string>
#include <vector>

#include "app/app_state.hpp"
#include "storage/database.hpp"

namespace quillmark::app {

class MainWindow;

// Tasks neither deleted nor done, in the loaded order.
std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner);

// "~45 min", "~2 h", "~1 h 30"; empty outside 1 to 1440 minutes.
std::string estimate_text(std::uint16_t minutes);

// Builds the Tasks page from the loaded planner and the view choices. The window's list models
// are kept and updated row by row, so unchanged rows raise no change.
void refresh_task_list(MainWindow& window, const AppState& state);
// The same at a given local time.
void refresh_task_list(MainWindow& window, const AppState& state, const domain::LocalDateTime& now);

}  // namespace quillmark::app
