#pragma once
// AT-SPI's EditableText interface of a text input, answered on the accessibility bus: Qt 6.4's
// bridge answers each of its calls with success whatever came of it, and offers the interface
// only where the input's own accessibility interface has one (text_input_accessible.hpp gives it
// to the inputs that take an edit from outside). Here each call is done by the input's control
// (text_editing.hpp) and answered with what came of it.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it is a call of the EditableText interface
// that the layer knows; false leaves it to the bridge.
bool answer_editable_text(QAccessibleInterface* face, const QDBusMessage& message,
                          const QDBusConnection& connection);

}  // namespace quillmark::app
