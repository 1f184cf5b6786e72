#pragma once
// Roles Qt 6.4's AT-SPI bridge has no word for. A button that can be checked, or that says it
// stays pressed (the side bar's entry of the page on show), is a push button to the bridge, and a
// screen reader speaks no state for a push button: here it is a toggle button, whose pressed or
// checked state is spoken. A heading says its level, which the bridge leaves out of the
// object's attributes.

#include <QAccessible>

class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Whether `face` is a toggle button on the bus.
bool is_toggle_button(QAccessibleInterface* face);

// A heading's level (1 to 6) from its item's `headingLevel`, or 0.
int heading_level(QAccessibleInterface* face);

// Answers AT-SPI's role and attribute questions of `face` where this layer words them otherwise
// than the bridge; false leaves the question to the bridge.
bool answer_role(QAccessibleInterface* face, const QDBusMessage& message,
                 const QDBusConnection& connection);

}  // namespace quillmark::app
