#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The Tasks page.
struct TaskList {
  Q_GADGET
  QML_VALUE_TYPE(taskList)

 public:
  bool operator==(const TaskList&) const = default;
};

}  // namespace quillmark::app
