#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_NOTES_PROPERTIES(X) \
  X(quillmark::app::OpenNote, openNote, open_note, )                 \
  X(quillmark::app::NoteStatus, noteStatus, note_status, )           \
  X(quillmark::app::RowModel*, notebooks, notebooks, nullptr)        \
  X(quillmark::app::RowModel*, noteList, note_list, nullptr)         \
  X(quillmark::app::NotesHome, notesHome, notes_home, )              \
  X(quillmark::app::NotebookHeader, notebookHeader, notebook_header, ) \
  X(int, inboxNoteCount, inbox_note_count, 0)                        \
  X(QString, selectedNotebook, selected_notebook, )                  \
  X(QString, notesSearch, notes_search, )                            \
  X(QString, longDate, long_date, )                                  \
  X(bool, notesWidgetsLayout, notes_widgets_layout, false)
// clang-format on
