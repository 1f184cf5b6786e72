#include "domain/planning/attention.hpp"

#include <algorithm>

#include "domain/core/calendar.hpp"

namespace quillmark::domain::attention {

bool due_before(const TaskItem& a, const TaskItem& b) {
  if (*a.due != *b.due) return *a.due < *b.due;
  if (a.due_time.has_value() != b.due_time.has_value()) return a.due_time.has_value();
  if (a.due_time && *a.due_time != *b.due_time) return *a.due_time < *b.due_time;
  return a.title < b.title;
}

std::pair<TaskRefs, TaskRefs> split_attention(std::span<const TaskItem> tasks, Date today,
                                              std::uint8_t window_days, std::size_t most) {
  std::pair<TaskRefs, TaskRefs> groups;
  for (const auto& t : tasks) {
    if (t.done || t.deleted_at || !t.due) continue;
    (days_between(today, *t.due) <= window_days ? groups.first : groups.second).push_back(&t);
  }
  for (TaskRefs* group : {&groups.first, &groups.second}) {
    if (group->size() <= most) {
      std::stable_sort(group->begin(), group->end(),
                       [](const TaskItem* a, const TaskItem* b) { return due_before(*a, *b); });
      continue;
    }
    // Every pointer is into `tasks`, so their order is the given order: the same first ones as
    // the stable sort.
    const auto mid = group->begin() + static_cast<std::ptrdiff_t>(most);
    std::partial_sort(group->begin(), mid, group->end(),
                      [](const TaskItem* a, const TaskItem* b) {
                        if (due_before(*a, *b)) return true;
                        return !due_before(*b, *a) && a < b;
                      });
    group->erase(mid, group->end());
  }
  return groups;
}

}  // namespace quillmark::domain::attention
