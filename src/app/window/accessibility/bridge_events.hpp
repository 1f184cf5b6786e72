#pragma once
// Qt 6.4's events on their way to its AT-SPI bridge, where they would tell a screen reader what
// is not so. An item taken out of its window as it is torn down becomes visible by Qt's reckoning
// (an item without a parent is), and the bridge announces it showing: a message that has gone
// is spoken once more, empty ("notification."). A caret moving in an input the keyboard is not in
// (a form filled before the keyboard comes) reaches Orca after the keyboard did, and Orca takes
// it for the landing and never presents the field. A bar's value changing is spoken by Orca
// wherever the keyboard is, as a task's progress: a figure drawn as a bar (the term's progress
// appearing on Today once the semester dates are saved) is told only while the keyboard is on
// it or inside it (the score field in the grade form's ring). A window that becomes active
// again tells nothing of the element holding its keyboard, so that the first Tab from there is
// silent. And
// the bridge tells a control's new name with the control itself where AT-SPI carries the new
// text, so Orca says nothing of a button renamed under the keyboard ("Delete now" arming as "Yes,
// delete for good"): each new name is told here with its text, in place of the bridge's. A new
// description, which the bridge words the same way, is left to it: a description here is the
// refusal that names a field, spoken once as it appears, and told with its text Orca would speak
// it a second time.
//
// A name is told once the window has laid out the change that made it (at its next frame), and
// only of a control still shown then: a control that the same change takes away (its row
// deleted, its part of the screen hidden, its sheet closed) is often renamed on its way out (a
// delete disarming as its row goes, Pause turning to Resume as the session ends), and told,
// that last name is what a screen reader says as the keyboard leaves it. A control hidden and
// shown again is told its name then, so that a screen reader, which keeps the names it was told,
// never reads one it missed.

#include <QString>

class QAccessibleEvent;
class QObject;

namespace quillmark::app {

// Whether `event` is to reach the bridge: always, for what is no Quick item.
bool tells_what_is_so(const QAccessibleEvent* event);

// Tells `control`'s new `name` to assistive technology; false where it could not.
using NameSender = bool (*)(QObject* control, const QString& name);

// From now on the new names that events announce are told through `send`, as above.
void tell_names_through(NameSender send);

// Takes the new name that `event` announces, to be told through the sender, and returns true;
// false for any other event, or before a sender is given, left to the bridge.
bool tell_name_change(QAccessibleEvent* event);

// Whether `input` (an accessible item) holds the keyboard.
bool holds_keyboard(const QObject* input);

// From now on, a window that becomes active tells where its keyboard is, as focus coming
// there. Once; later calls do nothing.
void tell_focus_on_activation();

// Takes a focus event on an item the keyboard only fell onto (no Tab stop and no name: the
// container left as the control holding it went, a row answered or deleted) or only passes
// through (a stop that is no element of the tree, as a chip strip's edge, which hands the
// keyboard on to a chip) and returns true; false for any other event. The fall is told through
// `tell` once the window has drawn what the change brought (its next frame), and only if the
// keyboard is still there then: the keyboard's rules move it on to the neighbour first, and a
// screen reader hears that alone, never a moment on nothing. A focus on what is no Quick item
// in a window (a file chooser's widget, the tray's menu) is left to the bridge.
using FocusTeller = void (*)(QAccessibleEvent* event);
bool hold_fall(const QAccessibleEvent* event, FocusTeller tell);

}  // namespace quillmark::app
