#pragma once
// Puts the rows a list view made back in row order among their siblings. A view adds each row
// it makes after the others, so after scrolling back up the rows above come last, and Tab,
// which follows the order of an item's children, would jump. Qt Quick offers no way to move a
// child from QML.

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

namespace quillmark::app {

class TabOrder : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;

  // Orders the children of `parent` that have an `index` property by it; the others keep
  // their places before them.
  Q_INVOKABLE void sortByIndex(QQuickItem* parent) const;
  // Orders the children of `parent` by where they are placed, top to bottom, then left to
  // right: a view's rows by their place in the list whatever properties their delegate has.
  Q_INVOKABLE void sortByPlace(QQuickItem* parent) const;
  // Orders them left to right, then top to bottom: a timetable's blocks day by day, each day by
  // time. Children of one place go by their `index` property where they have one.
  Q_INVOKABLE void sortByColumn(QQuickItem* parent) const;
};

}  // namespace quillmark::app
