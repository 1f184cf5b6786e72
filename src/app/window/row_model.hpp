#pragma once
// The one list model of the window: rows of one record type (a Q_GADGET), exposed to QML with
// one role per record field plus "record" for the whole row. Replacing the rows diffs them
// against the current ones and inserts, removes or changes rows in place, so views keep their
// scroll position, focus and delegate state. Rows are matched by their "id" or "key" field when
// the record has one, else by position.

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

  // Replaces the rows in place (see above). Every value must hold the model's row type.
  void set_variant_rows(const QList<QVariant>& rows);
  template <class Row>
  void set_rows(const std::vector<Row>& rows) {
    QList<QVariant> values;
    values.reserve(static_cast<qsizetype>(rows.size()));
    for (const Row& row : rows) values.push_back(QVariant::fromValue(row));
    set_variant_rows(values);
  }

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

  QMetaType row_type_;
  QList<QVariant> rows_;
  int key_property_ = -1;  // property index of "id" or "key", -1 for positional matching
};

}  // namespace quillmark::app
