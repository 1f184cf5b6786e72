#include "app/features/week/week_stand_ins.hpp"

#include <algorithm>
#include <tuple>
#include <utility>

#include <QAccessible>
#include <QFocusEvent>
#include <QMetaProperty>
#include <QMetaType>
#include <QtQml/qqml.h>

#include "app/features/week/week_records.hpp"

namespace quillmark::app {

namespace {

// How QML makes an item's `Accessible` object, and the properties the stand-ins set on it: Qt
// Quick lists in its accessibility tree only the items that have one. Whether the item takes
// Tab, which the stand-in says itself, is what Qt reports as focusable.
struct AccessibleMaker {
  QQmlAttachedPropertiesFunc make = nullptr;
  QMetaProperty role;
  QMetaProperty name;
  int press_signal = -1;
};

const AccessibleMaker& accessible_maker(QObject* any) {
  static const AccessibleMaker maker = [any] {
    AccessibleMaker out;
    const QMetaObject* type = QMetaType::fromName("QQuickAccessibleAttached*").metaObject();
    if (type == nullptr) return out;
    out.make = qmlAttachedPropertiesFunction(any, type);
    out.role = type->property(type->indexOfProperty("role"));
    out.name = type->property(type->indexOfProperty("name"));
    out.press_signal = type->indexOfSignal("pressAction()");
    return out;
  }();
  return maker;
}

}  // namespace

void WeekStandIn::focusInEvent(QFocusEvent* event) {
  QQuickItem::focusInEvent(event);
  // Not from inside the stand-in's own event: the block that takes over removes it.
  QMetaObject::invokeMethod(
      owner_, [owner = owner_, row = row_] { emit owner->reached(row); }, Qt::QueuedConnection);
}

WeekStandIns::~WeekStandIns() { clear(); }

void WeekStandIns::set_model(RowModel* model) {
  if (model == model_) return;
  outdate();
  model_ = model;
  emit modelChanged();
}

void WeekStandIns::set_column_width(qreal width) {
  if (qFuzzyCompare(width, column_width_)) return;
  column_width_ = width;
  for (std::size_t row = 0; row < items_.size(); ++row) {
    if (items_[row] != nullptr) place(items_[row], static_cast<int>(row));
  }
  emit columnWidthChanged();
}

// As WeekBlock places itself.
void WeekStandIns::place(QQuickItem* item, int row) const {
  const auto* block = model_->row_at<WeekBlockRow>(row);
  if (block == nullptr) return;
  item->setPosition({40 + block->day * column_width_ + 2, block->offset + 6.0});
  item->setSize({column_width_ - 4, block->span});
}

QList<int> WeekStandIns::inSight() const {
  QList<int> shown;
  const int count = model_ != nullptr ? model_->rowCount() : 0;
  int from = -1;
  for (int row = 0; row <= count; ++row) {
    const auto* block = model_ != nullptr ? model_->row_at<WeekBlockRow>(row) : nullptr;
    if (block != nullptr && !block->covered) {
      if (from < 0) from = row;
    } else if (from >= 0) {
      shown << from << row - from;
      from = -1;
    }
  }
  return shown;
}

void WeekStandIns::make() {
  clear();
  if (model_ == nullptr || layer_ == nullptr) return;
  watch_model();
  // By day, then time, then row, as TabOrder.sortByColumn puts the blocks: made in that order,
  // the blocks in sight are all it has to move among them.
  std::vector<std::tuple<int, float, int>> covered;
  const int count = model_->rowCount();
  for (int row = 0; row < count; ++row) {
    const auto* block = model_->row_at<WeekBlockRow>(row);
    if (block != nullptr && block->covered) covered.emplace_back(block->day, block->offset, row);
  }
  std::ranges::sort(covered);

  const AccessibleMaker& maker = accessible_maker(layer_);
  const int press = metaObject()->indexOfSlot("press_from_sender()");
  items_.assign(static_cast<std::size_t>(count), nullptr);
  for (const auto& [day, offset, row] : covered) {
    auto* item = new WeekStandIn(this, row);
    place(item, row);
    item->setActiveFocusOnTab(true);
    if (maker.make != nullptr) {
      if (QObject* accessible = qmlAttachedPropertiesObject(item, maker.make, true)) {
        maker.role.write(accessible, QVariant::fromValue(QAccessible::Button));
        maker.name.write(accessible, model_->row_at<WeekBlockRow>(row)->caption);
        QMetaObject::connect(accessible, maker.press_signal, this, press);
      }
    }
    item->setParentItem(layer_);
    items_[static_cast<std::size_t>(row)] = item;
  }
}

void WeekStandIns::press_from_sender() {
  // The pressed `Accessible` object is its stand-in's child.
  const auto* item = qobject_cast<WeekStandIn*>(sender() != nullptr ? sender()->parent() : nullptr);
  if (item != nullptr) emit pressed(item->index());
}

void WeekStandIns::release(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= items_.size()) return;
  delete std::exchange(items_[static_cast<std::size_t>(row)], nullptr);
}

void WeekStandIns::clear() {
  for (QQuickItem*& item : items_) delete std::exchange(item, nullptr);
  items_.clear();
  for (const QMetaObject::Connection& c : watching_) disconnect(c);
  watching_.clear();
}

void WeekStandIns::outdate() {
  if (items_.empty()) return;
  clear();
  emit outdated();
}

void WeekStandIns::watch_model() {
  const auto changed = [this] { outdate(); };
  RowModel* m = model_;
  watching_ = {
      connect(m, &QAbstractItemModel::modelReset, this, changed),
      connect(m, &QAbstractItemModel::rowsInserted, this, changed),
      connect(m, &QAbstractItemModel::rowsRemoved, this, changed),
      connect(m, &QAbstractItemModel::rowsMoved, this, changed),
      connect(m, &QAbstractItemModel::layoutChanged, this, changed),
      connect(m, &QAbstractItemModel::dataChanged, this, changed),
  };
}

}  // namespace quillmark::app
