/*
 * Works out where a Tab step should land when one part of the window is visited out of tree order,
 * and moves the focus there. A key press reaches eventFilter, which asks step for a target and
 * either focuses it and swallows the key or lets the key go on. step only reads the focus chain,
 * so routes can put the same question to the registered routes without moving anything. itemChange
 * and watch keep the event filter on whichever window the item is in.
 */
#include "app/window/accessibility/tab_route.hpp"

#include <algorithm>

#include <QList>
#include <QQuickWindow>

#include "app/window/accessibility/tab_key.hpp"

namespace quillmark::app {

namespace {

// Every route made, for a list that asks which key a route takes.
QList<TabRoute*>& every_route() {
  // Holds plain pointers: they stay valid because the constructor adds each route and the
  // destructor takes it out.
  static QList<TabRoute*> routes;
  return routes;
}

// More stops than any page has: a bound on every walk along the chain.
constexpr int kMostStops = 100000;

bool within(const QQuickItem* item, const QQuickItem* container) {
  return item != nullptr && (item == container || container->isAncestorOf(item));
}

bool is_stop(const QQuickItem* item) {
  return item->activeFocusOnTab() && item->isVisible() && item->isEnabled();
}

// The first Tab stop inside `container` (itself, when it is one), or null.
QQuickItem* first_in(QQuickItem* container) {
  if (is_stop(container)) return container;
  QQuickItem* next = container->nextItemInFocusChain(true);
  return within(next, container) && next != container ? next : nullptr;
}

// With stops a, b, c inside and d after them, the walk goes a, b, c and ends there because d is
// outside.
QQuickItem* last_in(QQuickItem* container) {
  QQuickItem* const first = first_in(container);
  QQuickItem* last = first;
  for (int n = 0; last != nullptr && n < kMostStops; ++n) {
    QQuickItem* next = last->nextItemInFocusChain(true);
    // The chain wraps round at the window's end.
    if (!within(next, container) || next == last || next == first) break;
    last = next;
  }
  return last;
}

// From `item`, on along the chain past the stops inside `block`.
QQuickItem* past(QQuickItem* item, const QQuickItem* block, bool forward) {
  for (int n = 0; item != nullptr && within(item, block) && n < kMostStops; ++n)
    item = item->nextItemInFocusChain(forward);
  // A walk that used up its bound is still in the block and gives null, which step passes on as no
  // target.
  return within(item, block) ? nullptr : item;
}

}  // namespace

TabRoute::TabRoute(QQuickItem* parent) : QQuickItem(parent) { every_route().append(this); }

TabRoute::~TabRoute() {
  every_route().removeOne(this);
  watch(nullptr);
}

bool TabRoute::routes(const QQuickWindow* window, QQuickItem* from, bool forward) {
  return std::ranges::any_of(every_route(), [&](const TabRoute* route) {
    return route->watched_ == window && route->isVisible() && route->step(from, forward) != nullptr;
  });
}

void TabRoute::set_after(QQuickItem* item) {
  if (after_ == item) return;
  after_ = item;
  emit afterChanged();
}

void TabRoute::set_block(QQuickItem* item) {
  if (block_ == item) return;
  block_ = item;
  emit blockChanged();
}

void TabRoute::set_after_itself(bool itself) {
  if (after_itself_ == itself) return;
  after_itself_ = itself;
  emit afterItselfChanged();
}

// With the tree order A, B, X, C, `after` A and `block` X, Tab goes A, X, B, C: from A to the
// block's first stop, from X to what follows A, and from B over X to C. Shift+Tab gives C, B, X,
// A.
QQuickItem* TabRoute::step(QQuickItem* from, bool forward) const {
  QQuickItem* after = after_;
  QQuickItem* block = block_;
  if (from == nullptr || after == nullptr || block == nullptr || !after->isVisible() ||
      !block->isVisible() || within(after, block) || within(block, after))
    return nullptr;
  QQuickItem* first = first_in(block);
  QQuickItem* last_before = after_itself_ && is_stop(after) ? after : last_in(after);
  if (first == nullptr || last_before == nullptr) return nullptr;
  const auto in_block = [block](const QQuickItem* item) { return within(item, block); };
  QQuickItem* target = nullptr;
  if (forward) {
    QQuickItem* next = from->nextItemInFocusChain(true);
    if (in_block(from)) {
      // Out of the block's end: on to what followed `after`.
      if (!in_block(next)) target = past(last_before->nextItemInFocusChain(true), block, true);
    } else if (from == last_before) {
      target = first;
    } else if (in_block(next)) {
      // Where the tree has the block: over it.
      target = past(next, block, true);
    }
  } else {
    QQuickItem* previous = from->nextItemInFocusChain(false);
    if (in_block(from)) {
      if (!in_block(previous)) target = last_before;
    } else {
      // `previous` may lie in the block where the tree has it, so the block is skipped before
      // comparing: only the stop that really follows `last_before` enters the block from its end.
      QQuickItem* before = past(previous, block, false);
      if (before == last_before) target = last_in(block);
      else if (in_block(previous)) target = before;
    }
  }
  return target == from ? nullptr : target;
}

void TabRoute::itemChange(ItemChange change, const ItemChangeData& value) {
  QQuickItem::itemChange(change, value);
  // The window is null when the item leaves its scene, and watch then only takes the filter off.
  if (change == ItemSceneChange) watch(value.window);
}

void TabRoute::watch(QQuickWindow* window) {
  if (watched_ == window) return;
  if (watched_ != nullptr) watched_->removeEventFilter(this);
  watched_ = window;
  if (window != nullptr) window->installEventFilter(this);
}

bool TabRoute::eventFilter(QObject* watched, QEvent* event) {
  if (watched != watched_ || !isVisible()) return false;
  const std::optional<bool> forward = tab_step_forward(event);
  if (!forward) return false;
  const bool back = !*forward;
  emit tabbing();
  // The focus item is read after the signal, so a change made by a handler counts.
  QQuickItem* target = step(watched_->activeFocusItem(), !back);
  if (target == nullptr) return false;
  target->forceActiveFocus(back ? Qt::BacktabFocusReason : Qt::TabFocusReason);
  // Swallowed, or Qt Quick would step once more from the target.
  return true;
}

}  // namespace quillmark::app
