/*
 * Turns quick-add input into draft changes, and the finished draft into a record to save.
 * read_typed_text parses each edit of the line and gives the result to the draft reducer; the
 * pick, edit, keep and drop functions send their actions through reduce, which also clears the
 * last refusal. Date or time text that cannot be read waits in date_text or time_text beside the
 * unchanged draft, and commit refuses while either is set. commit changes no state: it answers
 * with what to do, and saving is the caller's part.
 */
#include "domain/capture/quick_add.hpp"

#include <algorithm>

#include "domain/capture/resolver.hpp"
#include "domain/classes/initials.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/typed.hpp"
#include "domain/notes/editor.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/text/truncate.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::domain::capture {

namespace {

bool active(const ClassItem& c) { return !c.archived && !c.deleted_at.has_value(); }

void reduce(CaptureState& state, const draft::DraftAction& action) {
  state.draft = draft::DraftState::reduce(state.draft, action);
  state.error.clear();
}

// 1439 is 23:59; 1440 would give hour 24, so it counts as no time. The test comes before the
// casts, which would wrap a negative number.
std::optional<TimeOfDay> clock_time(int minutes) {
  if (minutes < 0 || minutes > 1439) return std::nullopt;
  return TimeOfDay{static_cast<std::uint8_t>(minutes / 60),
                   static_cast<std::uint8_t>(minutes % 60)};
}

// Kinds with no case of their own become assignments. commit deals with Note before it gets here.
TaskKind task_kind(CaptureKind kind) {
  switch (kind) {
    case CaptureKind::Exam: return TaskKind::Exam;
    case CaptureKind::Reminder: return TaskKind::Reminder;
    default: return TaskKind::Assignment;
  }
}

}  // namespace

bool month_first_from_locale(std::optional<std::string_view> lc_all,
                             std::optional<std::string_view> lang) {
  if (lc_all && !is_valid_utf8(*lc_all)) lc_all.reset();
  std::optional<std::string_view> value = lc_all ? lc_all : lang;
  if (value && !is_valid_utf8(*value)) value.reset();
  if (!value) return true;
  const std::string_view trimmed = trim_white_space(*value);
  if (trimmed.empty() || trimmed == "C" || trimmed.starts_with("C.") || trimmed == "POSIX" ||
      trimmed.starts_with("POSIX."))
    return true;
  // Both spellings are accepted: "en-US" and "en_US.UTF-8" read month first, "en_GB.UTF-8" does
  // not.
  std::string underscored(trimmed);
  std::ranges::replace(underscored, '-', '_');
  return underscored.starts_with("en_US");
}

CaptureState open_state(std::span<const ClassItem> classes,
                        std::optional<std::string_view> notebook_class,
                        std::optional<std::string> just_ended) {
  CaptureState state;
  if (notebook_class) {
    const bool known = std::ranges::any_of(
        classes, [&](const ClassItem& c) { return active(c) && c.id == *notebook_class; });
    if (known) state.hints.last_used = std::string(*notebook_class);
  }
  // Stored without a check against the classes; the resolver's class_slot passes over a hint that
  // names no candidate class.
  state.hints.just_ended = std::move(just_ended);
  return state;
}

std::vector<ClassRef> class_candidates(std::span<const ClassItem> classes) {
  std::vector<ClassRef> out;
  for (const ClassItem& c : classes) {
    if (active(c)) out.push_back({c.id, c.name, c.short_name});
  }
  return out;
}

std::string parse_line(std::string_view text) { return truncate_js(text, kParseLimit); }

void read_typed_text(CaptureState& state, std::string_view text, std::span<const ClassItem> classes,
                     Date today, bool month_first) {
  state.text = std::string(text);
  state.error.clear();
  std::string line = parse_line(text);
  draft::Parse parse = draft::BlankLine{};
  if (!is_blank(line)) {
    const std::vector<ClassRef> candidates = class_candidates(classes);
    Resolved resolved = resolver::resolve(line, candidates, state.hints, today, month_first);
    parse = draft::ParsedLine{std::move(resolved), std::move(line)};
  }
  // Must be read before the reducer runs, since the parsed kind may replace it and a class request
  // puts this value back.
  const CaptureKind kept = state.draft.kind;
  state.draft = draft::DraftState::reduce(state.draft, draft::Typed{std::move(parse)});
  // Asking to add a class never changes what the entry is.
  if (state.draft.kind == CaptureKind::Class) state.draft.kind = kept;
}

void dispatch(CaptureState& state, const draft::DraftAction& action) { reduce(state, action); }

bool pick_kind(CaptureState& state, std::string_view key) {
  std::optional<CaptureKind> kind;
  if (key == "assignment") kind = CaptureKind::Assignment;
  if (key == "exam") kind = CaptureKind::Exam;
  if (key == "reminder") kind = CaptureKind::Reminder;
  if (key == "note") kind = CaptureKind::Note;
  if (!kind) return false;
  reduce(state, draft::SetKind{*kind});
  return true;
}

void pick_class(CaptureState& state, std::string_view class_id) {
  reduce(state,
         draft::SetClass{class_id.empty() ? std::nullopt : std::optional<std::string>(class_id)});
}

