#pragma once
// The records of this feature: value types set whole on the window; the window compares them
// field by field before storing them.

#include <QtQml/qqmlregistration.h>
#include <QMetaType>
#include <QString>

#include "app/window/interface_macros.hpp"

namespace quillmark::app {

// The add-grade sheet.
struct GradeForm {
  Q_GADGET
  QML_VALUE_TYPE(gradeForm)

 public:
  bool operator==(const GradeForm&) const = default;
};

// The grading-scale editor.
struct ScaleEditor {
  Q_GADGET
  QML_VALUE_TYPE(scaleEditor)

 public:
  bool operator==(const ScaleEditor&) const = default;
};

// A grading-scale band as typed.
struct ScaleRow {
  Q_GADGET
  QML_VALUE_TYPE(scaleRow)
  Q_PROPERTY(QString letter MEMBER letter)
  Q_PROPERTY(QString minimum MEMBER minimum)
  Q_PROPERTY(QString points MEMBER points)

 public:
  QString letter;
  QString minimum;
  QString points;
  bool operator==(const ScaleRow&) const = default;
};

}  // namespace quillmark::app
