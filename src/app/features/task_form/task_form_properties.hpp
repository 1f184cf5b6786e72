#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TASK_FORM_PROPERTIES(X) \
  X(quillmark::app::TaskForm, taskForm, task_form, )  \
  X(bool, taskFormFlag, task_form_flag, false)        \
  X(QString, taskDueWords, task_due_words, )
// clang-format on
