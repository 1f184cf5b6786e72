/*
 * Moves Shift+Tab from a focus scope's first inner stop to the scope, and clears the focus the
 * scope remembers once the keyboard is elsewhere. For a key press, eventFilter asks back_from
 * whether the step applies and take_keyboard carries it out; forget_inner_focus runs apart from
 * that, on the window's focus changes. watch ties both to the window the item is in.
 */
#include "app/window/accessibility/tab_scope_stop.hpp"

#include <QKeyEvent>
#include <QQuickWindow>

namespace quillmark::app {

TabScopeStop::TabScopeStop(QQuickItem* parent) : QQuickItem(parent) {}

TabScopeStop::~TabScopeStop() { watch(nullptr); }

void TabScopeStop::set_scope(QQuickItem* item) {
  if (scope_ == item) return;
  scope_ = item;
  emit scopeChanged();
}

QQuickItem* TabScopeStop::back_from(QQuickItem* from) const {
  QQuickItem* scope = scope_;
  if (from == nullptr || scope == nullptr || from == scope || !scope->isAncestorOf(from) ||
      !scope->activeFocusOnTab() || !scope->isVisible() || !scope->isEnabled())
    return nullptr;
  QQuickItem* previous = from->nextItemInFocusChain(false);
  // A stop before `from` inside the scope: the walk back is right there.
  if (previous != nullptr && previous != scope && scope->isAncestorOf(previous)) return nullptr;
  // With stops a and b in the scope, b has a before it and gives null above, while a gets here.
  return scope;
}

void TabScopeStop::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  if (change == ItemSceneChange) watch(value.window);
}

void TabScopeStop::watch(QQuickWindow* window) {
  if (watched_ == window) return;
  if (watched_ != nullptr) {
    watched_->removeEventFilter(this);
    disconnect(watched_, nullptr, this, nullptr);
  }
  watched_ = window;
  if (window != nullptr) {
    window->installEventFilter(this);
    connect(window, &QQuickWindow::activeFocusItemChanged, this,
            &TabScopeStop::forget_inner_focus);
  }
}

void TabScopeStop::forget_inner_focus() {
  QQuickItem* scope = scope_;
  // A scope has active focus while an item inside it does, so moving between its inner stops
  // forgets nothing.
  if (scope == nullptr || watched_ == nullptr || scope->hasActiveFocus()) return;
  // Not while the window has no keyboard at all: coming back to it, the stop is found again.
  const QQuickItem* now = watched_->activeFocusItem();
  if (now == nullptr || now == watched_->contentItem()) return;
  QQuickItem* inner = scope->scopedFocusItem();
  if (inner != nullptr) inner->setFocus(false);
}

void TabScopeStop::take_keyboard(Qt::FocusReason reason) {
  QQuickItem* scope = scope_;
  // Focus forced on a scope passes down to the item it remembers, so that is cleared first. The
  // check in the loop ends it if clearing changes nothing.
  for (QQuickItem* inner = scope->scopedFocusItem(); inner != nullptr;
       inner = scope->scopedFocusItem()) {
    inner->setFocus(false, reason);
    if (scope->scopedFocusItem() == inner) break;
  }
  scope->forceActiveFocus(reason);
}

bool TabScopeStop::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress || watched != watched_) return false;
  const auto* key = static_cast<QKeyEvent*>(event);
  // As Qt Quick's own Tab handling: none with Control or Alt.
  if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
  const bool back = key->key() == Qt::Key_Backtab ||
                    (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier));
  if (!back) return false;
  // Also makes sure that `scope_` is set, which take_keyboard relies on.
  if (back_from(watched_->activeFocusItem()) == nullptr) return false;
  take_keyboard(Qt::BacktabFocusReason);
  return true;
}

}  // namespace quillmark::app
