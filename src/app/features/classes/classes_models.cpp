/*
 * Picks the classes still in use out of the planner, fills the window's two class lists, and
 * registers the builders for this feature's views. Each builder is tied to the Changed flags it
 * depends on, so a handler reports what it changed and need not know which views follow.
 */
#include "app/features/classes/classes_models.hpp"

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/features/classes/class_handlers.hpp"
#include "app/features/classes/classes_records.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/features/classes/timetable_paste_actions_models.hpp"
#include "app/window/records/row_model.hpp"
#include "domain/capture/quick_add.hpp"

namespace quillmark::app {

// The pointers lead into planner.classes, so they hold only while that list is neither changed nor
// reloaded; current_class_copies suits a caller that must keep the classes longer.
std::vector<const domain::ClassItem*> current_classes(const storage::PlannerData& planner) {
  std::vector<const domain::ClassItem*> out;
  for (const auto& c : planner.classes) {
    if (!c.archived && !c.deleted_at) out.push_back(&c);
  }
  return out;
}

std::vector<domain::ClassItem> current_class_copies(const storage::PlannerData& planner) {
  std::vector<domain::ClassItem> out;
  for (const auto* c : current_classes(planner)) out.push_back(*c);
  return out;
}

void build_class_lists(MainWindow& window, const storage::PlannerData& planner) {
  const auto rows = domain::capture::split_archived_classes(planner.classes);
  window.get_classes()->set_rows(from_domain_all<ClassRow>(rows.active));
  window.get_archived_classes()->set_rows(from_domain_all<ClassRow>(rows.archived));
}

void register_classes_builders(ViewBuilders& builders) {
  builders.add("class lists", Changed::Classes, [](MainWindow& window, const AppState& state) {
    build_class_lists(window, state.planner);
  });
  builders.add("class form", Changed::ClassForm, refresh_class_models);
  // Also tied to Changed::Classes, since a saved or deleted class can change which pasted rows
  // already exist.
  builders.add("timetable paste", Changed::TimetablePaste | Changed::Classes,
               setup::refresh_timetable_review);
  builders.add("term dates", Changed::TermDates, refresh_term_dates_prompt);
}

}  // namespace quillmark::app
