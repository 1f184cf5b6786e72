/*
 * Turns the capture state into the plain strings and flags that the panel shows. Open questions
 * and suggestions come from DraftState::open_fields, and their wording from the parse's slots, the
 * class list and the label helpers. The reminder sentence and its problem flag share one test, so
 * they agree. return_refusal then works on the finished panel alone and words the first thing that
 * still holds Return back.
 */
#include "domain/capture/panel.hpp"

#include <algorithm>
#include <cctype>

#include "domain/capture/labels.hpp"
#include "domain/core/calendar.hpp"
#include "domain/core/given_line.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::capture {

namespace {

using draft::DraftField;
using draft::DraftState;

// The first class with that id in any state; a class since removed shows its id.
std::string class_name(std::span<const ClassItem> classes, const std::string& id) {
  // Archived and deleted classes are searched as well, so an id that refers to one still shows a
  // name.
  const auto it = std::ranges::find(classes, id, &ClassItem::id);
  return it == classes.end() ? id : it->name;
}

std::string_view kind_label(CaptureKind kind) {
  switch (kind) {
    case CaptureKind::Assignment: return "assignment";
    case CaptureKind::Exam: return "exam";
    case CaptureKind::Reminder: return "reminder";
    case CaptureKind::Note: return "note";
    default: return "task";
  }
}

// Options are added in the order of the slot's choices, one for each. That order must hold,
// because Choose picks an answer by its index in those choices.
CaptureQuestion question(DraftField field, const Resolved& r, std::span<const ClassItem> classes) {
  CaptureQuestion q;
  q.field = field;
  q.field_label = std::string(field_label(field));
  switch (field) {
    case DraftField::Class:
      q.prompt = "Which class?";
      for (const auto& id : r.class_slot.choices) q.options.push_back(class_name(classes, id));
      break;
    case DraftField::Date:
      // With no choices there is nothing to pick, so the prompt asks for typing. Conflicting means
      // the line named several days; other readings offer possible meanings of one phrase.
      if (r.date.choices.empty()) {
        q.prompt = "That date is a little vague. Type the day below.";
      } else if (r.date.reading == Reading::Conflicting) {
        q.prompt = "Which day?";
      } else {
        q.prompt = "Which one did you mean?";
      }
      for (const Date d : r.date.choices) q.options.push_back(day_label(d));
      break;
    case DraftField::Time:
      if (!r.time.choices.empty()) {
        // Any choices lead to this wording, so it relies on time choices being the two halves of
        // the day.
        q.prompt = "Morning or afternoon?";
      } else if (r.time_label && r.time.reading == Reading::Unclear) {
        q.prompt = "Type a time below for \u201c" + *r.time_label + "\u201d.";
      } else {
        q.prompt = "That time didn't read right. Type it below.";
      }
      for (const TimeOfDay t : r.time.choices) q.options.push_back(clock_label(t));
      break;
    case DraftField::Reminder:
      q.prompt = "When should it remind you?";
      if (r.reminder) {
        for (const auto& spec : r.reminder->choices) q.options.push_back(reminder_label(spec));
      }
      break;
    default: break;
  }
  return q;
}

// Gives an empty string when the slot has no value, and for title and kind, which have no
// suggestion text.
std::string suggestion_value(DraftField field, const Resolved& r,
                             std::span<const ClassItem> classes) {
  switch (field) {
    case DraftField::Class:
      return r.class_slot.value ? class_name(classes, *r.class_slot.value) : std::string();
    case DraftField::Date: return r.date.value ? day_label(*r.date.value) : std::string();
    case DraftField::Time: return r.time.value ? clock_label(*r.time.value) : std::string();
    case DraftField::Reminder:
      return r.reminder && r.reminder->value ? reminder_label(*r.reminder->value) : std::string();
    default: return {};
  }
}

}  // namespace

std::string_view field_label(DraftField field) {
  switch (field) {
    case DraftField::Title: return "Title";
    case DraftField::Class: return "Class";
    case DraftField::Date: return "Date";
    case DraftField::Time: return "Time";
    case DraftField::Kind: return "Type";
    case DraftField::Reminder: return "Reminder";
  }
  return "";
}

// These keys match the ids in the panel's kind_options, apart from "course", which has no entry
// there.
std::string_view kind_key(CaptureKind kind) {
  switch (kind) {
    case CaptureKind::Assignment: return "assignment";
    case CaptureKind::Exam: return "exam";
    case CaptureKind::Reminder: return "reminder";
    case CaptureKind::Note: return "note";
    case CaptureKind::Class: return "course";
  }
  return "assignment";
}

