#pragma once
// The window's one walk up its items, for the keyboard's rules (the page's, the sheets', the
// undo toast's, a text input's menu): whether an item lies inside another; and the walks down
// that lay out what its lists were told before the keyboard is placed and that set aside a
// row a list keeps for reuse.

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QQuickItem;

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
  // Lays out at once every list and grid view inside `root` that holds changes to its rows
  // (they wait for the next frame otherwise): a row the last change took away is then out of
  // the window, and one it brought in is placed, whatever the machine's speed.
  Q_INVOKABLE void settleViews(QQuickItem* root) const;
  // Sets aside `row`, which a list keeps for reuse: out of the item tree (and so of Tab's and a
  // screen reader's), and without the keyboard's mark (`focus`) on it or any item in it. Shown
  // again with another record while the keyboard rests on the list (fallen there as a ticked
  // row left), a row still marked takes the keyboard onto its control, one the student never
  // chose and maybe out of sight.
  // The keyboard then rests on the list itself until a key or a scroll takes it back to that
  // row's control (see KeptKeyboard).
  Q_INVOKABLE void setAside(QQuickItem* row) const;
  // Whether `item` is a list resting the keyboard for a row it set aside: it has not fallen.
  Q_INVOKABLE bool keepsKeyboard(QQuickItem* item) const;
};

}  // namespace quillmark::app
