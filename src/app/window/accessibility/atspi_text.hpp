#pragma once
// AT-SPI's Text interface of a text input holding a long text in a window, answered on the
// accessibility bus from the whole text: Qt 6.4's bridge reads the input's own document, which
// holds only the window, and words its caret events with the window's positions. Every other
// input stays the bridge's, except the pieces of a text by boundary (text_boundaries.hpp), its
// characters (a line break as "\n"), its attribute runs (text_attributes.hpp), the setting of
// its selection and caret (text_editing.hpp) and where its characters are drawn
// (text_places.hpp), answered here for every text.

class QAccessibleInterface;
class QDBusConnection;
class QDBusMessage;
class QObject;

namespace quillmark::app {

// Answers `message` for `face` and returns true when it asks for a piece of a text by boundary,
// its characters or a character, or sets a selection or the caret (of any element with the Text
// interface), or asks where a text input's characters are drawn, or is a call of the Text
// interface (or a read of its properties) on a windowed input; false leaves it to the bridge.
bool answer_text(QAccessibleInterface* face, const QDBusMessage& message,
                 const QDBusConnection& connection);

// Tells how the caret of `input` moved, in the whole text's positions.
using CaretSender = void (*)(QObject* input, int caret);

// From now on Qt's caret events of a windowed input (which the bridge words with the window's
// position) go to `send` instead, once the keys and window moves of the moment are done and only
// when the whole text's caret moved; any other input's caret event goes on once for each move,
// a new name is told with its text (bridge_events.hpp), and every other event
// goes on as before.
void watch_caret_events(CaretSender send);

// While `input` is held, its caret events wait; when its last hold ends, where its caret is then
// is told once, if it moved meanwhile. A command that edits a text in steps (a stretch replaced
// and then a selection made) moves the caret at each, and a screen reader would speak each place.
void hold_caret_events(QObject* input);
void release_caret_events(QObject* input);

// Tells where `input`'s caret is now, in the whole text's positions, unless that move was told
// last: for a move its input tells nothing of (a text area selecting all).
void tell_caret_now(QObject* input);

}  // namespace quillmark::app
