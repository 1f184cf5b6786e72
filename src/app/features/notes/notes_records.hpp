#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>
#include <QStringList>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// One row of a note as the reader shows it. A table gives one row per table row (`cells`, the
// first one the `header`); the rows inside a two-column block follow it with their `column`.
struct ReaderBlock {
  Q_GADGET
  QML_VALUE_TYPE(readerBlock)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString styled MEMBER styled)
  Q_PROPERTY(QStringList cells MEMBER cells)
  Q_PROPERTY(bool header MEMBER header)
  Q_PROPERTY(int column MEMBER column)
  Q_PROPERTY(int line MEMBER line)
  Q_PROPERTY(int number MEMBER number)
  Q_PROPERTY(bool done MEMBER done)

 public:
  QString kind;
  QString text;
  QString styled;
  QStringList cells;
  bool header = false;
  int column = -1;  // -1 outside a two-column block
  int line = 0;
  int number = 0;
  bool done = false;
  bool operator==(const ReaderBlock&) const = default;
};

// The note open in the editor and reader; with no note open every text is empty.
struct OpenNote {
  Q_GADGET
  QML_VALUE_TYPE(openNote)
#define X QM_GADGET_PROPERTY
#include "app/features/notes/open_note_fields.def"
#undef X

 public:
#define X QM_GADGET_MEMBER
#include "app/features/notes/open_note_fields.def"
#undef X
  bool operator==(const OpenNote&) const = default;
};

struct NoteStatus {
  Q_GADGET
  QML_VALUE_TYPE(noteStatus)
  Q_PROPERTY(QString budgetLabel MEMBER budget_label)
  Q_PROPERTY(QString statusText MEMBER status_text)
  Q_PROPERTY(QString tone MEMBER tone)

 public:
  QString budget_label;
  QString status_text;
  QString tone;
  bool operator==(const NoteStatus&) const = default;
};

// One notebook: a current class.
struct NotebookEntry {
  Q_GADGET
  QML_VALUE_TYPE(notebookEntry)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString meetingSummary MEMBER meeting_summary)
  Q_PROPERTY(int colorIndex MEMBER color_index)
  Q_PROPERTY(int noteCount MEMBER note_count)
  Q_PROPERTY(bool live MEMBER live)

 public:
  QString id;
  QString initials;
  QString name;
  QString meeting_summary;
  int color_index = 0;
  int note_count = 0;
  bool live = false;
  bool operator==(const NotebookEntry&) const = default;
};

// One row of a notes list.
struct NoteEntry {
  Q_GADGET
  QML_VALUE_TYPE(noteEntry)
  Q_PROPERTY(QString dayLabel MEMBER day_label)
  Q_PROPERTY(QString meta MEMBER meta)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString preview MEMBER preview)
  Q_PROPERTY(QString title MEMBER title)

 public:
  QString day_label;
  QString meta;
  QString id;
  QString preview;
  QString title;
  bool operator==(const NoteEntry&) const = default;
};

// A class as a card (its next meeting and live flag).
struct ClassCard {
  Q_GADGET
  QML_VALUE_TYPE(classCard)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(QString meetingSummary MEMBER meeting_summary)
  Q_PROPERTY(QString upNext MEMBER up_next)
  Q_PROPERTY(int colorIndex MEMBER color_index)
  Q_PROPERTY(bool live MEMBER live)

 public:
  QString id;
  QString initials;
  QString name;
  QString meeting_summary;
  QString up_next;
  int color_index = -1;
  bool live = false;
  bool operator==(const ClassCard&) const = default;
};

// One recently edited note; colour -1 for a note of no loaded class.
struct RecentNoteRow {
  Q_GADGET
  QML_VALUE_TYPE(recentNoteRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString title MEMBER title)
  Q_PROPERTY(QString meta MEMBER meta)
  Q_PROPERTY(int colorIndex MEMBER color_index)

 public:
  QString id;
  QString title;
  QString meta;
  int color_index = -1;
  bool operator==(const RecentNoteRow&) const = default;
};

// The header of the chosen notebook.
struct NotebookHeader {
  Q_GADGET
  QML_VALUE_TYPE(notebookHeader)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString name MEMBER name)
  Q_PROPERTY(int colorIndex MEMBER color_index)
  Q_PROPERTY(bool live MEMBER live)

 public:
  QString id;
  QString subtitle;
  QString initials;
  QString name;
  int color_index = 0;
  bool live = false;
  bool operator==(const NotebookHeader&) const = default;
};

