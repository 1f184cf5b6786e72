#pragma once
// The window's properties of this feature: X(Type, qmlName, cpp_name, initial value), one a line.
// (moc reads an included file once per header, so the rows are a table macro, not a .def file.)

// clang-format off
#define QM_NOTES_PROPERTIES(X) \
  X(quillmark::app::OpenNote, openNote, open_note, )                       \
  X(quillmark::app::NoteStatus, noteStatus, note_status, )                 \
  X(quillmark::app::RowModel*, homeClassCards, home_class_cards, nullptr)  \
  X(quillmark::app::RowModel*, recentNotes, recent_notes, nullptr)         \
  X(quillmark::app::NotesView, notesView, notes_view, )                    \
  X(quillmark::app::NotesHeader, notesHeader, notes_header, )              \
  X(int, inboxNoteCount, inbox_note_count, 0)                              \
  X(QString, openNotebookId, open_notebook_id, )                           \
  X(QString, notesFilter, notes_filter, )                                  \
  X(QString, todayLongDate, today_long_date, )                             \
  X(bool, notesWidgetsLayout, notes_widgets_layout, false)
// clang-format on
