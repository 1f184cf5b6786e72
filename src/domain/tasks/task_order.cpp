#include "domain/tasks/task_order.hpp"

#include <algorithm>

namespace quillmark::domain {

namespace {

// A set value sorts before an absent one.
template <typename T>
std::strong_ordering present_first(const std::optional<T>& a, const std::optional<T>& b) {
  if (a && b) return *a <=> *b;
  return b.has_value() <=> a.has_value();
}

}  // namespace

std::strong_ordering task_order(const TaskItem& a, const TaskItem& b) {
  if (const auto by_date = present_first(a.due, b.due); by_date != 0) return by_date;
  if (const auto by_time = present_first(a.due_time, b.due_time); by_time != 0) return by_time;
  // std::string compares as unsigned bytes, a prefix first.
  return a.title.compare(b.title) <=> 0;
}

void sort_by_task_order(std::vector<const TaskItem*>& tasks) {
  std::stable_sort(tasks.begin(), tasks.end(),
                   [](const TaskItem* a, const TaskItem* b) { return task_before(*a, *b); });
}

}  // namespace quillmark::domain
