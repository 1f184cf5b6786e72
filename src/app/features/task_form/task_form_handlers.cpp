/*
 * Opens the task form, edits its draft, and saves or deletes the task behind it. The openers
 * replace the whole form state; the draft edits then change that state without publishing it,
 * leaving that to their caller. Saving builds a task from the draft, writes it to the store, reads
 * the tasks back and only then chooses which sheet stays open. A failed build, write or delete
 * leaves the draft and the sheet as they were and puts a message in the form.
 */
#include "app/features/task_form/task_form_handlers.hpp"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <limits>

#include <QUuid>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/focus/focus_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/tasks/tasks_models.hpp"
#include "app/shared/undo_memory.hpp"
#include "app/window/records/row_fill.hpp"
#include "domain/core/record_edit.hpp"
#include "domain/core/typed.hpp"
#include "domain/planning/study.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/tasks/task_form.hpp"
#include "domain/tasks/task_view.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

using domain::TaskKind;

// The task as the form read it; the planner's copy for a form given only the id.
const domain::TaskItem* editing_task(const AppState& state) {
  return form_record(state.task_form.opened, state.task_form.editing_id,
                     [&](const std::string& id) { return state.planner.find_task(id); });
}

// An unsigned 16-bit decimal, one leading plus sign allowed; none for anything else.
std::optional<std::uint16_t> read_u16(std::string_view text) {
  // Only one sign is dropped: "+45" reads as 45, while "++45" fails at the second plus and a lone
  // "+" is refused as empty.
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  std::uint32_t value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<std::uint32_t>(c - '0');
    // Checked after each digit, so value is at most 65535 before the next multiplication and
    // cannot overflow 32 bits. "65535" passes; "65536" is refused at its last digit.
    if (value > std::numeric_limits<std::uint16_t>::max()) return std::nullopt;
  }
  return static_cast<std::uint16_t>(value);
}

// An index from the window names a place in a list only when it lies inside it.
std::optional<std::size_t> index_in(int index, std::size_t size) {
  if (index < 0 || static_cast<std::size_t>(index) >= size) return std::nullopt;
  return static_cast<std::size_t>(index);
}

}  // namespace

void start_blank_task_form(MainWindow& window, AppState& state, domain::TaskKind kind) {
  // Replacing the state whole also drops the previous message, the edited task and the "No
  // deadline" choice. The sheet is not touched here, unlike in the two openers below.
  state.task_form = TaskFormState{domain::TaskDraft::blank(kind, {}, local_today()), {}, {}, {}};
  after_change(window, state, Changed::TaskForm);
}

void open_task_form_for_class(MainWindow& window, AppState& state, const std::string& class_id) {
  // A class that is gone would leave the saved task pointing at nothing.
  const bool live = state.planner.find_live_class(class_id) != nullptr;
  state.task_form =
      TaskFormState{domain::TaskDraft::blank(TaskKind::Assignment, live ? class_id : std::string(),
                                             local_today()),
                    {},
                    {},
                    {}};
  state.sheet = SheetId::TaskFormSheet;
  after_change(window, state, Changed::TaskForm | Changed::Page);
}

void on_edit_task(MainWindow& window, AppState& state, const std::string& id) {
  const auto* task = state.planner.find_task(id);
  if (task == nullptr) return;
  // The id and a copy of the task are kept together: the id says which task is edited, and the
  // copy stays as the form read it while the draft changes.
  state.task_form = TaskFormState{domain::TaskDraft::from_task(*task), {}, task->id, *task};
  state.sheet = SheetId::TaskFormSheet;
  after_change(window, state, Changed::TaskForm | Changed::Page);
}

Changed on_task_text_field(AppState& state, const std::string& key, const std::string& text) {
  auto& draft = state.task_form.draft;
  if (key == "title") {
    draft.title = text;
  } else if (key == "due") {
    draft.due = text;
    return Changed::TaskFormText | Changed::TaskFormDue;
  } else if (key == "due-time") {
    draft.time = text;
    return Changed::TaskFormText | Changed::TaskFormDue;
  } else if (key == "notes") {
    draft.notes = text;
  } else if (key == "repeat-until") {
    draft.repeat_until = text;
  } else {
    return Changed::Nothing;
  }
  return Changed::TaskFormText;
}

void on_task_field(AppState& state, const std::string& key, const std::string& value) {
  auto& draft = state.task_form.draft;
  if (key == "kind") {
    draft.kind = domain::parse_task_kind(value);
  } else if (key == "class") {
    draft.class_id = value;
  } else if (key == "repeat") {
    // Any value other than "weekly" or "monthly", such as the form's own "none", ends the repeat.
    draft.repeat = value == "weekly"    ? std::optional(domain::Repeat::Weekly)
                   : value == "monthly" ? std::optional(domain::Repeat::Monthly)
                                        : std::nullopt;
  } else if (key == "estimate") {
    const auto n = read_u16(value);
    // Text that is no number leaves the estimate as it was, whereas a number outside 1 to 1440
    // clears it below. With 30 chosen, "abc" keeps 30, "45" sets 45, and "0" or a second "30"
    // clears it.
    if (!n) return;
    // Choosing the selected estimate again clears it.
    if (*n >= 1 && *n <= 1440 && draft.estimate != *n) {
      draft.estimate = *n;
    } else {
      draft.estimate.reset();
    }
  }
}

