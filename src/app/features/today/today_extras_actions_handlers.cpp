/*
 * Turns button presses on the Today page into changes to the shared AppState, covering the class
 * check-in, the follow-up grade card, the quotes editor and study blocks. Handlers that get an id
 * from the page look it up again in the planner or check it for emptiness before relying on it,
 * and mostly return without a change when it no longer fits. The quotes handlers form a sequence:
 * editing opens a draft, typing replaces it, and saving or cancelling closes it. Some handlers
 * call after_change themselves, while others only set state and leave the refresh to the wiring
 * that calls them.
 */
#include "app/features/today/today_extras_actions_handlers.hpp"

#include <algorithm>
#include <utility>

#include "app/composition/main_window.hpp"
#include "app/core/after_change.hpp"
#include "app/core/clock.hpp"
#include "app/features/grades/grade_handlers.hpp"
#include "app/features/task_detail/fill_in.hpp"
#include "app/features/task_detail/task_detail_handlers.hpp"
#include "app/features/task_detail/task_detail_model.hpp"
#include "app/features/tasks/planning_values.hpp"
#include "app/features/task_form/task_form_handlers.hpp"
#include "app/features/today/today_extras_actions.hpp"
#include "app/features/today/today_extras_actions_model.hpp"
#include "domain/classes/meetings.hpp"
#include "domain/core/calendar.hpp"
#include "domain/planning/follow_up.hpp"
#include "domain/tasks/device_fields.hpp"
#include "domain/today/quotes.hpp"

