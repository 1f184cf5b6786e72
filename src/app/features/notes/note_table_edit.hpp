#pragma once
// The result of the note editor's table-tab callback; the window's own header needs it whole,
// being the return type of one of its signals.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

namespace quillmark::app {

struct NoteTableEdit {
  Q_GADGET
  QML_VALUE_TYPE(noteTableEdit)
  Q_PROPERTY(QString body MEMBER body)
  Q_PROPERTY(int cursor MEMBER cursor)

 public:
  QString body;
  int cursor = 0;
  bool operator==(const NoteTableEdit&) const = default;
};

}  // namespace quillmark::app
