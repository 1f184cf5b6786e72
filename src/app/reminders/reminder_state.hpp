#pragma once
// What the reminder ticks of this run keep of each database they read.

#include <filesystem>
#include <map>

#include "domain/planning/reminders.hpp"

namespace quillmark::app {

// The last set of fired keys, which stands in for the stored one while that cannot be read and
// until it is stored again.
struct ReminderRunKeys {
  domain::reminders::FiredKeys fired;
  bool unread = false;  // the last tick could not read the stored set (reported once)
};

// By database file: an account switch opens another planner with its own stored set.
using ReminderMemory = std::map<std::filesystem::path, ReminderRunKeys>;

}  // namespace quillmark::app
