#pragma once
// What the window shows, read whole: every property of the window and of its singletons, and
// every row of every list it owns.

#include <QMetaProperty>
#include <map>
#include <string>

#include "app/composition/main_window.hpp"
#include "app/window/records/row_model.hpp"

namespace quillmark::app::testing {

// Every property of the window and of its singletons, as read now. A property's setter announces
// a change exactly when the new value differs, so two equal snapshots mean nothing was announced.
inline std::map<std::string, QVariant> window_properties(const MainWindow& window) {
  std::map<std::string, QVariant> out;
  for (const CallbackHost* host : window.callback_hosts()) {
    const QMetaObject* meta = host->metaObject();
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
      const QMetaProperty p = meta->property(i);
      out[std::string(meta->className()) + "." + p.name()] = p.read(host);
    }
  }
  return out;
}

// The properties, and beside them the rows of each list (a list property reads as the list
// itself, whatever rows it holds).
inline std::map<std::string, QVariant> window_shown(const MainWindow& window) {
  std::map<std::string, QVariant> out = window_properties(window);
  for (const RowModel* model : window.findChildren<RowModel*>()) {
    const std::string name = "rows of " + std::string(model->row_type().name()) + "@" +
                             std::to_string(reinterpret_cast<quintptr>(model));
    out[name + " count"] = model->rowCount();
    for (int r = 0; r < model->rowCount(); ++r) out[name + "#" + std::to_string(r)] = model->get(r);
  }
  return out;
}

}  // namespace quillmark::app::testing