// Unreadable text goes to date_text alone: the draft keeps its earlier date and the last refusal
// stays, because reduce is not called. Blank text removes the date, and both blank and readable
// text reset date_text so that commit is no longer held up by it.
void edit_date(CaptureState& state, std::string_view typed, Date today) {
  if (is_blank(typed)) {
    reduce(state, draft::SetDate{std::nullopt});
    state.date_text.reset();
  } else if (const auto day = parse_day(typed, today)) {
    reduce(state, draft::SetDate{*day});
    state.date_text.reset();
  } else {
    state.date_text = std::string(typed);
  }
}

void edit_time(CaptureState& state, std::string_view typed) {
  if (is_blank(typed)) {
    reduce(state, draft::SetTime{std::nullopt});
    state.time_text.reset();
    return;
  }
  const auto minutes = parse_clock(typed);
  // Text that parse_clock cannot read and minutes outside the day end the same way, as text kept
  // in time_text.
  const auto time = minutes ? clock_time(*minutes) : std::nullopt;
  if (time) {
    reduce(state, draft::SetTime{*time});
    state.time_text.reset();
  } else {
    state.time_text = std::string(typed);
  }
}

// The cast checks nothing, so the range 0 to 5 has to stay in step with the values of DraftField.
std::optional<draft::DraftField> field_from_number(std::int64_t number) {
  if (number < 0 || number > 5) return std::nullopt;
  return static_cast<draft::DraftField>(number);
}

// True means that the number names a field and the action was sent, not that a suggestion was
// waiting there.
bool keep_suggestion(CaptureState& state, std::int64_t field) {
  const auto f = field_from_number(field);
  if (!f) return false;
  reduce(state, draft::Accept{*f});
  return true;
}

bool drop_suggestion(CaptureState& state, std::int64_t field) {
  const auto f = field_from_number(field);
  if (!f) return false;
  reduce(state, draft::Dismiss{*f});
  return true;
}

bool pick_option(CaptureState& state, std::int64_t field, std::int64_t index) {
  const auto f = field_from_number(field);
  // The sign is tested before the cast, because -1 would become the largest size_t.
  if (!f || index < 0) return false;
  reduce(state, draft::Choose{*f, static_cast<std::size_t>(index)});
  return true;
}

// Separate from commit, which does not ask this: other open questions and suggestions do not stop
// commit, an open class question does.
bool return_adds(const CaptureState& state) {
  return draft::DraftState::can_submit_with_return(state.draft);
}

Commit commit(const CaptureState& state, Date today, Instant now, std::string id,
              const task_reminders::ToMs& clock) {
  const std::string_view line = trim_white_space(state.text);
  if (line.empty()) return Ignore{};
  const auto questions = draft::DraftState::open_fields(state.draft, Certainty::Question);
  // Checked before the field texts, so an entry still asking for its class is ignored without a
  // message even when its date is unreadable.
  if (std::ranges::find(questions, draft::DraftField::Class) != questions.end()) return Ignore{};
  if (state.date_text) return Refuse{std::string(kDateFieldMessage)};
  if (state.time_text) return Refuse{std::string(kTimeFieldMessage)};

  const draft::DraftState& d = state.draft;
  if (d.kind == CaptureKind::Note) {
    Note note;
    note.id = std::move(id);
    note.class_id = d.class_id.value_or("");
    // A note is dated the day it is captured; a date in the draft is not carried over.
    note.date = day_text(today);
    // A pasted line may be longer than any note the editor lets the user keep.
    note.body = truncate_js(line, notes::editor::kNoteLimitUnits);
    note.updated_at = now;
    return SaveNote{std::move(note)};
  }

  TaskItem task;
  task.id = std::move(id);
  task.title = d.title.empty() ? std::string(line) : d.title;
  task.class_id = d.class_id.value_or("");
  task.due = d.date;
  // A time without a day is dropped, which also means that leads_for below finds no due moment and
  // no lead is stored.
  task.due_time = d.date ? d.time : std::nullopt;
  task.kind = task_kind(d.kind);
  // The prefix takes 15 units of the limit, so a very long line loses its end here.
  task.notes = truncate_js("Captured from: " + std::string(line), notes::editor::kNoteLimitUnits);
  task_reminders::set_reminder(task, !(d.reminder && d.reminder->suppressed));
  if (d.reminder) {
    if (const auto lead = reminder::leads_for(*d.reminder, task.due, task.due_time, clock)) {
      extra_members(task)["remindLeads"] = Json::array({*lead});
    }
  }
  stamp_created(task, now);
  return SaveTask{std::move(task)};
}

// Lower-cased names are made once as sort keys, paired with pointers into classes. One sorted pass
// then fills both lists, so each keeps the same order.
ClassRows split_archived_classes(std::span<const ClassItem> classes) {
  std::vector<std::pair<std::string, const ClassItem*>> kept;
  for (const ClassItem& c : classes) {
    if (!c.deleted_at) kept.emplace_back(to_lower(c.name), &c);
  }
  std::ranges::stable_sort(kept, {}, &std::pair<std::string, const ClassItem*>::first);
  ClassRows rows;
  for (const auto& [key, c] : kept) {
    ClassRow row{c->id,      c->name, class_initials(c->name), c->color, meeting_summary(*c),
                 c->archived};
    (c->archived ? rows.archived : rows.active).push_back(std::move(row));
  }
  return rows;
}

std::string save_failed(std::string_view error) {
  return "Could not save on this device: " + std::string(error);
}

}  // namespace quillmark::domain::capture
