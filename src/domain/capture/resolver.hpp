#pragma once
// One typed quick-add line read into its title, kind, class, due day, due time and reminder
// request, each settled, suggested or left as a question for the panel.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "domain/capture/course.hpp"
#include "domain/capture/reminder.hpp"
#include "domain/capture/text.hpp"
#include "domain/core/model.hpp"

namespace quillmark::domain::capture {

// Note is only ever chosen by the user; Class is a line that asks to add a class.
enum class CaptureKind : std::uint8_t {
  Assignment = 0,
  Exam = 1,
  Reminder = 2,
  Note = 3,
  Class = 4
};

struct Resolved {
  std::string title;
  Slot<CaptureKind> kind;
  Slot<std::string> class_slot;  // class ids
  Slot<Date> date;
  Slot<TimeOfDay> time;
  std::optional<Slot<ReminderSpec>> reminder;
  std::vector<Span> cuts;
  std::optional<std::string> time_label;
  // The title came from a reminder request, so a leading "to", "about", "that" or "of" is
  // dropped from it wherever it is cleaned again.
  bool title_lead = false;
  friend bool operator==(const Resolved&, const Resolved&) = default;
};

}  // namespace quillmark::domain::capture

namespace quillmark::domain::capture::resolver {

// The caller passes a line that is not blank; `classes` are the active classes in class order.
// The title without a leading "to", "about", "that" or "of" and the blanks after it.
std::string strip_title_lead(std::string title);

Resolved resolve(std::string_view line, std::span<const ClassRef> classes, const ClassHints& hints,
                 Date today, bool month_first);

}  // namespace quillmark::domain::capture::resolver
