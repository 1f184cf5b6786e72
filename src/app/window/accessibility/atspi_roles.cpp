/*
 * Judges from an interface's role, state and object properties whether it is a toggle button or a
 * heading with a level, and answers the AT-SPI questions that depend on this. answer_role compares
 * only the member's name, so its caller must first have checked that the message is a call of the
 * Accessible interface, as StateFront does.
 */
#include "app/window/accessibility/atspi_roles.hpp"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QMap>
#include <QObject>
#include <QString>
#include <QVariant>

namespace quillmark::app {

namespace {

// AT-SPI's role number (its Role) and name of a toggle button.
constexpr uint kToggleButton = 62;

}  // namespace

bool is_toggle_button(QAccessibleInterface* face) {
  if (face == nullptr || face->role() != QAccessible::Button) return false;
  if (face->state().checkable) return true;
  const QObject* object = face->object();
  return object != nullptr && object->property("toggle").toBool();
}

int heading_level(QAccessibleInterface* face) {
  if (face == nullptr || face->role() != QAccessible::Heading || face->object() == nullptr)
    return 0;
  const int level = face->object()->property("headingLevel").toInt();
  // A level of 7 or a missing property gives 0, which answer_role takes as nothing to tell.
  return level >= 1 && level <= 6 ? level : 0;
}

bool answer_role(QAccessibleInterface* face, const QDBusMessage& message,
                 const QDBusConnection& connection) {
  const QString& member = message.member();
  if (member == QLatin1String("GetRole")) {
    if (!is_toggle_button(face)) return false;
    return connection.send(message.createReply(QVariant::fromValue(kToggleButton)));
  }
  if (member == QLatin1String("GetRoleName") || member == QLatin1String("GetLocalizedRoleName")) {
    if (!is_toggle_button(face)) return false;
    return connection.send(message.createReply(QStringLiteral("toggle button")));
  }
  if (member == QLatin1String("GetAttributes")) {
    const int level = heading_level(face);
    // StateFront then tries answer_attributes, and after it the bridge.
    if (level == 0) return false;
    const QMap<QString, QString> attributes{{QStringLiteral("level"), QString::number(level)}};
    // install_atspi_states registers this map type with QtDBus, which the reply needs.
    return connection.send(message.createReply(QVariant::fromValue(attributes)));
  }
  return false;
}

}  // namespace quillmark::app