namespace {

// Whether the draft asks for a reminder at a moment that no due date and time comes after.
bool reminder_unkept(const DraftState& draft, const task_reminders::ToMs& clock) {
  if (!draft.reminder || draft.reminder->suppressed) return false;
  const ReminderSpec& request = *draft.reminder;
  // A bare request for a reminder names no moment, so there is nothing that could fail to be kept.
  if (!request.day && !request.time) return false;
  // A due time without a date does not fix a moment, so it is left out.
  const auto due_time = draft.date ? draft.time : std::nullopt;
  return !reminder::leads_for(request, draft.date, due_time, clock);
}

}  // namespace

// The cases run from no request, through a suppressed one and one without a moment, to a named
// moment. A request for 17 December at 17:05 reads "Reminder Thu 17 Dec at 5:05 PM." if it can be
// kept.
std::string reminder_line(const DraftState& draft, const task_reminders::ToMs& clock) {
  if (!draft.reminder) return {};
  const ReminderSpec& request = *draft.reminder;
  if (request.suppressed) return "No reminder for this one.";
  if (!request.day && !request.time) return "Reminder on.";
  std::string moment;
  if (request.day) moment = day_label(*request.day);
  if (request.time) {
    if (!moment.empty()) moment += " at ";
    moment += format_minutes(request.time->hour * 60 + request.time->minute);
  }
  if (!reminder_unkept(draft, clock)) return "Reminder " + moment + ".";
  return "Reminder " + moment + " needs a due date and time after it.";
}

CapturePanel build_panel(const CaptureState& state, std::span<const ClassItem> classes,
                         const task_reminders::ToMs& clock) {
  const DraftState& d = state.draft;
  CapturePanel panel;
  // Taken from the raw text rather than the parse, so the title and the add button follow what is
  // in the field now.
  const bool blank = is_blank(state.text);
  bool class_asked = false;
  if (const auto* p = d.parsed()) {
    const Resolved& r = p->resolved;
    for (const DraftField f : DraftState::open_fields(d, Certainty::Question)) {
      if (f == DraftField::Class) class_asked = true;
      panel.questions.push_back(question(f, r, classes));
    }
    for (const DraftField f : DraftState::open_fields(d, Certainty::Suggested)) {
      panel.suggestions.push_back(
          {suggestion_value(f, r, classes), std::string(field_label(f)), f});
    }
  }
  // The empty id stands for the Inbox and matches the empty class_id set below when the draft has
  // no class.
  panel.class_options.emplace_back("", "Inbox");
  for (const ClassItem& c : classes) {
    if (!c.archived && !c.deleted_at) panel.class_options.emplace_back(c.id, c.name);
  }
  panel.kind_options = {
      {"assignment", "Assignment"}, {"exam", "Exam"}, {"reminder", "Reminder"}, {"note", "Note"}};
  panel.add_label = class_asked ? "Choose a class" : "Add " + std::string(kind_label(d.kind));
  panel.class_id = d.class_id.value_or("");
  // Text typed into the date or time field is shown as it was entered, even if it is not a valid
  // value; the draft's own value fills in when there is none.
  if (state.date_text) {
    panel.date_text = *state.date_text;
  } else if (d.date) {
    panel.date_text = day_text(*d.date);
  }
  if (state.time_text) {
    // A time is shown from the draft only when there is a date to go with it.
    panel.time_text = *state.time_text;
  } else if (d.date && d.time) {
    panel.time_text = time_text(*d.time);
  }
  panel.error = state.error.text;
  panel.error_count = occasion_of(state.error.given);
  // The field at fault is recognised by comparing the whole message, so errors about it must use
  // these same constants.
  if (state.error.text == kDateFieldMessage) panel.error_field = "date";
  if (state.error.text == kTimeFieldMessage) panel.error_field = "time";
  panel.kind = std::string(kind_key(d.kind));
  panel.reminder_line = reminder_line(d, clock);
  panel.reminder_problem = reminder_unkept(d, clock);
  panel.text = state.text;
  panel.title = blank ? std::string() : d.title;
  // An open class question is the one question that blocks adding here; return_refusal also stops
  // for the others and for suggestions.
  panel.can_add = !blank && !class_asked;
  panel.is_note = d.kind == CaptureKind::Note;
  return panel;
}

std::string return_refusal(const CapturePanel& panel) {
  const auto lower = [](std::string label) {
    // The cast to unsigned char is required because std::tolower is undefined for negative values
    // other than EOF, which bytes of non-ASCII text may be.
    for (char& c : label) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return label;
  };
  // Questions come before suggestions, and just the first is named, so the user is led through
  // them one at a time. An empty result means Return is not held back.
  if (!panel.questions.empty()) {
    const CaptureQuestion& asked = panel.questions.front();
    if (!asked.prompt.empty()) return "Answer the question above first: " + asked.prompt;
    return "Answer the " + lower(asked.field_label) + " question above first.";
  }
  if (!panel.suggestions.empty()) {
    return "Keep or drop the suggested " + lower(panel.suggestions.front().field_label) +
           " above first.";
  }
  return {};
}

}  // namespace quillmark::domain::capture
