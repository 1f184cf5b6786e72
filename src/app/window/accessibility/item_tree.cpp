#include "app/window/accessibility/item_tree.hpp"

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

}  // namespace

bool ItemTree::within(QObject* item, QObject* ancestor) const {
  if (ancestor == nullptr) return false;
  for (QObject* p = item; p != nullptr; p = parent_of(p)) {
    if (p == ancestor) return true;
  }
  return false;
}

}  // namespace quillmark::app
