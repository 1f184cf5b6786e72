#include "app/features/task_detail/task_detail_handlers.hpp"

#include <algorithm>
#include <iostream>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/core/handler_support.hpp"
#include "app/features/notes/note_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/features/tasks/task_handlers.hpp"
#include "app/shared/undo_memory.hpp"
#include "domain/core/typed.hpp"
#include "domain/planning/exam_prep.hpp"
#include "domain/planning/personal_planning.hpp"
#include "domain/planning/task_reminders.hpp"
#include "domain/tasks/deadline.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/tasks/task_form.hpp"
#include "domain/text/unicode_text.hpp"

namespace quillmark::app {
namespace {

namespace ss = domain::study_scheduler;

constexpr int kSnoozeChoiceCount = 4;

// The open task a press of the sheet acts on. One the planner's last read passed over (another
// writer left its row unreadable) is none, and the sheet says why, as a save that fails does.
const domain::TaskItem* pressed_task(MainWindow& window, AppState& state) {
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr && state.open_task_id && state.reload_failure) {
    finish_task_change(window, state, std::unexpected(*state.reload_failure));
  }
  return task;
}

// The task-change pattern: `change` applied to the open task as stored, saved and finished.
void change_open_task(MainWindow& window, AppState& state,
                      const std::function<void(domain::TaskItem&)>& change) {
  const domain::TaskItem* found = pressed_task(window, state);
  if (found == nullptr) return;
  change_task(window, state, *found, change);
}

ss::LocalClock local_clock() {
  return ss::LocalClock{
      [](std::int64_t ms) { return clock::local_from_ms(ms).date; },
      [](domain::Date day, std::int64_t minute) {
        return clock::local_to_ms(domain::LocalDateTime{day, std::chrono::minutes(minute)});
      }};
}

void set_status(AppState& state, std::string text) {
  if (state.open_task_id) state.detail_status.give(std::move(text));
}

// Only the link and its time are written: the rest of the row stays as stored, so a change
// pulled in moments before is not overwritten with the copy in memory. A deleted note is
// never linked.
void link_note_to_task(MainWindow& window, AppState& state, const std::string& note_id,
                       std::optional<std::string> task_id) {
  if (state.planner.find_live_note(note_id) == nullptr) return;
  auto linked = state.store.notes().set_task_link(
      note_id, task_id ? std::optional<std::string_view>(*task_id) : std::nullopt, now_ms());
  std::expected<void, storage::StorageError> outcome;
  if (!linked) outcome = std::unexpected(linked.error());
  finish_task_change(window, state, outcome);
}

}  // namespace

void finish_task_change(MainWindow& window, AppState& state,
                        const std::expected<void, storage::StorageError>& outcome) {
  std::string message;
  if (!outcome) message = "Could not save on this device: " + outcome.error().message();
  if (state.open_task_id) state.detail_status.give(message);
  after_change(window, state, Changed::Tasks | Changed::TaskSheet);
}

void change_task(MainWindow& window, AppState& state, const domain::TaskItem& read,
                 const std::function<void(domain::TaskItem&)>& change) {
  std::expected<void, storage::StorageError> outcome;
  if (auto saved = state.store.tasks().save_change(read, change, now_ms()); !saved) {
    outcome = std::unexpected(saved.error());
  }
  finish_task_change(window, state, outcome);
}

void set_work_day(MainWindow& window, AppState& state, std::optional<domain::Date> day) {
  if (!state.open_task_id) return;
  const std::string task_id = *state.open_task_id;
  // A collection that cannot be read, or is no list, is never replaced: writing over it would
  // drop every other task's plan.
  auto stored = stored_list(state, kTaskPlansKey);
  if (!stored) return finish_task_change(window, state, std::unexpected(stored.error()));
  const domain::Instant now = now_ms();
  const domain::Json value =
      day ? domain::planning::plan_task(*stored, task_id, *day, new_record_id(), now)
          : domain::planning::remove_task_plan(*stored, task_id);
  auto saved = state.store.kept().save(kTaskPlansKey, value, now);
  // The typed day gives way to the planned one only once it is stored.
  if (saved && day) state.work_day_text = domain::day_text(*day);
  finish_task_change(window, state, saved);
}

