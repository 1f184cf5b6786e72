/*
 * Picks out two kinds of accessibility call by interface and member name and replies to them on
 * the bus itself. Each goes to a helper that first checks whether the input is its case. A helper
 * sends at most one reply, and its result passes straight back, so false means nothing was sent
 * and the call is still open.
 */
#include "app/window/atspi_attributes.hpp"

#include <QAccessible>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QMap>

#include "app/window/whole_text.hpp"

namespace quillmark::app {

namespace {

using Attributes = QMap<QString, QString>;

// Qt's attribute text ("name:value;name:value") as AT-SPI's map.
Attributes parsed(const QString& text) {
  Attributes out;
  for (const QString& pair : text.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qsizetype colon = pair.indexOf(QLatin1Char(':'));
    // Only the first colon divides, so "a:b:c" gives "a" the value "b:c". A piece with no colon or
    // an empty name is dropped, and a repeated name keeps its last value.
    if (colon > 0) out.insert(pair.left(colon).trimmed(), pair.mid(colon + 1).trimmed());
  }
  return out;
}

bool answer_object_attributes(QAccessibleInterface* face, const QDBusMessage& message,
                              const QDBusConnection& connection) {
  const QObject* input = face->object();
  if (input == nullptr || face->textInterface() == nullptr) return false;
  const QString hint = input->property("placeholderText").toString();
  if (hint.isEmpty()) return false;
  // The bridge's own answer is an empty map: the hint is all there is to say.
  const Attributes attributes{{QStringLiteral("placeholder-text"), hint}};
  return connection.send(message.createReply(QVariant::fromValue(attributes)));
}

bool answer_run(QAccessibleInterface* face, const QDBusMessage& message,
                const QDBusConnection& connection) {
  QAccessibleTextInterface* text = face->textInterface();
  // A text held a part at a time is read in the whole text's places, which the part's runs
  // do not know.
  if (text == nullptr || whole_text_of(face) != nullptr) return false;
  const int place = message.arguments().value(0).toInt();
  const int length = text->characterCount();
  // An empty text has no valid place, so it always ends here.
  if (place < 0 || place >= length) return false;
  int start = 0;
  int end = 0;
  const QString attributes = text->attributes(place, &start, &end);
  // A run that holds the place is left alone. At place 5 of 12 characters, a run of 0 to 0 fails
  // this test and the reply spans 0 to 12.
  if (start <= place && place < end) return false;
  return connection.send(
      message.createReply(QList<QVariant>{QVariant::fromValue(parsed(attributes)), 0, length}));
}

}  // namespace

bool answer_attributes(QAccessibleInterface* face, const QDBusMessage& message,
                       const QDBusConnection& connection) {
  if (message.type() != QDBusMessage::MethodCallMessage) return false;
  // The map type must be registered before a reply can carry it; the static does this once, on the
  // first method call.
  static const bool registered = [] {
    qDBusRegisterMetaType<Attributes>();
    return true;
  }();
  Q_UNUSED(registered);
  const QString& member = message.member();
  if (message.interface() == QLatin1String("org.a11y.atspi.Accessible") &&
      member == QLatin1String("GetAttributes")) {
    return answer_object_attributes(face, message, connection);
  }
  // Both interfaces have a GetAttributes, so the member name alone cannot decide.
  if (message.interface() == QLatin1String("org.a11y.atspi.Text") &&
      (member == QLatin1String("GetAttributeRun") || member == QLatin1String("GetAttributes"))) {
    return answer_run(face, message, connection);
  }
  return false;
}

}  // namespace quillmark::app
