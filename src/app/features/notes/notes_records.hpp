#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"
#include "app/window/row_model.hpp"

namespace quillmark::app {

// One block of the open note rendered for reading; fields come with the reader.
struct ReaderBlock {
  Q_GADGET
  QML_VALUE_TYPE(readerBlock)

 public:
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

// The notes page lists.
struct NotesView {
  Q_GADGET
  QML_VALUE_TYPE(notesView)

 public:
  bool operator==(const NotesView&) const = default;
};

// The notes page header texts.
struct NotesHeader {
  Q_GADGET
  QML_VALUE_TYPE(notesHeader)

 public:
  bool operator==(const NotesHeader&) const = default;
};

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

// Tidy this note and study this note.
struct NoteTools {
  Q_GADGET
  QML_VALUE_TYPE(noteTools)

 public:
  bool operator==(const NoteTools&) const = default;
};

}  // namespace quillmark::app
