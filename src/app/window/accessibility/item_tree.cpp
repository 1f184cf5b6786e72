#include "app/window/accessibility/item_tree.hpp"

#include <QPointer>
#include <QQuickItem>
#include <QVariant>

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
  row->setParentItem(nullptr);
  forget_focus_in(row);
}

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
