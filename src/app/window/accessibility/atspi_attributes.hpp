#pragma once
// A text input's hint on the accessibility bus: AT-SPI's `placeholder-text` object attribute (the
// input's `placeholderText`), which Orca reads for an empty field only. Qt 6.4's bridge has no
// such attribute, and a hint given as the description was heard even over a filled field, as if
// it were the value; the hint is never the input's description.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it asks for the object attributes of an
// input with a hint; false leaves it to the bridge.
bool answer_attributes(QAccessibleInterface* face, const QDBusMessage& message,
                       const QDBusConnection& connection);

}  // namespace quillmark::app
