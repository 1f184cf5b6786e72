#pragma once
// TaskDetailActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_TASK_DETAIL_ACTIONS_CALLBACKS(X) \
  X(openTask, open_task, void, (const QString& id), (id))                               \
  X(toggleOpenTaskDone, toggle_open_task_done, void, (), ())                            \
  X(deleteOpenTask, delete_open_task, void, (), ())                                     \
  X(addChecklistItem, add_checklist_item, void, (const QString& title), (title))        \
  X(toggleChecklistItem, toggle_checklist_item, void, (int index), (index))             \
  X(setTaskReminder, set_task_reminder, void, (), ())                                   \
  X(toggleReminderLead, toggle_reminder_lead, void, (int index), (index))               \
  X(snoozeTask, snooze_task, void, (int choice), (choice))                              \
  X(clearSnooze, clear_snooze, void, (), ())                                            \
  X(estimateDuration, estimate_duration, void, (), ())                                  \
  X(estimateTextEdited, estimate_text_edited, void, (const QString& text), (text))      \
  X(saveEstimate, save_estimate, void, (), ())                                          \
  X(cancelEstimateEdit, cancel_estimate_edit, void, (), ())                             \
  X(clearEstimateOverride, clear_estimate_override, void, (), ())                       \
  X(suggestStudyPlan, suggest_study_plan, void, (), ())                                 \
  X(acceptStudyPlan, accept_study_plan, void, (), ())                                   \
  X(updateStudyBlock, update_study_block, void, (const QString& id), (id))              \
  X(clearStudyEdit, clear_study_edit, void, (), ())                                     \
  X(addExamPrep, add_exam_prep, void, (), ())                                           \
  X(planExamPrep, plan_exam_prep, void, (), ())                                         \
  X(workDayTextEdited, work_day_text_edited, void, (const QString& text), (text))       \
  X(saveWorkDay, save_work_day, void, (), ())                                           \
  X(clearWorkDay, clear_work_day, void, (), ())                                         \
  X(linkNote, link_note, void, (const QString& note_id), (note_id))                     \
  X(unlinkNote, unlink_note, void, (const QString& note_id), (note_id))                 \
  X(openTaskNote, open_task_note, void, (const QString& note_id), (note_id))            \
  X(newTaskNote, new_task_note, void, (), ())                                           \
  X(openTaskNotebook, open_task_notebook, void, (const QString& class_id), (class_id))
// clang-format on
