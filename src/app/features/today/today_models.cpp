#include "app/features/today/today_models.hpp"

#include "app/features/classes/classes_models.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "app/features/week/week_handlers.hpp"

namespace quillmark::app {

void build_today_models(MainWindow& window, const AppState& state) {
  build_class_lists(window, state.planner);
  build_shell_models(window, state);
  build_grades_view(window, state);
  refresh_week(window, state);
  refresh_task_list(window, state);
  today_extras::refresh_models(window, state);
  if (state.sheet == SheetId::TaskDetailSheet) build_task_detail(window, state);
}

}  // namespace quillmark::app
