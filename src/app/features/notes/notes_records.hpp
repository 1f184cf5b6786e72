#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include "app/window/records/interface_macros.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

// One row of a note as the reader shows it. A table is one row: `table` holds its rows of cells
// (styled text), the first one the header. A two-column section is one "cols" row: `columns`
// holds one list of ReaderBlock per column.
struct ReaderBlock {
  Q_GADGET
  QML_VALUE_TYPE(readerBlock)
#define QM_READER_BLOCK_FIELDS(X)          \
  X(QString, kind, kind)                   \
  X(QString, text, text)                   \
  X(QString, styled, styled)               \
  /* what a screen reader reads */         \
  X(QString, plain, plain)                 \
  /* QStringList per table row */          \
  X(QVariantList, table, table)            \
  /* the cells without their marks */      \
  X(QVariantList, tablePlain, table_plain) \
  /* QVariantList per column */            \
  X(QVariantList, columns, columns)        \
  X(int, line, line)                       \
  X(int, number, number)                   \
  X(bool, done, done)
  QM_READER_BLOCK_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_READER_BLOCK_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ReaderBlock&) const = default;
};

// The note open in the editor and reader; with no note open every text is empty.
struct OpenNote {
  Q_GADGET
  QML_VALUE_TYPE(openNote)
#define QM_OPEN_NOTE_FIELDS(X)                 \
  X(QString, id, id)                           \
  X(QString, title, title)                     \
  X(QString, titleTrimmed, title_trimmed)      \
  X(QString, body, body)                       \
  X(QString, classId, class_id)                \
  X(QString, className, class_name)            \
  X(QString, date, date)                       \
  X(QString, dayLabel, day_label)              \
  X(QString, error, error)                     \
  X(QString, titleError, title_error)          \
  X(QString, dateError, date_error)            \
  X(quillmark::app::RowModel*, blocks, blocks) \
  X(bool, reading, reading)                    \
  X(bool, fresh, fresh)
  QM_OPEN_NOTE_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_OPEN_NOTE_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const OpenNote&) const = default;
};

struct NoteStatus {
  Q_GADGET
  QML_VALUE_TYPE(noteStatus)
#define QM_NOTE_STATUS_FIELDS(X)        \
  X(QString, budgetLabel, budget_label) \
  X(QString, statusText, status_text)   \
  X(QString, spokenText, spoken_text)   \
  X(QString, tone, tone)
  QM_NOTE_STATUS_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTE_STATUS_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NoteStatus&) const = default;
};

// One notebook: a current class.
struct NotebookEntry {
  Q_GADGET
  QML_VALUE_TYPE(notebookEntry)
#define QM_NOTEBOOK_ENTRY_FIELDS(X)           \
  X(QString, id, id)                          \
  X(QString, initials, initials)              \
  X(QString, name, name)                      \
  X(QString, meetingSummary, meeting_summary) \
  X(int, colorIndex, color_index)             \
  X(int, noteCount, note_count)               \
  X(bool, live, live)
  QM_NOTEBOOK_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTEBOOK_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NotebookEntry&) const = default;
};

// One row of a notes list.
struct NoteEntry {
  Q_GADGET
  QML_VALUE_TYPE(noteEntry)
#define QM_NOTE_ENTRY_FIELDS(X)   \
  X(QString, dayLabel, day_label) \
  X(QString, meta, meta)          \
  X(QString, id, id)              \
  X(QString, preview, preview)    \
  X(QString, title, title)
  QM_NOTE_ENTRY_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTE_ENTRY_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NoteEntry&) const = default;
};

// A class as a card (its next meeting and live flag).
struct ClassCard {
  Q_GADGET
  QML_VALUE_TYPE(classCard)
#define QM_CLASS_CARD_FIELDS(X)               \
  X(QString, id, id)                          \
  X(QString, initials, initials)              \
  X(QString, name, name)                      \
  X(QString, meetingSummary, meeting_summary) \
  X(QString, upNext, up_next)                 \
  X(int, colorIndex, color_index, -1)         \
  X(bool, live, live)
  QM_CLASS_CARD_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CLASS_CARD_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const ClassCard&) const = default;
};

