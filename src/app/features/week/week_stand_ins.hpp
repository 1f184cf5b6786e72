#pragma once
// What a screen reader lists for each covered block of the Week grid that its page has not
// made yet, so that it lists every meeting from the page's first frame while the page makes the
// blocks themselves in the frames after it. A stand-in is no item, only an element of the
// accessibility tree: a button with the block's name in the block's place, listed among the
// blocks as Tab goes; the page's block takes over from it once made.

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <tuple>
#include <vector>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app {

class WeekStandIns : public QObject, public AccessibleStandIns {
  Q_OBJECT
  QML_ELEMENT
  // The Week's block list.
  Q_PROPERTY(quillmark::app::RowModel* model READ model WRITE set_model NOTIFY modelChanged)
  // Where the blocks are: the stand-ins are listed among its children.
  Q_PROPERTY(QQuickItem* layer READ layer WRITE set_layer NOTIFY layerChanged)
  Q_PROPERTY(qreal columnWidth MEMBER column_width_ NOTIFY columnWidthChanged)

 public:
  using QObject::QObject;
  ~WeekStandIns() override;

  RowModel* model() const { return model_; }
  void set_model(RowModel* model);
  QQuickItem* layer() const { return layer_; }
  void set_layer(QQuickItem* layer);

  // The rows not covered, which the page makes at once, as pairs of first row and count.
  Q_INVOKABLE QList<int> inSight() const;
  // A stand-in for every covered row.
  Q_INVOKABLE void make();
  // The row's block is made: its stand-in goes.
  Q_INVOKABLE void release(int row);
  Q_INVOKABLE void clear();

  // The layer's blocks and the stand-ins, by day, then time, then row, as Tab goes.
  void list(QList<AccessibleChild>& out) const override;

  // What a stand-in reports.
  QRect rect_of(int row) const;
  QString name_of(int row) const;
  bool shown() const;
  // A screen reader's action on the stand-in of `row`.
  void press(int row);
  void focus(int row);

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

 private:
  using Key = std::tuple<int, float, int>;
  Key key_of(int row) const;
  void list_anew(QList<AccessibleChild>& out) const;
  QAccessibleInterface* element(int row) const;
  // Leaves the stand-in of `row` out of the tree, telling a screen reader it is gone.
  void drop(int row);
  void watch_model();
  // Drops the stand-ins, now out of date, and asks for the blocks.
  void outdate();

  QPointer<RowModel> model_;
  QPointer<QQuickItem> layer_;
  qreal column_width_ = 100;
  // The covered rows waiting for their blocks, in the Tab order's.
  std::vector<int> waiting_;
  // By row: whether it waits; its element, once a screen reader asked for it.
  std::vector<bool> waits_;
  mutable std::vector<QAccessible::Id> elements_;
  // What list() gave, till the layer's children or the waiting rows change: a screen reader
  // asks for the window's children one at a time.
  mutable QList<AccessibleChild> listed_;
  mutable bool listed_fresh_ = false;
  // The item the stand-ins are listed under, while they are.
  const QQuickItem* registered_ = nullptr;
  std::vector<QMetaObject::Connection> watching_;
};

}  // namespace quillmark::app
