#pragma once
// TaskDetailActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers. (moc reads an included file once per header,
// so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TASK_DETAIL_ACTIONS_CALLBACKS(X) \
  X(openTask, open_task, void, (const QString& id), (id), task_detail::open_task) \
  X(toggleOpenTaskDone, toggle_open_task_done, void, (), (), task_detail::on_toggle_done) \
  X(deleteOpenTask, delete_open_task, void, (), (), task_detail::on_delete_task) \
  X(addChecklistItem, add_checklist_item, void, (const QString& title), (title), task_detail::on_add_subtask) \
  X(toggleChecklistItem, toggle_checklist_item, void, (int index), (index), if_index(task_detail::on_toggle_subtask)) \
  X(setTaskReminder, set_task_reminder, void, (), (), task_detail::on_toggle_nudge) \
  X(toggleReminderLead, toggle_reminder_lead, void, (int index), (index), if_index(task_detail::on_toggle_lead)) \
  X(snoozeTask, snooze_task, void, (int choice), (choice), if_index(task_detail::on_snooze)) \
  X(clearSnooze, clear_snooze, void, (), (), task_detail::on_wake) \
  X(estimateDuration, estimate_duration, void, (), (), task_detail::on_adjust_minutes) \
  X(estimateTextEdited, estimate_text_edited, void, (const QString& text), (text), then_change(task_detail::on_planning_minutes_text, Changed::TaskSheet)) \
  X(saveEstimate, save_estimate, void, (), (), task_detail::on_save_minutes) \
  X(cancelEstimateEdit, cancel_estimate_edit, void, (), (), task_detail::on_cancel_minutes) \
  X(clearEstimateOverride, clear_estimate_override, void, (), (), task_detail::on_use_suggested_minutes) \
  X(suggestStudyPlan, suggest_study_plan, void, (), (), task_detail::on_suggest_blocks) \
  X(acceptStudyPlan, accept_study_plan, void, (), (), task_detail::on_accept_blocks) \
  X(updateStudyBlock, update_study_block, void, (const QString& id), (id), task_detail::on_remove_block) \
  X(clearStudyEdit, clear_study_edit, void, (), (), task_detail::on_cancel_blocks) \
  X(addExamPrep, add_exam_prep, void, (), (), task_detail::on_build_prep_ladder) \
  X(planExamPrep, plan_exam_prep, void, (), (), task_detail::on_plan_prep_day) \
  X(workDayTextEdited, work_day_text_edited, void, (const QString& text), (text), then_change(task_detail::on_work_day_text, Changed::TaskSheet)) \
  X(saveWorkDay, save_work_day, void, (), (), task_detail::on_plan_work_day) \
  X(clearWorkDay, clear_work_day, void, (), (), task_detail::on_remove_work_day) \
  X(linkNote, link_note, void, (const QString& note_id), (note_id), task_detail::on_link_note) \
  X(unlinkNote, unlink_note, void, (const QString& note_id), (note_id), task_detail::on_unlink_note) \
  X(openTaskNote, open_task_note, void, (const QString& note_id), (note_id), task_detail::on_open_linked_note) \
  X(newTaskNote, new_task_note, void, (), (), task_detail::on_new_task_note) \
  X(openTaskNotebook, open_task_notebook, void, (const QString& class_id), (class_id), task_detail::on_show_class_notes)
// clang-format on
