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

namespace {

// Whether the keyboard is on `object` (an item) or on one of the controls inside it.
bool keyboard_within(const QObject* object) {
  const auto* item = qobject_cast<const QQuickItem*>(object);
  const QQuickWindow* window = item != nullptr ? item->window() : nullptr;
  const QQuickItem* focused = window != nullptr ? window->activeFocusItem() : nullptr;
  return focused != nullptr && (focused == item || item->isAncestorOf(focused));
}

bool is_progress_bar(const QAccessibleEvent* event) {
  QAccessibleInterface* face = event->object() != nullptr ? event->accessibleInterface() : nullptr;
  return face != nullptr && face->isValid() && face->role() == QAccessible::ProgressBar;
}

}  // namespace

bool tells_what_is_so(const QAccessibleEvent* event) {
  const QObject* object = event->object();
  if (event->type() == QAccessible::ObjectShow) {
    const auto* item = qobject_cast<const QQuickItem*>(object);
    return item == nullptr || item->window() != nullptr;
  }
  if (event->type() == QAccessible::TextCaretMoved) return holds_keyboard(object);
  if (event->type() == QAccessible::ValueChanged && is_progress_bar(event)) {
    return keyboard_within(object);
  }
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
