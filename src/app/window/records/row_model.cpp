/*
 * Holds rows as variants of one record type and turns a replacement list into the smallest run of
 * insert, remove and change signals its key walk finds. The constructor settles which property is
 * the key, and both the walk and the key checks read rows through it. Each structural change to
 * the rows sits between its begin and end calls, as Qt's model contract demands.
 */
#include "app/window/records/row_model.hpp"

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
    if (const int named = meta->indexOfClassInfo("rowKey"); named >= 0) {
      // A type without a meta-object, or without a matching property, leaves the index at -1, so
      // its rows match by position.
      key_property_ = meta->indexOfProperty(meta->classInfo(named).value());
      Q_ASSERT(key_property_ >= 0);
    }
    if (key_property_ < 0) key_property_ = meta->indexOfProperty("id");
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
  // Undoes the offset roleNames adds: the role kFirstFieldRole + 2 reads property 2. The two must
  // change together.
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
  // The position stands in as the key, so equal places match and only the length difference is
  // inserted or removed.
  if (key_property_ < 0) return position;
  return row_type_.metaObject()->property(key_property_).readOnGadget(row.constData());
}

void RowModel::set_row(int row, const QVariant& value) {
  if (row < 0 || row >= rows_.size()) return;
  Q_ASSERT(value.metaType() == row_type_);
  // Returning before the signal spares the views a refresh for an equal row.
  if (rows_.at(row) == value) return;
  rows_[row] = value;
  emit dataChanged(index(row), index(row));
}

void RowModel::announce_changed(int first, int end) {
  // `end` is exclusive while dataChanged takes an inclusive last row, hence the - 1; an empty run
  // sends nothing.
  if (first < end) emit dataChanged(index(first), index(end - 1));
}

void RowModel::replace_between(int head, int tail, const QList<QVariant>& between) {
  const int old_count = static_cast<int>(rows_.size());
  Q_ASSERT(head >= 0 && tail >= 0 && head + tail <= old_count);
  match_between(head, tail, between);
  // Sent once, after the walk, and only when the total differs; swapping rows one for one stays
  // silent here.
  if (old_count != rows_.size()) emit countChanged();
}

bool RowModel::same_key(const void* a, const void* b) const {
  // True without a key lets set_rows overwrite by position up to the shorter list's end.
  if (key_property_ < 0) return true;
  const QMetaProperty key = row_type_.metaObject()->property(key_property_);
  return key.readOnGadget(a) == key.readOnGadget(b);
}

void RowModel::match_between(int head, int tail, const QList<QVariant>& between) {
  const int next_end = head + static_cast<int>(between.size());
  if (head == static_cast<int>(rows_.size()) - tail) {
    // Nothing lies between the ends (a list's first fill): every row is inserted where the walk
    // below would insert it, without the keys it would compare.
    for (int at = head; at < next_end; ++at) {
      Q_ASSERT(between.at(at - head).metaType() == row_type_);
      beginInsertRows({}, at, at);
      rows_.insert(at, between.at(at - head));
      endInsertRows();
    }
    return;
  }
  QList<QVariant> next_keys;
  next_keys.reserve(next_end - head);
  for (int i = head; i < next_end; ++i) next_keys.push_back(key_of(between.at(i - head), i));
  QList<QVariant> current_keys;  // of rows_[head, end - tail)
  current_keys.reserve(rows_.size() - tail - head);
  for (int i = head; i < rows_.size() - tail; ++i) current_keys.push_back(key_of(rows_.at(i), i));
  // How often each key is still wanted further on.
  QHash<QString, int> wanted_later;
  for (const QVariant& key : next_keys) ++wanted_later[key.toString()];
  // Walk both lists; a current row whose key comes later in the new list stays for it, one
  // whose key is gone is removed, a new key is inserted, and a matched row changes in place.
  int at = head;
  // Worked out anew on each call, because inserts and removals change the size while the tail rows
  // stay untouched.
  const auto current_end = [&] { return static_cast<int>(rows_.size()) - tail; };
  for (int wanted = head; wanted < next_end; ++wanted) {
    const QVariant& next = between.at(wanted - head);
    Q_ASSERT(next.metaType() == row_type_);
    const QVariant& next_key = next_keys.at(wanted - head);
    // The row being placed no longer counts as wanted later, so the count covers just the rows
    // after it.
    --wanted_later[next_key.toString()];
    // Drop current rows whose keys do not appear among the rows still to place.
    while (at < current_end()) {
      const QVariant& current_key = current_keys.at(at - head);
      if (current_key == next_key || wanted_later.value(current_key.toString()) > 0) break;
      beginRemoveRows({}, at, at);
      rows_.removeAt(at);
      current_keys.removeAt(at - head);
      endRemoveRows();
    }
    if (at < current_end() && current_keys.at(at - head) == next_key) {
      set_row(at, next);
    } else {
      // A moved row is inserted anew and its old copy removed later: from a, b to b, a, b goes in
      // before a, a matches, and the old b is dropped below.
      beginInsertRows({}, at, at);
      rows_.insert(at, next);
      // Keeps the keys in step with the rows, offset by head; otherwise later comparisons would
      // read the wrong row's key.
      current_keys.insert(at - head, next_key);
      endInsertRows();
    }
    ++at;
  }
  // Whatever the walk did not reach has no place in the new list and goes in one signal, up to the
  // tail.
  if (at < current_end()) {
    beginRemoveRows({}, at, current_end() - 1);
    rows_.remove(at, current_end() - at);
    endRemoveRows();
  }
}

}  // namespace quillmark::app
