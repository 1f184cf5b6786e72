#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments),
// handler), one a line; features/wire_rows.hpp installs the handlers. (moc reads an included file
// once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_NOTES_CALLBACKS(X) \
  X(newNote, new_note, void, (), (), on_new_note) \
  X(selectNote, select_note, void, (const QString& id), (id), on_select_note) \
  X(closeNote, close_note, void, (), (), on_close_note) \
  X(saveNote, save_note, void, (), (), on_save_note_now) \
  X(deleteNote, delete_note, void, (), (), on_delete_note) \
  X(noteFieldEdited, note_field_edited, void, (const QString& key, const QString& value), (key, value), edit_note_field) \
  X(noteCursorMoved, note_cursor_moved, void, (const QString& body, int cursor), (body, cursor), by_hand) \
  X(noteTableTab, note_table_tab, quillmark::app::NoteTableEdit, (const QString& body, int cursor, bool backwards), (body, cursor, backwards), by_hand) \
  X(applyNoteFormat, apply_note_format, quillmark::app::NoteFormatEdit, (const QString& format_key, const QString& body, int start, int end), (format_key, body, start, end), on_format_note) \
  X(toggleNoteCheck, toggle_note_check, void, (int index), (index), on_toggle_note_check) \
  X(openNoteLink, open_note_link, void, (const QString& url), (url), by_hand) \
  X(setNoteClass, set_note_class, void, (const QString& class_id), (class_id), on_set_note_class) \
  X(setNoteReading, set_note_reading, void, (bool on), (on), on_set_note_preview) \
  X(openClassNotes, open_class_notes, void, (const QString& text), (text), on_open_class_notes) \
  X(setNotesLayout, set_notes_layout, void, (bool on), (on), on_set_notes_layout) \
  X(exportNoteWord, export_note_word, void, (), (), on_export_note_word) \
  X(printNote, print_note, void, (), (), on_print_note) \
  X(searchNotes, search_notes, void, (const QString& text), (text), on_search_notes) \
  X(takeClassNote, take_class_note, void, (const QString& class_id, bool on_now), (class_id, on_now), by_hand)
// clang-format on
