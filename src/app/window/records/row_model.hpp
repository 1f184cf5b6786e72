#pragma once
// The one list model of the window: rows of one record type (a Q_GADGET), exposed to QML with
// one role per record field plus "record" for the whole row. Replacing the rows diffs them
// against the current ones and inserts, removes or changes rows in place, so views keep their
// scroll position, focus and delegate state. Rows are matched by the field the record names with
// Q_CLASSINFO("rowKey", "<field>"), else by its "id" or "key" field when it has one, else by
// position.

#include <QtQml/qqmlregistration.h>
#include <QAbstractListModel>
#include <QList>
#include <QMetaType>
#include <QVariant>
#include <vector>

namespace quillmark::app {

class RowModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("set by the program")
  Q_PROPERTY(int count READ rowCount NOTIFY countChanged)

 public:
  explicit RowModel(QMetaType row_type, QObject* parent = nullptr);

  template <class Row>
  static RowModel* create(QObject* parent = nullptr) {
    return new RowModel(QMetaType::fromType<Row>(), parent);
  }

  QMetaType row_type() const { return row_type_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  // The whole record of a row, for QML (undefined outside the list).
  Q_INVOKABLE QVariant get(int row) const;
  // The record of a row read in place, or null outside the list or for another row type.
  template <class Row>
  const Row* row_at(int row) const {
    if (row < 0 || row >= rows_.size() || QMetaType::fromType<Row>() != row_type_) return nullptr;
    return static_cast<const Row*>(rows_.at(row).constData());
  }

  // Replaces the rows in place (see above). Rows are compared as records, so that a long list of
  // which few rows changed wraps only the rows between its equal ends in variants.
  template <class Row>
  void set_rows(const std::vector<Row>& rows) {
    Q_ASSERT(QMetaType::fromType<Row>() == row_type_);
    const int old_count = static_cast<int>(rows_.size());
    const int next_count = static_cast<int>(rows.size());
    const auto held = [this](int i) -> const Row& {
      return *static_cast<const Row*>(rows_.at(i).constData());
    };
    // From the front, equal rows stay and rows keeping their key change in place, each run of
    // changed rows told in one signal: a row gone from a long list without keys moves every row
    // after it up one place.
    int head = 0;
    int changed_from = 0;
    for (; head < next_count && head < old_count; ++head) {
      const Row& next = rows[static_cast<std::size_t>(head)];
      if (held(head) == next) {
        announce_changed(changed_from, head);
        changed_from = head + 1;
        continue;
      }
      if (!same_key(rows_.at(head).constData(), &next)) break;
      rows_[head] = QVariant::fromValue(next);
    }
    announce_changed(changed_from, head);
    // Rows without a key match by position, so equal rows at the end are left to that matching.
    int tail = 0;
    while (key_property_ >= 0 && tail < next_count - head && tail < old_count - head &&
           held(old_count - 1 - tail) == rows[static_cast<std::size_t>(next_count - 1 - tail)]) {
      ++tail;
    }
    QList<QVariant> between;
    between.reserve(next_count - tail - head);
    for (int i = head; i < next_count - tail; ++i) {
      between.push_back(QVariant::fromValue(rows[static_cast<std::size_t>(i)]));
    }
    match_between(head, tail, between);
    if (old_count != rows_.size()) emit countChanged();
  }

  // Replaces the rows between the first `head` and the last `tail` by `between`, matched as
  // above; for a caller that knows those first and last rows equal the ones it would set.
  void replace_between(int head, int tail, const QList<QVariant>& between);

  // Changes one row; an equal row or an index outside the list changes nothing.
  void set_row(int row, const QVariant& value);
  template <class Row>
  Row row(int index) const {
    return rows_.value(index).template value<Row>();
  }

 signals:
  void countChanged();

 private:
  QVariant key_of(const QVariant& row, int position) const;
  // Tells the views that the rows from `first` up to `end` changed; nothing when there are none.
  void announce_changed(int first, int end);
  // Whether two records of the row type have the same key; always for rows without one.
  bool same_key(const void* a, const void* b) const;
  // Matches by key the rows between the first `head` and the last `tail` rows, which stay, to
  // `between`, the new rows there.
  void match_between(int head, int tail, const QList<QVariant>& between);

  QMetaType row_type_;
  QList<QVariant> rows_;
  int key_property_ = -1;  // property index of the key field, -1 for positional matching
};

}  // namespace quillmark::app
