#pragma once
// Reminder talk in a quick-add line: the clauses and pieces of the line, which of them ask for
// or refuse a reminder, the reminder slot built from the asking pieces' own day and time, and
// the lead in minutes a request becomes once the task's due moment is known.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/capture/text.hpp"
#include "domain/core/model.hpp"
#include "domain/planning/task_reminders.hpp"

namespace quillmark::domain::capture {

// A reminder request: no day means the task's due day, no time means none was given.
struct ReminderSpec {
  std::optional<Date> day;
  std::optional<TimeOfDay> time;
  bool suppressed = false;
  friend bool operator==(const ReminderSpec&, const ReminderSpec&) = default;
};

// "ReminderSpec { day: …, time: …, suppressed: … }".
std::string printable(const ReminderSpec& spec);

}  // namespace quillmark::domain::capture

namespace quillmark::domain::capture::reminder {

enum class Cue : std::uint8_t { Plain = 0, Due = 1, Event = 2, Remind = 3, Silence = 4 };

struct Piece {
  Span span;
  std::optional<Span> cue_span;
  Cue cue = Cue::Plain;
  friend bool operator==(const Piece&, const Piece&) = default;
};

std::vector<Span> clauses(std::string_view folded);
// The pieces of the clauses, each with its cue.
std::vector<Piece> pieces(std::string_view folded, std::span<const Span> clauses);
std::optional<Slot<ReminderSpec>> reminder_slot(std::span<const Piece> pieces,
                                                std::string_view line, Date today,
                                                bool month_first);
// Minutes from the reminder to the due moment, 1 to 14 days' worth; none otherwise.
std::optional<std::uint32_t> leads_for(const ReminderSpec& request, std::optional<Date> due_day,
                                       std::optional<TimeOfDay> due_time,
                                       const task_reminders::ToMs& clock);

}  // namespace quillmark::domain::capture::reminder
