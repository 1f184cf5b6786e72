#include "app/features/classes/classes_models.hpp"

#include "app/features/classes/classes_records.hpp"
#include "app/window/main_window.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

std::vector<const domain::ClassItem*> current_classes(const storage::PlannerData& planner) {
  std::vector<const domain::ClassItem*> out;
  for (const auto& c : planner.classes) {
    if (!c.archived && !c.deleted_at) out.push_back(&c);
  }
  return out;
}

void build_class_lists(MainWindow& window, const storage::PlannerData& planner) {
  std::vector<ClassRow> current, archived;
  for (const auto& c : planner.classes) {
    if (c.deleted_at) continue;
    (c.archived ? archived : current)
        .push_back(ClassRow{QString::fromStdString(c.id), QString::fromStdString(c.name)});
  }
  window.get_classes()->set_rows(current);
  window.get_archived_classes()->set_rows(archived);
}

}  // namespace quillmark::app
