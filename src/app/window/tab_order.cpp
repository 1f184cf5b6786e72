/*
 * Restacks an item's children so that the order of its child list follows a key, either the index
 * property or the place. Each sort gathers pairs of key and child and hands them to one shared
 * helper, which touches nothing when they are already in order.
 */
#include "app/window/tab_order.hpp"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <QQuickItem>

namespace quillmark::app {

namespace {

template <typename Key>
void stack_in_order(std::vector<std::pair<Key, QQuickItem*>>& rows) {
  const auto key = [](const auto& row) { return row.first; };
  if (std::ranges::is_sorted(rows, {}, key)) return;
  std::ranges::stable_sort(rows, {}, key);
  // The first item stays put and the rest follow it in a chain; equal keys keep their former
  // order, as the sort is stable.
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i].second->stackAfter(rows[i - 1].second);
}

template <typename KeyOf>
void stack_by(QQuickItem* parent, KeyOf key_of) {
  if (parent == nullptr) return;
  std::vector<std::pair<decltype(key_of(parent)), QQuickItem*>> rows;
  for (QQuickItem* child : parent->childItems()) rows.emplace_back(key_of(child), child);
  stack_in_order(rows);
}

}  // namespace

void TabOrder::sortByIndex(QQuickItem* parent) const {
  if (parent == nullptr) return;
  std::vector<std::pair<int, QQuickItem*>> rows;
  for (QQuickItem* child : parent->childItems()) {
    const QVariant index = child->property("index");
    // A child without an index is left out and is not itself moved.
    if (index.isValid()) rows.emplace_back(index.toInt(), child);
  }
  stack_in_order(rows);
}

void TabOrder::sortByPlace(QQuickItem* parent) const {
  stack_by(parent, [](const QQuickItem* child) { return std::pair(child->y(), child->x()); });
}

void TabOrder::sortByColumn(QQuickItem* parent) const {
  stack_by(parent, [](const QQuickItem* child) {
    return std::tuple(child->x(), child->y(), child->property("index").toInt());
  });
}

}  // namespace quillmark::app
