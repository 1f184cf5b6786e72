#pragma once
// Qt 6.4's events on their way to its AT-SPI bridge, where they would tell a screen reader what
// is not so. An item taken out of its window as it is torn down becomes visible by Qt's reckoning
// (an item without a parent is), and the bridge announces it showing: a message that has gone
// is spoken once more, empty ("notification."). A caret moving in an input the keyboard is not in
// (a form filled before the keyboard comes) reaches Orca after the keyboard did, and Orca takes
// it for the landing and never presents the field. And a window that becomes active again tells
// nothing of the element holding its keyboard, so that the first Tab from there is silent.

class QAccessibleEvent;

namespace quillmark::app {

// Whether `event` is to reach the bridge.
bool tells_what_is_so(const QAccessibleEvent* event);

// Whether `input` (an accessible item) holds the keyboard.
bool holds_keyboard(const QObject* input);

// From now on, a window that becomes active tells where its keyboard is, as focus coming
// there. Once; later calls do nothing.
void tell_focus_on_activation();

}  // namespace quillmark::app
