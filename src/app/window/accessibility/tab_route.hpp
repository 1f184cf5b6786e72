#pragma once
// The Tab order of a part of the window whose item tree does not follow what is drawn: the Tab
// stops of `block` come right after the last stop inside `after` (or right after `after` itself,
// before the stops it holds, with `afterItself`), and Tab goes on from the block to what followed
// there; Shift+Tab walks the same way back. Qt Quick follows the order of an
// item's children and offers no other. Hears Tab and Shift+Tab on its window before the control
// with the keyboard does, while it is shown.

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace quillmark::app {

class TabRoute : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* after READ after WRITE set_after NOTIFY afterChanged)
  Q_PROPERTY(QQuickItem* block READ block WRITE set_block NOTIFY blockChanged)
  Q_PROPERTY(bool afterItself READ after_itself WRITE set_after_itself NOTIFY afterItselfChanged)

 public:
  explicit TabRoute(QQuickItem* parent = nullptr);
  ~TabRoute() override;

  QQuickItem* after() const { return after_; }
  void set_after(QQuickItem* item);
  QQuickItem* block() const { return block_; }
  void set_block(QQuickItem* item);
  bool after_itself() const { return after_itself_; }
  void set_after_itself(bool itself);

  // Where Tab (`forward`) or Shift+Tab takes the keyboard from `from`, or null where the item
  // tree's own order holds.
  Q_INVOKABLE QQuickItem* step(QQuickItem* from, bool forward) const;
  // Whether a route shown in `window` takes Tab (`forward`) or Shift+Tab from `from` elsewhere
  // than the item tree's order.
  static bool routes(const QQuickWindow* window, QQuickItem* from, bool forward);

 signals:
  void afterChanged();
  void blockChanged();
  void afterItselfChanged();
  // A Tab or Shift+Tab is about to move the keyboard: what the step should reach can be made
  // now, before it is taken.
  void tabbing();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QQuickWindow* window);

  QPointer<QQuickItem> after_;
  QPointer<QQuickItem> block_;
  QPointer<QQuickWindow> watched_;
  bool after_itself_ = false;
};

}  // namespace quillmark::app
