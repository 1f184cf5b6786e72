#pragma once
// What Qt 6.4's bridge answers wrongly about a one-line text input's attributes, answered on the
// accessibility bus instead:
// - its Text interface's attribute runs: the bridge gives every place an empty run (0 to 0), and
//   Orca, which reads a line run by run (each run in its language), read a filled field as empty;
//   a text without attributes is one run, the whole text;
// - its hint: AT-SPI's `placeholder-text` object attribute (the input's `placeholderText`), which
//   Orca reads for an empty field only; the hint is never the input's description.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it asks for the object attributes of an
// input with a hint, or for the attribute run at a place of a text the bridge gives an empty run;
// false leaves it to the bridge.
bool answer_attributes(QAccessibleInterface* face, const QDBusMessage& message,
                       const QDBusConnection& connection);

}  // namespace quillmark::app
