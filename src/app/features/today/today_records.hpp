#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The Today page's main record.
struct TodayView {
  Q_GADGET
  QML_VALUE_TYPE(todayView)

 public:
  bool operator==(const TodayView&) const = default;
};

// The Today page's second record.
struct TodayLists {
  Q_GADGET
  QML_VALUE_TYPE(todayLists)

 public:
  bool operator==(const TodayLists&) const = default;
};

// The after-class card, follow-ups and quotes.
struct TodayExtrasPanel {
  Q_GADGET
  QML_VALUE_TYPE(todayExtrasPanel)

 public:
  bool operator==(const TodayExtrasPanel&) const = default;
};

}  // namespace quillmark::app
