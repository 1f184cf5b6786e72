#include "app/window/row_model.hpp"

#include <QHash>
#include <QMetaProperty>

namespace quillmark::app {

namespace {

constexpr int kRecordRole = Qt::UserRole;
constexpr int kFirstFieldRole = Qt::UserRole + 1;

}  // namespace

RowModel::RowModel(QMetaType row_type, QObject* parent)
    : QAbstractListModel(parent), row_type_(row_type) {
  if (const QMetaObject* meta = row_type_.metaObject()) {
    key_property_ = meta->indexOfProperty("id");
    if (key_property_ < 0) key_property_ = meta->indexOfProperty("key");
  }
}

int RowModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

QVariant RowModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() < 0 || index.row() >= rows_.size()) return {};
  const QVariant& row = rows_.at(index.row());
  if (role == kRecordRole || role == Qt::DisplayRole) return row;
  const QMetaObject* meta = row_type_.metaObject();
  const int property = role - kFirstFieldRole;
  if (meta == nullptr || property < 0 || property >= meta->propertyCount()) return {};
  return meta->property(property).readOnGadget(row.constData());
}

QHash<int, QByteArray> RowModel::roleNames() const {
  QHash<int, QByteArray> names{{kRecordRole, "record"}};
  if (const QMetaObject* meta = row_type_.metaObject()) {
    for (int i = 0; i < meta->propertyCount(); ++i)
      names.insert(kFirstFieldRole + i, meta->property(i).name());
  }
  return names;
}

QVariant RowModel::get(int row) const { return rows_.value(row); }

QVariant RowModel::key_of(const QVariant& row, int position) const {
  if (key_property_ < 0) return position;
  return row_type_.metaObject()->property(key_property_).readOnGadget(row.constData());
}

void RowModel::set_row(int row, const QVariant& value) {
  if (row < 0 || row >= rows_.size()) return;
  Q_ASSERT(value.metaType() == row_type_);
  if (rows_.at(row) == value) return;
  rows_[row] = value;
  emit dataChanged(index(row), index(row));
}

void RowModel::set_variant_rows(const QList<QVariant>& rows) {
  const int old_count = static_cast<int>(rows_.size());
  // Keys are read once per row: a refresh of a long list compares every row.
  const auto keys_of = [this](const QList<QVariant>& list) {
    QList<QVariant> keys;
    keys.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) keys.push_back(key_of(list.at(i), i));
    return keys;
  };
  const QList<QVariant> next_keys = keys_of(rows);
  QList<QVariant> current_keys = keys_of(rows_);
  // Most refreshes keep every row where it was: compare them in place.
  if (next_keys == current_keys) {
    for (int i = 0; i < rows.size(); ++i) set_row(i, rows.at(i));
    return;
  }
  // How often each key is still wanted further on.
  QHash<QString, int> wanted_later;
  for (const QVariant& key : next_keys) ++wanted_later[key.toString()];
  // Walk both lists; a current row whose key comes later in the new list stays for it, one
  // whose key is gone is removed, a new key is inserted, and a matched row changes in place.
  int at = 0;
  for (int wanted = 0; wanted < rows.size(); ++wanted) {
    const QVariant& next = rows.at(wanted);
    Q_ASSERT(next.metaType() == row_type_);
    const QVariant& next_key = next_keys.at(wanted);
    --wanted_later[next_key.toString()];
    // Drop current rows whose keys do not appear among the rows still to place.
    while (at < rows_.size()) {
      const QVariant& current_key = current_keys.at(at);
      if (current_key == next_key || wanted_later.value(current_key.toString()) > 0) break;
      beginRemoveRows({}, at, at);
      rows_.removeAt(at);
      current_keys.removeAt(at);
      endRemoveRows();
    }
    if (at < rows_.size() && current_keys.at(at) == next_key) {
      set_row(at, next);
    } else {
      beginInsertRows({}, at, at);
      rows_.insert(at, next);
      current_keys.insert(at, next_key);
      endInsertRows();
    }
    ++at;
  }
  if (at < rows_.size()) {
    beginRemoveRows({}, at, static_cast<int>(rows_.size()) - 1);
    rows_.resize(at);
    endRemoveRows();
  }
  if (old_count != rows_.size()) emit countChanged();
}

}  // namespace quillmark::app
