#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

struct ClassRow {
  Q_GADGET
  QML_VALUE_TYPE(classRow)
  Q_PROPERTY(QString id MEMBER id)
  Q_PROPERTY(QString name MEMBER name)

 public:
  QString id;
  QString name;
  bool operator==(const ClassRow&) const = default;
};

// The class form.
struct ClassForm {
  Q_GADGET
  QML_VALUE_TYPE(classForm)

 public:
  bool operator==(const ClassForm&) const = default;
};

// The pasted timetable and its review.
struct TimetablePaste {
  Q_GADGET
  QML_VALUE_TYPE(timetablePaste)

 public:
  bool operator==(const TimetablePaste&) const = default;
};

}  // namespace quillmark::app
