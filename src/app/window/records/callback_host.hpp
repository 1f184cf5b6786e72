#pragma once
// Base of every object whose signals are callbacks the program handles: it keeps the one
// installed handler of each callback and can tell which callbacks lack exactly one.

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QMetaObject>
#include <QObject>
#include <QStringList>
#include <span>

namespace quillmark::app {

class CallbackHost : public QObject {
  Q_OBJECT
  QML_ANONYMOUS

 public:
  using QObject::QObject;

  // The signal names of this object's callback table.
  virtual std::span<const char* const> callback_names() const = 0;
  // How many receivers the callback's signal has; -1 when the name is not a callback.
  int handler_count(const char* callback) const;
  // Callbacks with no handler or more than one, as "ClassName.callback".
  QStringList callbacks_without_one_handler() const;

 protected:
  // Replaces the callback's previous handler (installed through on_...) by the new connection.
  void install_handler(const QMetaMethod& signal, QMetaObject::Connection connection);

 private:
  QHash<int, QMetaObject::Connection> handlers_;
};

}  // namespace quillmark::app
