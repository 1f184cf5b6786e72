#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The task sheet.
struct TaskDetail {
  Q_GADGET
  QML_VALUE_TYPE(taskDetail)

 public:
  bool operator==(const TaskDetail&) const = default;
};

}  // namespace quillmark::app
