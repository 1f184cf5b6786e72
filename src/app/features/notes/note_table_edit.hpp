#pragma once
// The results of the note editor's table-tab and formatting callbacks; the window's own header
// needs them whole, being the return types of its signals.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace quillmark::app {

// Tab in a table: the new text and selection; `handled` false (and the rest empty) outside one.
struct NoteTableEdit {
  Q_GADGET
  QML_VALUE_TYPE(noteTableEdit)
  Q_PROPERTY(QString body MEMBER body)
  Q_PROPERTY(int cursor MEMBER cursor)
  Q_PROPERTY(int start MEMBER start)
  Q_PROPERTY(bool handled MEMBER handled)

 public:
  QString body;
  int cursor = 0;  // the selection's end
  int start = 0;
  bool handled = false;
  bool operator==(const NoteTableEdit&) const = default;
};

// A formatting command: the new text and selection; `applied` false for a key that is no command.
struct NoteFormatEdit {
  Q_GADGET
  QML_VALUE_TYPE(noteFormatEdit)
  Q_PROPERTY(QString text MEMBER text)
  Q_PROPERTY(int start MEMBER start)
  Q_PROPERTY(int end MEMBER end)
  Q_PROPERTY(bool applied MEMBER applied)

 public:
  QString text;
  int start = 0;
  int end = 0;
  bool applied = false;
  bool operator==(const NoteFormatEdit&) const = default;
};

}  // namespace quillmark::app
