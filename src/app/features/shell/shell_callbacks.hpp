#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_SHELL_CALLBACKS(X) \
  X(goToPage, go_to_page, void, (int page), (page))                                                                                            \
  X(closeSheet, close_sheet, void, (), ())                                                                                                     \
  X(openNewMenu, open_new_menu, void, (), ())                                                                                                  \
  X(openNewEntry, open_new_entry, void, (const QString& key), (key))                                                                           \
  X(shortcutKey, shortcut_key, bool, (const QString& text, bool control, bool shift, bool alt, bool meta), (text, control, shift, alt, meta))  \
  X(handleMessage, handle_message, void, (const QString& text), (text))                                                                        \
  X(openPings, open_pings, void, (), ())                                                                                                       \
  X(markPingsRead, mark_pings_read, void, (), ())                                                                                              \
  X(openOrCreateTask, open_or_create_task, void, (const QString& id, const QString& class_id), (id, class_id))                                 \
  X(toggleTheme, toggle_theme, void, (), ())                                                                                                   \
  X(loadSamplePlanner, load_sample_planner, void, (), ())                                                                                      \
  X(dismissUndo, dismiss_undo, void, (), ())                                                                                                   \
  X(undo, undo, void, (), ())
// clang-format on
