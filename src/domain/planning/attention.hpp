#pragma once
// Open, dated work split by the attention window: due within it (overdue included), and later.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::attention {

using TaskRefs = std::vector<const TaskItem*>;

// Each group in due order: date, timed before untimed and earlier first, then title by bytes.
std::pair<TaskRefs, TaskRefs> split_attention(std::span<const TaskItem> tasks, Date today,
                                              std::uint8_t window_days);

}  // namespace quillmark::domain::attention
