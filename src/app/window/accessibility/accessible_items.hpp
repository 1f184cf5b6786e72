#pragma once
// The accessibility tree of Quick items as this program's own interfaces list it: the items
// that have an `Accessible` QML made and does not ignore, the others leaving their children in
// their place, as Qt Quick counts them. An item may also list elements of its own among its
// children (AccessibleStandIns): ones that stand in for items not made yet.

#include <QAccessible>
#include <QList>
#include <QObject>
#include <QRect>
#include <QSet>

class QQuickItem;

namespace quillmark::app {

// The item's `Accessible` attached object, or null while QML made none.
QObject* accessible_of(const QQuickItem* item);
bool is_accessible(const QQuickItem* item);
// Whether `item` is on show: it and every item above it visible. An element shown only on a
// condition is in the tree only while it shows, and takes nothing from assistive technology
// while it does not; one scrolled out of its view still shows.
bool is_shown(const QQuickItem* item);

// One element of the tree: an item's, or one standing in for an item.
struct AccessibleChild {
  QQuickItem* item = nullptr;
  QAccessibleInterface* element = nullptr;
  QAccessibleInterface* face() const;
  bool operator==(const AccessibleChild&) const = default;
};

// The accessible elements on show under `item`, in the order a screen reader reads them.
void accessible_children(QQuickItem* item, QList<AccessibleChild>& out);

// A list kept of what accessible_children gives, valid while accessible_tree_count() is as it was
// when listed: a screen reader asks for a window's children one at a time, each time of a tree
// of thousands of items. The count moves on at any change of what the items walked for the list
// hold (child items added, removed or reordered, shown or hidden, an `Accessible` made or its
// `ignored` changed),
// at any change of stand-ins, and at each frame of a window listed (for what no signal tells:
// a Repeater restacking what it just added).
quint64 accessible_tree_count();
void accessible_tree_changed();
// As accessible_children, watching from now on every item walked for a change.
void watched_accessible_children(QQuickItem* item, QList<AccessibleChild>& out);

// Watches the items walked for a kept list.
class AccessibleTreeWatch : public QObject {
  Q_OBJECT

 public:
  static AccessibleTreeWatch& instance();
  void watch_item(QQuickItem* item);
  void watch_attached(QObject* attached);
  bool eventFilter(QObject* watched, QEvent* event) override;

 public slots:
  void changed();

 private:
  using QObject::QObject;
  void forget(QObject* gone);
  QSet<const QObject*> watched_;
};
// The interface of `children`' element at `index`, or null.
QAccessibleInterface* child_in(const QList<AccessibleChild>& children, int index);
// Where `child` is in `children`, or -1.
int index_of(const QList<AccessibleChild>& children, const QAccessibleInterface* child);
// The element shown at (`x`, `y`) on the screen among `children` and theirs, the last drawn first.
QAccessibleInterface* child_at(const QList<AccessibleChild>& children, int x, int y);
// The interface of the nearest accessible item above `item` (the window's at the top).
QAccessibleInterface* accessible_parent(const QQuickItem* item);
// `rect` of `item` on the screen.
QRect screen_rect(const QQuickItem* item, const QRectF& rect);
QRect screen_rect(const QQuickItem* item);

// What an item not itself in the tree lists in place of its children.
class AccessibleStandIns {
 public:
  virtual ~AccessibleStandIns() = default;
  // The elements to list for the item's children: those of its children, and its own.
  virtual void list(QList<AccessibleChild>& out) const = 0;
};

// From now on `item` lists what `stand_ins` gives (no longer once it is null).
void set_accessible_stand_ins(const QQuickItem* item, const AccessibleStandIns* stand_ins);

// Puts `factory` before every factory installed so far, once however often it is asked: Qt asks
// the latest first, and one installed twice would make each interface twice.
void install_accessible_factory(QAccessible::InterfaceFactory factory);

// Whether `object` is a Qt Quick text input, one-line or multi-line.
bool is_text_input(const QObject* object);

// From now on `watch` is called with each text input a moment after assistive technology first
// meets it: its interface is being made then, and while Qt Quick makes the input's `Accessible`
// object (which asks for the interface from inside) that object must stay the input's newest
// child, which is how the other interfaces find it. Later calls with the same `watch` do nothing.
void when_text_input_met(void (*watch)(QObject*));

}  // namespace quillmark::app
