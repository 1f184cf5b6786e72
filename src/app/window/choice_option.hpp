#pragma once
// One option of a segmented choice as a screen's builder hands it to QML: the label and the two
// colours it is drawn in, so that an option can show itself as a swatch.

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace quillmark::app {

struct ChoiceOption {
  Q_GADGET
  QML_VALUE_TYPE(choiceOption)
  Q_PROPERTY(QString label MEMBER label)
  Q_PROPERTY(QColor fill MEMBER fill)
  Q_PROPERTY(QColor ink MEMBER ink)

 public:
  QString label;
  QColor fill;
  QColor ink;

  friend bool operator==(const ChoiceOption&, const ChoiceOption&) = default;
};

}  // namespace quillmark::app
