#pragma once
// NoteToolsActions's callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler), one a
// line; features/wire_rows.hpp installs the handlers. (moc reads an included file once per header,
// so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_NOTE_TOOLS_ACTIONS_CALLBACKS(X) \
  X(openTidy, open_tidy, void, (), (), note_tools::open_tidy) \
  X(applyTidy, apply_tidy, void, (), (), note_tools::apply_tidy) \
  X(undoTidy, undo_tidy, void, (), (), note_tools::undo_tidy) \
  X(openStudySheet, open_study_sheet, void, (), (), note_tools::open_study_sheet) \
  X(studySearchEdited, study_search_edited, void, (const QString& text), (text), note_tools::study_search_edited) \
  X(openToolLink, open_tool_link, void, (const QString& url), (url), by_hand) \
  X(newNoteInClass, new_note_in_class, void, (), (), new_note_in_class) \
  X(openQuickTask, open_quick_task, void, (bool on), (on), note_tools::open_quick_task) \
  X(quickTaskFieldEdited, quick_task_field_edited, void, (const QString& key, const QString& value), (key, value), note_tools::edit_quick_task) \
  X(saveQuickTask, save_quick_task, void, (), (), note_tools::save_quick_task)
// clang-format on
