#pragma once
// Whether the student's last press came from the keyboard or from a pointer. The focus rings
// follow it: a ring shows where the keyboard moved the focus, not where a click put it, nor
// where what a click set off (a closing menu, a new step) moved it on to.

#include <QtQml/qqmlregistration.h>
#include <QObject>

class QJSEngine;
class QQmlEngine;

namespace quillmark::app {

class LastInput : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // True after a key press (and before any press), false after a mouse, touch or pen press.
  Q_PROPERTY(bool keyboard READ keyboard NOTIFY keyboardChanged)

 public:
  // The one watcher of the application's input, made (and watching) on the first call: every
  // engine shares it, so none misses the press that came before its first look.
  static LastInput& instance();
  static LastInput* create(QQmlEngine*, QJSEngine*);

  bool keyboard() const { return keyboard_; }

 signals:
  void keyboardChanged();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  LastInput();

  bool keyboard_ = true;
};

}  // namespace quillmark::app