std::optional<ss::StudyPlanSuggestion> suggest_study_plan(AppState& state,
                                                          const std::string& task_id) {
  const domain::TaskItem* task = live_task(state, task_id);
  if (task == nullptr || task->done) return std::nullopt;
  const auto examples = load_training_examples(state);
  const domain::Date today = local_today();
  const domain::Instant now = now_ms();
  const auto& planner = state.planner;
  const auto estimate = domain::personal_planning::duration_estimate(
      *task, planner.tasks, planner.study_sessions, examples, today, now);
  const auto blocks = load_study_blocks(state);
  return ss::suggest_plan(*task, estimate.remaining_minutes, planner.classes, planner.tasks, blocks,
                          today, now, local_clock());
}

namespace task_detail {

void open_task(MainWindow& window, AppState& state, const std::string& id) {
  open_task_sheet(window, state, id);
}

void on_toggle_nudge(MainWindow& window, AppState& state) {
  const domain::TaskItem* task = pressed_task(window, state);
  if (task == nullptr) return;
  // The switch turns to the other side of what the sheet showed.
  const domain::Json* on = domain::extra_member(*task, "reminder");
  const bool now_on = on == nullptr || !on->is_boolean() || !on->get<bool>();
  change_open_task(window, state, [now_on](domain::TaskItem& stored) {
    domain::task_reminders::set_reminder(stored, now_on);
  });
}

void on_toggle_lead(MainWindow& window, AppState& state, int index) {
  const domain::TaskItem* task = pressed_task(window, state);
  if (task == nullptr || index < 0) return;
  // The chips are the card's: the index names one of them, never a lead of its own.
  const auto card =
      domain::task_reminders::card(*task, local_today(), now_ms(), clock::from_ms_fn());
  if (static_cast<std::size_t>(index) >= card.options.size()) return;
  const auto& chip = card.options[static_cast<std::size_t>(index)];
  // The chip adds its lead where it showed unchosen and removes it where it showed chosen.
  change_open_task(window, state,
                   [minutes = chip.minutes, on = !chip.selected](domain::TaskItem& t) {
                     domain::task_reminders::set_lead(t, minutes, on);
                   });
}

void on_snooze(MainWindow& window, AppState& state, int choice) {
  if (choice < 0 || choice >= kSnoozeChoiceCount) return;
  const auto snooze = static_cast<domain::reminders::SnoozeChoice>(choice);
  change_open_task(window, state, [snooze](domain::TaskItem& task) {
    domain::task_reminders::snooze(task, snooze, local_now(), clock::to_ms_fn());
  });
}

void on_wake(MainWindow& window, AppState& state) {
  change_open_task(window, state, [](domain::TaskItem& task) {
    domain::extra_members(task).erase("snoozedUntil");
  });
}

void on_build_prep_ladder(MainWindow& window, AppState& state) {
  change_open_task(window, state, [](domain::TaskItem& task) {
    if (domain::exam_prep::has_prep_ladder(task.subtasks)) return;
    for (const auto& step : domain::exam_prep::prep_ladder(task.due, local_today())) {
      task.subtasks.push_back(domain::Subtask{new_record_id(), step.label, false});
    }
  });
}

void on_toggle_subtask(MainWindow& window, AppState& state, int index) {
  const domain::TaskItem* task = pressed_task(window, state);
  if (task == nullptr || index < 0 || static_cast<std::size_t>(index) >= task->subtasks.size()) {
    return;
  }
  const auto at = static_cast<std::size_t>(index);
  // The step as the sheet showed it, found in the list as stored by its id: at its place when it
  // is still there, else where it stands now.
  const domain::Subtask& shown = task->subtasks[at];
  change_open_task(window, state, [at, id = shown.id, done = !shown.done](domain::TaskItem& t) {
    auto& steps = t.subtasks;
    auto step = at < steps.size() && steps[at].id == id
                    ? steps.begin() + static_cast<std::ptrdiff_t>(at)
                    : std::ranges::find(steps, id, &domain::Subtask::id);
    if (step != steps.end()) step->done = done;
  });
}

void on_add_subtask(MainWindow& window, AppState& state, const std::string& text) {
  const std::string title = domain::task_form::step_title(text);
  if (title.empty()) return;
  change_open_task(window, state, [&title](domain::TaskItem& task) {
    task.subtasks.push_back(domain::Subtask{new_record_id(), title, false});
  });
}

void on_link_note(MainWindow& window, AppState& state, const std::string& note_id) {
  link_note_to_task(window, state, note_id, state.open_task_id);
}

void on_unlink_note(MainWindow& window, AppState& state, const std::string& note_id) {
  link_note_to_task(window, state, note_id, std::nullopt);
}

void on_open_linked_note(MainWindow& window, AppState& state, const std::string& note_id) {
  const domain::Note* note = state.planner.find_note(note_id);
  // A note deleted since the list was built is not opened.
  if (note == nullptr || note->deleted_at) return;
  open_note(window, state, *note);
}

void on_new_task_note(MainWindow& window, AppState& state) {
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr) return;
  domain::Note note;
  note.id = new_record_id();
  // A task restored alone while its class stays deleted sits in the Inbox: so does its note.
  note.class_id = live_class_or_inbox(state, task->class_id);
  note.task_id = task->id;
  note.date = domain::day_text(local_today());
  note.updated_at = now_ms();
  open_note(window, state, note);
}

