#pragma once
// A task's reminder settings as the task sheet changes and shows them.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "domain/core/model.hpp"

namespace quillmark::domain::reminders {

enum class SnoozeChoice : std::uint8_t {
  InAnHour = 0,
  InThreeHours = 1,
  ThisEvening = 2,
  TomorrowMorning = 3,
};

// Where a snooze taken at `now` ends, in wall-clock time.
LocalDateTime snooze_until(SnoozeChoice choice, const LocalDateTime& now);

}  // namespace quillmark::domain::reminders

namespace quillmark::domain::task_reminders {

using ToMs = std::function<Instant(const LocalDateTime&)>;
using ToLocal = std::function<LocalDateTime(Instant)>;

struct LeadOption {
  std::string label;
  std::uint32_t minutes = 0;
  bool selected = false;
  friend bool operator==(const LeadOption&, const LeadOption&) = default;
};

struct ReminderCard {
  std::string explanation;
  std::vector<LeadOption> options;
  std::string leads_line;
  std::optional<std::string> snoozed;
  bool on = false;
  bool can_snooze = false;
  friend bool operator==(const ReminderCard&, const ReminderCard&) = default;
};

void set_reminder(TaskItem& task, bool on);
// Adds (`on`) or removes the lead within the leads in force (an exam's default included),
// largest first, only that lead: every other stored member stays in its place; an empty list
// removes the key, which brings an exam's default back. A lead already so leaves the task as it is.
void set_lead(TaskItem& task, std::uint32_t minutes, bool on);
void snooze(TaskItem& task, reminders::SnoozeChoice choice, const LocalDateTime& now,
            const ToMs& to_ms);

// "6:00 PM", "tomorrow 8:00 AM" or "Mar 9 8:00 AM".
std::string snooze_label(const LocalDateTime& end, Date today);
ReminderCard card(const TaskItem& task, Date today, Instant now_ms, const ToLocal& to_local);
std::string summary(const TaskItem& task, Instant now_ms);

}  // namespace quillmark::domain::task_reminders
