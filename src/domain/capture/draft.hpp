/*
 * DraftAction lists what can happen to an entry, and DraftState::reduce turns a state and one
 * action into the next state. Typed brings in a new Parse; the Set actions carry values entered by
 * hand; Choose, Accept and Dismiss answer what the parse left open.
 */
#pragma once
// The state of one open quick-add entry: the latest parse of the line, the values it would be
// saved with, the user's answers, the fields set by hand and the suggestions dropped.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "domain/capture/resolver.hpp"

namespace quillmark::domain::capture::draft {

enum class DraftField : std::uint8_t {
  Title = 0,
  Class = 1,
  Date = 2,
  Time = 3,
  Kind = 4,
  Reminder = 5
};

struct NoneYet {
  friend bool operator==(const NoneYet&, const NoneYet&) = default;
};
struct BlankLine {
  friend bool operator==(const BlankLine&, const BlankLine&) = default;
};
// Keeps the line beside its result because the spans index into it when the title is cut.
struct ParsedLine {
  Resolved resolved;
  std::string line;
  friend bool operator==(const ParsedLine&, const ParsedLine&) = default;
};
using Parse = std::variant<NoneYet, BlankLine, ParsedLine>;

struct SetTitle {
  std::string value;
};
// An empty value is still an edit: the entry goes to the Inbox whatever the line says.
struct SetClass {
  std::optional<std::string> value;
};
struct SetDate {
  std::optional<quillmark::domain::Date> value;
};
struct SetTime {
  std::optional<TimeOfDay> value;
};
struct SetKind {
  CaptureKind value;
};
struct SetReminder {
  std::optional<ReminderSpec> value;
};
struct Typed {
  Parse parse;
};
// The index counts into the choices of the field's slot in the current parse.
struct Choose {
  DraftField field;
  std::size_t index;
};
struct Accept {
  DraftField field;
};
struct Dismiss {
  DraftField field;
};
using DraftAction = std::variant<SetTitle, SetClass, SetDate, SetTime, SetKind, SetReminder, Typed,
                                 Choose, Accept, Dismiss>;

struct DraftState {
  Parse parse = NoneYet{};
  std::string title;
  std::optional<std::string> class_id;  // none: the Inbox
  std::optional<quillmark::domain::Date> date;
  std::optional<TimeOfDay> time;
  CaptureKind kind = CaptureKind::Assignment;
  std::optional<ReminderSpec> reminder;
  // The answers are kept apart from the values above, so they can be checked against each new
  // parse and the values derived again.
  std::optional<std::string> class_choice;
  std::optional<quillmark::domain::Date> date_choice;
  std::optional<TimeOfDay> time_choice;
  std::optional<ReminderSpec> reminder_choice;
  std::set<DraftField> edited;
  // Maps each dropped field to its slot's fingerprint at that moment; the entry is removed once
  // the fingerprint changes.
  std::map<DraftField, std::string> dismissed;

  static DraftState reduce(const DraftState& state, const DraftAction& action);
  static std::vector<DraftField> open_fields(const DraftState& state, Certainty certainty);
  static bool can_submit_with_return(const DraftState& state);
  static std::string fingerprint(const Parse& parse, DraftField field);

  // The parsed line, when there is one.
  const ParsedLine* parsed() const { return std::get_if<ParsedLine>(&parse); }
  friend bool operator==(const DraftState&, const DraftState&) = default;
};

}  // namespace quillmark::domain::capture::draft
