#pragma once
// An element that comes into the accessibility tree after it was made, or back after it left it:
// a list makes its new rows out of any window and places them later, and a row kept for reuse
// leaves its window (hidden, its parent taken away) and comes back as another row. Qt tells the
// first nothing as it is placed, the second hidden as it goes and nothing as it comes (shown
// while it has no window, Qt's showing is not sent): a screen reader that asked the element for
// its parent meanwhile keeps "none", reads its index as -1 and, the keyboard arriving there,
// takes it for a dead element and says nothing. Its coming is told here: its new parent, and its
// place among that parent's children (AT-SPI's children-changed "add" at its index), and its
// showing where Qt's went untold, before any focus event: an element takes the keyboard only
// once it is told standing where it stands.

class QAccessibleEvent;
class QObject;

namespace quillmark::app {

// Tells `element`'s arrival under `parent` (both with an accessible interface) at `index`;
// false where it could not.
using ArrivalSender = bool (*)(QObject* element, QObject* parent, int index);

// From now on arrivals are told through `send`.
void tell_arrivals_through(ArrivalSender send);

// Hears `event` on its way to the bridge: an element hidden in its window, or made or shown out
// of any window, is watched from now on for leaving its window and coming (back) into one.
void watch_arrivals(const QAccessibleEvent* event);

// Tells now the arrivals not told yet, of elements shown in their window now; the others wait.
void tell_arrivals();

}  // namespace quillmark::app
