/*
 * Watches the application's events through a filter on the application object and keeps one flag,
 * signalling only when it flips.
 */
#include "app/window/accessibility/last_input.hpp"

#include <QCoreApplication>
#include <QEvent>
#include <QJSEngine>

namespace quillmark::app {

LastInput::LastInput() {
  if (QCoreApplication* app = QCoreApplication::instance()) {
    setParent(app);
    app->installEventFilter(this);
  }
}

LastInput& LastInput::instance() {
  static LastInput* watcher = new LastInput();  // owned by the application object
  return *watcher;
}

LastInput* LastInput::create(QQmlEngine*, QJSEngine*) {
  LastInput* watcher = &instance();
  // Without C++ ownership the QML engine that asked could delete the watcher as it is torn down,
  // while other engines still use it.
  QJSEngine::setObjectOwnership(watcher, QJSEngine::CppOwnership);
  return watcher;
}

bool LastInput::eventFilter(QObject* watched, QEvent* event) {
  bool keyboard = keyboard_;
  switch (event->type()) {
    case QEvent::KeyPress:
      keyboard = true;
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::TouchBegin:
    case QEvent::TabletPress:
      keyboard = false;
      break;
    default:
      break;
  }
  // From the start, key, key, click signals once, at the click.
  if (keyboard != keyboard_) {
    keyboard_ = keyboard;
    emit keyboardChanged();
  }
  return QObject::eventFilter(watched, event);
}

}  // namespace quillmark::app
