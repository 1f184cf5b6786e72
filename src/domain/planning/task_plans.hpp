#pragma once
// Work days: on which day the student means to work on a task, with an optional rank among the
// day's plans. Plans are read leniently and changed in place, so keys and elements written by
// other devices survive.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::planning {

struct TaskPlan {
  std::string id;
  std::string task_id;
  Date date;
  std::optional<std::uint8_t> priority;  // 1..3, without gaps on a day
  std::int64_t updated_at = 0;
  friend bool operator==(const TaskPlan&, const TaskPlan&) = default;
};

// One plan per task (the first stored), priorities renumbered per day; stored order.
std::vector<TaskPlan> normalize_task_plans(const Json& stored);
// Moves the task's first plan to `date` without a rank, or appends a new plan.
Json plan_task(const Json& stored, std::string_view task_id, Date date, std::string_view new_id,
               Instant now);
// Drops every plan of the task; every other element stays.
Json remove_task_plan(const Json& stored, std::string_view task_id);

}  // namespace quillmark::domain::planning
