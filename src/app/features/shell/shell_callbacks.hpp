#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_SHELL_CALLBACKS(X) \
  X(goToPage, go_to_page, void, (int page), (page), go_to_page) \
  X(closeSheet, close_sheet, void, (), (), close_sheet) \
  X(openNewMenu, open_new_menu, void, (), (), open_new_menu) \
  X(openNewEntry, open_new_entry, void, (const QString& key), (key), on_open_new_entry) \
  X(openAddGrade, open_add_grade, void, (), (), on_new_grade) \
  X(shortcutKey, shortcut_key, bool, (const QString& text, bool control, bool shift, bool alt, bool meta), (text, control, shift, alt, meta), on_shortcut_key) \
  X(handleMessage, handle_message, void, (const QString& text), (text), by_hand) \
  X(openPings, open_pings, void, (), (), on_open_pings) \
  X(markPingsRead, mark_pings_read, void, (), (), on_mark_pings_read) \
  X(openOrCreateTask, open_or_create_task, void, (const QString& id, const QString& class_id), (id, class_id), on_open_or_create_task) \
  X(toggleTheme, toggle_theme, void, (), (), on_toggle_theme) \
  X(loadSamplePlanner, load_sample_planner, void, (), (), on_load_sample_planner) \
  X(dismissUndo, dismiss_undo, void, (), (), dismiss_undo) \
  X(undo, undo, void, (), (), undo) \
  X(holdUndo, hold_undo, void, (bool held), (held), on_hold_undo)
// clang-format on
