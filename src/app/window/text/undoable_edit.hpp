#pragma once
// Replaces a text input's text as one step of its undo history. Setting a TextEdit's `text`
// from QML starts the history afresh, so an edit made for the user (a format command, Tab
// between table cells) would take their earlier typing out of reach of undo. Qt Quick has no
// way to group a removal and an insertion into one step from QML.

#include <QtQml/qqmlregistration.h>

#include <limits>

#include <QObject>
#include <QQuickTextDocument>
#include <QString>

namespace quillmark::app {

// A character as a text input shows it: its document's plain text turns no-break spaces into
// spaces and both separators into line breaks, one character for one.
QChar shown_char(QChar c);

// How far two texts agree from their start (`head`) and from their end (`tail`): `kept` holds a
// text's own characters and `seen` the text as an input shows it, and a character of `kept`
// agrees with the one of `seen` that shows it. Between them lies the stretch that differs. The
// two never overlap, the head goes no further than `head_at_most`, and neither ends between the
// halves of a surrogate pair, so that the stretch is whole characters.
struct Agreement {
  qsizetype head = 0;
  qsizetype tail = 0;
};
Agreement agreement_as_shown(const QString& kept, const QString& seen,
                             qsizetype head_at_most = std::numeric_limits<qsizetype>::max());

class UndoableEdit : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;

  // Changes the document's text into `text` by replacing only the stretch that differs, in
  // one undoable step. Nothing happens when the texts already agree.
  Q_INVOKABLE void replaceText(QQuickTextDocument* document, const QString& text) const;
  // The same as part of the document's last step, so that one undo takes back the edit and
  // this answer to it (an edit cut to a limit).
  Q_INVOKABLE void joinText(QQuickTextDocument* document, const QString& text) const;

 private:
  static void replace(QQuickTextDocument* document, const QString& text, bool join);
};

}  // namespace quillmark::app
