#pragma once
// Where a text input draws its characters, on the screen: Qt 6.4's Quick text items answer an
// empty place for every character and no character at any point, which leaves a screen reader's
// mouse review and a magnifier following the caret nowhere to go. A character's place is the
// stretch between the caret's places before and after it, as tall as its line; a line break
// and the text's end are as wide as nothing, at the end of their line. As the input's own place
// is, it is cut to the views that clip the input, as far as it lies in them (a character scrolled
// out of view keeps its place beside the view).

#include <QPoint>
#include <QRect>

class QAccessibleTextInterface;
class QQuickItem;

namespace quillmark::app {

// Where the input's character at `offset` (its own position) is drawn on the screen; empty for a
// place out of its text or an input not on show. `text` is the input's own text interface.
QRect character_place(const QQuickItem* input, const QAccessibleTextInterface& text, int offset);

// Where its characters from `from` up to `to` are drawn: the box around them all.
QRect range_place(const QQuickItem* input, const QAccessibleTextInterface& text, int from, int to);

// The input's character drawn at `screen`, or -1 where none is (nor where a view hides it).
int character_at(const QQuickItem* input, const QAccessibleTextInterface& text,
                 const QPoint& screen);

// Whether `object` is a text input (one line or many) whose places these read.
bool places_characters(const QObject* object);

}  // namespace quillmark::app
