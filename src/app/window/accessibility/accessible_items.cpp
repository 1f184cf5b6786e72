#include "app/window/accessibility/accessible_items.hpp"

#include <QChildEvent>
#include <QHash>
#include <QMetaProperty>
#include <QMetaType>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>
#include <QtQml/qqml.h>

namespace quillmark::app {

namespace {

// How QML finds an item's `Accessible` object: a lookup the window's list makes for each of
// its thousands of items each time a screen reader asks for it.
struct AccessibleType {
  QQmlAttachedPropertiesFunc find = nullptr;
  QMetaProperty ignored;
};

const AccessibleType& accessible_type(const QQuickItem* any) {
  static const AccessibleType type = [any] {
    AccessibleType out;
    const QMetaObject* meta = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (meta == nullptr) return out;
    out.find = qmlAttachedPropertiesFunction(const_cast<QQuickItem*>(any), meta);
    out.ignored = meta->property(meta->indexOfProperty("ignored"));
    return out;
  }();
  return type;
}

QHash<const QQuickItem*, const AccessibleStandIns*>& stand_ins_of() {
  static QHash<const QQuickItem*, const AccessibleStandIns*> all;
  return all;
}

}  // namespace

QObject* accessible_of(const QQuickItem* item) {
  const AccessibleType& type = accessible_type(item);
  const QObjectList& children = item->children();
  if (type.find == nullptr) {
    for (QObject* child : children) {
      if (child->inherits("QQuickAccessibleAttached")) return child;
    }
    return nullptr;
  }
  if (QObject* found = qmlAttachedPropertiesObject(const_cast<QQuickItem*>(item), type.find, false))
    return found;
  // QML files the object only once made; while it is being made (it asks for the item's
  // interface from inside), it is the item's newest child.
  if (!children.isEmpty() && children.last()->inherits("QQuickAccessibleAttached"))
    return children.last();
  return nullptr;
}

bool is_accessible(const QQuickItem* item) {
  const QObject* attached = accessible_of(item);
  if (attached == nullptr) return false;
  const QMetaProperty& ignored = accessible_type(item).ignored;
  return !(ignored.isValid() ? ignored.read(attached) : attached->property("ignored")).toBool();
}

bool is_shown(const QQuickItem* item) { return item->isVisible(); }

QAccessibleInterface* AccessibleChild::face() const {
  return element != nullptr ? element : QAccessible::queryAccessibleInterface(item);
}

namespace {

quint64 tree_count = 1;

void list_children(QQuickItem* item, QList<AccessibleChild>& out, AccessibleTreeWatch* watch) {
  const auto& stand_ins = stand_ins_of();
  // A copy's const walk: a plain range-for would detach the list, one allocation per item.
  const QList<QQuickItem*> children = item->childItems();
  for (QQuickItem* child : children) {
    if (watch != nullptr) {
      watch->watch_item(child);
      if (QObject* attached = accessible_of(child)) watch->watch_attached(attached);
    }
    if (!is_shown(child)) continue;  // nor anything inside it
    if (is_accessible(child)) {
      out.append({child, nullptr});
    } else if (const AccessibleStandIns* own = stand_ins.isEmpty() ? nullptr : stand_ins.value(child)) {
      own->list(out);
    } else {
      list_children(child, out, watch);
    }
  }
}

}  // namespace

void accessible_children(QQuickItem* item, QList<AccessibleChild>& out) {
  list_children(item, out, nullptr);
}

quint64 accessible_tree_count() { return tree_count; }
void accessible_tree_changed() { ++tree_count; }

void watched_accessible_children(QQuickItem* item, QList<AccessibleChild>& out) {
  AccessibleTreeWatch& watch = AccessibleTreeWatch::instance();
  watch.watch_item(item);
  list_children(item, out, &watch);
}

AccessibleTreeWatch& AccessibleTreeWatch::instance() {
  static auto* const watch = new AccessibleTreeWatch();
  return *watch;
}

void AccessibleTreeWatch::watch_item(QQuickItem* item) {
  if (watched_.contains(item)) return;
  watched_.insert(item);
  connect(item, &QQuickItem::childrenChanged, this, &AccessibleTreeWatch::changed);
  connect(item, &QQuickItem::visibleChanged, this, &AccessibleTreeWatch::changed);
  connect(item, &QObject::destroyed, this, &AccessibleTreeWatch::forget);
  // An `Accessible` is made as a child object of its item.
  item->installEventFilter(this);
}

void AccessibleTreeWatch::watch_attached(QObject* attached) {
  if (watched_.contains(attached)) return;
  const QMetaObject* meta = attached->metaObject();
  const QMetaProperty ignored = meta->property(meta->indexOfProperty("ignored"));
  if (!ignored.isValid() || !ignored.hasNotifySignal()) return;
  watched_.insert(attached);
  connect(attached, ignored.notifySignal(), this,
          metaObject()->method(metaObject()->indexOfSlot("changed()")));
  connect(attached, &QObject::destroyed, this, &AccessibleTreeWatch::forget);
}

bool AccessibleTreeWatch::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded || event->type() == QEvent::ChildRemoved) changed();
  return QObject::eventFilter(watched, event);
}

