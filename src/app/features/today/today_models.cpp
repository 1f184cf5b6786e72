#include "app/features/today/today_models.hpp"

#include "app/features/classes/classes_models.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/tasks/tasks_models.hpp"

namespace quillmark::app {

void build_today_models(MainWindow& window, const AppState& state) {
  build_class_lists(window, state.planner);
  build_shell_models(window, state);
  refresh_task_list(window, state);
}

}  // namespace quillmark::app
