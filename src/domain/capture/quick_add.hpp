#pragma once
// The open quick-add entry as the application holds it, and the pure steps of its handlers:
// reading the date order from the environment, parsing each edit of the line, turning panel
// input into draft actions, and checking and building what Add saves. Reading the environment,
// the clock, new ids and saving stay with the caller.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "domain/capture/course.hpp"
#include "domain/capture/draft.hpp"
#include "domain/core/given_line.hpp"
#include "domain/core/model.hpp"
#include "domain/planning/task_reminders.hpp"

namespace quillmark::domain::capture {

// The parse reads at most this many UTF-16 code units of the line.
inline constexpr std::size_t kParseLimit = 2000;

inline constexpr std::string_view kDateFieldMessage =
    "Enter the date like 2026-11-24, today or tomorrow, or clear it.";
inline constexpr std::string_view kTimeFieldMessage =
    "Enter the time like 17:00 or 5 pm, or clear it.";

struct CaptureState {
  draft::DraftState draft;
  std::string text;  // as typed, never shortened
  GivenLine error;  // the last add's refusal, counted: the same words refused again are told
  ClassHints hints;
  std::optional<std::string> date_text;  // the due-date field while it cannot be read
  std::optional<std::string> time_text;  // the due-time field while it cannot be read
  friend bool operator==(const CaptureState&, const CaptureState&) = default;
};

// Whether numeric dates read month first, from the values of LC_ALL and LANG (none: unset).
// A value that is not valid UTF-8 counts as unset.
bool month_first_from_locale(std::optional<std::string_view> lc_all,
                             std::optional<std::string_view> lang);

// A fresh entry. The notebook class is remembered only while it is an active class.
CaptureState open_state(std::span<const ClassItem> classes,
                        std::optional<std::string_view> notebook_class,
                        std::optional<std::string> just_ended);

// The classes the resolver may match: neither archived nor deleted, in planner order.
std::vector<ClassRef> class_candidates(std::span<const ClassItem> classes);

// The line that is parsed: at most kParseLimit UTF-16 code units of the typed text.
std::string parse_line(std::string_view text);

void read_typed_text(CaptureState& state, std::string_view text, std::span<const ClassItem> classes,
                     Date today, bool month_first);
void dispatch(CaptureState& state, const draft::DraftAction& action);

// Panel input. Each returns false when the input was ignored.
bool pick_kind(CaptureState& state, std::string_view key);
void pick_class(CaptureState& state, std::string_view class_id);
void edit_date(CaptureState& state, std::string_view typed, Date today);
void edit_time(CaptureState& state, std::string_view typed);
std::optional<draft::DraftField> field_from_number(std::int64_t number);
bool keep_suggestion(CaptureState& state, std::int64_t field);
bool drop_suggestion(CaptureState& state, std::int64_t field);
bool pick_option(CaptureState& state, std::int64_t field, std::int64_t index);

// What Add does with the entry.
struct Ignore {
  friend bool operator==(const Ignore&, const Ignore&) = default;
};
struct Refuse {
  std::string message;
  friend bool operator==(const Refuse&, const Refuse&) = default;
};
struct SaveNote {
  Note note;
  friend bool operator==(const SaveNote&, const SaveNote&) = default;
};
struct SaveTask {
  TaskItem task;
  friend bool operator==(const SaveTask&, const SaveTask&) = default;
};
using Commit = std::variant<Ignore, Refuse, SaveNote, SaveTask>;

// `id` is the new record's id; `now` stamps it.
Commit commit(const CaptureState& state, Date today, Instant now, std::string id,
              const task_reminders::ToMs& clock);
// Return adds only when the draft has nothing left to ask or suggest.
bool return_adds(const CaptureState& state);

// A class as the home and Today lists show it.
struct ClassRow {
  std::string id;
  std::string name;
  std::string initials;
  SubjectColor color = SubjectColor::Indigo;
  std::string meetings;
  bool archived = false;
  friend bool operator==(const ClassRow&, const ClassRow&) = default;
};
struct ClassRows {
  std::vector<ClassRow> active;
  std::vector<ClassRow> archived;
};
// Deleted classes left out, the rest sorted by lower-case name (ties keep planner order).
ClassRows split_archived_classes(std::span<const ClassItem> classes);

// "Could not save on this device: {}".
std::string save_failed(std::string_view error);

}  // namespace quillmark::domain::capture
