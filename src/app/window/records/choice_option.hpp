#pragma once
// One option of a segmented choice as a screen's builder hands it to QML: the label and the two
// colours it is drawn in, so that an option can show itself as a swatch.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

#include "app/window/records/interface_macros.hpp"

namespace quillmark::app {

struct ChoiceOption {
  Q_GADGET
  QML_VALUE_TYPE(choiceOption)
#define QM_CHOICE_OPTION_FIELDS(X) \
  X(QString, label, label)         \
  X(QColor, fill, fill)            \
  X(QColor, ink, ink)
  QM_CHOICE_OPTION_FIELDS(QM_GADGET_PROPERTY)

 public:
  QM_CHOICE_OPTION_FIELDS(QM_GADGET_MEMBER)
  friend bool operator==(const ChoiceOption&, const ChoiceOption&) = default;
};

}  // namespace quillmark::app
