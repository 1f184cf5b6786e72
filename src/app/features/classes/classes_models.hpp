#pragma once
// The class lists of the window.

#include <vector>

#include "storage/database.hpp"

namespace quillmark::app {

class MainWindow;
class ViewBuilders;

// The class lists', the class form's and the pasted timetable's builders.
void register_classes_builders(ViewBuilders& builders);

// The current classes: neither archived nor deleted, in the loaded order.
std::vector<const domain::ClassItem*> current_classes(const storage::PlannerData& planner);
// The same classes, copied.
std::vector<domain::ClassItem> current_class_copies(const storage::PlannerData& planner);
// The current and the archived classes as the window's two class lists.
void build_class_lists(MainWindow& window, const storage::PlannerData& planner);

}  // namespace quillmark::app
