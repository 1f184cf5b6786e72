#pragma once
// The decision half of the reminder tick: from the planner, the clock readings and the stored
// fired keys, which reminders to show and what the stored keys become. Reading and writing the
// setting and showing the notices stay with the caller.

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "domain/core/model.hpp"
#include "domain/planning/follow_up.hpp"
#include "domain/planning/reminders.hpp"

namespace quillmark::domain::reminders {

// What reading the "reminders.fired" setting gave, and the set the last tick of this run left.
// A failed read counts as an empty set; the run's own set stands in for it, so that each
// reminder is still shown once in the run.
struct StoredFiredKeys {
  bool read_failed = false;
  std::optional<std::string> text;  // none: the setting is missing
  FiredKeys this_run;
};

struct TickDecision {
  FiredKeys next;
  // The setting's new text when the set changed; it must be stored before anything is shown,
  // and nothing is shown when storing fails. Never after a failed read: the stored value may
  // come back readable, and writing would lose what it holds.
  std::optional<std::string> write;
  std::vector<Reminder> show;
};

// What is due is shown unless the stored set or `this_run` holds its key; the caller keeps
// `next` as the next tick's `this_run` (unless storing it failed).
TickDecision decide_tick(std::span<const ClassItem> classes, std::span<const TaskItem> tasks,
                         std::span<const GradeItem> grades, const Profile& profile,
                         const LocalDateTime& now, Instant now_ms, const StoredFiredKeys& stored,
                         const follow_up::ToLocal& to_local);

}  // namespace quillmark::domain::reminders