void AccessibleTreeWatch::changed() { accessible_tree_changed(); }

void AccessibleTreeWatch::forget(QObject* gone) {
  watched_.remove(gone);
  changed();
}

QAccessibleInterface* child_in(const QList<AccessibleChild>& children, int index) {
  return index >= 0 && index < children.size() ? children.at(index).face() : nullptr;
}

int index_of(const QList<AccessibleChild>& children, const QAccessibleInterface* child) {
  if (child == nullptr) return -1;
  const QObject* object = child->object();
  for (int i = 0; i < children.size(); ++i) {
    const AccessibleChild& c = children[i];
    if (c.element == child || (c.item != nullptr && c.item == object)) return i;
  }
  return -1;
}

QAccessibleInterface* child_at(const QList<AccessibleChild>& children, int x, int y) {
  for (auto it = children.crbegin(); it != children.crend(); ++it) {
    QAccessibleInterface* kid = it->face();
    if (kid == nullptr) continue;
    if (QAccessibleInterface* inner = kid->childAt(x, y)) return inner;
    if (!kid->state().invisible && kid->rect().contains(x, y)) return kid;
  }
  return nullptr;
}

QAccessibleInterface* accessible_parent(const QQuickItem* item) {
  QQuickWindow* window = item->window();
  QQuickItem* content = window != nullptr ? window->contentItem() : nullptr;
  QQuickItem* up = item->parentItem();
  while (up != nullptr && up != content && !is_accessible(up)) up = up->parentItem();
  if (up == nullptr) return nullptr;
  if (up == content) return QAccessible::queryAccessibleInterface(window);
  return QAccessible::queryAccessibleInterface(up);
}

QRect screen_rect(const QQuickItem* item, const QRectF& rect) {
  if (item->window() == nullptr || !item->isVisible() || qFuzzyIsNull(item->opacity())) return {};
  const QPointF scene = item->mapToScene(rect.topLeft());
  return {item->window()->mapToGlobal(scene.toPoint()),
          QSize(static_cast<int>(rect.width()), static_cast<int>(rect.height()))};
}

QRect screen_rect(const QQuickItem* item) {
  const auto whole = [](qreal w, qreal h) { return QSize(static_cast<int>(w), static_cast<int>(h)); };
  QSize size = whole(item->width(), item->height());
  if (size.isEmpty()) {
    size = whole(item->implicitWidth(), item->implicitHeight());
    if (size.isEmpty() && item->parentItem() != nullptr)
      size = whole(item->parentItem()->width(), item->parentItem()->height());
  }
  return screen_rect(item, QRectF(QPointF(0, 0), QSizeF(size)));
}

void set_accessible_stand_ins(const QQuickItem* item, const AccessibleStandIns* stand_ins) {
  accessible_tree_changed();
  if (stand_ins != nullptr) stand_ins_of().insert(item, stand_ins);
  else stand_ins_of().remove(item);
}

void install_accessible_factory(QAccessible::InterfaceFactory factory) {
  static QList<QAccessible::InterfaceFactory> installed;
  if (installed.contains(factory)) return;
  installed.append(factory);
  QAccessible::installFactory(factory);
}

bool is_text_input(const QObject* object) {
  return object->inherits("QQuickTextInput") || object->inherits("QQuickTextEdit");
}

namespace {

QList<void (*)(QObject*)>& text_input_watches() {
  static QList<void (*)(QObject*)> watches;
  return watches;
}

QAccessibleInterface* text_input_met(const QString&, QObject* object) {
  if (object != nullptr && is_text_input(object)) {
    QTimer::singleShot(0, object, [object] {
      for (void (*watch)(QObject*) : text_input_watches()) watch(object);
    });
  }
  return nullptr;  // the interface itself is another factory's
}

}  // namespace

void when_text_input_met(void (*watch)(QObject*)) {
  QList<void (*)(QObject*)>& watches = text_input_watches();
  if (watches.contains(watch)) return;
  watches.append(watch);
  install_accessible_factory(&text_input_met);
}

}  // namespace quillmark::app
