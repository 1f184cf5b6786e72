#pragma once
// Shift+Tab from the first Tab stop inside `scope` lands on `scope`, itself a stop (a rendered
// note's view, which scrolls by keyboard), as Tab came the other way. Qt Quick 6.4's walk back
// passes over a focus scope that holds the keyboard, so Shift+Tab from the scope's first stop
// went on to the stop before the scope and never retraced Tab. Hears Shift+Tab on its window
// before the control with the keyboard does. Once the keyboard is elsewhere the scope forgets
// which of its stops had it, so that coming back by Tab or Shift+Tab lands on the scope itself,
// not on the stop last left.

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QQuickItem>

namespace quillmark::app {

class TabScopeStop : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QQuickItem* scope READ scope WRITE set_scope NOTIFY scopeChanged)

 public:
  explicit TabScopeStop(QQuickItem* parent = nullptr);
  ~TabScopeStop() override;

  QQuickItem* scope() const { return scope_; }
  void set_scope(QQuickItem* item);

  // Where Shift+Tab takes the keyboard from `from`, or null where Qt Quick's own walk holds.
  Q_INVOKABLE QQuickItem* back_from(QQuickItem* from) const;

 signals:
  void scopeChanged();

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void watch(QQuickWindow* window);
  void forget_inner_focus();
  // Gives the keyboard to the scope itself, whatever stop inside it the scope remembers.
  void take_keyboard(Qt::FocusReason reason);

  QPointer<QQuickItem> scope_;
  QPointer<QQuickWindow> watched_;
};

}  // namespace quillmark::app
