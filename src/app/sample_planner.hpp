#pragma once
// The built-in sample planner that fills an empty planner so every screen has something to show.

#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::app {

// The four sample classes.
std::vector<domain::ClassItem> sample_classes();
// The six sample tasks, due counted in calendar days from `today`.
std::vector<domain::TaskItem> sample_tasks(domain::Date today);

}  // namespace quillmark::app
