#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_TASK_FORM_CALLBACKS(X) \
  X(editTask, edit_task, void, (const QString& id), (id))                                                \
  X(saveTask, save_task, void, (), ())                                                                   \
  X(deleteTask, delete_task, void, (), ())                                                               \
  X(taskFieldEdited, task_field_edited, void, (const QString& key, const QString& value), (key, value))  \
  X(taskFormChoice, task_form_choice, void, (const QString& key, const QString& value), (key, value))    \
  X(chooseDuePreset, choose_due_preset, void, (int value), (value))                                      \
  X(addSubtask, add_subtask, void, (const QString& title), (title))                                      \
  X(removeSubtask, remove_subtask, void, (int index), (index))                                           \
  X(toggleSubtask, toggle_subtask, void, (int index), (index))                                           \
  X(focusOnFormTask, focus_on_form_task, void, (), ())                                                   \
  X(focusOnOpenTask, focus_on_open_task, void, (), ())
// clang-format on
