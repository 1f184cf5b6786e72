/*
 * Answers GetAttributes for a text input with a map of one entry, its hint, read from the input at
 * each call. StateFront asks answer_role first, so only a question which that left unanswered
 * comes here.
 */
#include "app/window/accessibility/atspi_attributes.hpp"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>

namespace quillmark::app {

bool answer_attributes(QAccessibleInterface* face, const QDBusMessage& message,
                       const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage ||
      message.interface() != QLatin1String("org.a11y.atspi.Accessible") ||
      message.member() != QLatin1String("GetAttributes")) {
    return false;
  }
  const QObject* input = face->object();
  if (input == nullptr || face->textInterface() == nullptr) return false;
  const QString hint = input->property("placeholderText").toString();
  if (hint.isEmpty()) return false;
  using Attributes = QMap<QString, QString>;
  // Runs once, at the first hint to be answered: QtDBus can marshal a map of this type only after
  // it is registered.
  static const bool registered = (qDBusRegisterMetaType<Attributes>(), true);
  (void)registered;
  // The bridge's own answer is an empty map: the hint is all there is to say.
  const Attributes attributes{{QStringLiteral("placeholder-text"), hint}};
  return connection.send(message.createReply(QVariant::fromValue(attributes)));
}

}  // namespace quillmark::app
