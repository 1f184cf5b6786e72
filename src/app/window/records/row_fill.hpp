#pragma once
// What builders and handlers share to hand values to the window: texts between std::string and
// QString (both UTF-8), and list models kept in place so that views keep their state.

#include <QObject>
#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "app/window/records/row_model.hpp"

namespace quillmark::app {

inline QString qs(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string to_std(const QString& text) { return text.toStdString(); }

// The model a record field holds when it holds one of this row type, else a new one owned by
// `owner`.
template <class Row>
RowModel* reuse_or_make(RowModel* held, QObject* owner) {
  if (held != nullptr && held->row_type() == QMetaType::fromType<Row>()) return held;
  return RowModel::create<Row>(owner);
}

// That model with its rows replaced in place.
template <class Row>
RowModel* fill_rows(RowModel* held, QObject* owner, const std::vector<Row>& rows) {
  RowModel* model = reuse_or_make<Row>(held, owner);
  model->set_rows(rows);
  return model;
}

}  // namespace quillmark::app
