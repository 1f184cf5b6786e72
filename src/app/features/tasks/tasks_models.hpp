#pragma once
// What the task views are built from.

#include <vector>

#include "storage/database.hpp"

namespace quillmark::app {

// Tasks neither deleted nor done, in the loaded order.
std::vector<const domain::TaskItem*> open_tasks(const storage::PlannerData& planner);

}  // namespace quillmark::app