void on_show_class_notes(MainWindow& window, AppState& state, const std::string& class_id) {
  if (auto saved = save_open_note(state); !saved) report_storage_error(saved.error());
  state.note_save.reset();
  state.open_note_id.reset();
  state.note_draft.reset();
  state.class_filter = class_id;
  state.page = PageId::Notes;
  state.sheet = SheetId::None;
  state.open_task_id.reset();
  after_change(window, state, Changed::Notes | Changed::Page);
}

void on_reopen(MainWindow& window, AppState& state) {
  if (pressed_task(window, state) == nullptr) return;
  auto reopened = state.store.tasks().set_done(*state.open_task_id, false, now_ms());
  std::expected<void, storage::StorageError> outcome;
  if (!reopened) outcome = std::unexpected(reopened.error());
  finish_task_change(window, state, outcome);
}

// The sheet's toggle only reopens: completing goes through the completion path (with its
// learning, recurrence and undo), so a sheet showing a task as done that is open again by now
// must not flip it back to done.
void on_toggle_done(MainWindow& window, AppState& state) {
  const domain::TaskItem* task = pressed_task(window, state);
  if (task != nullptr && task->done) return on_reopen(window, state);
  if (task != nullptr || !state.reload_failure) after_change(window, state, Changed::TaskSheet);
}

void on_delete_task(MainWindow& window, const AppCellRef& cell, AppState& state) {
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr) return;
  const std::string id = task->id;
  const std::string label = std::string(domain::trim_white_space(task->title)) + " deleted";
  const domain::Instant now = now_ms();
  const auto deleted = state.store.tasks().soft_delete_live(id, now);
  if (!deleted) {
    report_storage_error(deleted.error());
    // The sheet stays with the reason; there is nothing to undo.
    state.detail_status.give("Could not delete this task: " + deleted.error().message());
    return after_change(window, state, Changed::TaskSheet);
  }
  state.open_task_id.reset();
  state.sheet = SheetId::None;
  // A row deleted already (elsewhere, meanwhile) keeps its time; the undo still brings back the
  // task the student was looking at, as the task form's delete does.
  remember_undo(window, cell, state, UndoEntry{id, label, now, UndoKind::TaskDeleted},
                Changed::Tasks | Changed::Page);
}

void on_work_day_text(AppState& state, const std::string& text) {
  if (state.open_task_id) state.work_day_text = text;
}

void on_plan_prep_day(MainWindow& window, AppState& state) {
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr) return;
  const domain::Date today = local_today();
  for (const auto& step : domain::exam_prep::prep_ladder(task->due, today)) {
    if (step.date >= today) return set_work_day(window, state, step.date);
  }
}

void on_plan_work_day(MainWindow& window, AppState& state) {
  const std::string typed = state.open_task_id ? state.work_day_text : std::string();
  if (auto day = domain::parse_day(typed, local_today())) {
    return set_work_day(window, state, *day);
  }
  set_status(state, "Enter the work day like 2026-11-24, today or tomorrow.");
  after_change(window, state, Changed::TaskSheet);
}

void on_remove_work_day(MainWindow& window, AppState& state) {
  set_work_day(window, state, std::nullopt);
}

void on_planning_minutes_text(AppState& state, const std::string& text) {
  if (state.open_task_id) state.planning_minutes_draft = text;
}

