/*
 * Builds the sync engine's input from the loaded lists and the kept JSON map; a kept value that is
 * not an object gives no task plans and an empty game object, not an error.
 */
#include "app/sync/local_planner.hpp"

#include "sync/planner_rows.hpp"

namespace quillmark::app::sync_driver {

std::vector<std::pair<std::string, domain::Json>> kept_task_plans(const domain::Json& kept) {
  std::vector<std::pair<std::string, domain::Json>> out;
  if (!kept.is_object()) return out;
  if (const auto plans = kept.find("taskPlans"); plans != kept.end() && plans->is_array()) {
    for (const domain::Json& item : *plans) {
      if (auto web = sync::planner::WebItem::from_value(item)) {
        out.emplace_back(std::move(web->id), std::move(web->value));
      }
    }
  }
  return out;
}

domain::Json kept_game_state(const domain::Json& kept) {
  domain::Json game = domain::Json::object();
  if (!kept.is_object()) return game;
  for (const char* key : {"trophies", "xp", "pet", "boss"}) {
    // Values are taken whatever their type, and absent keys stay absent: with only "xp" and "pet"
    // kept, the result has those two and no nulls.
    if (const auto it = kept.find(key); it != kept.end()) game[key] = *it;
  }
  return game;
}

// `lists` holds references, so the planner's lists must stay alive and unchanged until this
// returns.
sync::engine::LocalPlanner local_planner(const PlannerLists& lists, const domain::Json& kept) {
  sync::engine::LocalPlanner p;
  p.classes = lists.classes;
  p.tasks = lists.tasks;
  p.grades = lists.grades;
  p.notes = lists.notes;
  p.study_sessions = lists.study_sessions;
  p.profile = lists.profile;
  p.task_plans = kept_task_plans(kept);
  p.game = kept_game_state(kept);
  return p;
}

}  // namespace quillmark::app::sync_driver
