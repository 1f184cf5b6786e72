#pragma once
// The quick-add panel as the screen shows it, rebuilt whole from the open entry after every
// change: the parsed fields, the questions with their options, the suggestions to keep or drop,
// the class and kind choices, the add button's text and the reminder sentence.

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "domain/capture/quick_add.hpp"

namespace quillmark::domain::capture {

struct CaptureQuestion {
  std::string field_label;
  std::string prompt;
  std::vector<std::string> options;
  draft::DraftField field = draft::DraftField::Title;
  friend bool operator==(const CaptureQuestion&, const CaptureQuestion&) = default;
};

struct CaptureSuggestion {
  std::string value_label;
  std::string field_label;
  draft::DraftField field = draft::DraftField::Title;
  friend bool operator==(const CaptureSuggestion&, const CaptureSuggestion&) = default;
};

using PanelOption = std::pair<std::string, std::string>;  // key, label

struct CapturePanel {
  std::vector<CaptureQuestion> questions;
  std::vector<PanelOption> class_options;
  std::vector<CaptureSuggestion> suggestions;
  std::vector<PanelOption> kind_options;
  std::string add_label;
  std::string class_id;
  std::string date_text;
  std::string error;
  std::string error_field;  // "date" or "time" when the error names that field
  int error_count = 0;      // which refusal it is: the same words refused again are told
  std::string kind;
  std::string reminder_line;
  std::string text;
  std::string time_text;
  std::string title;
  bool can_add = false;
  bool is_note = false;
  // The reminder line says that the reminder asked for cannot be kept (no due date and time
  // after it): a problem with what was typed, as a refusal is.
  bool reminder_problem = false;
  friend bool operator==(const CapturePanel&, const CapturePanel&) = default;
};

// "Title", "Class", "Date", "Time", "Type", "Reminder".
std::string_view field_label(draft::DraftField field);
// "assignment", "exam", "reminder", "note", or "course" for a class request.
std::string_view kind_key(CaptureKind kind);
// The sentence under the fields about the draft's reminder request.
std::string reminder_line(const draft::DraftState& draft, const task_reminders::ToMs& clock);
// `classes` are the planner's classes in its order.
CapturePanel build_panel(const CaptureState& state, std::span<const ClassItem> classes,
                         const task_reminders::ToMs& clock);
// Why Return added nothing: the first question the panel asks, else the first suggestion waiting
// to be kept or dropped; empty when nothing waits.
std::string return_refusal(const CapturePanel& panel);

}  // namespace quillmark::domain::capture
