#pragma once
// AT-SPI's Text interface of a text input holding a long text in a window, answered on the
// accessibility bus from the whole text: Qt 6.4's bridge reads the input's own document, which
// holds only the window. What depends on where characters are drawn, and every other input,
// stays the bridge's.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it is a call of the Text interface (or a
// read of its properties) on a windowed input; false leaves it to the bridge.
bool answer_whole_text(QAccessibleInterface* face, const QDBusMessage& message,
                       const QDBusConnection& connection);

}  // namespace quillmark::app
