#pragma once
// The built-in sample planner that fills an empty planner so every screen has something to show.

#include <string>
#include <string_view>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::app {

// The part of the sample's ids that belongs to one planner: the one its sample records carry
// already, so that loading the sample again replaces them rather than adding a second set, or a
// new random one. Records are keyed by id alone on the server, so fixed ids would collide
// between accounts.
std::string sample_key(const std::vector<domain::ClassItem>& classes,
                       const std::vector<domain::TaskItem>& tasks);

// The four sample classes, their ids "sample-{key}-…".
std::vector<domain::ClassItem> sample_classes(std::string_view key);
// The six sample tasks, due counted in calendar days from `today`.
std::vector<domain::TaskItem> sample_tasks(domain::Date today, std::string_view key);

}  // namespace quillmark::app
