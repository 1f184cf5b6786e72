#pragma once
// AT-SPI's questions of where a text input's characters are drawn (a character's place, a
// stretch's and the character at a point), answered on the accessibility bus for every text
// input, in the coordinates asked for: the screen's, the window's or the element's parent's.
// Qt 6.4's bridge answers them from Qt Quick's empty places, reads a stretch with its end
// character in, and moves a point in the window's coordinates the wrong way. A long text in a
// window is answered in the whole text's positions, only the part it holds having places.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it asks a text input for a character's
// place (GetCharacterExtents), a stretch's (GetRangeExtents) or the character at a point
// (GetOffsetAtPoint); false leaves it to the bridge.
bool answer_text_places(QAccessibleInterface* face, const QDBusMessage& message,
                        const QDBusConnection& connection);

}  // namespace quillmark::app