// The notes home card: the Inbox, the recently edited notes and the class on now or next.
struct NotesHome {
  Q_GADGET
  QML_VALUE_TYPE(notesHome)
  Q_PROPERTY(quillmark::app::RowModel* inbox MEMBER inbox)
  Q_PROPERTY(quillmark::app::RowModel* recent MEMBER recent)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QString subtitle MEMBER subtitle)
  Q_PROPERTY(QString classId MEMBER class_id)
  Q_PROPERTY(QString initials MEMBER initials)
  Q_PROPERTY(QString className MEMBER class_name)
  Q_PROPERTY(int colorIndex MEMBER color_index)
  Q_PROPERTY(bool hasClass MEMBER has_class)
  Q_PROPERTY(bool onNow MEMBER on_now)

 public:
  quillmark::app::RowModel* inbox = nullptr;   // NoteEntry rows
  quillmark::app::RowModel* recent = nullptr;  // RecentNoteRow rows
  QString label;
  QString subtitle;
  QString class_id;
  QString initials;
  QString class_name;
  int color_index = 0;
  bool has_class = false;
  bool on_now = false;
  bool operator==(const NotesHome&) const = default;
};

struct TidyDiffRow {
  Q_GADGET
  QML_VALUE_TYPE(tidyDiffRow)
  Q_PROPERTY(QString kind MEMBER kind)
  Q_PROPERTY(QString text MEMBER text)

 public:
  QString kind;  // "same", "add" or "del"
  QString text;
  bool operator==(const TidyDiffRow&) const = default;
};

struct StudyRow {
  Q_GADGET
  QML_VALUE_TYPE(studyRow)
  Q_PROPERTY(QString detail MEMBER detail)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(QString citation MEMBER citation)
  Q_PROPERTY(QString heading MEMBER heading)
  Q_PROPERTY(QString page MEMBER page)
  Q_PROPERTY(bool quoted MEMBER quoted)

 public:
  QString detail;
  QString text;
  QString citation;
  QString heading;
  QString page;
  bool quoted = false;
  bool operator==(const StudyRow&) const = default;
};

// Tidy this note, study this note and the quick task from a note.
struct NoteTools {
  Q_GADGET
  QML_VALUE_TYPE(noteTools)
  Q_PROPERTY(quillmark::app::RowModel* diffRows MEMBER diff_rows)
  Q_PROPERTY(quillmark::app::RowModel* searchRows MEMBER search_rows)
  Q_PROPERTY(quillmark::app::RowModel* outlineRows MEMBER outline_rows)
  Q_PROPERTY(quillmark::app::RowModel* tidiedBlocks MEMBER tidied_blocks)
  Q_PROPERTY(quillmark::app::RowModel* beforeBlocks MEMBER before_blocks)
  Q_PROPERTY(QString status MEMBER status)
  Q_PROPERTY(QString studyQuery MEMBER study_query)
  Q_PROPERTY(QString quickLabel MEMBER quick_label)
  Q_PROPERTY(QString quickDue MEMBER quick_due)
  Q_PROPERTY(QString quickKind MEMBER quick_kind)
  Q_PROPERTY(QString quickTime MEMBER quick_time)
  Q_PROPERTY(QString quickTitle MEMBER quick_title)
  Q_PROPERTY(QString tidySummary MEMBER tidy_summary)
  Q_PROPERTY(bool hasText MEMBER has_text)
  Q_PROPERTY(bool undoAvailable MEMBER undo_available)
  Q_PROPERTY(bool nearLimit MEMBER near_limit)
  Q_PROPERTY(bool quickCanSave MEMBER quick_can_save)
  Q_PROPERTY(bool quickIsReminder MEMBER quick_is_reminder)
  Q_PROPERTY(bool tidyChanged MEMBER tidy_changed)

 public:
  quillmark::app::RowModel* diff_rows = nullptr;      // TidyDiffRow
  quillmark::app::RowModel* search_rows = nullptr;    // StudyRow
  quillmark::app::RowModel* outline_rows = nullptr;   // StudyRow
  quillmark::app::RowModel* tidied_blocks = nullptr;  // ReaderBlock
  quillmark::app::RowModel* before_blocks = nullptr;  // ReaderBlock
  QString status;
  QString study_query;
  QString quick_label;
  QString quick_due;
  QString quick_kind = QStringLiteral("assignment");
  QString quick_time;
  QString quick_title;
  QString tidy_summary;
  bool has_text = false;
  bool undo_available = false;
  bool near_limit = false;
  bool quick_can_save = false;
  bool quick_is_reminder = false;
  bool tidy_changed = false;
  bool operator==(const NoteTools&) const = default;
};

}  // namespace quillmark::app
