#include "app/window/accessibility/name_changes.hpp"

#include <QAccessible>
#include <QString>
#include <QVariant>

#include "app/window/accessibility/atspi_states.hpp"

namespace quillmark::app {

bool tell_name_change(QAccessibleEvent* event) {
  if (event->type() != QAccessible::NameChanged) return false;
  QObject* object = event->object();
  QAccessibleInterface* face = object != nullptr ? event->accessibleInterface() : nullptr;
  if (face == nullptr || !face->isValid()) return false;
  // A name gone empty is told too, as an empty text, so that no one keeps the one before.
  return send_object_event(object, QStringLiteral("PropertyChange"),
                           QStringLiteral("accessible-name"), 0,
                           QVariant(face->text(QAccessible::Name)));
}

}  // namespace quillmark::app
