#include "app/features/classes/classes_models.hpp"

#include "app/features/classes/classes_records.hpp"
#include "app/window/main_window.hpp"
#include "app/window/row_model.hpp"
#include "domain/capture/quick_add.hpp"

namespace quillmark::app {

std::vector<const domain::ClassItem*> current_classes(const storage::PlannerData& planner) {
  std::vector<const domain::ClassItem*> out;
  for (const auto& c : planner.classes) {
    if (!c.archived && !c.deleted_at) out.push_back(&c);
  }
  return out;
}

void build_class_lists(MainWindow& window, const storage::PlannerData& planner) {
  const auto rows = domain::capture::split_archived_classes(planner.classes);
  const auto convert = [](const std::vector<domain::capture::ClassRow>& from) {
    std::vector<ClassRow> out;
    for (const auto& r : from) {
      out.push_back({QString::fromStdString(r.id), QString::fromStdString(r.name),
                     QString::fromStdString(r.initials), static_cast<int>(r.color),
                     QString::fromStdString(r.meetings), r.archived});
    }
    return out;
  };
  window.get_classes()->set_rows(convert(rows.active));
  window.get_archived_classes()->set_rows(convert(rows.archived));
}

}  // namespace quillmark::app
