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

std::vector<std::uint32_t> due_order(const TaskRefs& refs) {
  // Each task's date and time are read once into a small array: a long overdue list sorted by
  // reaching into the task records at every comparison spends its time waiting on memory.
  struct Keyed {
    std::int64_t day;     // year, month and day in their order
    std::int32_t minute;  // timed before untimed
    std::uint32_t place;
    const TaskItem* task;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(refs.size());
  for (std::size_t i = 0; i < refs.size(); ++i) {
    const TaskItem& t = *refs[i];
    const Date due = *t.due;
    keyed.push_back({static_cast<std::int64_t>(static_cast<int>(due.year())) * 65'536 +
                         static_cast<unsigned>(due.month()) * 256 + static_cast<unsigned>(due.day()),
                     t.due_time ? t.due_time->hour * 256 + t.due_time->minute
                                : std::numeric_limits<std::int32_t>::max(),
                     static_cast<std::uint32_t>(i), &t});
  }
  std::ranges::sort(keyed, [](const Keyed& a, const Keyed& b) {
    if (a.day != b.day) return a.day < b.day;
    if (a.minute != b.minute) return a.minute < b.minute;
    if (const int by_title = a.task->title.compare(b.task->title); by_title != 0) {
      return by_title < 0;
    }
    return a.place < b.place;
  });
  std::vector<std::uint32_t> places;
  places.reserve(keyed.size());
  for (const Keyed& k : keyed) places.push_back(k.place);
  return places;
}

void sort_by_due(TaskRefs& refs) {
  const TaskRefs given = refs;
  const auto places = due_order(given);
  for (std::size_t i = 0; i < places.size(); ++i) refs[i] = given[places[i]];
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
      sort_by_due(*group);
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
