#include "app/window/accessibility/tab_order.hpp"

#include <algorithm>
#include <tuple>
#include <utility>
#include <vector>

#include <QMetaProperty>
#include <QQuickItem>

namespace quillmark::app {

namespace {

// The positions in `ranks` (distinct) of a longest run of rising ranks, not necessarily next to
// one another, found in n log n steps.
std::vector<bool> longest_rising(const std::vector<std::size_t>& ranks) {
  std::vector<std::size_t> tails;  // position of the smallest last rank of each run length
  std::vector<std::size_t> before(ranks.size(), ranks.size());
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    const auto at = std::ranges::lower_bound(tails, ranks[i], {}, [&](std::size_t p) { return ranks[p]; });
    if (at != tails.begin()) before[i] = *(at - 1);
    if (at == tails.end()) tails.push_back(i);
    else *at = i;
  }
  std::vector<bool> kept(ranks.size(), false);
  for (std::size_t i = tails.empty() ? ranks.size() : tails.back(); i < ranks.size(); i = before[i])
    kept[i] = true;
  return kept;
}

// Moving a child costs a pass over the siblings after it, so only those out of order move: the
// longest run already in order stays, and each of the others goes after the one before it.
template <typename Key>
void stack_in_order(std::vector<std::pair<Key, QQuickItem*>>& rows) {
  const auto key = [](const auto& row) { return row.first; };
  if (std::ranges::is_sorted(rows, {}, key)) return;
  std::vector<std::size_t> order(rows.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::ranges::stable_sort(order, {}, [&](std::size_t i) { return rows[i].first; });
  std::vector<std::size_t> ranks(rows.size());
  for (std::size_t rank = 0; rank < order.size(); ++rank) ranks[order[rank]] = rank;
  const std::vector<bool> kept = longest_rising(ranks);
  QQuickItem* first_kept = nullptr;
  for (std::size_t rank = 0; rank < order.size() && first_kept == nullptr; ++rank) {
    if (kept[order[rank]]) first_kept = rows[order[rank]].second;
  }
  for (std::size_t rank = 0; rank < order.size(); ++rank) {
    const std::size_t i = order[rank];
    if (kept[i]) continue;
    if (rank == 0) rows[i].second->stackBefore(first_kept);
    else rows[i].second->stackAfter(rows[order[rank - 1]].second);
  }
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
    if (index.isValid()) rows.emplace_back(index.toInt(), child);
  }
  stack_in_order(rows);
}

void TabOrder::sortByPlace(QQuickItem* parent) const {
  stack_by(parent, [](const QQuickItem* child) { return std::pair(child->y(), child->x()); });
}

void TabOrder::sortByColumn(QQuickItem* parent) const {
  // A property found by its name once for each kind of child rather than once for each child:
  // a crowded timetable has a thousand of a few kinds.
  const QMetaObject* kind = nullptr;
  QMetaProperty index;
  const auto index_of = [&](QQuickItem* child) {
    if (child->metaObject() != kind) {
      kind = child->metaObject();
      index = kind->property(kind->indexOfProperty("index"));
    }
    return index.isValid() ? index.read(child).toInt() : child->property("index").toInt();
  };
  stack_by(parent, [&](QQuickItem* child) { return std::tuple(child->x(), child->y(), index_of(child)); });
}

}  // namespace quillmark::app