namespace quillmark::app {
namespace today_extras {
namespace {

const domain::ClassItem* live_class(const AppState& state, const std::string& id) {
  if (id.empty()) return nullptr;
  return state.planner.find_live_class(id);
}

// A null pointer stands for "no quotes stored", both when extra is not an object and when it has
// no such key, so normalize_quotes decides what the result is then.
std::vector<std::string> stored_quotes(const domain::Profile& profile) {
  const auto& extra = profile.extra;
  const domain::Json* stored = nullptr;
  if (extra.is_object()) {
    if (const auto it = extra.find("quotes"); it != extra.end()) stored = &*it;
  }
  return domain::quotes::normalize_quotes(stored);
}

// The three fields are cleared together because an engaged quotes_draft is what marks the editor
// as open; a leftover base profile or error would belong to an edit that has ended.
void close_quotes_editor(AppState& state) {
  state.quotes_draft.reset();
  state.quotes_from.reset();
  state.quotes_error.clear();
}

}  // namespace

// An empty id leaves the earlier dismissal in place instead of overwriting it.
void on_dismiss_just_ended(MainWindow&, AppState& state, const std::string& shown_id) {
  if (shown_id.empty()) return;
  state.dismissed_class_id = shown_id;
}

void on_log_after_class(MainWindow& window, AppState& state, const std::string& shown_id) {
  const domain::ClassItem* shown = live_class(state, shown_id);
  if (shown == nullptr || shown->archived) return;
  open_check_in(window, state, shown->id);
}

void on_open_check_in(MainWindow& window, AppState& state) {
  open_check_in(window, state, std::nullopt);
}

void on_check_in_yes(MainWindow& window, AppState& state) {
  // The check-in is closed before its kind is tested, so a press in any other state also ends
  // closed. The old value is moved into a local, which keeps asking->class_id valid while the form
  // opens.
  const CheckInState was = std::exchange(state.check_in, CheckInClosed{});
  const auto* asking = std::get_if<CheckInAsking>(&was);
  if (asking == nullptr) return;
  clear_task_sheet(state);
  open_task_form_for_class(window, state, asking->class_id);
}

void on_check_in_no(MainWindow&, AppState& state) {
  const domain::LocalDateTime now = local_now();
  const int minute = domain::minute_of_day(now.time);
  std::vector<domain::Meeting> meetings;
  for (const auto& item : state.planner.classes) {
    if (item.archived || item.deleted_at) continue;
    const auto own = domain::class_meetings(item);
    meetings.insert(meetings.end(), own.begin(), own.end());
  }
  std::string message = "That's you done. Have a great rest of your day.";
  for (const auto& meeting : domain::meetings_on(meetings, now.date)) {
    // Strictly later: at 10:00 (minute 600) a class starting at 600 is passed over and one at 615
    // is named. The first match wins, so the order meetings_on returns decides which class that
    // is.
    if (meeting.start > minute) {
      message = fill_in("Enjoy {} at {}.", meeting.class_item->name,
                        domain::format_minutes(meeting.start));
      break;
    }
  }
  state.check_in = CheckInAnswered{std::move(message)};
}

namespace {

// The task the follow-up card showed, while its follow-up is still open.
const domain::TaskItem* open_follow_up(const AppState& state, const std::string& shown_id) {
  // Checked again at the press, since the task may have been removed or its follow-up closed after
  // the card was drawn.
  if (shown_id.empty()) return nullptr;
  const domain::TaskItem* task = state.planner.find_task(shown_id);
  if (task == nullptr ||
      !domain::follow_up::is_open(*task, state.planner.grades, local_now(), clock::from_ms_fn())) {
    return nullptr;
  }
  return task;
}

// Reminders have no grade kind of their own and count as assignments.
domain::GradeKind grade_kind_of(domain::TaskKind kind) {
  switch (kind) {
    case domain::TaskKind::Quiz: return domain::GradeKind::Quiz;
    case domain::TaskKind::Exam: return domain::GradeKind::Exam;
    case domain::TaskKind::Assignment:
    case domain::TaskKind::Reminder: break;
  }
  return domain::GradeKind::Assignment;
}

}  // namespace

void on_enter_follow_up_grade(MainWindow& window, AppState& state, const std::string& shown_id) {
  const domain::TaskItem* task = open_follow_up(state, shown_id);
  if (task == nullptr) return;
  // A task of the Inbox prefers no class: the form starts on the class last graded.
  const auto preferred =
      task->class_id.empty() ? std::nullopt : std::optional<std::string>(task->class_id);
  GradeFormState form =
      blank_grade_form(state.planner.classes, state.planner.grades, preferred, local_today());
  form.draft.title = task->title;
  form.draft.kind = grade_kind_of(task->kind);
  // The link ties the grade being entered to the task that asked for it; the title and kind above
  // are only prefilled draft values.
  form.linked_task_id = task->id;
  state.grade_form = std::move(form);
  state.sheet = SheetId::AddGradeSheet;
  after_change(window, state, Changed::GradeForm | Changed::Page);
}

void on_skip_follow_up_grade(MainWindow& window, AppState& state, const std::string& shown_id) {
  const domain::TaskItem* task = open_follow_up(state, shown_id);
  if (task == nullptr) return;
  // The edit is made on a copy because save_edit takes the task both before and after the change.
  domain::TaskItem copy = *task;
  const domain::Instant now = now_ms();
  domain::skip_follow_up(copy, now);
  if (auto saved = state.store.tasks().save_edit({*task, copy}, now); !saved) {
    report_storage_error(saved.error());
  }
  after_change(window, state, Changed::Tasks);
}

void on_edit_quotes(MainWindow&, AppState& state) {
  std::string text;
  for (const auto& quote : stored_quotes(state.planner.profile)) {
    if (!text.empty()) text += '\n';
    text += quote;
  }
  // With no quotes the draft is an empty string but still engaged, so the editor opens blank. Two
  // quotes "A" and "B" become two lines.
  state.quotes_draft = std::move(text);
  state.quotes_from = state.planner.profile;
  state.quotes_error.clear();
}

void on_quotes_text(AppState& state, const std::string& text) {
  // Text arriving after a save or cancel is dropped, so it cannot reopen the editor.
  if (state.quotes_draft) state.quotes_draft = text;
}

void on_save_quotes(MainWindow& window, AppState& state) {
  if (!state.quotes_draft) return;
  // The profile as it was when editing began is the base for telling which lines changed. Both
  // from and typed refer into state, so the editor may be closed only after save_change has
  // returned.
  const domain::Profile& from = state.quotes_from ? *state.quotes_from : state.planner.profile;
  // Only the lines the student changed are written, onto the quotes as stored at the write.
  const std::string& typed = *state.quotes_draft;
  auto saved = state.store.profile().save_change(
      from,
      [&](domain::Profile& stored) {
        stored = domain::quotes::with_quotes(from, typed, std::move(stored));
      },
      now_ms());
  if (!saved) {
    // The typed quotes stay in the open editor so that nothing is lost.
    state.quotes_error = fill_in("Could not save your quotes: {}", saved.error().message());
    return;
  }
  close_quotes_editor(state);
  after_change(window, state, Changed::Profile);
}

void on_cancel_quotes(MainWindow&, AppState& state) { close_quotes_editor(state); }

void on_open_class_notebook(MainWindow& window, AppState& state, const std::string& class_id) {
  if (live_class(state, class_id) == nullptr) return;
  task_detail::on_show_class_notes(window, state, class_id);
}

void on_plan_study_block(MainWindow&, AppState& state, const std::string& task_id) {
  // A task that still has pending blocks gets no second set; it ends with the same mark as a task
  // for which no plan is found.
  if (!domain::study_scheduler::pending_for(load_study_blocks(state), task_id).empty()) {
    state.no_gap_task_id = task_id;
    return;
  }
  const auto plan = suggest_study_plan(state, task_id);
  if (!plan || plan->blocks.empty()) {
    state.no_gap_task_id = task_id;
    return;
  }
  // The new blocks are appended to the full list, because save_study_blocks is handed the whole
  // list, other tasks' blocks included.
  auto blocks = load_study_blocks(state);
  blocks.insert(blocks.end(), plan->blocks.begin(), plan->blocks.end());
  save_study_blocks(state, blocks);
  state.no_gap_task_id.reset();
}

}  // namespace today_extras

}  // namespace quillmark::app
