/*
 * Answers the two attribute queries with an empty map and one range from 0 to the text's length,
 * and leaves other messages to the caller.
 */
#include "app/window/accessibility/text_attributes.hpp"

#include <memory>

#include <QAccessibleInterface>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>

#include "app/window/accessibility/whole_text.hpp"

namespace quillmark::app {

bool answer_attribute_run(QAccessibleInterface* face, const QDBusMessage& message,
                          const QDBusConnection& connection) {
  const QString& member = message.member();
  if (member != QLatin1String("GetAttributes") && member != QLatin1String("GetAttributeRun"))
    return false;
  QAccessibleTextInterface* own = face->textInterface();
  if (own == nullptr) return false;
  using Attributes = QMap<QString, QString>;
  // QtDBus can only send a map type it has registered; the static does this once, on the first
  // query.
  static const bool registered = (qDBusRegisterMetaType<Attributes>(), true);
  (void)registered;
  const std::unique_ptr<QAccessibleTextInterface> whole = whole_text_of(face);
  const int length = whole != nullptr ? whole->characterCount() : own->characterCount();
  const int offset = message.arguments().value(0).toInt();
  // Outside the text no run holds the place: nothing, as a piece outside it is.
  const bool inside = offset >= 0 && offset <= length;
  // For a text of 12 characters, place 12 still gets 0 to 12, and place 13 gets -1 and -1.
  const QList<QVariant> reply{QVariant::fromValue(Attributes()), inside ? 0 : -1,
                              inside ? length : -1};
  // If the reply can't be sent, the result is false, as for a message not handled here.
  return connection.send(message.createReply(reply));
}

}  // namespace quillmark::app
