#include "app/window/accessibility/item_tree.hpp"

#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QVariant>

#include "app/window/accessibility/atspi_states.hpp"
#include "app/window/accessibility/kept_keyboard.hpp"

namespace quillmark::app {
namespace {

// What QML reads as the object's `parent`: an item's parent item, else (a popup) the item its
// own `parent` property names; an object with none ends the walk.
QObject* parent_of(QObject* object) {
  if (auto* item = qobject_cast<QQuickItem*>(object)) return item->parentItem();
  return object->property("parent").value<QObject*>();
}

void settle_views_in(QQuickItem* item) {
  if (item->inherits("QQuickItemView")) QMetaObject::invokeMethod(item, "forceLayout");
  // Held weakly: laying a view out makes and releases its rows.
  QList<QPointer<QQuickItem>> children;
  for (QQuickItem* child : item->childItems()) children.append(child);
  for (const QPointer<QQuickItem>& child : children) {
    if (child != nullptr) settle_views_in(child);
  }
}

void forget_focus_in(QQuickItem* item) {
  if (item->hasFocus()) item->setFocus(false);
  for (QQuickItem* child : item->childItems()) forget_focus_in(child);
}

}  // namespace

void ItemTree::setAside(QQuickItem* row) const {
  if (row == nullptr) return;
  // A screen reader presents the control the keyboard was told to be on until it hears of
  // another, and the keyboard only falls from here (the fall is told later, if at all): kept,
  // the control would be heard changing as it shows its next record ("not pressed", another
  // task's name). Told gone, it is let go of.
  const QQuickWindow* window = row->window();
  QQuickItem* focused = window != nullptr ? window->activeFocusItem() : nullptr;
  const bool holds = focused != nullptr && (focused == row || row->isAncestorOf(focused));
  KeptKeyboard* kept = holds ? KeptKeyboard::of_rows(row->parentItem()) : nullptr;
  if (kept != nullptr) kept->hold(row, focused);
  if (holds) tell_gone_now(focused);
  row->setParentItem(nullptr);
  forget_focus_in(row);
  if (kept != nullptr) kept->rest_on_view();
}

bool ItemTree::keepsKeyboard(QQuickItem* item) const { return KeptKeyboard::holds_on(item); }

void ItemTree::settleViews(QQuickItem* root) const {
  if (root != nullptr) settle_views_in(root);
}

bool ItemTree::within(QObject* item, QObject* ancestor) const {
  if (ancestor == nullptr) return false;
  for (QObject* p = item; p != nullptr; p = parent_of(p)) {
    if (p == ancestor) return true;
  }
  return false;
}

}  // namespace quillmark::app
