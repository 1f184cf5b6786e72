#pragma once
// One caret event for a command that edits a text in steps: a stretch replaced and then a
// selection made, or the caret moved to end an undo step before a paste. A screen reader hears
// where the caret ends, not each place it passed on the way.

#include <QtQml/qqmlregistration.h>

#include <QJSValue>
#include <QObject>

namespace quillmark::app {

class CaretHold : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;

  // Runs `steps` with the caret events of `input` held, then tells where its caret is, once.
  Q_INVOKABLE void during(QObject* input, const QJSValue& steps) const;
};

}  // namespace quillmark::app
