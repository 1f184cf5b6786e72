#pragma once
// AT-SPI's text attribute runs, answered for every element with the Text interface. Qt 6.4's
// bridge answers each with an empty run at the text's start for any place, so a screen reader
// that splits a line by its runs (as Orca does before it speaks one) finds nothing to speak.
// This program's texts carry no attributes: one run, as wide as the text (the whole text, for
// a long text in a window), holds every place of it.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it asks for the attribute run at a place
// (GetAttributes, GetAttributeRun); false leaves it to the bridge.
bool answer_attribute_run(QAccessibleInterface* face, const QDBusMessage& message,
                          const QDBusConnection& connection);

}  // namespace quillmark::app
