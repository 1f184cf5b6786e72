#include "app/window/tab_order.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include <QQuickItem>

namespace quillmark::app {

void TabOrder::sortByIndex(QQuickItem* parent) const {
  if (parent == nullptr) return;
  std::vector<std::pair<int, QQuickItem*>> rows;
  for (QQuickItem* child : parent->childItems()) {
    const QVariant index = child->property("index");
    if (index.isValid()) rows.emplace_back(index.toInt(), child);
  }
  if (std::ranges::is_sorted(rows, {}, [](const auto& row) { return row.first; })) return;
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return row.first; });
  for (std::size_t i = 1; i < rows.size(); ++i) rows[i].second->stackAfter(rows[i - 1].second);
}

}  // namespace quillmark::app
