/*
 * Joins the typed lists with the task plans and game state held in the kept JSON into one planner
 * value for the sync engine.
 */
#include "app/sync_driver/local_planner.hpp"

#include "sync/planner_rows.hpp"

namespace quillmark::app::sync_driver {

sync::engine::LocalPlanner local_planner(const PlannerLists& lists, const domain::Json& kept) {
  sync::engine::LocalPlanner p;
  p.classes = lists.classes;
  p.tasks = lists.tasks;
  p.grades = lists.grades;
  p.notes = lists.notes;
  p.study_sessions = lists.study_sessions;
  p.profile = lists.profile;
  if (!kept.is_object()) return p;
  if (const auto plans = kept.find("taskPlans"); plans != kept.end() && plans->is_array()) {
    for (const domain::Json& item : *plans) {
      // An item that WebItem cannot read is skipped and the rest still go in.
      if (auto web = sync::planner::WebItem::from_value(item)) {
        p.task_plans.emplace_back(std::move(web->id), std::move(web->value));
      }
    }
  }
  // A key missing from kept stays missing here.
  for (const char* key : {"trophies", "xp", "pet", "boss"}) {
    if (const auto it = kept.find(key); it != kept.end()) p.game[key] = *it;
  }
  return p;
}

}  // namespace quillmark::app::sync_driver