void on_adjust_minutes(MainWindow& window, AppState& state) {
  const domain::TaskItem* task = open_task_item(state);
  if (task == nullptr) return;
  const auto& planner = state.planner;
  const auto estimate = domain::personal_planning::duration_estimate(
      *task, planner.tasks, planner.study_sessions, load_training_examples(state), local_today(),
      now_ms());
  state.planning_minutes_draft = std::to_string(estimate.planned_minutes);
  after_change(window, state, Changed::TaskSheet);
}

void on_save_minutes(MainWindow& window, AppState& state) {
  const std::string typed =
      state.open_task_id ? state.planning_minutes_draft.value_or("") : std::string();
  const auto minutes = domain::personal_planning::parse_planning_minutes(typed);
  if (!minutes) {
    set_status(state, "Planning minutes are a whole number from 10 to 480.");
    return after_change(window, state, Changed::TaskSheet);
  }
  const domain::TaskItem* task = pressed_task(window, state);
  if (task == nullptr) return after_change(window, state, Changed::TaskSheet);
  domain::TaskItem copy = *task;
  domain::extra_members(copy)["planningOverrideMinutes"] = *minutes;
  auto saved = state.store.tasks().save_edit({*task, copy}, now_ms());
  // The editor closes only once the minutes are stored; a failed write leaves what was typed.
  std::expected<void, storage::StorageError> outcome;
  if (saved) state.planning_minutes_draft.reset();
  else outcome = std::unexpected(saved.error());
  finish_task_change(window, state, outcome);
}

void on_cancel_minutes(MainWindow& window, AppState& state) {
  if (state.open_task_id) {
    state.planning_minutes_draft.reset();
    state.detail_status.clear();
  }
  after_change(window, state, Changed::TaskSheet);
}

void on_use_suggested_minutes(MainWindow& window, AppState& state) {
  change_open_task(window, state, [](domain::TaskItem& task) {
    domain::extra_members(task).erase("planningOverrideMinutes");
  });
}

void on_suggest_blocks(MainWindow& window, AppState& state) {
  if (state.open_task_id) state.suggested_plan = suggest_study_plan(state, *state.open_task_id);
  after_change(window, state, Changed::TaskSheet);
}

void on_accept_blocks(MainWindow& window, AppState& state) {
  if (!state.open_task_id || !state.suggested_plan)
    return after_change(window, state, Changed::TaskSheet);
  // Blocks are shown to the minute and the first may start at the moment it was suggested: one
  // that starts within the current minute has not yet gone by.
  const domain::Instant now = now_ms();
  const domain::Instant this_minute = now - now % 60'000;
  const auto& shown = state.suggested_plan->blocks;
  const bool all_ahead =
      !shown.empty() && std::all_of(shown.begin(), shown.end(), [this_minute](const auto& block) {
        return block.start_at_epoch_millis >= this_minute;
      });
  if (!all_ahead) {
    // The blocks shown are no longer all ahead: the student sees the plan that fits now before
    // anything is stored.
    auto fresh = suggest_study_plan(state, *state.open_task_id);
    if (fresh && !fresh->blocks.empty()) {
      state.suggested_plan = std::move(fresh);
    } else {
      state.suggested_plan.reset();
      state.detail_status.give("No study block fits before the deadline.");
    }
    return after_change(window, state, Changed::TaskSheet);
  }
  auto blocks = load_study_blocks(state);
  blocks.insert(blocks.end(), shown.begin(), shown.end());
  // A plan that could not be stored stays on screen to be accepted again.
  if (save_study_blocks(state, blocks)) {
    state.suggested_plan.reset();
    state.detail_status.clear();
  }
  after_change(window, state, Changed::TaskSheet);
}

void on_cancel_blocks(MainWindow& window, AppState& state) {
  if (state.open_task_id) state.suggested_plan.reset();
  after_change(window, state, Changed::TaskSheet);
}

void on_remove_block(MainWindow& window, AppState& state, const std::string& block_id) {
  auto blocks = load_study_blocks(state);
  std::erase_if(blocks, [&](const ss::StudyBlockPlan& b) { return b.id == block_id; });
  save_study_blocks(state, blocks);
  after_change(window, state, Changed::TaskSheet);
}

}  // namespace task_detail
}  // namespace quillmark::app
