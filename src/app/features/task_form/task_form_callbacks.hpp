#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TASK_FORM_CALLBACKS(X) \
  X(editTask, edit_task, void, (const QString& id), (id), on_edit_task) \
  X(saveTask, save_task, void, (), (), on_save_task) \
  X(deleteTask, delete_task, void, (), (), on_delete_task) \
  X(taskFieldEdited, task_field_edited, void, (const QString& key, const QString& value), (key, value), by_hand) \
  X(taskFormChoice, task_form_choice, void, (const QString& key, const QString& value), (key, value), by_hand) \
  X(chooseDuePreset, choose_due_preset, void, (int value), (value), by_hand) \
  X(addSubtask, add_subtask, void, (const QString& title), (title), by_hand) \
  X(removeSubtask, remove_subtask, void, (int index), (index), by_hand) \
  X(toggleSubtask, toggle_subtask, void, (int index), (index), by_hand) \
  X(focusOnFormTask, focus_on_form_task, void, (), (), on_focus_from_task_form) \
  X(focusOnOpenTask, focus_on_open_task, void, (), (), on_focus_from_task_detail)
// clang-format on
