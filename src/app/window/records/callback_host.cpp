/*
 * Looks callbacks up by name in the object's meta-object, counts their receivers, and keeps one
 * connection per signal index so that a new handler replaces the old one.
 */
#include "app/window/records/callback_host.hpp"

#include <QByteArray>
#include <QMetaMethod>

namespace quillmark::app {

namespace {

QMetaMethod find_signal(const QMetaObject* meta, const char* name) {
  for (int i = 0; i < meta->methodCount(); ++i) {
    QMetaMethod method = meta->method(i);
    if (method.methodType() == QMetaMethod::Signal && method.name() == name) return method;
  }
  return {};
}

}  // namespace

int CallbackHost::handler_count(const char* callback) const {
  QMetaMethod signal = find_signal(metaObject(), callback);
  if (!signal.isValid()) return -1;
  // The leading "2" is the code Qt's SIGNAL macro puts before a signature, and receivers expects
  // it.
  QByteArray signature = QByteArray("2") + signal.methodSignature();
  return receivers(signature.constData());
}

QStringList CallbackHost::callbacks_without_one_handler() const {
  QStringList result;
  const QString owner = QString::fromLatin1(metaObject()->className()).section(u"::"_qs, -1);
  for (const char* name : callback_names()) {
    // An unknown name counts as -1 and is therefore listed too.
    if (handler_count(name) != 1) result.push_back(owner + u'.' + QString::fromLatin1(name));
  }
  return result;
}

// Disconnects only the connection recorded here; receivers connected in other ways stay and still
// count.
void CallbackHost::install_handler(const QMetaMethod& signal, QMetaObject::Connection connection) {
  auto previous = handlers_.find(signal.methodIndex());
  if (previous != handlers_.end()) {
    QObject::disconnect(previous.value());
    previous.value() = connection;
  } else {
    handlers_.insert(signal.methodIndex(), connection);
  }
}

}  // namespace quillmark::app
