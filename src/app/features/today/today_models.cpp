#include "app/features/today/today_models.hpp"

#include "app/features/classes/classes_models.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/shell/shell_models.hpp"
#include "app/features/week/week_handlers.hpp"

namespace quillmark::app {

void build_today_models(MainWindow& window, const AppState& state) {
  build_class_lists(window, state.planner);
  build_shell_models(window, state);
  build_grades_view(window, state);
  refresh_week(window, state);
}

}  // namespace quillmark::app
