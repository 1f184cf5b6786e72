#include "domain/planning/attention.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"

namespace quillmark::domain::attention {

std::pair<TaskRefs, TaskRefs> split_attention(std::span<const TaskItem> tasks, Date today,
                                              std::uint8_t window_days) {
  std::pair<TaskRefs, TaskRefs> groups;
  for (const auto& t : tasks) {
    if (t.done || t.deleted_at || !t.due) continue;
    (days_between(today, *t.due) <= window_days ? groups.first : groups.second).push_back(&t);
  }
  const auto before = [](const TaskItem* a, const TaskItem* b) {
    if (*a->due != *b->due) return *a->due < *b->due;
    if (a->due_time.has_value() != b->due_time.has_value()) return a->due_time.has_value();
    if (a->due_time && *a->due_time != *b->due_time) return *a->due_time < *b->due_time;
    return a->title < b->title;
  };
  std::stable_sort(groups.first.begin(), groups.first.end(), before);
  std::stable_sort(groups.second.begin(), groups.second.end(), before);
  return groups;
}

}  // namespace quillmark::domain::attention
