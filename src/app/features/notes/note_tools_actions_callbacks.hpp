#pragma once
// NoteToolsActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments)), one a
// line. (moc reads an included file once per header, so the rows are a table macro, not a .def
// file.)

// clang-format off
#define QM_NOTE_TOOLS_ACTIONS_CALLBACKS(X) \
  X(openTidy, open_tidy, void, (), ())                                                                              \
  X(applyTidy, apply_tidy, void, (), ())                                                                            \
  X(undoTidy, undo_tidy, void, (), ())                                                                              \
  X(openStudySheet, open_study_sheet, void, (), ())                                                                 \
  X(studySearchEdited, study_search_edited, void, (const QString& text), (text))                                    \
  X(openToolLink, open_tool_link, void, (const QString& url), (url))                                                \
  X(newNoteInClass, new_note_in_class, void, (), ())                                                                \
  X(openQuickTask, open_quick_task, void, (bool on), (on))                                                          \
  X(quickTaskFieldEdited, quick_task_field_edited, void, (const QString& key, const QString& value), (key, value))  \
  X(saveQuickTask, save_quick_task, void, (), ())
// clang-format on
