import QtQuick
import QuillMark

// The focus ring of a Tab stop that is no pressable (a list's row, a line the keyboard may rest
// on), shown as KeyFocusRule says.
FocusOutline {
    id: ring

    required property Item control

    visible: rule.shown

    KeyFocusRule {
        id: rule
        control: ring.control
    }
}
