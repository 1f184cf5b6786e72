#pragma once
// Lays a rendered note's side-by-side columns across their line from what each one's content
// measured: the sharing itself is the domain's.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QObject>

namespace quillmark::app {

class ColumnShares : public QObject {
  Q_OBJECT
  QML_ELEMENT

 public:
  using QObject::QObject;

  // The columns' widths across `available`, from each one's least and natural width (the two
  // lists in column order; a column missing from one counts 0 there).
  Q_INVOKABLE QList<qreal> share(qreal available, const QList<qreal>& least,
                                 const QList<qreal>& natural) const;
};

}  // namespace quillmark::app
