#include "app/window/accessibility/bridge_events.hpp"

#include <QAccessible>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QString>
#include <QVariant>

#include "app/window/accessibility/accessible_items.hpp"
#include "app/window/accessibility/atspi_states.hpp"

namespace quillmark::app {

bool holds_keyboard(const QObject* input) {
  const auto* item = qobject_cast<const QQuickItem*>(input);
  return item != nullptr && item->hasActiveFocus();
}

bool tells_what_is_so(const QAccessibleEvent* event) {
  const QObject* object = event->object();
  if (event->type() == QAccessible::ObjectShow) {
    const auto* item = qobject_cast<const QQuickItem*>(object);
    return item == nullptr || item->window() != nullptr;
  }
  if (event->type() == QAccessible::TextCaretMoved) return holds_keyboard(object);
  return true;
}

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

namespace {

void tell_focus_of(QWindow* window) {
  auto* quick = qobject_cast<QQuickWindow*>(window);
  QQuickItem* focused = quick != nullptr ? quick->activeFocusItem() : nullptr;
  if (focused == nullptr || focused == quick->contentItem() || !is_accessible(focused) ||
      !QAccessible::isActive()) {
    return;
  }
  QAccessibleEvent event(focused, QAccessible::Focus);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void tell_focus_on_activation() {
  static bool watching = false;
  if (watching) return;
  watching = true;
  // After Qt's own word that the window is active: told before, the focus would be taken back
  // by the window's activation.
  QObject::connect(qGuiApp, &QGuiApplication::focusWindowChanged, qGuiApp, &tell_focus_of);
}

}  // namespace quillmark::app
