/*
 * Turns the task form's state into what the window shows. A pure step builds the values and choice
 * rows from the draft, the classes and today's date; the full refresh adds the study fields, moves
 * the rows into list models and publishes the record. Two narrower refreshes serve typing, one for
 * the texts and one for the due line, so a keystroke does not rebuild the lists. The builders
 * registered at the end decide which change runs which refresh.
 */
#include "app/features/task_form/task_form_models.hpp"

#include <initializer_list>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/typed.hpp"
#include "domain/planning/study.hpp"
#include "domain/tasks/task_form.hpp"
#include "domain/tasks/task_view.hpp"

namespace quillmark::app {
namespace {

using domain::TaskKind;

std::string_view placeholder_of(TaskKind kind) {
  // There is no default case, so a compiler that checks switches can point out a kind added later.
  // Assignment and Quiz share the text after the switch.
  switch (kind) {
    case TaskKind::Exam: return "e.g. Midterm, Chapters 1–6";
    case TaskKind::Reminder: return "e.g. Bring safety goggles";
    case TaskKind::Assignment:
    case TaskKind::Quiz: break;
  }
  return "e.g. Reading response: Vantrel, Ch. 3";
}

// The texts the form's fields show, as typed.
void fill_typed_texts(TaskForm& f, const domain::TaskDraft& draft) {
  f.title_text = qs(draft.title);
  f.due_text = qs(draft.due);
  f.time_text = qs(draft.time);
  f.notes_text = qs(draft.notes);
  f.repeat_until_text = qs(draft.repeat_until);
}

bool dated(const domain::TaskDraft& draft, domain::Date today) {
  // A reminder never counts as dated, whatever its due text holds; for the other kinds the text
  // must read as a day.
  return draft.kind != TaskKind::Reminder && draft.due_day(today).has_value();
}

}  // namespace

TaskFormView task_form_view(const TaskFormState& state, std::span<const domain::ClassItem> classes,
                            domain::Date today) {
  const auto& draft = state.draft;
  TaskFormView view;
  TaskForm& f = view.form;
  const auto preset = draft.preset_selected(today);
  f.due_preset = preset ? static_cast<int>(*preset) : -1;
  const bool editing = state.editing_id.has_value();
  // Only the label is lowered, not the whole title: a label "Quiz" gives "New quiz".
  f.title = editing
                ? QStringLiteral("Edit task")
                : QString(QStringLiteral("New ") + qs(domain::kind_label(draft.kind)).toLower());
  f.kind = qs(domain::text(draft.kind));
  f.kind_label = qs(domain::kind_label(draft.kind));
  f.placeholder = qs(placeholder_of(draft.kind));
  for (const auto kind : domain::kTaskKinds) {
    view.kinds.push_back({qs(domain::text(kind)), qs(domain::kind_label(kind))});
  }
  // The Inbox has the empty key, matching the empty class id of a draft without a class.
  view.classes.push_back({QString(), QStringLiteral("Inbox")});
  for (const auto& c : classes) {
    if (c.deleted_at) continue;
    // An archived class is offered only while the draft is in it, so editing an old task still
    // shows its class. A deleted class is left out even then.
    if (c.archived && c.id != draft.class_id) continue;
    view.classes.push_back({qs(c.id), qs(c.name)});
  }
  for (std::size_t i = 0; i < domain::kDuePresets.size(); ++i) {
    // The key is the shortcut's place in the list, the same index on_task_due_preset takes.
    view.due_presets.push_back({QString::number(i), qs(domain::kDuePresets[i].label)});
  }
  for (const std::uint16_t minutes :
       std::initializer_list<std::uint16_t>{15, 30, 45, 60, 90, 120}) {
    // The key is the plain number of minutes, which on_task_field reads back as the estimate.
    view.estimates.push_back({QString::number(minutes), qs(estimate_text(minutes))});
  }
  f.custom_estimate = draft.estimate ? QString::number(*draft.estimate) : QString();
  std::size_t ticked = 0;
  for (const auto& step : draft.subtasks) {
    view.checklist.push_back(from_domain<TaskFormStep>(step));
    if (step.done) ++ticked;
  }
  // Two of three steps done gives " · 2/3"; an empty checklist gives no text rather than "0/0".
  f.checklist_summary =
      draft.subtasks.empty()
          ? QString()
          : qs(" · " + std::to_string(ticked) + "/" + std::to_string(draft.subtasks.size()));
  view.repeats = {{QStringLiteral("none"), QStringLiteral("None")},
                  {QStringLiteral("weekly"), QStringLiteral("Weekly")},
                  {QStringLiteral("monthly"), QStringLiteral("Monthly")}};
  // "none" has to equal the first key of the repeats above, or no choice would match a draft that
  // does not repeat.
  f.repeat = draft.repeat ? qs(domain::text(*draft.repeat)) : QStringLiteral("none");
  fill_typed_texts(f, draft);
  f.class_id = qs(draft.class_id);
  f.message = qs(state.error.text);
  f.message_count = domain::occasion_of(state.error.given);
  f.message_field = qs(domain::task_form::refused_field(state.error.text));
  f.editing = editing;
  f.not_reminder = draft.kind != TaskKind::Reminder;
  f.dated = dated(draft, today);
  return view;
}

void refresh_task_form_due_line(MainWindow& window, const AppState& state) {
  const auto& draft = state.task_form.draft;
  // The flag and the words are window properties of their own, so they can change without the form
  // record being set again.
  window.set_task_form_flag(dated(draft, local_today()));
  window.set_task_due_words(qs(domain::task_form::due_words(draft, local_now())));
}

// The texts as typed, shown back alone: a later change of the draft to the text shown before
// the typing (a due shortcut, a reset) then reaches each field as a change.
void refresh_task_form_texts(MainWindow& window, const AppState& state) {
  // Starts from the record already published, so the lists, the message and the other fields keep
  // their values and only the typed texts are replaced.
  TaskForm f = window.get_task_form();
  fill_typed_texts(f, state.task_form.draft);
  window.set_task_form(f);
}

void refresh_task_form(MainWindow& window, const AppState& state) {
  auto view = task_form_view(state.task_form, state.planner.classes, local_today());
  TaskForm current = window.get_task_form();
  TaskForm& f = view.form;
  const auto& editing_id = state.task_form.editing_id;
  // The study fields describe the saved task, not the draft: changing the kind in the form does
  // not alter them until it is saved. A new task, or one the planner no longer has, leaves both at
  // their defaults.
  if (const auto* task = editing_id ? state.planner.find_task(*editing_id) : nullptr) {
    domain::study::MinutesQuery query;
    query.task_id = task->id;
    const auto minutes = domain::study::study_minutes(state.planner.study_sessions, query);
    f.focused_line = minutes > 0 ? qs(std::to_string(minutes) + " min recorded")
                                 : QStringLiteral("No sessions yet");
    f.can_start_studying = !task->done && task->kind != TaskKind::Reminder;
  }
  // The view's record comes without list models, so each must be filled from the one the window
  // already holds before the record is set; a list skipped here would be missing from the
  // published form.
  f.kinds = fill_rows(current.kinds, &window, view.kinds);
  f.classes = fill_rows(current.classes, &window, view.classes);
  f.due_presets = fill_rows(current.due_presets, &window, view.due_presets);
  f.estimates = fill_rows(current.estimates, &window, view.estimates);
  f.repeats = fill_rows(current.repeats, &window, view.repeats);
  f.checklist = fill_rows(current.checklist, &window, view.checklist);
  window.set_task_form(f);
  refresh_task_form_due_line(window, state);
}

void register_task_form_builders(ViewBuilders& builders) {
  // Classes are included because their names and their archived or deleted marks shape the class
  // choices.
  builders.add("task form", Changed::TaskForm | Changed::Classes, refresh_task_form);
  builders.add("task form texts", Changed::TaskFormText, refresh_task_form_texts);
  // Typing a due date or time shows its words and whether the form is dated, beside the texts.
  builders.add("task due line", Changed::TaskFormDue, refresh_task_form_due_line);
}

}  // namespace quillmark::app
