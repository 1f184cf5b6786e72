/*
 * Keeps the class form's draft in state.class_form and carries it between the window, the planner
 * and the store. on_edit_class or reset_class_form fills the state, the field handlers change the
 * draft, and refresh_class_models copies it to the window as one record. on_save_class builds a
 * class from the draft and writes it, while on_delete_class marks the stored class deleted. A
 * refused or failed save or delete leaves its sentence in form.error and the sheet open, so
 * nothing typed is lost.
 */
#include "app/features/classes/class_handlers.hpp"

#include <charconv>
#include <cstdio>

#include "app/composition/main_window.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/classes/classes_records.hpp"
#include "app/features/classes/term_dates_actions_handlers.hpp"
#include "app/features/tasks/tasks_records.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/classes/online.hpp"
#include "domain/core/record_edit.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

// The lead times in minutes that are offered in every form; refresh_class_models adds the draft's
// own when it is not among them.
constexpr std::uint16_t kStandardRemindChoices[] = {10, 15, 30, 60};
constexpr int kDefaultRemindBefore = 15;

// "09:05": two digits each.
std::string clock_text(int hours, int minutes) {
  // Right for 0 to 99 only: 9 gives '0' and '9', while 100 would give a character past '9'.
  const auto two = [](int n) {
    return std::string{static_cast<char>('0' + n / 10), static_cast<char>('0' + n % 10)};
  };
  return two(hours) + ":" + two(minutes);
}

// The row the window names, or null for a negative index or one past the rows.
domain::MeetingDraft* meeting_at(domain::ClassDraft& draft, int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= draft.meetings.size()) return nullptr;
  // Points into the draft's vector, so it must not be kept across adding or removing a meeting.
  return &draft.meetings[static_cast<std::size_t>(row)];
}

// Titles depend on the count and are made anew each time: one meeting gets the question, three get
// "Meeting 1 · main", "Meeting 2" and "Meeting 3". Removing down to one brings the question back.
std::vector<MeetingRow> meeting_rows(const domain::ClassDraft& draft) {
  std::vector<MeetingRow> rows;
  const bool single = draft.meetings.size() == 1;
  for (std::size_t i = 0; i < draft.meetings.size(); ++i) {
    const auto& m = draft.meetings[i];
    MeetingRow row;
    row.key = qs(m.id);
    if (single) {
      row.title = QStringLiteral("When does this class meet?");
    } else if (i == 0) {
      row.title = QStringLiteral("Meeting 1 \u00b7 main");
    } else {
      row.title = QStringLiteral("Meeting %1").arg(i + 1);
    }
    row.start = qs(m.start);
    row.end = qs(m.end);
    row.room = qs(m.room);
    row.label = qs(m.label);
    for (bool day : m.days) row.days.push_back(day);
    // The first meeting stays; on_remove_meeting holds to the same rule by ignoring row 0.
    row.removable = i != 0;
    rows.push_back(std::move(row));
  }
  return rows;
}

// The most characters of the notes: the form's limit, or as many as the class being edited
// already holds, which an edit of them may shorten but never cut.
std::size_t notes_limit(const AppState& state) {
  const auto& id = state.class_form.editing_id;
  // A new class, or an id the planner does not find, counts as holding no notes.
  const auto* stored = id ? state.planner.find_class(*id) : nullptr;
  return domain::class_form::held_limit(domain::class_form::kMaxNotes,
                                        stored ? domain::class_form::stored_notes(*stored) : "");
}

}  // namespace

bool add_meeting_row(domain::ClassDraft& draft) {
  // With 19 rows the twentieth is added and the next call returns false, which is what ends the
  // loop of the twenty-meetings demo word.
  if (draft.meetings.size() >= kMaxMeetingRows) return false;
  domain::MeetingDraft row;
  // Each row gets its own id, which meeting_rows publishes as the row's key.
  row.id = new_record_id();
  row.start = clock_text(10, 0);
  row.end = clock_text(11, 0);
  draft.meetings.push_back(std::move(row));
  return true;
}

