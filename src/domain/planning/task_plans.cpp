/*
 * Reads and edits the stored work-day plans. normalize_task_plans builds a typed, ranked view,
 * while plan_task and remove_task_plan work on a copy of the raw JSON and touch only elements that
 * name the task. These two match through plans_task, which asks for less than the reader does: an
 * element without an id or a readable date still counts as the task's plan.
 */
#include "domain/planning/task_plans.hpp"

#include <algorithm>
#include <map>
#include <unordered_set>

#include "domain/core/json_numbers.hpp"
#include "domain/tasks/deadline.hpp"

namespace quillmark::domain::planning {

namespace {

const std::string* string_member(const Json& obj, std::string_view key) {
  const auto it = obj.find(key);
  if (it == obj.end() || !it->is_string()) return nullptr;
  return &it->get_ref<const std::string&>();
}

bool plans_task(const Json& element, std::string_view task_id) {
  if (!element.is_object()) return false;
  const auto* id = string_member(element, "taskId");
  return id != nullptr && *id == task_id;
}

}  // namespace

std::vector<TaskPlan> normalize_task_plans(const Json& stored) {
  std::vector<TaskPlan> plans;
  if (!stored.is_array()) return plans;
  std::unordered_set<std::string> seen;
  for (const auto& element : stored) {
    if (!element.is_object()) continue;
    const auto* id = string_member(element, "id");
    const auto* task_id = string_member(element, "taskId");
    const auto* date_text = string_member(element, "date");
    if (!id || !task_id || !date_text) continue;
    const auto date = parse_date(*date_text);
    // The date is tested before the task is marked as seen, so a plan with an unreadable date does
    // not shut out a later good one for the same task.
    if (!date || !seen.insert(*task_id).second) continue;
    TaskPlan plan{*id, *task_id, *date, std::nullopt, 0};
    if (const auto it = element.find("priority"); it != element.end()) {
      // A rank outside 1 to 3, or one that is no whole number, leaves the plan in place without a
      // rank.
      if (const auto p = whole_non_negative(*it); p && *p >= 1 && *p <= 3) {
        plan.priority = static_cast<std::uint8_t>(*p);
      }
    }
    if (const auto it = element.find("updatedAt"); it != element.end()) {
      // The JSON library also calls unsigned numbers integers, so they are told apart here. An
      // unsigned value too large for the signed type leaves the time at 0.
      if (it->is_number_integer() && !it->is_number_unsigned()) {
        plan.updated_at = it->get<std::int64_t>();
      } else if (it->is_number_unsigned() &&
                 it->get<std::uint64_t>() <= static_cast<std::uint64_t>(INT64_MAX)) {
        plan.updated_at = static_cast<std::int64_t>(it->get<std::uint64_t>());
      }
    }
    plans.push_back(std::move(plan));
  }
  // Holds pointers into `plans`, which must not grow or be reordered until the ranks are written.
  std::map<Date, std::vector<TaskPlan*>> ranked;
  for (auto& plan : plans) {
    if (plan.priority) ranked[plan.date].push_back(&plan);
  }
  for (auto& [date, day] : ranked) {
    // Equal ranks go to the earlier update, then to the smaller id, so the result does not depend
    // on stored order. Ranks 1, 1, 3 become 1, 2, 3, and a fourth ranked plan loses its rank.
    std::sort(day.begin(), day.end(), [](const TaskPlan* a, const TaskPlan* b) {
      if (*a->priority != *b->priority) return *a->priority < *b->priority;
      if (a->updated_at != b->updated_at) return a->updated_at < b->updated_at;
      return a->id < b->id;
    });
    for (std::size_t i = 0; i < day.size(); ++i) {
      if (i < 3) {
        day[i]->priority = static_cast<std::uint8_t>(i + 1);
      } else {
        day[i]->priority.reset();
      }
    }
  }
  return plans;
}

Json plan_task(const Json& stored, std::string_view task_id, Date date, std::string_view new_id,
               Instant now) {
  Json out = stored.is_array() ? stored : Json::array();
  for (auto& element : out) {
    // The first match keeps its own id and other keys, and `new_id` goes unused. Its rank is
    // cleared because ranks are counted per day.
    if (!plans_task(element, task_id)) continue;
    element["date"] = day_text(date);
    element["priority"] = nullptr;
    element["updatedAt"] = now;
    return out;
  }
  out.push_back(Json{{"id", new_id},
                     {"taskId", task_id},
                     {"date", day_text(date)},
                     {"priority", nullptr},
                     {"updatedAt", now}});
  return out;
}

Json remove_task_plan(const Json& stored, std::string_view task_id) {
  Json out = Json::array();
  if (!stored.is_array()) return out;
  for (const auto& element : stored) {
    if (!plans_task(element, task_id)) out.push_back(element);
  }
  return out;
}

}  // namespace quillmark::domain::planning
