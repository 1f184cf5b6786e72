#pragma once
// The device's planner as a sync run reads it: the loaded lists and profile, the task plans and
// the game-state collections of the kept map.

#include <string>
#include <utility>
#include <vector>

#include "domain/core/model.hpp"
#include "sync/engine.hpp"

namespace quillmark::app::sync_driver {

struct PlannerLists {
  const std::vector<domain::ClassItem>& classes;
  const std::vector<domain::TaskItem>& tasks;
  const std::vector<domain::GradeItem>& grades;
  const std::vector<domain::Note>& notes;
  const std::vector<domain::StudySession>& study_sessions;
  const domain::Profile& profile;
};

// The kept map's "taskPlans" items that carry a text id, in order.
std::vector<std::pair<std::string, domain::Json>> kept_task_plans(const domain::Json& kept);
// Those of "trophies", "xp", "pet" and "boss" the kept map holds.
domain::Json kept_game_state(const domain::Json& kept);

// Task plans are the "taskPlans" items that carry a text id (the others are skipped); the game
// state is those of "trophies", "xp", "pet" and "boss" the kept map holds.
sync::engine::LocalPlanner local_planner(const PlannerLists& lists, const domain::Json& kept);

}  // namespace quillmark::app::sync_driver