void refresh_class_models(MainWindow& window, const AppState& state) {
  const auto& form = state.class_form;
  const auto& d = form.draft;
  // Starts from the record the window already has, not a blank one, so the choice models made by
  // an earlier refresh are carried over.
  ClassForm out = window.get_class_form();
  out.title = form.editing_id ? QStringLiteral("Edit class") : QStringLiteral("New class");
  out.name = qs(d.name);
  out.short_name = qs(d.short_name);
  out.meeting_url = qs(d.meeting_url);
  out.instructor = qs(d.instructor);
  out.credits = qs(d.credits);
  out.notes = qs(d.notes);
  out.modality = qs(d.modality);
  out.checkin_time = qs(d.checkin_time);
  const auto placeholder = domain::class_form::default_short(d.name);
  // With no short name to derive, the hint shows a sample and the flag below says so, letting the
  // window tell it from a real suggestion.
  out.short_placeholder = placeholder.empty() ? QStringLiteral("BIO") : qs(placeholder);
  out.short_placeholder_is_example = placeholder.empty();
  out.checkin_every = QString::number(d.checkin_every);
  out.error = qs(form.error.text);
  out.error_count = domain::occasion_of(form.error.given);
  // The field is found from the wording of the error, so a reworded sentence must still be one
  // refused_field knows.
  out.error_field = qs(domain::class_form::refused_field(form.error.text));
  out.added_note = form.added_name
                       ? qs(*form.added_name) + QStringLiteral(" added. Ready for the next class.")
                       : QString();
  out.color = static_cast<int>(d.color);
  out.remind_before = d.remind_before;
  out.alarm = d.alarm;
  out.archived = d.archived;
  out.async_online = d.async_online;
  out.unscheduled = d.unscheduled;
  // The same limit add_meeting_row checks, so the form offers no row that would be refused.
  out.can_add_meeting = d.meetings.size() < kMaxMeetingRows;
  out.editing = form.editing_id.has_value();

  out.meetings = reuse_or_make<MeetingRow>(out.meetings, &window);
  out.meetings->set_rows(meeting_rows(d));
  // These choices never change, so the model is made and filled on the first refresh only.
  if (out.modality_choices == nullptr) {
    out.modality_choices = reuse_or_make<ChoiceRow>(nullptr, &window);
    out.modality_choices->set_rows(
        std::vector<ChoiceRow>{{QString(), QStringLiteral("Not specified")},
                               {QStringLiteral("inPerson"), QStringLiteral("In person")},
                               {QStringLiteral("online"), QStringLiteral("Online")},
                               {QStringLiteral("hybrid"), QStringLiteral("Hybrid")}});
  }
  if (out.checkin_choices == nullptr) {
    out.checkin_choices = reuse_or_make<ChoiceRow>(nullptr, &window);
    // The keys are the days between check-ins as decimal text, matching checkin_every above and
    // what on_class_choice parses back.
    out.checkin_choices->set_rows(
        std::vector<ChoiceRow>{{QStringLiteral("0"), QStringLiteral("Off")},
                               {QStringLiteral("1"), QStringLiteral("Every day")},
                               {QStringLiteral("2"), QStringLiteral("Every 2 days")},
                               {QStringLiteral("3"), QStringLiteral("Every 3 days")}});
  }
  // The record is a copy of the last one published, so without clearing, the choices would pile up
  // with each refresh.
  out.remind_choices.clear();
  bool standard = false;
  for (auto minutes : kStandardRemindChoices) {
    out.remind_choices.push_back(minutes);
    standard = standard || minutes == d.remind_before;
  }
  // A lead time of 45 gives 10, 15, 30, 60, 45: the form can then show the class's own value as
  // chosen.
  if (!standard) out.remind_choices.push_back(d.remind_before);
  window.set_class_form(out);
}

void reset_class_form(MainWindow& window, AppState& state) {
  // Replaced whole, so the edited id, the opened class and any old error go too, and the next save
  // makes a new class.
  state.class_form = ClassFormState{};
  after_change(window, state, Changed::ClassForm);
}

