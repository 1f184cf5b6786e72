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

// What reading the "reminders.fired" setting gave. A failed read is not an empty set: deciding
// from nothing would show again everything still in its window.
struct StoredFiredKeys {
  bool read_failed = false;
  std::optional<std::string> text;  // none: the setting is missing
};

struct TickDecision {
  FiredKeys next;
  // The setting's new text when the set changed; it must be stored before anything is shown,
  // and nothing is shown when storing fails.
  std::optional<std::string> write;
  std::vector<Reminder> show;
};

// Nothing is shown and nothing written after a failed read; the reminders stay due for the
// next tick.
TickDecision decide_tick(std::span<const ClassItem> classes, std::span<const TaskItem> tasks,
                         std::span<const GradeItem> grades, const Profile& profile,
                         const LocalDateTime& now, Instant now_ms, const StoredFiredKeys& stored,
                         const follow_up::ToLocal& to_local);

}  // namespace quillmark::domain::reminders
