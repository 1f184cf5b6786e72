#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_TASKS_CALLBACKS(X) \
  X(taskListChoice, task_list_choice, void, (const QString& key, const QString& value), (key, value), on_task_list_choice) \
  X(taskListShow, task_list_show, void, (const QString& text), (text), on_task_list_show) \
  X(completeTaskSoon, complete_task_soon, void, (const QString& id), (id), on_complete_task_soon) \
  X(toggleTaskDone, toggle_task_done, void, (const QString& id), (id), on_toggle_task_done) \
  X(deferItem, defer_item, void, (const QString& id), (id), by_hand) \
  X(clearTaskFilters, clear_task_filters, void, (), (), on_clear_task_filters)
// clang-format on
