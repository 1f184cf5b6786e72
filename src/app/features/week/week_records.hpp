#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The Week page.
struct WeekView {
  Q_GADGET
  QML_VALUE_TYPE(weekView)

 public:
  bool operator==(const WeekView&) const = default;
};

// The class detail sheet.
struct ClassDetail {
  Q_GADGET
  QML_VALUE_TYPE(classDetail)

 public:
  bool operator==(const ClassDetail&) const = default;
};

}  // namespace quillmark::app
