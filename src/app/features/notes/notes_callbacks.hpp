#pragma once
// The window's callbacks of this feature: X(qmlName, cpp_name, Result, (parameters), (arguments)),
// one a line. (moc reads an included file once per header, so the rows are a table macro, not a
// .def file.)

// clang-format off
#define QM_NOTES_CALLBACKS(X) \
  X(newNote, new_note, void, (), ())                                                                                                                 \
  X(selectNote, select_note, void, (const QString& id), (id))                                                                                        \
  X(closeNote, close_note, void, (), ())                                                                                                             \
  X(saveNote, save_note, void, (), ())                                                                                                               \
  X(deleteNote, delete_note, void, (), ())                                                                                                           \
  X(noteFieldEdited, note_field_edited, void, (const QString& key, const QString& value), (key, value))                                              \
  X(noteCursorMoved, note_cursor_moved, void, (const QString& body, int cursor), (body, cursor))                                                     \
  X(noteTableTab, note_table_tab, quillmark::app::NoteTableEdit, (const QString& body, int cursor, bool backwards), (body, cursor, backwards))       \
  X(applyNoteFormat, apply_note_format, quillmark::app::NoteFormatEdit, (const QString& format_key, const QString& body, int start, int end), (format_key, body, start, end))  \
  X(toggleNoteCheck, toggle_note_check, void, (int index), (index))                                                                                  \
  X(openNoteLink, open_note_link, void, (const QString& url), (url))                                                                                 \
  X(setNoteClass, set_note_class, void, (const QString& class_id), (class_id))                                                                       \
  X(setNoteReading, set_note_reading, void, (bool on), (on))                                                                                         \
  X(openClassNotes, open_class_notes, void, (const QString& text), (text))                                                                           \
  X(setNotesLayout, set_notes_layout, void, (bool on), (on))                                                                                         \
  X(exportNoteWord, export_note_word, void, (), ())                                                                                                  \
  X(printNote, print_note, void, (), ())                                                                                                             \
  X(searchNotes, search_notes, void, (const QString& text), (text))
// clang-format on
