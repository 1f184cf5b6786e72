#pragma once
// The task sheet's actions: reminders, exam preparation, the checklist, linked notes, the work
// day, the planning minutes and study blocks, marking done or open, and deleting. Each acts on
// the task open in the sheet and does nothing while none is open.

#include <cstdint>
#include <expected>
#include <functional>
#include <optional>
#include <string>

#include "app/core/handler_support.hpp"

namespace quillmark::app {

// The common end of every write of the sheet: the failure (if any) in the sheet's message
// line, a reload, and the rebuild of Today and the sheet.
void finish_task_change(MainWindow& window, AppState& state,
                        const std::expected<void, storage::StorageError>& outcome);
// Applies `change` (what the student did) to the task as stored at the write, `read` being the
// planner's copy the student saw, then finishes as above.
void change_task(MainWindow& window, AppState& state, const domain::TaskItem& read,
                 const std::function<void(domain::TaskItem&)>& change);

// Plans the open task on `day`, or removes its plan with none.
void set_work_day(MainWindow& window, AppState& state, std::optional<domain::Date> day);
// The study blocks that could be placed for a live, open task before it is due.
std::optional<domain::study_scheduler::StudyPlanSuggestion> suggest_study_plan(
    AppState& state, const std::string& task_id);

namespace task_detail {

void open_task(MainWindow& window, AppState& state, const std::string& id);
void on_toggle_nudge(MainWindow& window, AppState& state);
// `index` chooses one of the sheet's lead chips; anything else changes nothing.
void on_toggle_lead(MainWindow& window, AppState& state, int index);
// Choices 0-3: "1 hour", "3 hours", "This evening", "Tomorrow"; anything else changes nothing.
void on_snooze(MainWindow& window, AppState& state, int choice);
void on_wake(MainWindow& window, AppState& state);
void on_build_prep_ladder(MainWindow& window, AppState& state);
void on_toggle_subtask(MainWindow& window, AppState& state, int index);
void on_add_subtask(MainWindow& window, AppState& state, const std::string& text);
void on_link_note(MainWindow& window, AppState& state, const std::string& note_id);
void on_unlink_note(MainWindow& window, AppState& state, const std::string& note_id);
void on_open_linked_note(MainWindow& window, AppState& state, const std::string& note_id);
void on_new_task_note(MainWindow& window, AppState& state);
void on_show_class_notes(MainWindow& window, AppState& state, const std::string& class_id);
void on_reopen(MainWindow& window, AppState& state);
// Reopens the open task when it is done; anything else changes nothing.
void on_toggle_done(MainWindow& window, AppState& state);
void on_delete_task(MainWindow& window, const AppCellRef& cell, AppState& state);

void on_work_day_text(AppState& state, const std::string& text);
void on_plan_prep_day(MainWindow& window, AppState& state);
void on_plan_work_day(MainWindow& window, AppState& state);
void on_remove_work_day(MainWindow& window, AppState& state);

void on_planning_minutes_text(AppState& state, const std::string& text);
void on_adjust_minutes(MainWindow& window, AppState& state);
void on_save_minutes(MainWindow& window, AppState& state);
void on_cancel_minutes(MainWindow& window, AppState& state);
void on_use_suggested_minutes(MainWindow& window, AppState& state);

void on_suggest_blocks(MainWindow& window, AppState& state);
void on_accept_blocks(MainWindow& window, AppState& state);
void on_cancel_blocks(MainWindow& window, AppState& state);
void on_remove_block(MainWindow& window, AppState& state, const std::string& block_id);

}  // namespace task_detail
}  // namespace quillmark::app