void on_task_due_preset(AppState& state, int index) {
  const auto at = index_in(index, domain::kDuePresets.size());
  if (!at) return;
  state.task_form.draft.choose_preset(*at, local_today());
  // Set again at each valid choice, so a later shortcut that has days takes back an earlier "No
  // deadline". An index outside the list changes neither the draft nor this flag.
  state.task_form.no_deadline_chosen = !domain::kDuePresets[*at].days;
}

void on_add_task_step(AppState& state, const std::string& text) {
  std::string title = domain::task_form::step_title(text);
  // A text that yields no title adds no step.
  if (title.empty()) return;
  state.task_form.draft.subtasks.push_back(
      {QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString(), std::move(title), false});
}

void on_toggle_task_step(AppState& state, int index) {
  auto& steps = state.task_form.draft.subtasks;
  if (const auto at = index_in(index, steps.size())) steps[*at].done = !steps[*at].done;
}

void on_remove_task_step(AppState& state, int index) {
  auto& steps = state.task_form.draft.subtasks;
  if (const auto at = index_in(index, steps.size())) {
    steps.erase(steps.begin() + static_cast<std::ptrdiff_t>(*at));
  }
}

void on_save_task(MainWindow& window, AppState& state) {
  const auto today = local_today();
  // None for a new task. It may point into the planner's own tasks, so every use of it comes
  // before the tasks are read back below.
  const auto* saved = editing_task(state);
  // Made for an edit as well, since both builds below take the same id and the same day; neither
  // can then differ between them and pass for something the student changed.
  const auto id = QUuid::createUuid().toString(QUuid::WithoutBraces).toStdString();
  auto built = domain::task_form::build(state.task_form.draft, saved, id, today);
  if (!built) {
    state.task_form.error.give(built.error());
    after_change(window, state, Changed::TaskForm);
    return;
  }
  const auto now = now_ms();
  if (saved == nullptr) domain::stamp_created(*built, now);
  // The opened task goes through the same draft and build as the edited one. What that round trip
  // alone does to a task therefore shows on both sides, and the difference left is the student's
  // edit.
  auto before = domain::form_edit_from(saved, [&](const domain::TaskItem& opened) {
    return domain::task_form::build(domain::TaskDraft::from_task(opened), &opened, id, today);
  });
  const bool whole_deadline =
      saved != nullptr && domain::task_form::clears_deadline(state.task_form.draft, *saved,
                                                             state.task_form.no_deadline_chosen);
  // Nothing in the form has been cleared yet, so after a failed write the student still has the
  // draft and can save again.
  if (auto written = state.store.tasks().save_edit({std::move(before), *built}, now, whole_deadline);
      !written) {
    state.task_form.error.give("Could not save this task: " + written.error().message());
    after_change(window, state, Changed::TaskForm);
    return;
  }
  state.task_form.error.clear();
  // The task sheet it returns to shows the saved task.
  read_back(state, Changed::Tasks);
  const auto& editing = state.task_form.editing_id;
  // The order matters: editing is tested before it is compared, because for a new task with no
  // open task two empty ids would be equal, and before it is dereferenced. The sheet is started
  // last, only when the other conditions hold, and if it cannot start the form closes instead.
  const bool back_to_sheet = state.sheet == SheetId::TaskFormSheet && editing &&
                             state.open_task_id == editing && start_task_sheet(state, *editing);
  if (!back_to_sheet) {
    // The task sheet is not shown any more: a later form of its task must not return to it.
    clear_task_sheet(state);
    state.sheet = SheetId::None;
  }
  after_change(window, state, Changed::Tasks | Changed::TaskSheet | Changed::Page);
}

void on_delete_task(MainWindow& window, const AppCellRef& cell, AppState& state) {
  if (!state.task_form.editing_id) return;
  // Copied before the sheet state is cleared, as the undo entry needs it afterwards.
  const std::string id = *state.task_form.editing_id;
  // One clock reading serves both the deletion and its undo entry.
  const auto now = now_ms();
  const auto deleted = state.store.tasks().soft_delete_live(id, now);
  if (!deleted) {
    report_storage_error(deleted.error());
    // The form stays open and says so; there is nothing to undo.
    state.task_form.error.give("Could not delete this task: " + deleted.error().message());
    after_change(window, state, Changed::TaskForm);
    return;
  }
  clear_task_sheet(state);
  state.sheet = SheetId::None;
  // A row deleted already (elsewhere, meanwhile) keeps its time; the undo still brings back the
  // task the student was looking at.
  const auto title = std::string(domain::trim_white_space(state.task_form.draft.title));
  // The words use the title in the draft, so a title typed but not saved appears here: " Essay "
  // gives "Essay deleted".
  remember_undo(window, cell, state, UndoEntry{id, title + " deleted", now, UndoKind::TaskDeleted},
                Changed::Tasks | Changed::Page);
}

void on_focus_from_task_form(MainWindow& window, AppState& state) {
  if (const auto id = state.task_form.editing_id) open_focus_session(window, state, *id);
}

void on_focus_from_task_detail(MainWindow& window, AppState& state) {
  if (const auto id = state.open_task_id) open_focus_session(window, state, *id);
}

}  // namespace quillmark::app
