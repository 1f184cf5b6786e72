#pragma once
// The results of the note editor's table-tab and formatting callbacks; the window's own header
// needs them whole, being the return types of its signals.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

// Tab in a table: the new text and selection; `handled` false (and the rest empty) outside one.
struct NoteTableEdit {
  Q_GADGET
  QML_VALUE_TYPE(noteTableEdit)
#define QM_NOTE_TABLE_EDIT_FIELDS(X) \
  X(QString, body, body)             \
  /* the selection's end */          \
  X(int, cursor, cursor)             \
  X(int, start, start)               \
  X(bool, handled, handled)
  QM_NOTE_TABLE_EDIT_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTE_TABLE_EDIT_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NoteTableEdit&) const = default;
};

// A formatting command: the new text and selection; `applied` false for a key that is no command.
struct NoteFormatEdit {
  Q_GADGET
  QML_VALUE_TYPE(noteFormatEdit)
#define QM_NOTE_FORMAT_EDIT_FIELDS(X) \
  X(QString, text, text)              \
  X(int, start, start)                \
  X(int, end, end)                    \
  X(bool, applied, applied)
  QM_NOTE_FORMAT_EDIT_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_NOTE_FORMAT_EDIT_FIELDS(QM_GADGET_MEMBER)
  bool operator==(const NoteFormatEdit&) const = default;
};

}  // namespace quillmark::app
