#pragma once
// The window's one walk up its items, for the keyboard's rules (the page's, the sheets', the
// undo toast's, a text input's menu): whether an item lies inside another.

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quillmark::app {

class ItemTree : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  // Whether `item` is `ancestor` or inside it, following each one's parent as QML reads it; a
  // destroyed item, or none, lies inside nothing.
  Q_INVOKABLE bool within(QObject* item, QObject* ancestor) const;
};

}  // namespace quillmark::app
