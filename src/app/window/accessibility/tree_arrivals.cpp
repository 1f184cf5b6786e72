#include "app/window/accessibility/tree_arrivals.hpp"

#include <QAccessible>
#include <QCoreApplication>
#include <QList>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QTimer>
#include <utility>

#include "app/window/accessibility/accessible_items.hpp"

namespace quillmark::app {

namespace {

ArrivalSender arrival_sender = nullptr;
// Back in a window since the last telling, in order, each once.
QList<QPointer<QQuickItem>> arrivals_untold;
bool arrivals_due = false;

void take_arrival(QQuickItem* item);

// Lives as a child of a watched element, until its arrival is told or it shows again without
// having left.
class ArrivalWatch : public QObject {
 public:
  ArrivalWatch(QQuickItem* item, bool show_untold) : QObject(item), show_untold_(show_untold) {
    connect(item, &QQuickItem::windowChanged, this, &ArrivalWatch::moved);
    connect(item, &QQuickItem::visibleChanged, this, &ArrivalWatch::shown);
    left_ = item->window() == nullptr;
  }

  QQuickItem* item() const { return static_cast<QQuickItem*>(parent()); }
  bool left() const { return left_; }
  bool show_untold() const { return show_untold_; }
  void shown_out_of_window() { show_untold_ = true; }

 private:
  void moved(QQuickWindow* window) {
    if (window == nullptr) left_ = true;
    else if (left_) take_arrival(item());
  }
  void shown() {
    if (!item()->isVisible()) return;
    if (left_) {
      if (item()->window() != nullptr) take_arrival(item());
    } else if (item()->window() != nullptr) {
      // Shown again where it was: Qt tells that itself.
      deleteLater();
    }
  }

  bool left_ = false;
  bool show_untold_ = false;
};

ArrivalWatch* arrival_watch_of(const QObject* item) {
  for (QObject* child : item->children()) {
    if (auto* watch = dynamic_cast<ArrivalWatch*>(child)) return watch;
  }
  return nullptr;
}

void take_arrival(QQuickItem* item) {
  if (!arrivals_untold.contains(item)) arrivals_untold.append(item);
  if (arrivals_due) return;
  arrivals_due = true;
  // Where no focus event comes first.
  QTimer::singleShot(0, qApp, &tell_arrivals);
}

}  // namespace

void tell_arrivals_through(ArrivalSender send) { arrival_sender = send; }

void watch_arrivals(const QAccessibleEvent* event) {
  if (arrival_sender == nullptr) return;
  const QAccessible::Event type = event->type();
  const bool show = type == QAccessible::ObjectShow;
  if (!show && type != QAccessible::ObjectHide && type != QAccessible::ObjectCreated) return;
  auto* item = qobject_cast<QQuickItem*>(event->object());
  if (item == nullptr) return;
  ArrivalWatch* watch = arrival_watch_of(item);
  if (type == QAccessible::ObjectCreated) {
    // Made out of any window (a list's new row): its coming is told as it is placed in one.
    if (watch == nullptr && item->window() == nullptr) new ArrivalWatch(item, false);
  } else if (show) {
    // Qt's showing goes untold out of a window: told as the element arrives.
    if (item->window() != nullptr) return;
    if (watch != nullptr) watch->shown_out_of_window();
    else new ArrivalWatch(item, true);
  } else if (watch == nullptr && item->window() != nullptr) {
    new ArrivalWatch(item, false);
  }
}

void tell_arrivals() {
  arrivals_due = false;
  if (arrivals_untold.isEmpty()) return;
  // The tree as it stands now, whatever the frame has not walked yet.
  accessible_tree_changed();
  struct Arrival {
    QQuickItem* item;
    QObject* parent;
    int index;
  };
  QList<Arrival> told;
  QList<QPointer<QQuickItem>> waiting;
  for (const QPointer<QQuickItem>& item : std::exchange(arrivals_untold, {})) {
    const ArrivalWatch* watch = item != nullptr ? arrival_watch_of(item) : nullptr;
    if (watch == nullptr || !watch->left()) continue;
    if (item->window() == nullptr || !is_shown(item) || !is_accessible(item)) continue;
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(item);
    QAccessibleInterface* parent = accessible_parent(item);
    const int index = parent != nullptr && face != nullptr ? parent->indexOfChild(face) : -1;
    if (index < 0) {
      // Not among its parent's children yet: told once it is.
      waiting.append(item);
      continue;
    }
    told.append({item.data(), parent->object(), index});
  }
  arrivals_untold = waiting;
  // An element coming inside another that comes is read with it: only the outer one's place
  // is told.
  QSet<const QObject*> coming;
  for (const Arrival& arrival : told) coming.insert(arrival.item);
  for (const Arrival& arrival : told) {
    ArrivalWatch* watch = arrival_watch_of(arrival.item);
    if (watch == nullptr) continue;
    const bool show_untold = watch->show_untold();
    delete watch;
    if (!coming.contains(arrival.parent))
      arrival_sender(arrival.item, arrival.parent, arrival.index);
    if (show_untold) {
      QAccessibleEvent shown(arrival.item, QAccessible::ObjectShow);
      QAccessible::updateAccessibility(&shown);
    }
  }
}

}  // namespace quillmark::app
