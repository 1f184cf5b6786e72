#include "app/features/tasks/tasks_models.hpp"

namespace quillmark::app {

std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner) {
  std::vector<const domain::TaskItem*> out;
  for (const auto& t : planner.tasks) {
    if (!t.done && !t.deleted_at) out.push_back(&t);
  }
  return out;
}

}  // namespace quillmark::app
