#pragma once
// A bare item for each covered block of the Week grid that its page has not made yet, so that a
// screen reader lists every meeting from the page's first frame while the page makes the blocks
// themselves in the frames after it. A stand-in draws nothing and makes no face: it is a button
// with the block's name in the block's place, so in its place in the Tab order; the page's block
// takes over from it once made.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <vector>

#include "app/window/row_model.hpp"

namespace quillmark::app {

class WeekStandIns;

// One stand-in: where a screen reader sets the keyboard on it, its block is asked for.
class WeekStandIn : public QQuickItem {
  Q_OBJECT
  // Its row, by which blocks at one place are ordered.
  Q_PROPERTY(int index READ index CONSTANT)

 public:
  WeekStandIn(WeekStandIns* owner, int row) : owner_(owner), row_(row) {}
  int index() const { return row_; }

 protected:
  void focusInEvent(QFocusEvent* event) override;

 private:
  WeekStandIns* owner_;
  int row_;
};

class WeekStandIns : public QObject {
  Q_OBJECT
  QML_ELEMENT
  // The Week's block list.
  Q_PROPERTY(quillmark::app::RowModel* model READ model WRITE set_model NOTIFY modelChanged)
  // Where the blocks are: the stand-ins are its children, among the blocks.
  Q_PROPERTY(QQuickItem* layer MEMBER layer_ NOTIFY layerChanged)
  Q_PROPERTY(qreal columnWidth READ column_width WRITE set_column_width NOTIFY columnWidthChanged)

 public:
  using QObject::QObject;
  ~WeekStandIns() override;

  RowModel* model() const { return model_; }
  void set_model(RowModel* model);
  qreal column_width() const { return column_width_; }
  void set_column_width(qreal width);

  // The rows not covered, which the page makes at once, as pairs of first row and count.
  Q_INVOKABLE QList<int> inSight() const;
  // A stand-in for every covered row, made in the Tab order's, after the blocks in sight: the
  // children a view makes are put among the others, and each put there costs a pass over those
  // after it.
  Q_INVOKABLE void make();
  // The row's block is made: its stand-in goes.
  Q_INVOKABLE void release(int row);
  Q_INVOKABLE void clear();

 signals:
  void modelChanged();
  void layerChanged();
  void columnWidthChanged();
  // A screen reader moved the keyboard to the stand-in of `row`: its block is wanted now.
  void reached(int row);
  // A screen reader pressed the stand-in of `row`, which opens its meeting as its block would.
  void pressed(int row);
  // The rows changed under the stand-ins, which are gone: every block is wanted now.
  void outdated();

 private slots:
  void press_from_sender();

 private:
  void place(QQuickItem* item, int row) const;
  void watch_model();
  // Drops the stand-ins, now out of date, and asks for the blocks.
  void outdate();

  QPointer<RowModel> model_;
  QPointer<QQuickItem> layer_;
  qreal column_width_ = 100;
  // By row; null where the row has none.
  std::vector<QQuickItem*> items_;
  std::vector<QMetaObject::Connection> watching_;
};

}  // namespace quillmark::app
