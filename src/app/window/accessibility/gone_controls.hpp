#pragma once
// For the sheet host: the control a closing sheet held the keyboard in is told gone to assistive
// technology as it goes (tell_when_gone), so that a screen reader presents the opener the
// keyboard goes back to.

#include <QtQml/qqmlregistration.h>
#include <QObject>

namespace quillmark::app {

class GoneControls : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  using QObject::QObject;

  Q_INVOKABLE void tellWhenGone(QObject* item) const;
};

}  // namespace quillmark::app
