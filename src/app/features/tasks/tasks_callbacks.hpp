#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_TASKS_CALLBACKS(X) \
  X(taskListChoice, task_list_choice, void, (const QString& key, const QString& value), (key, value))  \
  X(taskListShow, task_list_show, void, (const QString& text), (text))                                 \
  X(completeTaskSoon, complete_task_soon, void, (const QString& id), (id))                             \
  X(toggleTaskDone, toggle_task_done, void, (const QString& id), (id))                                 \
  X(deferItem, defer_item, void, (const QString& id), (id))                                            \
  X(clearTaskFilters, clear_task_filters, void, (), ())
// clang-format on
