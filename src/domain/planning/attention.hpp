#pragma once
// Open, dated work split by the attention window: due within it (overdue included), and later.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::attention {

using TaskRefs = std::vector<const TaskItem*>;

// Due order: date, timed before untimed and earlier first, then title by bytes. Both must have a
// due date.
bool due_before(const TaskItem& a, const TaskItem& b);

// The places of `refs` in due order, ties in the given order (a stable sort by `due_before`).
std::vector<std::uint32_t> due_order(const TaskRefs& refs);
// Puts `refs` in that order.
void sort_by_due(TaskRefs& refs);

// Each group in due order, ties in the given order. With `most`, only the first `most` of each
// group, as the whole order would begin: a caller showing a few need not order thousands.
std::pair<TaskRefs, TaskRefs> split_attention(
    std::span<const TaskItem> tasks, Date today, std::uint8_t window_days,
    std::size_t most = std::numeric_limits<std::size_t>::max());

}  // namespace quillmark::domain::attention