void on_edit_class(MainWindow& window, AppState& state, std::string_view id) {
  // A deleted class has nothing left to edit: its card can outlive it, showing its last record.
  const auto* found = state.planner.find_live_class(id);
  if (found == nullptr) return;
  // Filled by position, in the member order of ClassFormState: draft, error, editing_id,
  // added_name, opened. The form holds copies, so it does not depend on the planner's record
  // staying in place.
  state.class_form =
      ClassFormState{domain::ClassDraft::from_class(*found), {}, found->id, {}, *found};
  // Filled before it opens: the form's name takes the keyboard as the sheet opens, and filled
  // after, it would be heard empty and then changing.
  after_change(window, state, Changed::ClassForm);
  state.sheet = SheetId::ClassFormSheet;
  after_change(window, state, Changed::Page);
}

void on_class_field(AppState& state, std::string_view key, std::string text) {
  auto& d = state.class_form.draft;
  if (key == "name") {
    d.name = std::move(text);
  } else if (key == "short") {
    d.short_name = std::move(text);
  } else if (key == "notes") {
    // Notes are the only text cut on entry; the other fields are stored as typed and wait for the
    // build at save.
    d.notes = std::string(domain::take_scalars(text, notes_limit(state)));
  } else if (key == "credits") {
    d.credits = std::move(text);
  } else if (key == "instructor") {
    d.instructor = std::move(text);
  } else if (key == "meeting-url") {
    d.meeting_url = std::move(text);
  } else if (key == "checkin-time") {
    d.checkin_time = std::move(text);
  }
}

void on_meeting_field(AppState& state, int row, std::string_view key, std::string text) {
  auto* m = meeting_at(state.class_form.draft, row);
  if (m == nullptr) return;
  if (key == "start") {
    m->start = std::move(text);
  } else if (key == "end") {
    m->end = std::move(text);
  } else if (key == "room") {
    m->room = std::move(text);
  } else if (key == "label") {
    m->label = std::move(text);
  }
}

// Flips the stored flag and takes no value from the window, so calling it twice restores the first
// state. An unknown key changes no flag.
void on_class_toggle(MainWindow& window, AppState& state, std::string_view key) {
  auto& d = state.class_form.draft;
  if (key == "alarm") {
    d.alarm = !d.alarm;
  } else if (key == "archived") {
    d.archived = !d.archived;
  } else if (key == "unscheduled") {
    d.unscheduled = !d.unscheduled;
  } else if (key == "async-online") {
    d.async_online = !d.async_online;
  }
  after_change(window, state, Changed::ClassForm);
}

void on_class_choice(MainWindow& window, AppState& state, std::string_view key,
                     std::string_view value) {
  auto& d = state.class_form.draft;
  if (key == "checkin") {
    std::uint8_t every = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), every);
    // The whole text must be a number that fits eight bits: "2" gives 2, while "2x", "300" and
    // empty text all give 0, which is "Off".
    d.checkin_every = ec == std::errc{} && end == value.data() + value.size() ? every : 0;
  } else if (key == "modality") {
    d.modality = std::string(value);
  }
  after_change(window, state, Changed::ClassForm);
}

void on_class_color(MainWindow& window, AppState& state, int index) {
  if (index >= 0 && static_cast<std::size_t>(index) < std::size(domain::kSubjectColors)) {
    state.class_form.draft.color = domain::kSubjectColors[static_cast<std::size_t>(index)];
  }
  after_change(window, state, Changed::ClassForm);
}

void on_class_reminder_minutes(MainWindow& window, AppState& state, int minutes) {
  // What does not fit the stored 16-bit minutes falls back to the usual lead time.
  state.class_form.draft.remind_before = minutes >= 0 && minutes <= 0xFFFF
                                             ? static_cast<std::uint16_t>(minutes)
                                             : static_cast<std::uint16_t>(kDefaultRemindBefore);
  after_change(window, state, Changed::ClassForm);
}

void on_meeting_day(MainWindow& window, AppState& state, int row, int weekday) {
  auto* m = meeting_at(state.class_form.draft, row);
  // Weekday 0 is Monday, as in the row's flags; a bad row or weekday flips nothing.
  if (m != nullptr && weekday >= 0 && weekday < 7) {
    auto& day = m->days[static_cast<std::size_t>(weekday)];
    day = !day;
  }
  after_change(window, state, Changed::ClassForm);
}

void on_add_meeting(MainWindow& window, AppState& state) {
  // The result can be ignored: at the limit the draft is unchanged and the form is simply
  // published again.
  add_meeting_row(state.class_form.draft);
  after_change(window, state, Changed::ClassForm);
}