// One recently edited note; colour -1 for a note of no loaded class.
struct RecentNoteRow {
  Q_GADGET
  QML_VALUE_TYPE(recentNoteRow)
#define QM_RECENT_NOTE_ROW_FIELDS(X) \
  X(QString, id, id)                 \
  X(QString, title, title)           \
  X(QString, meta, meta)             \
  X(int, colorIndex, color_index, -1)
  QM_RECENT_NOTE_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_RECENT_NOTE_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const RecentNoteRow&) const = default;
};

// The header of the chosen notebook.
struct NotebookHeader {
  Q_GADGET
  QML_VALUE_TYPE(notebookHeader)
#define QM_NOTEBOOK_HEADER_FIELDS(X) \
  X(QString, id, id)                 \
  X(QString, subtitle, subtitle)     \
  X(QString, initials, initials)     \
  X(QString, name, name)             \
  X(int, colorIndex, color_index)    \
  X(bool, live, live)
  QM_NOTEBOOK_HEADER_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTEBOOK_HEADER_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NotebookHeader&) const = default;
};

// The notes home card: the Inbox, the recently edited notes and the class on now or next.
struct NotesHome {
  Q_GADGET
  QML_VALUE_TYPE(notesHome)
#define QM_NOTES_HOME_FIELDS(X)                \
  /* NoteEntry rows */                         \
  X(quillmark::app::RowModel*, inbox, inbox)   \
  /* RecentNoteRow rows */                     \
  X(quillmark::app::RowModel*, recent, recent) \
  X(QString, label, label)                     \
  X(QString, subtitle, subtitle)               \
  X(QString, classId, class_id)                \
  X(QString, initials, initials)               \
  X(QString, className, class_name)            \
  X(int, colorIndex, color_index)              \
  X(bool, hasClass, has_class)                 \
  X(bool, onNow, on_now)
  QM_NOTES_HOME_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTES_HOME_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NotesHome&) const = default;
};

struct TidyDiffRow {
  Q_GADGET
  QML_VALUE_TYPE(tidyDiffRow)
#define QM_TIDY_DIFF_ROW_FIELDS(X) \
  /* "same", "add" or "del" */     \
  X(QString, kind, kind)           \
  X(QString, text, text)
  QM_TIDY_DIFF_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_TIDY_DIFF_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const TidyDiffRow&) const = default;
};

struct StudyRow {
  Q_GADGET
  QML_VALUE_TYPE(studyRow)
#define QM_STUDY_ROW_FIELDS(X)   \
  X(QString, detail, detail)     \
  X(QString, text, text)         \
  X(QString, citation, citation) \
  X(QString, heading, heading)   \
  X(QString, page, page)         \
  X(bool, quoted, quoted)
  QM_STUDY_ROW_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_STUDY_ROW_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const StudyRow&) const = default;
};

// Tidy this note, study this note and the quick task from a note.
struct NoteTools {
  Q_GADGET
  QML_VALUE_TYPE(noteTools)
#define QM_NOTE_TOOLS_FIELDS(X)                                   \
  /* TidyDiffRow */                                               \
  X(quillmark::app::RowModel*, diffRows, diff_rows)               \
  /* StudyRow */                                                  \
  X(quillmark::app::RowModel*, searchRows, search_rows)           \
  /* StudyRow */                                                  \
  X(quillmark::app::RowModel*, outlineRows, outline_rows)         \
  /* ReaderBlock */                                               \
  X(quillmark::app::RowModel*, tidiedBlocks, tidied_blocks)       \
  /* ReaderBlock */                                               \
  X(quillmark::app::RowModel*, beforeBlocks, before_blocks)       \
  X(QString, status, status)                                      \
  X(int, statusCount, status_count)                               \
  X(QString, studyQuery, study_query)                             \
  X(QString, quickLabel, quick_label)                             \
  X(QString, quickDue, quick_due)                                 \
  X(QString, quickKind, quick_kind, QStringLiteral("assignment")) \
  X(QString, quickTime, quick_time)                               \
  X(QString, quickTitle, quick_title)                             \
  X(QString, tidySummary, tidy_summary)                           \
  X(bool, hasText, has_text)                                      \
  X(bool, undoAvailable, undo_available)                          \
  X(bool, nearLimit, near_limit)                                  \
  X(bool, quickCanSave, quick_can_save)                           \
  X(bool, quickIsReminder, quick_is_reminder)                     \
  X(bool, tidyChanged, tidy_changed)
  QM_NOTE_TOOLS_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTE_TOOLS_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NoteTools&) const = default;
};

}  // namespace quillmark::app
