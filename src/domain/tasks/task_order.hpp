#pragma once
// The one order tasks are listed in wherever several are shown: dated before undated, earlier
// date first; on one date timed before untimed, earlier time first; then titles byte by byte.

#include <compare>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain {

std::strong_ordering task_order(const TaskItem& a, const TaskItem& b);

inline bool task_before(const TaskItem& a, const TaskItem& b) { return task_order(a, b) < 0; }

// Stable: tasks that compare equal keep their order.
void sort_by_task_order(std::vector<const TaskItem*>& tasks);

}  // namespace quillmark::domain
