#pragma once
// What the task views are built from.

#include <vector>

#include "app/planner_store.hpp"

namespace quillmark::app {

// Tasks neither deleted nor done, in the loaded order.
std::vector<const domain::TaskItem*> open_tasks(const PlannerData& planner);

}  // namespace quillmark::app
