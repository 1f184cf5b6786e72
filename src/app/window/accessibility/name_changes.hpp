#pragma once
// Qt 6.4's AT-SPI bridge tells a control's new name with the control itself where AT-SPI carries
// the new text, and Orca, speaking what it was sent, says nothing: a button renamed under the
// keyboard ("Delete now" arming as "Yes, delete for good") went unheard. Each new name is told
// here with its text, in place of the bridge's. A new description, which the bridge words the
// same way, is left to it: a description here is the refusal that names a field, spoken once as
// it appears, and told with its text Orca would speak it a second time.

class QAccessibleEvent;

namespace quillmark::app {

// Tells the new name that `event` announces over the bus, as its text, and returns true; false
// for any other event or one that could not be told, left to the bridge.
bool tell_name_change(QAccessibleEvent* event);

}  // namespace quillmark::app
