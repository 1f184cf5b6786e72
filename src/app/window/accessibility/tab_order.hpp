#pragma once
// Puts the rows a list view made back in row order among their siblings. A view adds each row
// it makes after the others, so after scrolling back up the rows above come last, and Tab,
// which follows the order of an item's children, would jump. Qt Quick offers no way to move a
// child from QML.
//
// Given `rows` (a view's content item), it also puts them in order as each Tab or Shift+Tab
// reaches the window, before the key moves the keyboard: the rows the view still had to make
// are made first and every row is laid out where the view shows it, so that the key finds the
// row after or before the keyboard's however late the view made or placed its rows, where an
// order set on a timer could run before a row reused for another place had moved there. A key
// coming into the rows from outside lands on the list's first row (last, going back) however the
// view was left scrolled.

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>

#include "app/window/accessibility/kept_keyboard.hpp"

class QQuickItem;
class QQuickWindow;

namespace quillmark::app {

class TabOrder : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* rows READ rows WRITE set_rows NOTIFY rowsChanged)
  Q_PROPERTY(Order order READ order WRITE set_order NOTIFY orderChanged)

 public:
  enum class Order { ByPlace, ByIndex, ByColumn };
  Q_ENUM(Order)

  using QObject::QObject;
  ~TabOrder() override;

  QQuickItem* rows() const { return rows_; }
  void set_rows(QQuickItem* rows);
  Order order() const { return order_; }
  void set_order(Order order);

  // Orders the children of `parent` that have an `index` property by it; the others keep
  // their places before them.
  Q_INVOKABLE void sortByIndex(QQuickItem* parent) const;
  // Orders the children of `parent` by where they are placed, top to bottom, then left to
  // right: a view's rows by their place in the list whatever properties their delegate has.
  Q_INVOKABLE void sortByPlace(QQuickItem* parent) const;
  // Orders them left to right, then top to bottom: a timetable's blocks day by day, each day by
  // time. Children of one place go by their `index` property where they have one.
  Q_INVOKABLE void sortByColumn(QQuickItem* parent) const;

 signals:
  void rowsChanged();
  void orderChanged();
  // Tab (or Shift+Tab, `end`) is coming into the rows from outside and the view has not made the
  // list's first (last) row: a view that does not scroll itself has its page brought there now,
  // before the key lands. A view that scrolls itself is moved to the row where none answers.
  void edgeWanted(bool end);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QQuickWindow* window);
  // Makes what the view still had to make and the row the key goes to, lays them out, and
  // sorts `rows` by `order`.
  void settle_rows(bool forward);
  // With the keyboard in `row`: the row after (`forward`) or before it, and past those after it
  // with no Tab stop.
  void reach_past(QQuickItem* view, QQuickItem* keyboard, QQuickItem* row, bool forward);
  // With the keyboard outside the rows: the row at the end the key comes in by.
  void reach_edge(QQuickItem* view, QQuickItem* keyboard, bool forward);
  void make_and_sort(QQuickItem* view);
  void sort();

  QPointer<QQuickItem> rows_;
  QPointer<QQuickWindow> watched_;
  Order order_ = Order::ByPlace;
  KeptKeyboard kept_;
};

}  // namespace quillmark::app