void on_remove_meeting(MainWindow& window, AppState& state, int row) {
  if (row > 0) state.class_form.draft.remove_meeting(static_cast<std::size_t>(row));
  after_change(window, state, Changed::ClassForm);
}

// Saves in a fixed order: build the class, write it, and only then clear or close the form. Each
// of the two failures returns before the form is touched, so the student can correct the draft and
// save again.
void on_save_class(MainWindow& window, AppState& state, bool add_another) {
  auto& form = state.class_form;
  const domain::ClassItem* existing = form_record(
      form.opened, form.editing_id, [&](const std::string& id) { return state.planner.find_class(id); });
  // Asked before the save: the planner's first class is the moment to ask for the term.
  const bool offer_terms = !form.editing_id && first_term_setup(state);
  // One id serves both builds below, so a fresh id cannot make the opened class and the typed one
  // look different.
  const std::string id = new_record_id();
  auto built = domain::class_form::build(form.draft, existing, id, local_today());
  if (!built) {
    form.error.give(built.error());
    after_change(window, state, Changed::ClassForm);
    return;
  }
  // The class as opened goes through the same draft and build as the typed one. Whatever the form
  // itself reshapes then appears on both sides and is not taken for a change by the student.
  auto before = domain::form_edit_from(existing, [&](const domain::ClassItem& opened) {
    return domain::class_form::build(domain::ClassDraft::from_class(opened), &opened, id,
                                     local_today());
  });
  if (auto saved = state.store.classes().save_edit({std::move(before), *built}, now_ms()); !saved) {
    form.error.give("Could not save this class: " + saved.error().message());
    after_change(window, state, Changed::ClassForm);
    return;
  }
  if (add_another) {
    // Only the reminder time and the alarm carry over to the next class; everything else starts
    // blank.
    auto next = domain::ClassDraft::blank();
    next.remind_before = form.draft.remind_before;
    next.alarm = form.draft.alarm;
    // The name must be taken before the draft is replaced on the next line.
    form.added_name = std::string(domain::trim_white_space(form.draft.name));
    form.draft = std::move(next);
    form.error.clear();
    // The form now holds a new class: the next save must not overwrite the one just saved.
    form.editing_id.reset();
    form.opened.reset();
  } else {
    state.sheet = SheetId::None;
  }
  after_change(window, state, Changed::ClassForm | Changed::Classes | Changed::Page);
  // Comes after the saved class has been reported, using the answer taken before the save, since
  // by now the planner may hold its first class and editing_id may be reset.
  if (offer_terms) offer_term_dates(window, state, std::nullopt, add_another);
}

void on_delete_class(MainWindow& window, const AppCellRef& cell, AppState& state) {
  auto& form = state.class_form;
  // A new class has no stored record, so there is nothing to delete.
  if (!form.editing_id) return;
  const std::string id = *form.editing_id;
  // One clock reading serves the delete, the check below and the undo entry. A second reading
  // could differ by a millisecond, and the check would then withhold the undo.
  const auto now = now_ms();
  if (auto deleted = state.store.classes().soft_delete(id, now); !deleted) {
    form.error.give("Could not delete this class: " + deleted.error().message());
    after_change(window, state, Changed::ClassForm);
    return;
  }
  state.sheet = SheetId::None;
  after_change(window, state, Changed::Classes | Changed::Page);
  // Offered for undo only when this delete is what stamped the class.
  const auto* gone = state.planner.find_class(id);
  if (gone == nullptr || gone->deleted_at != now) return;
  remember_undo(window, cell, state,
                UndoEntry{id, std::string(domain::trim_white_space(form.draft.name)) + " deleted",
                          now, UndoKind::ClassDeleted});
}

void on_open_meeting_link(const AppState& state, std::string_view text) {
  const auto link = domain::normalize_meeting_url(text);
  // Text that gives no link, or a run without a link opener, ends here quietly.
  if (!link || !state.adapters.links) return;
  if (auto opened = state.adapters.links->open(*link); !opened) {
    std::fprintf(stderr, "QuillMark could not open %s: %s\n", link->c_str(),
                 opened.error().c_str());
  }
}

}  // namespace quillmark::app
