#pragma once
// Expanders for the property and callback rows (.def files) of the window and its singletons.
// A class body defines X as one of these and includes the rows; moc follows such includes, so
// one row gives the Q_PROPERTY, its accessors and its notify signal, or the callback's signal,
// invoker and handler installer.

#include <QImage>
#include <QMetaMethod>
#include <QObject>
#include <type_traits>
#include <utility>

namespace quillmark::app {

// Equality as the window compares values before storing them: texts by content, numbers by
// value (a NaN never equals anything), records field by field, list models by identity of the
// model, images by identity of their pixel data.
template <class T>
bool same_value(const T& a, const T& b) {
  return a == b;
}
inline bool same_value(const QImage& a, const QImage& b) { return a.cacheKey() == b.cacheKey(); }

}  // namespace quillmark::app

// Record fields: X(Type, qmlName, cpp_name[, initial value]), one row a line in a rows macro
// defined in the record's own body (moc reads an included file once per header, so the rows stay
// in the header rather than in a file included twice). Without an initial value a field starts
// value-initialised (empty, zero, false or null).
#define QM_GADGET_PROPERTY(Type, camel, snake, ...) Q_PROPERTY(Type camel MEMBER snake)
#define QM_GADGET_MEMBER(Type, camel, snake, ...) Type snake{__VA_ARGS__};

// Properties: X(Type, qmlName, cpp_name, initial value or empty)
#define QM_PROPERTY_DECL(Type, camel, snake, init) \
  Q_PROPERTY(Type camel READ get_##snake WRITE set_##snake NOTIFY camel##Changed)
#define QM_PROPERTY_ACCESS(Type, camel, snake, init)           \
  Type const& get_##snake() const { return snake##_; }         \
  void set_##snake(Type const& value) {                        \
    if (::quillmark::app::same_value(snake##_, value)) return; \
    snake##_ = value;                                          \
    emit camel##Changed();                                     \
  }
// The window keeps its records out of its header: declared accessors here, defined with the
// storage in one source file that sees every record (QM_PROPERTY_DEFINE).
#define QM_PROPERTY_ACCESS_DECL(Type, camel, snake, init) \
  Type const& get_##snake() const;                        \
  void set_##snake(Type const& value);
#define QM_PROPERTY_DEFINE(Class, store, Type, camel, snake)       \
  Type const& Class::get_##snake() const { return store->snake; }  \
  void Class::set_##snake(Type const& value) {                     \
    if (::quillmark::app::same_value(store->snake, value)) return; \
    store->snake = value;                                          \
    emit camel##Changed();                                         \
  }
#define QM_PROPERTY_SIGNAL(Type, camel, snake, init) void camel##Changed();
// moc reads an included file only at its first include in a header, so that one include must
// give it both the Q_PROPERTY and the notify signal; the row leaves the class in a public section.
#define QM_PROPERTY_DECL_AND_SIGNAL(Type, camel, snake, init) \
  QM_PROPERTY_DECL(Type, camel, snake, init)                  \
 Q_SIGNALS:                                                   \
  QM_PROPERTY_SIGNAL(Type, camel, snake, init)                \
 public:
#define QM_PROPERTY_MEMBER(Type, camel, snake, init) Type snake##_{init};
#define QM_PROPERTY_STORE(Type, camel, snake, init) Type snake{init};

// Callbacks: X(qmlName, cpp_name, Result, (parameters), (arguments), handler); the handler
// column is read by the feature's wiring alone (features/wire_rows.hpp).
#define QM_CALLBACK_SIGNAL(camel, snake, Ret, params, args, fn) Ret camel params;
#define QM_CALLBACK_INVOKER(camel, snake, Ret, params, args, fn) \
  Ret invoke_##snake params { return camel args; }
#define QM_CALLBACK_INSTALLER(camel, snake, Ret, params, args, fn)                                    \
  template <class Handler>                                                                        \
  void on_##snake(QObject* context, Handler&& handler) {                                          \
    install_handler(QMetaMethod::fromSignal(&Self::camel),                                        \
                    QObject::connect(this, &Self::camel, context, std::forward<Handler>(handler), \
                                     Qt::DirectConnection));                                      \
  }
#define QM_CALLBACK_NAME(camel, snake, Ret, params, args, fn) #camel,
